/*
 * Runs the boot as a chain of steps: update runs the step that _step names once a frame, and most
 * steps set the one that follows. The waiting steps do not all end alike. A download is polled by
 * update, while the server's answers, the worker, a timer or the closing of the maintenance window
 * change _step from outside it. A failed greeting goes back to GreetServer, so nothing is
 * downloaded before both first requests have been answered. _elapsed runs beside the steps and
 * holds the last one back until the splash has had its time.
 */
#include "screens/boot/BootLayer.h"

#include "base/app/BootSettingData.h"
#include "base/app/GameApp.h"
#include "base/crypto/VeloManager.h"
#include "base/platform/NativeBridge.h"
#include "base/resources/PackFileController.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "parts/download/ResourceDownloaderNode.h"
#include "screens/boot/BootLoads.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"

namespace {

constexpr const char* CSB_SPLASH = "built_in/splash/ui_02_Splash.csb";
constexpr const char* CSB_BOOT_LOADING = "built_in/loading/ui_30_BootLoading.csb";
constexpr float SHORTEST_STAY = 5;
// A tap on the splash lifts _elapsed to 4, which leaves 1 of the 5 in SHORTEST_STAY still to run.
// A tap at 4.5 changes nothing, because std::max does not let the clock go back.
constexpr float ELAPSED_AFTER_TAP = 4;
constexpr float GREETING_PAUSE = 3;

}  // namespace

engine::Scene* BootLayer::createScene(const Intent* intent, engine::Object* setting)
{
    auto* scene = engine::Scene::create();
    scene->addChild(createWithIntent(intent, setting));
    return scene;
}

BootLayer* BootLayer::createWithIntent(const Intent* intent, engine::Object* setting)
{
    auto* layer = engine::make<BootLayer>();
    return layer->initWithIntent(intent, setting) ? layer : nullptr;
}

bool BootLayer::initWithIntent(const Intent* intent, engine::Object* setting)
{
    if (!TitleBaseLayer::initWithIntent(intent, setting))
        return false;
    setName("bootLayer");
    VeloManager::getInstance()->setKey("");
    // The cast gives null for a null setting and for one of another type; _isReset then stays
    // false and the boot counts as a launch.
    if (const auto* boot = dynamic_cast<const BootSettingData*>(setting))
        _isReset = boot->reset;
    getServerAPICall()->setParentNode(this, 0);
    // While the window is open _step rests at AwaitServer, where update does nothing, so closing
    // it is what sends the greeting again.
    setMaintenanceWindowCloseCallback([this] { _step = Step::GreetServer; });
    return true;
}

void BootLayer::onEnterTransitionFinished()
{
    TitleBaseLayer::onEnterTransitionFinished();
    // Steps and _elapsed both start here, so the enter transition does not count towards
    // SHORTEST_STAY.
    scheduleUpdate();
}

void BootLayer::update(float dt)
{
    _elapsed += dt;
    switch (_step) {
    case Step::AwaitActivity: return _begin();
    case Step::GreetServer: return _greetServer();
    case Step::AwaitServer: return;
    case Step::StartIndices: return _startJob(ResourceDownloaderNode::createBootJson(), Step::AwaitIndices);
    case Step::AwaitIndices:
        if (_finishJob()) {
            PackFileController::getInstance()->setDecodeKey("", "");
            _step = Step::StartDownload;
        }
        return;
    case Step::StartDownload: return _startJob(ResourceDownloaderNode::createBootDownload(), Step::AwaitDownload);
    case Step::AwaitDownload:
        if (_finishJob())
            _step = Step::StartWorker;
        return;
    case Step::StartWorker: return _startWorker();
    case Step::AwaitWorker: return;
    case Step::StartSound:
        BootLoads::startSound();
        _step = Step::Leave;
        return;
    case Step::Leave: return _leave();
    }
}

void BootLayer::_begin()
{
    // Returning with _step unchanged makes the next frame ask again. Nothing is loaded until the
    // native side is ready.
    if (!NativeBridge::isOnCreateFinished())
        return;
    loadFirstData();
    // The loading layout is created before the splash is added, so that the splash lies over it.
    showLoading(false);
    if (!_isReset)
        showSplash();
    _step = Step::GreetServer;
}

