// The snapshot that a battle leaves on the device to resume from.

#include "Fuzz.h"

#include <memory>

#include "base/logic/GameLogic.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "support/LoadedAccount.h"

namespace {

// One account is loaded before the inputs and shared by all of them, as feed makes no account
// itself.
std::unique_ptr<support::LoadedAccount> account;

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    StageSaveData filled;
    filled.mStage.mNo = 101;
    filled.mStage.mTurn = {3, 1};
    // More than 32 bits can hold, so the seed covers a score that needs a 64-bit field.
    filled.mStage.mScore = 5'000'000'000;
    filled.mStage.mCalledBossSkillName = {"storm"};
    filled.mStage.mHeartAppearPattern = {1, 0, 2};
    filled.mStage.turnLog.records = {{3, {1, R"([{"turn":3,"hash":"00"}])"}}};
    for (int32_t team = 0; team < 2; ++team) {
        suspend::_UserDataSet& player = filled.mUserDataSet[team];
        player.mTeamNo = team + 1;
        player.mBuff.emplace_back();
        // Ids count from 1 while slots count from 0, so slot 0 holds unit 1.
        for (size_t slot = 0; slot < player.mUnit.size(); ++slot)
            player.mUnit[slot].fromUnitData({.m_unit_id = static_cast<int32_t>(slot + 1), .unit_level = 10});
    }
    filled.mHelperUser.m_unit_id = 3;
    return {StageSaveData().toString(), filled.toString()};
}

void setUp()
{
    account = std::make_unique<support::LoadedAccount>();
}

void tearDown()
{
    account.reset();
}

// Text that setString refuses ends here. What it accepts is taken further: each saved unit of each
// team is turned into a UnitData and its figures are calculated.
void feed(std::string_view input)
{
    StageSaveData read;
    if (!read.setString(std::string(input)))
        return;
    for (const auto& [team, player] : read.mUserDataSet) {
        for (const suspend::_UnitData& saved : player.mUnit) {
            UnitData unit;
            saved.toUnitData(unit);
            GameLogic::calcUnitData(&unit, false, false);
        }
    }
    // The text is dropped, as this step only has to get through whatever values the input left.
    read.toString();
}

}  // namespace fuzz
