/*
 * Takes the player from one screen to the next through a chain of steps, each of which does its
 * work and returns the step to run next. A step that returns itself is waiting and runs again in
 * the next frame. The target layer is created first and kept in _target while its resources,
 * requests, files and layouts are fetched, then handed to a new scene. A quick route skips the
 * caches, the downloads, the worker and the layouts, and runs several steps in one frame. Failures
 * lead to FallBackToTitle, which sends the title through the same steps.
 */
#include "screens/boot/LoadingLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/NextBgmMute.h"
#include "data/account/AccountData.h"
#include "engine/services/Misses.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/text/GlyphStore.h"
#include "net/call/ServerAPICall.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/download/ResourceDownloaderNode.h"
#include "session/NetworkLogic.h"
#include "shell/store/IAPManager.h"
#include "ui/Ui.h"

namespace {

constexpr int32_t NORMAL_DIFFICULTY = 1;
constexpr int32_t TARGET_CALL_Z_ORDER = 1;
constexpr int32_t STORE_CALL_Z_ORDER = 10;

// Outlives the layer, which is made anew for each change of screen, so the store is booted once in
// a run of the game.
bool wasStoreStarted = false;

}  // namespace

bool LoadingLayer::initWithIntent(const Intent* intent, engine::Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    setName("loadingLayer");
    NextBgmMute::set(false);
    // Copied, and the setting held by a reference, because both are needed many frames after this
    // call returns.
    if (intent)
        _intent = *intent;
    _setting = setting;
    return true;
}

void LoadingLayer::onEnterTransitionFinished()
{
    SceneBaseLayer::onEnterTransitionFinished();
    scheduleUpdate();
    // Held back while this screen is up and let through again in onExitTransitionStarted; the two
    // calls must stay paired. Without a session there is nothing to stop.
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->setStopIncomingCommand(SCENE_LOADING, true);
}

void LoadingLayer::onExitTransitionStarted()
{
    SceneBaseLayer::onExitTransitionStarted();
    unscheduleUpdate();
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->setStopIncomingCommand(SCENE_LOADING, false);
}

bool LoadingLayer::isClearCache() const
{
    return _route.to == SCENE_TITLE || _route.to == SCENE_STAGE || _route.from == SCENE_RESULT;
}

const char* LoadingLayer::getStepName() const
{
    switch (_step) {
    case Step::Begin: return "begin";
    case Step::StartStore: return "start-store";
    case Step::AwaitStore: return "await-store";
    case Step::StartResources: return "start-resources";
    case Step::AwaitResources: return "await-resources";
    case Step::StartRequests: return "start-requests";
    case Step::AwaitRequests: return "await-requests";
    case Step::StartPreload: return "start-preload";
    case Step::AwaitPreload: return "await-preload";
    case Step::BuildLayouts: return "build-layouts";
    case Step::Preinit: return "preinit";
    case Step::ShowTarget: return "show-target";
    case Step::FallBackToTitle: return "fall-back-to-title";
    case Step::Over: break;
    }
    return "over";
}

void LoadingLayer::update(float)
{
    for (;;) {
        // _run is evaluated before the exchange, so ran is the step just done and _step the one to
        // come. Equal values mean a step that waits, or Over.
        const Step ran = std::exchange(_step, _run(_step));
        const bool endsFrame = _step == ran || ran == Step::StartStore || ran == Step::StartPreload;
        // A normal route runs one step a frame. A quick one to a screen other than home, with no
        // requests to make, needs three: Begin and StartStore, then StartResources to
        // StartPreload, then AwaitPreload to Over.
        if (!_route.isQuick || endsFrame)
            return;
    }
}

