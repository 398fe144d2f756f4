/*
 * Turns the chosen stage settings into a controller that is ready to play. The game mode selects
 * the class, and the controller is kept only if both its init and its setup with these settings
 * succeed.
 */
#include "battle/engine/controller/StageSettingData.h"

#include "battle/engine/chart/ChartReadAhead.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/variants/StageControllerBattle.h"
#include "battle/engine/variants/StageControllerEvents.h"
#include "battle/engine/variants/StageControllerTutorialZero.h"
#include "shell/scene/CustomSceneManager.h"

StageSettingData::StageSettingData()
{
    // Without a scene manager the field keeps its initial 0.
    if (const CustomSceneManager* scenes = CustomSceneManager::getInstance())
        mBackSceneID = static_cast<int32_t>(scenes->getCurrentSceneID());
}

bool StageSettingData::genStageController()
{
    engine::Ref<StageController> controller;
    switch (mGameMode) {
    case eGameMode::Advent: controller = engine::make<StageControllerAdvent>(); break;
    case eGameMode::Tower: controller = engine::make<StageControllerTower>(); break;
    case eGameMode::Live: controller = engine::make<StageControllerLive>(); break;
    case eGameMode::EndContents: controller = engine::make<StageControllerBattle>(); break;
    case eGameMode::Tutorial:
        // The tutorial replaces any chosen stage, and must do so before setupParameter is handed
        // these settings.
        mStageID = TUTORIAL_STAGE_ID;
        controller = engine::make<StageControllerTutorialZero>();
        break;
    default: controller = engine::make<StageController>(); break;
    }
    if (!controller->init()) {
        mController = nullptr;
        return false;
    }
    // Stored before setup, so the controller can already be reached through the settings while
    // setupParameter runs; a failed setup takes it out again.
    mController = controller;
    const bool isSetUp = mController->setupParameter(this);
    // Charts read ahead for a battle that did not read them are not kept for the next.
    ChartReadAhead::clear();
    if (!isSetUp)
        mController = nullptr;
    return isSetUp;
}
