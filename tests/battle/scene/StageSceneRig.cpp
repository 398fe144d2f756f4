/*
 * Builds a battle from a stage setting, puts its layer on show and steps it frame by frame for the
 * tests. start() has to succeed before the other two are of use, as it sets the controller and
 * layer that they work on.
 */
#include "StageSceneRig.h"

#include "base/app/GameApp.h"
#include "screens/battle/host/StageLayer.h"
#include "screens/battle/view/EnemySpeechNode.h"

StageLayer_Game* StageSceneRig::start(eGameMode mode, StageLayer_Game* made, StageController* rules, int32_t stage)
{
    engine::Ref<StageSettingData> setting = StageSettingData::create();
    setting->mStageID = stage;
    setting->mGameMode = mode;
    if (rules) {
        // Rules that are handed in bypass genStageController(), so they are initialised and given
        // their parameters here.
        if (!rules->init() || !rules->setupParameter(setting.get()))
            return nullptr;
        setting->mController = rules;
    } else if (!setting->genStageController()) {
        return nullptr;
    }
    controller = setting->mController;
    // The blank account brings no team; the battle only needs one that stands.
    if (StageTeamData* team = controller->getPlayerTeam(); team && team->maxHp <= 0)
        team->hp = team->maxHp = TEAM_HP;
    layer = made ? made : StageLayer::createGameLayer(*setting);
    if (!layer || !layer->setup(controller.get(), nullptr, setting.get()))
        return nullptr;
    layer->setServerAPICall(controller->getServerAPICall(), controller->getServerApiCallQueue());
    show(layer);
    return layer;
}

void StageSceneRig::frame(int32_t count)
{
    for (int32_t n = 0; n < count; ++n) {
        // What a boss says waits for a tap, as a player would give it.
        const auto* speech = layer ? layer->getRootNode()->tryFind<EnemySpeechNode>(".*") : nullptr;
        // The counter moves only while a speech is on show, because the test for it comes first.
        if (speech && ++_framesOfSpeech % TAP_EVERY == 0)
            tap(engine::Vec2{GameApp::getDesignSize().width / 2, GameApp::getDesignSize().height / 2});
        stepFrames(1);
    }
}

bool StageSceneRig::frameUntil(StageProgress wanted)
{
    for (int32_t n = 0; n < 600; ++n) {
        if (progress() == wanted)
            return true;
        frame();
    }
    // The loop checks before each frame, so the result of its last frame is checked here.
    return progress() == wanted;
}
