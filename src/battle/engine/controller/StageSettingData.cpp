#include "battle/engine/controller/StageSettingData.h"

#include "battle/engine/controller/StageController.h"
#include "battle/engine/variants/StageControllerEvents.h"
#include "shell/app/GameApp.h"
#include "shell/scene/CustomSceneManager.h"

StageSettingData::StageSettingData()
{
    if (const CustomSceneManager* scenes = GameApp::getSceneManager())
        mBackSceneID = static_cast<int32_t>(scenes->getCurrentSceneID());
}

bool StageSettingData::genStageController()
{
    engine::Ref<StageController> controller;
    switch (mGameMode) {
    // TODO(StageControllerAdvent): make one for eGameMode::Advent
    case eGameMode::Tower: controller = engine::make<StageControllerTower>(); break;
    // TODO(StageControllerLive): make one for eGameMode::Live
    // TODO(StageControllerBattle): make one for eGameMode::EndContents
    case eGameMode::Tutorial:
        mStageID = kTutorialStageID;
        // TODO(StageControllerTutorialZero): make one here
        controller = engine::make<StageController>();
        break;
    default: controller = engine::make<StageController>(); break;
    }
    if (!controller->init()) {
        mController = nullptr;
        return false;
    }
    mController = controller;
    if (mController->setupParameter(this))
        return true;
    mController = nullptr;
    return false;
}
