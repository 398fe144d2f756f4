/*
 * Checks the saved state of a battle from its text form up to its storage in the preferences. The
 * first tests write a StageSaveData to JSON, read it back and damage the text in many ways. The
 * next drive SuspendDataManager, where data is created from a controller, then saved, and can
 * later be offered or loaded depending on its stored text and time. The last one checks what an
 * update copies from a running battle.
 */
#include "RulesRig.h"
#include "SkillRows.h"

#include "base/platform/UserPreferences.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "data/json/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace std::chrono_literals;

/// A ranked battle in a room, with something in every member.
StageSaveData fullSnapshot()
{
    // The multiplayer connection and the EndContents mode are set together so that the room's data
    // and the ranked battle's data are both written. Values differ from the defaults and from each
    // other, so that a lost or swapped member shows.
    StageSaveData data;
    suspend::_StageData& stage = data.mStage;
    stage.mBeginNonce = 1234567890123;
    stage.mNo = 101;
    stage.mGameMode = eGameMode::EndContents;
    stage.mConnectType = eGameConnectType::Multi;
    stage.mTurn = {3, 1};
    stage.mPart = 1;
    stage.mStepTurn = 4;
    // Too big for 32 bits, so a narrower type on the way to text and back would change it.
    stage.mScore = 5'000'000'000;
    stage.mFeverPoint = 12;
    stage.mCalledBossSkillName = {"storm"};
    stage.mHeartAppearPattern = {1, 0, 2};
    stage.mHeartTurn = 2;
    stage.mBossActionRandom = {17, 42};
    stage.record.treasureDrops = {2, 1};
    stage.record.skillUses = {{120, 2}};
    stage.record.maxChain = 31;
    stage.record.turn.hearts = 4;
    stage.record.turn.skillUses = {{35, 1}};
    // The record is itself JSON, so its quotes must survive being put inside a string.
    stage.turnLog.records = {{3, {1, R"([{"turn":3}])"}}};
    stage.turnLog.lastTurn = 3;

    suspend::_UserDataSet& player = data.mUserDataSet[0];
    player.mTeamNo = 2;
    player.mHP = 640;
    player.mUnit[0].mBID = 101;
    player.mUnit[0].mStatus[4] = 900;
    player.mUnit[0].mSkillPoint = 7.5f;
    player.mUnit[0].mAccessory[0].mAccID = 55;
    player.mUnit[0].mAccessory[0].mLevel = 4;
    player.mUnit[0].mShard = "s1";
    player.mBuff.push_back({.mUseTeamIndex = 0,
                            .mUseUnitIndex = 0,
                            .mSkillBID = 9001,
                            .mSkillLevel = 1,
                            .mChargeLevel = 300,
                            .mTime = 2.5f,
                            .mTurn = 1,
                            .mCount = 120});
    // The key of the set and its mTeamIndex are separate, so the second team must state its index;
    // the first keeps the default.
    data.mUserDataSet[1].mTeamIndex = 1;
    data.mUserDataSet[1].mHP = 3100;

    data.mHelperUser.auid = 77;
    data.mHelperUser.user_name = "Rin";
    data.mHelperUser.m_accessory_id[1] = 8;
    data.mBackSceneID = 10004;
    data.mEventID = 5;
    data.mInGameData.mSessionId = "session";
    // Two players, with the data in the second, so that an entry read into the wrong place is
    // noticed.
    data.mInGameData.mPlayers.resize(2);
    data.mInGameData.mPlayers[1].mUserName = "Guest";
    data.mInGameData.mPlayers[1].mUnits[0].unit.m_unit_id = 102;
    data.mInGameData.mPlayers[1].mUnits[0].accessories.resize(1);
    data.rankedPlayer = {.fan = 10, .ranking = 3, .win_streak = 2};
    data.rankedOpponent.user_name = "Rival";
    data.rankedOpponent.unit_data.resize(2);
    data.rankedOpponent.unit_data[1].hp = 4321;
    return data;
}

