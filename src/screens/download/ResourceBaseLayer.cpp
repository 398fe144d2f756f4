/*
 * Builds a full-screen view around one resource job and keeps the bar, percentage, carousel and
 * crowd in step with it. Each frame, update() calls the subclass's count-text hook; the hook works
 * out a share and passes it to showProgress(), which feeds setProgress(). The job is attached
 * during init but gets its frame updates only once the entrance transition has ended. A subclass
 * ends the screen through transitionsScene(), which acts once.
 */
#include "screens/download/ResourceBaseLayer.h"

#include "base/app/GameApp.h"
#include "base/text/FormatText.h"
#include "chrome/MenuNode.h"
#include "chrome/StatusBarNode.h"
#include "engine/widgets/ScrollView.h"
#include "parts/download/DownloadCharaInfo.h"
#include "parts/download/ResourceDownloaderNode.h"
#include "screens/download/DownloadEffect.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/UtilDialogManager.h"

namespace {

constexpr const char* FIGURE_FILE = "built_in/loading/ui_30_LoadingChara.csb";
constexpr const char* LOOP = "loop";
constexpr const char* BEAT_ANIMATION = "rhythm";

}  // namespace

bool ResourceBaseLayer::initWithIntent(const Intent* intent, engine::Object* setting)
{
    _layout = ui::load(layoutFile(), this);
    ui::placeAtDesignOrigin(_layout);
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;

    // A null job is allowed: isStepFinish() then answers true and the bar goes straight to full.
    _job = createJob();
    if (_job)
        addChild(_job);

    const ui::Element info = _layout["root/CharaInfo"];
    // Without this scroll view the carousel stays null, neither page button is wired and the beat
    // gets no nodes.
    if (auto* scroll = info.find<engine::ScrollView>("ScrollView")) {
        _carousel = engine::create<DownloadCharaInfo>();
        addChild(_carousel);
        _carousel->setup(scroll, info["Pager"]);
        setupButton("root/CharaInfo/BackButton/L_Button/pq_Button", [this] { _carousel->switchPreviousPage(); });
        setupButton("root/CharaInfo/NextButton/R_Button/pq_Button", [this] { _carousel->switchNextPage(); });
        _beat.addNodesByRoot(_layout, BEAT_ANIMATION);
    }

    _bar = _layout["root/bar/progressBar"];
    _fileCount = _layout["root/file_num"];
    _percent = _layout["root/percent_num"];

    _crowd = engine::create<DownloadEffect>();
    _crowd->setup();
    _layout["root/booth"].addChild(_crowd);

    // This call is virtual, so the subclass's update runs too; the job and the crowd must exist by
    // now, as the crowd is used without a null check.
    update(0);
    setProgress(0);
    SoundUtils::unloadVoicePack(false);
    SoundUtils::unloadVoicePack(true);

    ui::Element words = ui::load(wordsFile());
    setupLoadingAnimation(words);
    return true;
}

void ResourceBaseLayer::onEnterTransitionFinished()
{
    SceneBaseLayer::onEnterTransitionFinished();
    if (_job)
        _job->scheduleUpdate();
    scheduleUpdate();
}

void ResourceBaseLayer::update(float dt)
{
    if (_fileCount)
        updateUI_ProgressCountText(_fileCount);
    if (_carousel)
        _carousel->update(dt);
    _crowd->update(dt);
    _beat.update(dt);
}

std::vector<std::string> ResourceBaseLayer::precreateCsbFilename()
{
    // The next scenes are likely to show the status and menu bars.
    return {FIGURE_FILE, StatusBarNode::CSB_FILE_NAME, MenuNode::CSB_FILE_NAME};
}

void ResourceBaseLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
}

void ResourceBaseLayer::setProgress(float progress)
{
    _progress = progress;
    // The cast cuts off the fraction, so 0.999 shows 99% and 100% needs a full 1.
    _percent.setText(formatText("%d%%", static_cast<int32_t>(progress * 100)));
    _bar.setPercent(progress * 100);
    _crowd->setProgress(progress);
}

void ResourceBaseLayer::showProgress(float share)
{
    // With every byte counted but the job still running, a share of 1 becomes 0.99, and the player
    // reads 99%.
    setProgress(isStepFinish() ? 1.f : std::min(share, 0.99f));
}

bool ResourceBaseLayer::isStepFinish() const
{
    return !_job || _job->isStepFinished();
}

void ResourceBaseLayer::transitionsScene(eSceneID scene, engine::Object* setting)
{
    // Subclasses may ask to leave on every frame after the job ends, or from a server answer as
    // well; the first request wins.
    if (std::exchange(_isLeaving, true))
        return;
    if (scene == SCENE_BOOT) {
        GameApp::resetApplication();
    } else {
        ui::leave(scene, nullptr, setting);
    }
    unscheduleUpdate();
    engine::events().removeAll(this);
}

void ResourceBaseLayer::setupButton(const std::string& name, std::function<void()> action)
{
    _buttons.wire(_layout[name], std::move(action));
}

void ResourceBaseLayer::setupLoadingAnimation(engine::Node* words)
{
    const ui::Element figure = ui::load(FIGURE_FILE, _layout["root/anime_chara"]);
    figure.loop(LOOP);
    // The figure is already looping here, so a null words node only leaves the text out.
    if (!words)
        return;
    _layout["root/anime_text"].addChild(words);
    ui::Element(words).loop(LOOP);
}