void BootLayer::loadFirstData()
{
    BootLoads::loadFirstData();
}

// The words are shown for false and hidden for true: they are on during the greeting and the
// downloads, and go off when the worker starts. The layout is loaded by the first call and kept
// for the later ones.
void BootLayer::showLoading(bool isLoading)
{
    if (!_loadingLayout) {
        _loadingLayout = ui::load(CSB_BOOT_LOADING, this);
        _words.setup(_loadingLayout);
    }
    _words.show(!isLoading);
}

void BootLayer::showSplash()
{
    const ui::Element splash = LayoutCache::createNode(CSB_SPLASH);
    addChild(splash);
    splash.setPosition(GameApp::getDesignRect().origin);
    if (auto* ground = splash.find<engine::Widget>("Panel_bg")) {
        ground->setTouchEnabled(true);
        ground->setOnClick([this] { _elapsed = std::max(_elapsed, ELAPSED_AFTER_TAP); });
    }
    splash.runAction(CustomSequence::create({act::delay(SHORTEST_STAY), act::removeSelf()},
                                            [this] { return _elapsed >= SHORTEST_STAY; }));
}

void BootLayer::_greetServer()
{
    // Set before the request goes out: otherwise the next frame would greet again, and a callback
    // that ran at once would have its step overwritten.
    _step = Step::AwaitServer;
    const auto onParameters = [this](auto*, auto*) {
        if (_wasAnswered())
            _step = Step::StartIndices;
    };
    // The second request is sent only once the first has been answered. If either fails, the whole
    // greeting is repeated from PostDataKVS_gameStart.
    getServerAPICall()->request(PostDataKVS_gameStart(), [this, onParameters](auto*, auto*) {
        if (_wasAnswered())
            getServerAPICall()->request(PostDataKVS_getGameParam(), onParameters, 1);
    });
}

/// When it was not, this also sees to it that the boot starts over.
bool BootLayer::_wasAnswered()
{
    // Maintenance is asked about first and starts no timer here, since the closing of the window
    // or showMaintenanceWindow brings the greeting back.
    if (checkMaintenance())
        return false;
    if (!getServerAPICall()->isCompleted())
        _greetAgainSoon();
    return getServerAPICall()->isCompleted();
}

// If the base class answers false there is no closing to wait for, so the timer has to restart the
// greeting.
bool BootLayer::showMaintenanceWindow()
{
    if (TitleBaseLayer::showMaintenanceWindow())
        return true;
    _greetAgainSoon();
    return false;
}

void BootLayer::_greetAgainSoon()
{
    scheduleOnce("greet again", GREETING_PAUSE, [this] { _step = Step::GreetServer; });
}

void BootLayer::_startJob(ResourceDownloaderNode* job, Step waiting)
{
    // The layer holds the job as a child; _job only points at it, until _finishJob lets it go.
    _job = job;
    _step = waiting;
    addChild(job);
    if (job)
        job->scheduleUpdate();
}

bool BootLayer::_finishJob()
{
    if (_job && !_job->isStepFinished())
        return false;
    // The pointer is cleared before the child is removed, since the removal may destroy the job.
    removeChild(std::exchange(_job, nullptr));
    return true;
}

void BootLayer::_startWorker()
{
    showLoading(true);
    // Set before the worker starts, or this write could land after the worker's StartSound and
    // leave the boot waiting for good. The worker only moves _step on; the sound itself is started
    // by update.
    _step = Step::AwaitWorker;
    _worker.start([this] {
        BootLoads::loadGameData();
        _step = Step::StartSound;
    });
}

void BootLayer::_leave()
{
    // Called every frame until the clock reaches 5: a boot whose work is done at 3.2 waits here
    // for the rest, a slower one leaves at once.
    if (_elapsed < SHORTEST_STAY)
        return;
    // Without this the next frame would run the step again and leave a second time.
    unscheduleUpdate();
    ui::leave(_isReset ? SCENE_TITLE : SCENE_TITLE_MOVIE);
}