LoadingLayer::Step LoadingLayer::_run(Step step)
{
    switch (step) {
    case Step::Begin: return _begin();
    case Step::StartStore: return _startStore();
    case Step::AwaitStore: return _store->isRunningPurchase() ? step : Step::StartResources;
    case Step::StartResources: return _startResources();
    case Step::AwaitResources: return _awaitResources();
    case Step::StartRequests: return _startRequests();
    case Step::AwaitRequests: return _awaitRequests();
    case Step::StartPreload: return _startPreload();
    // The flag starts out true, so a quick route, which starts no worker, passes straight through.
    case Step::AwaitPreload: return _isWorkerDone ? Step::BuildLayouts : step;
    case Step::BuildLayouts: return _buildNextLayout();
    // preinit is called once a frame until it answers true, which lets a screen spread its
    // preparation over several frames.
    case Step::Preinit: return _route.isQuick || _target->preinit(&_intent, _setting) ? Step::ShowTarget : step;
    case Step::ShowTarget: return _showTarget();
    case Step::FallBackToTitle: return _fallBackToTitle();
    case Step::Over: break;
    }
    return step;
}

LoadingLayer::Step LoadingLayer::_begin()
{
    _freeCaches();
    // The answer is held back until the tip is built: even a route that falls back needs the
    // layout and its words while the title loads.
    const Step next = _createTarget();
    // Read before createAndJoinCSB, which picks the plain tips by it; _startResources uses it too.
    _unlockedArea = GameApp::getAccountData()->getUnlockedMaxAreaID(NORMAL_DIFFICULTY);
    createAndJoinCSB();
    return next;
}

void LoadingLayer::_freeCaches()
{
    if (_route.isQuick)
        return;
    CharaSprite::releaseUnusedSheets();
    engine::textures().removeUnused();
    LayoutCache::setAutoFileCache(false);
    LayoutCache::clearNodeCache();
    LayoutCache::clearRecycleNode();
    // The glyphs that the last screen's worker drew and no atlas took.
    engine::GlyphStore::shared().clear();
    if (!isClearCache())
        return;
    LayoutCache::clearDataCache();
    // The parsed layouts are freed on the worker, before it reads the next screen's.
    _purgedLayouts = engine::LayoutLoader::takeParsed();
    engine::FontAtlasCache::shared().purge();
    engine::spriteFrames().removeUnused();
    // A second pass, for the textures that only the atlases and sprite frames purged above were
    // still holding.
    engine::textures().removeUnused();
}

SceneBaseLayer* LoadingLayer::genTargetLayer(eSceneID scene)
{
    return CustomSceneManager::getInstance()->genLayer(scene);
}

// Used for the first target and again for the title that replaces it. A scene without a layer is
// recorded and leads to the fallback.
LoadingLayer::Step LoadingLayer::_createTarget()
{
    _target = genTargetLayer(_route.to);
    if (!_target) {
        engine::Misses::record("scene", std::to_string(_route.to));
        return Step::FallBackToTitle;
    }
    _layouts = _target->precreateCsbFilename();
    return Step::StartStore;
}

LoadingLayer::Step LoadingLayer::_startStore()
{
    // The order of the tests matters: the flag is set only when the target is home, so passing
    // through other screens does not use up the one start.
    if (_route.to != SCENE_HOME || std::exchange(wasStoreStarted, true))
        return Step::StartResources;

    getServerAPICall()->setParentNode(this, STORE_CALL_Z_ORDER);
    _store = add<IAPManager>(getServerAPICall());
    _store->setName("IAPManager");
    _store->setReportsInitFailure(false);
    _store->bootIAPLibrary({}, false);
    return Step::AwaitStore;
}

LoadingLayer::Step LoadingLayer::_startResources()
{
    if (!_route.isQuick)
        _resourceJob = ResourceDownloaderNode::createLoading(_route.to, _unlockedArea, _setting);
    if (!_resourceJob)
        return Step::StartRequests;
    addChild(_resourceJob);
    _resourceJob->scheduleUpdate();
    return Step::AwaitResources;
}

LoadingLayer::Step LoadingLayer::_awaitResources()
{
    _words.show(_resourceJob->checkIsDownloading());
    if (!_resourceJob->isStepFinished())
        return Step::AwaitResources;
    // The pointer is cleared as the child is removed, so no later step can reach a job that is
    // gone.
    std::exchange(_resourceJob, nullptr)->removeFromParent();
    _words.show(false);
    return Step::StartRequests;
}

