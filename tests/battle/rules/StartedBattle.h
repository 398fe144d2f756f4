#pragma once

#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageSettingData.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "support/LoadedAccount.h"

/// An account with a team of four over the sample game, which starts the sample's first stage with any controller.
class StartedBattle : public support::LoadedAccount {
public:
    static constexpr int32_t STAGE = 101;
    static constexpr int64_t NONCE = 77;

    StartedBattle();

    /// As the stage scene would set it up; null when that fails.
    template <class Controller = StageController>
    engine::Ref<Controller> start(eGameMode mode = eGameMode::Normal, bool resume = false, int32_t enemyIndex = -1)
    {
        engine::Ref<StageSettingData> setting = StageSettingData::create();
        setting->mStageID = STAGE;
        setting->mGameMode = mode;
        setting->mBeginNonce = NONCE;
        setting->mIsResume = resume;
        setting->mEnemyUserIndex = enemyIndex;
        engine::Ref<Controller> controller = engine::make<Controller>();
        if (!controller->init() || !controller->setupParameter(setting.get()))
            return nullptr;
        return controller;
    }

    SingletonSlot<SuspendDataManager> storage;
};