/// The names of an object's members in their order.
std::vector<std::string> memberNames(const json::Value& object)
{
    std::vector<std::string> names;
    for (const auto& [name, member] : object.members())
        names.emplace_back(name);
    return names;
}

TEST(SuspendSnapshot, ReadsBackWhatItWrote)
{
    const StageSaveData written = fullSnapshot();
    // Equal text after a second writing proves that reading kept all that was written. It cannot
    // show a member that the writer leaves out, so the single checks below compare values with
    // those of fullSnapshot.
    const std::string text = written.toString();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("\n    \"SuspendData\": {"), std::string::npos);

    StageSaveData read;
    ASSERT_TRUE(read.setString(text));
    EXPECT_EQ(read.toString(), text);
    EXPECT_EQ(read.mStage.mScore, 5'000'000'000);
    EXPECT_EQ(read.mStage.record.treasureDrops[1], 1);
    EXPECT_EQ(read.mStage.record.turn.skillUses.at(35), 1);
    EXPECT_EQ(read.mStage.turnLog.records.at(3).second, R"([{"turn":3}])");
    ASSERT_NE(read.getUserDataSetFromTeamIndex(0), nullptr);
    EXPECT_EQ(read.getUserDataSetFromTeamIndex(0)->mUnit[0].mAccessory[0].mAccID, 55);
    EXPECT_EQ(read.getUserDataSetFromTeamIndex(0)->mBuff.front().mCount, 120);
    // An index that no set has gives null.
    EXPECT_EQ(read.getUserDataSetFromTeamIndex(4), nullptr);
    EXPECT_EQ(read.mInGameData.mPlayers[1].mUnits[0].unit.m_unit_id, 102);
    EXPECT_EQ(read.mInGameData.mPlayers[1].mUnits[0].accessories.size(), 1u);
    EXPECT_EQ(read.rankedOpponent.unit_data[1].hp, 4321);
    EXPECT_EQ(read.mHelperUser.m_accessory_id[1], 8);

    const json::Document document(text);
    const json::Value root = document.root()["SuspendData"];
    // The order of the members is part of the format. Those up to "mEventID" are common to every
    // battle; here "mInGameData" follows for the room and "mBattleData" for the ranked mode.
    EXPECT_EQ(memberNames(root), (std::vector<std::string>{"mStage", "mUserDataSet", "mDropList", "mHelperUser",
                                                           "mBackSceneID", "mEventID", "mInGameData", "mBattleData"}));
    const std::vector<std::string> helper = memberNames(root["mHelperUser"]);
    // The fourth to seventh members show that the accessory arrays are written flat, id and level
    // in turn, with names that count from 01: m_accessory_id[1] becomes "m_accessory_id02".
    EXPECT_EQ(std::vector<std::string>(helper.begin() + 3, helper.begin() + 7),
              (std::vector<std::string>{"m_unit_id", "m_accessory_id01", "accessory_level01", "m_accessory_id02"}));
}

TEST(SuspendSnapshot, WritesOnlyTheObjectOfItsKindOfBattle)
{
    StageSaveData solo;
    // Indexing creates the set, which is why one element is written below.
    solo.mUserDataSet[0] = {};
    const json::Document plain(solo.toString());
    EXPECT_EQ(memberNames(plain.root()["SuspendData"]).back(), "mEventID");
    EXPECT_EQ(plain.root()["SuspendData"]["mUserDataSet"].elements().size(), 1u);

    StageSaveData advent;
    advent.mStage.mGameMode = eGameMode::Advent;
    // The points sit directly in the snapshot but are written inside an object that belongs to the
    // Advent mode.
    advent.adventPoint = 340;
    const json::Document descent(advent.toString());
    EXPECT_EQ(descent.root()["SuspendData"]["mAdventData"]["mPoint"].as<int32_t>(), 340);

    // A snapshot without any team is still whole and must be accepted.
    StageSaveData empty;
    ASSERT_TRUE(empty.setString(StageSaveData().toString()));
    EXPECT_TRUE(empty.mUserDataSet.empty());
}