LoadingLayer::Step LoadingLayer::_startRequests()
{
    ServerAPICall* call = _target->getServerAPICall();
    // The target is in no scene yet, so its calls hang on this layer until _awaitRequests detaches
    // them.
    call->setParentNode(this, TARGET_CALL_Z_ORDER);
    // Emptied before the request, as the callback may fill it at once, and because a fallback
    // comes through here a second time.
    _requestsSucceeded.reset();
    const auto onDone = engine::guarded(this, [this, call](auto*, auto*) { _requestsSucceeded = call->isCompleted(); });
    // False means that the screen has nothing to ask for, which counts as success.
    if (!_target->requestInitConnection(call, onDone))
        _requestsSucceeded = true;
    return Step::AwaitRequests;
}

LoadingLayer::Step LoadingLayer::_awaitRequests()
{
    if (!_requestsSucceeded.has_value())
        return Step::AwaitRequests;
    _target->getServerAPICall()->setParentNode(nullptr, 0);
    return *_requestsSucceeded ? Step::StartPreload : Step::FallBackToTitle;
}

LoadingLayer::Step LoadingLayer::_startPreload()
{
    soundSettingFromSceneID(_route.to);
    if (_route.isQuick)
        return Step::AwaitPreload;

    // Must be cleared before the worker starts, or AwaitPreload would go on while files are still
    // being read.
    _isWorkerDone = false;
    // The worker does not write the flag itself: it posts report to the scheduler as its last act,
    // so the flag changes only after both preloads are through. The old layouts move into the
    // closure and are freed first, to make room for the new ones.
    _worker.start([this, purged = std::move(_purgedLayouts),
                   report = engine::guarded(this, [this] { _isWorkerDone = true; })]() mutable {
        purged.reset();
        _target->preloadFile();
        _target->preloadFile(&_intent, _setting);
        engine::GlyphStore::shared().closeFonts();
        engine::scheduler().post(report);
    });
    return Step::AwaitPreload;
}

LoadingLayer::Step LoadingLayer::_buildNextLayout()
{
    // One layout is built per frame so that the screen keeps moving: three layouts take three
    // frames, and a fourth goes on to Preinit.
    if (_route.isQuick || _layoutIndex >= _layouts.size())
        return Step::Preinit;
    LayoutCache::createNodeCache(_layouts[_layoutIndex++]);
    return Step::BuildLayouts;
}

LoadingLayer::Step LoadingLayer::_showTarget()
{
    // A screen that cannot be built from what it was given, such as a battle whose stage cannot be played, would
    // leave the player on an empty scene: the title takes its place.
    if (!_target->initWithIntent(&_intent, _setting) && _route.to != SCENE_TITLE)
        return Step::FallBackToTitle;
    LayoutCache::clearDataCacheWithPriority(0);
    soundPlayFromFromSceneID(_route.to);
    // Stops the steps before the scene is replaced, so that no further frame shows the target
    // twice.
    unscheduleUpdate();
    engine::events().removeAll(this);

    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
    engine::Scene* scene = scenes.genScene(_route.to, _target);
    // The new scene holds the layer from here on; this one gives up its share.
    _target.reset();
    scenes.setTransitionMode(_route.transition);
    scenes.toReplaceSceneDirect(_route.to, scene);
    return Step::Over;
}

LoadingLayer::Step LoadingLayer::_fallBackToTitle()
{
    // The title has nothing to fall back to, so the steps end here instead of going round for
    // ever.
    if (_route.to == SCENE_TITLE)
        return Step::Over;
    _route = {_route.from, SCENE_TITLE, TRANSITION_FADE};
    // Both were meant for the screen that failed and must not reach the title. The title then goes
    // on from StartStore, not Begin, so the tip already on screen stays.
    _intent.clear();
    _setting.reset();
    return _createTarget();
}
