#pragma once

#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/controller/StageSettingData.h"
#include "support/LoadedAccount.h"

#include <gtest/gtest.h>

/// An account with a team of four over the sample game's tables and charts, which a test may replace file by file,
/// and a way to start a battle of any stage with it.
class StageRig : public support::LoadedAccount {
public:
    /// A stage of the sample with two bosses, eight bars a turn.
    static constexpr int32_t STAGE = 104;

    StageRig();
    ~StageRig();

    /// A file that the game reads in place of the sample's, such as "dat/ingame_setting.json".
    void write(const std::string& path, const std::string& text) const;
    /// The team's units, slot by slot; 0 leaves a slot empty.
    void setTeam(const std::array<int32_t, 4>& unitIds);
    /// Set up as the stage scene would have it; null when the stage cannot be played.
    engine::Ref<StageController> start(int32_t stageId = STAGE, eGameMode mode = eGameMode::Normal,
                                       int32_t luckItemId = 0);
    /// The same with the base rules, whatever the mode.
    engine::Ref<StageController> startBase(int32_t stageId, eGameMode mode);

    /// The "StageEvent"s sent since the rig began, in order.
    std::vector<StageEventData> events;

private:
    support::TemporaryFolder _folder;
    std::vector<std::string> _searchPaths;
    engine::Subscription _listener;
};

/// A controller whose player the real-time room counts as present, for the rules of cooperative battles.
class ConnectedController : public StageController {
public:
    bool isMultiPlayConnecting() const override { return true; }
    bool isOnlineUser(const StageUserDataSet* set) const override { return set && !offline.contains(set->playerNr); }

    std::set<int32_t> offline;  ///< player numbers
};
