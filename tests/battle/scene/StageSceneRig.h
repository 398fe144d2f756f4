#pragma once

#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageSettingData.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "support/GameTest.h"

/// The whole game with a battle layer over the sample's first stage, as the stage scene builds it, shown on the
/// running scene. The battle's frames run with the engine's.
class StageSceneRig : public support::GameTest {
public:
    static constexpr int32_t STAGE = 101;
    static constexpr int32_t TEAM_HP = 1000;

    /// Builds the battle of that mode, on the layer and the controller given or on the mode's own; null when it cannot
    /// be built.
    StageLayer_Game* start(eGameMode mode = eGameMode::Normal, StageLayer_Game* made = nullptr,
                           StageController* rules = nullptr, int32_t stage = STAGE);
    /// Frames of the whole game, at 1/60 s.
    void frame(int32_t count = 1);
    /// Frames until the progress is reached; false after ten seconds of battle.
    bool frameUntil(StageProgress progress);
    StageProgress progress() const { return controller->progress.current; }

    engine::Ref<StageController> controller;
    StageLayer_Game* layer = nullptr;

private:
    static constexpr int32_t TAP_EVERY = 20;
    int32_t _framesOfSpeech = 0;
};
