// Where the title leads once the player is logged in, and whether a download comes first.

#include "screens/title/TitleLayer.h"

#include "base/resources/PackFileController.h"
#include "battle/engine/controller/StageSettingData.h"
#include "net/call/ServerAPICall.h"
#include "parts/download/DownloadLayerParam.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/title/DialogTitleDownloadCheck.h"

using namespace engine;

namespace {

constexpr int32_t DIALOG_Z_ORDER = 10;
constexpr double BYTES_PER_MEGABYTE = 1 << 20;

// Levels are cumulative: with 1 MB of packs at level 1 and 3 MB at level 2, level 1 gives 1 and
// level 2 gives 4. The sum is kept in double because a float stops holding every whole byte count
// above 16 MB.
float megabytesUpTo(int32_t level)
{
    double bytes = 0;
    for (const PackFileInfo& pack : PackFileController::getInstance()->getPackInfo()) {
        if (pack.dltype <= level)
            bytes += pack.filesize;
    }
    return static_cast<float>(bytes / BYTES_PER_MEGABYTE);
}

/// Where the game goes on once the tutorial is no longer in the way.
eSceneID continueScene()
{
    return TutorialOutGame::getTutorialContinueSceneID();
}

}  // namespace

// OPENING_NONE counts as seen without asking for a flag.
bool TitleLayer::_hasSeenOpening(int32_t stage)
{
    return stage == TutorialOutGame::OPENING_NONE ||
           TutorialOutGame::getOpeningTutorialFlag(static_cast<TutorialOutGame::eOPENING_TUTORIAL>(stage));
}

// Whether to download first

void TitleLayer::updateResourceUpdateFlag()
{
    // Once set it stays set: the result code is that of the latest answer, and a later success
    // must not hide that an update is due.
    if (!_needsResourceUpdate)
        _needsResourceUpdate = getServerAPICall()->getResultCode() == CONNECTION_RESOURCES_OUTDATED;
}

bool TitleLayer::checkIsReboot()
{
    return _needsResourceUpdate || PackFileController::getInstance()->checkVersionDiff(true, false) != 0;
}

// The return value does not depend on whether a dialog was shown. The pack versions are compared
// only on request and only if no answer has already called for an update.
bool TitleLayer::checkResourceUpdate(bool checksVersion, bool mayShowDialog)
{
    updateResourceUpdateFlag();
    const bool isNeeded =
        _needsResourceUpdate || (checksVersion && PackFileController::getInstance()->checkVersionDiff(true, true) != 0);
    if (isNeeded && mayShowDialog && _hasSeenOpening(TutorialOutGame::OPENING_LAST_DOWNLOAD))
        showDownloadCheckWindow();
    return isNeeded;
}

float TitleLayer::calculateStandardDownloadSize() const
{
    return megabytesUpTo(DOWNLOAD_FIRST_TUTORIAL);
}

float TitleLayer::calculateFullDownloadSize() const
{
    return megabytesUpTo(DOWNLOAD_EVERYTHING);
}

void TitleLayer::showDownloadCheckWindow()
{
    const auto downloadUpTo = [this](int32_t level) {
        // The scene to go on to is looked up when the player chooses, not when the dialog opens.
        return [this, level] { transitionDownloadScene(level, continueScene(), nullptr, true); };
    };
    ui::addDialog<DialogTitleDownloadCheck>({this, DIALOG_Z_ORDER}, nullptr, checkIsReboot(),
                                            calculateStandardDownloadSize(), calculateFullDownloadSize(),
                                            downloadUpTo(DOWNLOAD_EVERYTHING), downloadUpTo(DOWNLOAD_FIRST_TUTORIAL));
}

// Picks the earlier of the two downloads still to be seen. With both seen, the step stays as it
// was.
void TitleLayer::updateTutorialDownloadStep()
{
    if (!_hasSeenOpening(TutorialOutGame::OPENING_FIRST_DOWNLOAD))
        _tutorialDownloadStep = TutorialOutGame::OPENING_FIRST_DOWNLOAD;
    else if (!_hasSeenOpening(TutorialOutGame::OPENING_LAST_DOWNLOAD))
        _tutorialDownloadStep = TutorialOutGame::OPENING_LAST_DOWNLOAD;
}

// The ways on

void TitleLayer::_leaveFor(eSceneID scene, Object* setting)
{
    // A scene that cannot be made leaves the title as it was, rather than deaf.
    if (!ui::leave(scene, nullptr, setting))
        return;
    // Reached only when the new scene was made. From here the movie is no longer advanced and this
    // layer's listeners are gone, so a late tap cannot start another login.
    unscheduleUpdate();
    events().removeAll(this);
}

void TitleLayer::transitionDownloadScene(int32_t downloadType, eSceneID nextScene, Object* setting,
                                         bool withTutorialStep)
{
    // A restart replaces the scene asked for. The opening tutorial's download is exempt, so that
    // it leads straight into its battle.
    if (downloadType != DOWNLOAD_OPENING_TUTORIAL && checkIsReboot())
        nextScene = SCENE_BOOT;
    auto* param = make<DownloadLayerParam>();
    param->level = downloadType;
    param->nextScene = nextScene;
    param->nextSetting = setting;
    // Otherwise the parameter keeps its default, and the download is not tied to a tutorial stage.
    if (withTutorialStep)
        param->openingTutorialId = _tutorialDownloadStep;
    _leaveFor(SCENE_RESOURCE_DOWNLOAD, param);
}

void TitleLayer::transitionHomeScene()
{
    _leaveFor(continueScene());
}

void TitleLayer::transitionRecoverScene()
{
    _leaveFor(SCENE_RESOURCE_RECOVER);
}

void TitleLayer::transitionTutorialScene()
{
    StageSettingData* setting = StageSettingData::create();
    setting->mStageID = StageSettingData::TUTORIAL_STAGE_ID;
    setting->mGameMode = eGameMode::Tutorial;
    setting->mIsResume = false;
    // The download, if needed, carries the stage setting along, so the battle starts with the same
    // values either way. No dialog is asked for, as the tutorial leaves no choice of size.
    if (checkResourceUpdate(true, false))
        return transitionDownloadScene(DOWNLOAD_OPENING_TUTORIAL, SCENE_STAGE, setting, true);
    _leaveFor(SCENE_STAGE, setting);
}

// Resumes the opening where the player left it, testing the latest stage first. Someone who
// stopped after entering a name fails the first two tests and goes to the battle; a new player
// fails all three and is sent to the name entry.
void TitleLayer::transitionSceneStep()
{
    if (_hasSeenOpening(TutorialOutGame::OPENING_LAST_DOWNLOAD)) {
        // Asks without a dialog because the next line opens it; allowing it here would show two.
        if (checkResourceUpdate(true, false))
            return showDownloadCheckWindow();
        return transitionHomeScene();
    }
    // The battle is over but the last download is not, so the download is offered whether or not
    // the versions differ.
    if (_hasSeenOpening(TutorialOutGame::OPENING_BATTLE_END))
        return showDownloadCheckWindow();
    if (_hasSeenOpening(TutorialOutGame::OPENING_NAME_ENTRY))
        return transitionTutorialScene();
    // The name dialog opens from this call's answer, not before.
    TutorialOutGame::callOpeningTutorialStepAPI(
        getServerAPICall(), 0, true, TutorialOutGame::OPENING_NAME_ENTRY,
        [this](engine::HttpClient*, engine::HttpResponse*) { _enterName(); }, true);
}
