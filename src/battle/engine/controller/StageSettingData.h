#pragma once

#include "data/eGameMode.h"
#include "engine/base/Object.h"
#include "engine/services/Value.h"

#include <string>

class StageController;

/// Which stage is played, and how. It travels with the switch to the stage scene.
struct StageSettingData : engine::Object {
    static constexpr int32_t TUTORIAL_STAGE_ID = 100001;

    /// Answers the scene that is showing. The application gives it, from its scene manager; without one, a new
    /// setting has no scene to go back to.
    using SceneReader = int32_t (*)();
    static void setSceneReader(SceneReader reader);

    static StageSettingData* create() { return engine::make<StageSettingData>(); }
    /// Takes the scene that is showing as the one to go back to.
    StageSettingData();

    /// Makes and sets up the controller of the game mode. False, leaving none, when the stage cannot be played.
    bool genStageController();

    int32_t mStageID = 1;
    eGameMode mGameMode = eGameMode::Normal;
    eGameConnectType mConnectType = eGameConnectType::Single;
    std::string mBeginResponse;  ///< the begin-stage answer, which lists the drops
    bool mIsResume = false;
    int32_t mTeamNo = 0;
    int32_t mBackSceneID = 0;  ///< at first, the scene that made the record
    int32_t mLuckItemID = 0;
    int32_t mEventID = -1;
    int32_t mEnemyUserIndex = -1;  ///< among the opponents of the ranked battle
    int64_t mBeginNonce = 0;       ///< of the begin-stage request
    bool mIsRecording = false;     ///< the co-op host's choice to record the play
    bool mIsDebugPlay = false;
    /// What the screen that began the stage wants to hear again when the battle leads back to it.
    engine::ValueMap mBackIntent;
    engine::Ref<StageController> mController;
};