TEST(SuspendSnapshot, RefusesATextThatIsNotAWholeSnapshot)
{
    const std::string text = fullSnapshot().toString();
    // Renames the first member of that name, quotes included. The text stays valid JSON, so a
    // refusal can come just from the missing member.
    const auto without = [&](const std::string& member) {
        std::string renamed = text;
        renamed.replace(renamed.find("\"" + member + "\""), member.size() + 2, "\"elsewhere\"");
        return renamed;
    };

    StageSaveData read;
    // One member of the stage and one of a team's data: a gap is refused at either depth.
    EXPECT_FALSE(read.setString(without("mHeartTurn")));
    EXPECT_FALSE(read.setString(without("mBuff")));
    EXPECT_FALSE(read.setString("not json"));
    EXPECT_FALSE(read.setString(""));
    std::string shortStatus = text;
    // Ends the list after two numbers and gives the rest of it to a new member "x". The JSON
    // remains valid, so it is the wrong length of the list that is refused.
    shortStatus.replace(shortStatus.find("\"mStatus\": ["), 12, "\"mStatus\": [1,2],\"x\": [");
    EXPECT_FALSE(read.setString(shortStatus));
    std::string wrongType = text;
    // A string where a number belongs is refused, not read as 0.
    wrongType.replace(wrongType.find("\"mNo\": 101"), 10, "\"mNo\": \"a\"");
    EXPECT_FALSE(read.setString(wrongType));

    // Any cut of the text, and any byte garbled, is refused or read without harm.
    for (size_t length = 0; length < text.size(); length += 7)
        EXPECT_FALSE(read.setString(text.substr(0, length))) << length;
    // The result is ignored because some garbled texts are still valid: "Rin" with its i changed
    // becomes "R3n". What counts is that each call returns. A new object each time keeps one
    // reading from affecting the next.
    for (size_t at = 0; at < text.size(); at += 5) {
        std::string garbled = text;
        garbled[at] = static_cast<char>(garbled[at] ^ 0x5a);
        StageSaveData any;
        any.setString(garbled);
    }

    // The name of the outermost member is not checked, unlike the names inside it.
    std::string renamed = text;
    renamed.replace(renamed.find("SuspendData"), 11, "Anything");
    EXPECT_TRUE(read.setString(renamed));
}

// The rig owns the manager's slot, while the preferences are reached through their own global
// instance.
class SuspendStorage : public ::testing::Test {
protected:
    SuspendDataManager& storage() { return *rig.storage.get(); }
    UserPreferences& preferences() { return *UserPreferences::getInstance(); }

    RulesRig rig;
};

TEST_F(SuspendStorage, OffersASnapshotForFifteenMinutes)
{
    // The order is fixed: there is nothing to save or update until createData has made the data.
    EXPECT_FALSE(storage().saveStorageData());
    EXPECT_FALSE(storage().updateData(rig.controller.get()));
    ASSERT_TRUE(storage().createData(rig.controller.get()));
    ASSERT_TRUE(storage().saveStorageData());
    EXPECT_TRUE(storage().isExistStorageData());

    // The limit is 900,000 ms. One millisecond short of it the snapshot is still offered, and at
    // exactly that age it is not.
    rig.clock.advance(899'999ms);
    EXPECT_TRUE(storage().isExistStorageData());
    rig.clock.advance(1ms);
    EXPECT_FALSE(storage().isExistStorageData());

    // Saving again renews the time, so the snapshot counts once more. Erasing then withdraws it
    // although its text stays under "savedata".
    ASSERT_TRUE(storage().saveStorageData());
    storage().eraseStorageData();
    EXPECT_FALSE(storage().isExistStorageData());
    EXPECT_FALSE(preferences().getStringForKey("savedata").empty());

    // The text is still stored, so the time alone decides here, and one that is no number counts
    // as stale.
    preferences().setStringForKey("savetime", "soon");
    EXPECT_FALSE(storage().isExistStorageData());
    preferences().setStringForKey("savetime", std::to_string(engine::Clock::unixMilliseconds() + 60'000));
    EXPECT_TRUE(storage().isExistStorageData());  // a clock set back still finds it fresh
    // Taking the smallest 64-bit number from the present time would overflow, and a wrapped result
    // could pass for a fresh snapshot.
    preferences().setStringForKey("savetime", std::to_string(std::numeric_limits<int64_t>::min()));
    EXPECT_FALSE(storage().isExistStorageData());  // and a garbled one, however far back, is stale
    preferences().setStringForKey("savedata", "");
    EXPECT_FALSE(storage().isExistStorageData());
}

TEST_F(SuspendStorage, DropsADamagedSnapshot)
{
    ASSERT_TRUE(storage().createData(rig.controller.get()));
    ASSERT_TRUE(storage().saveStorageData());
    // Unloading clears the data in memory but not the stored copy, from which the next call
    // restores it.
    storage().unloadData();
    EXPECT_FALSE(storage().isExistData());
    ASSERT_TRUE(storage().loadStorageData());
    EXPECT_TRUE(storage().isExistData());

    // A text cut off in the middle fails to load. The manager must then hold no data, and the
    // emptied time keeps the snapshot from being offered again.
    preferences().setStringForKey("savedata", "{\"SuspendData\": {\"mStage\": ");
    EXPECT_FALSE(storage().loadStorageData());
    EXPECT_FALSE(storage().isExistData());
    EXPECT_TRUE(preferences().getStringForKey("savetime").empty());
}

}  // namespace

#include "SkillRows.h"

namespace {

// Two buffs go on the team, but just the one of category 10026 may reach the snapshot; the one of
// category 10000 is left out.
TEST(SuspendUpdate, KeepsTheTurnsStateAndLeavesBombsOut)
{
    RulesRig rig({skillRow(9201, 10000), skillRow(9202, 10026)}, {skillLevelRow(9201, 5), skillLevelRow(9202, 30)});
    StageUnitData* leader = rig.setPlayers({{.attack = 10}, {.attack = 20}}, 900).front();
    rig.setEnemy({}, 4000);
    StageController& c = *rig.controller;
    SuspendDataManager& storage = *rig.storage.get();
    // The data must exist before the update below. It starts with a set for each of the two sides.
    ASSERT_TRUE(storage.createData(&c));
    EXPECT_EQ(storage.getData()->mUserDataSet.size(), 2u);

    rig.addBuff(c.getPlayerTeam(), 9201);
    StageSkillBuffData* kept = rig.addBuff(c.getPlayerTeam(), 9202);
    // Everything changed from here to updateData differs from what createData saw, so the checks
    // prove that the update copied it anew.
    kept->elapsedTurns = 1;
    c.getPlayerTeam()->hp = 700;
    leader->skillPoint = 12.5;
    // The snapshot keeps whole fever points, so 12.9 is saved as 12, while the unit's skill points
    // keep their fraction.
    c.setFeverPoint(12.9);
    ASSERT_TRUE(storage.updateData(&c));

    const StageSaveData& saved = *storage.getData();
    const suspend::_UserDataSet& player = *saved.getUserDataSetFromTeamIndex(TeamIndex::Player);
    EXPECT_EQ(player.mHP, 700);
    EXPECT_FLOAT_EQ(player.mUnit[0].mSkillPoint, 12.5f);
    ASSERT_EQ(player.mBuff.size(), 1u);
    EXPECT_EQ(player.mBuff[0].mSkillBID, 9202);
    EXPECT_EQ(player.mBuff[0].mUseUnitIndex, -1);  // a buff from no one
    EXPECT_FLOAT_EQ(player.mBuff[0].mTurn, 1);
    EXPECT_EQ(saved.mStage.mFeverPoint, 12);
    EXPECT_EQ(saved.getUserDataSetFromTeamIndex(TeamIndex::Enemy)->mHP, 4000);
}

}  // namespace
