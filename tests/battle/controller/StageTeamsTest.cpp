/*
 * Checks how a stage controller assembles and refreshes the player, guest and boss teams. Tests
 * put account or master data in place first, then call start() and read the teams back, because
 * the teams are built from that data. Tests about a room create a ConnectedController instead,
 * fill its data sets by hand and mark who is gone through its offline list. Changes made to a
 * running battle show up after a recalculation, a step to the next part or a stamp update, so
 * these calls sit between the edit and the expectation.
 */
#include "StageRig.h"

#include "screens/battle/hud/StageReadout.h"

#include "data/account/records/FriendData.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t BLUE_LUCK_ITEM = 21;   // adds 100 luck to water units
constexpr int32_t GREEN_LUCK_ITEM = 22;  // and this to wind ones

class StageTeams : public testing::Test, public StageRig {
protected:
    // Keeps the order of team.units, so a comparison checks the order of the units as well as
    // their positions.
    static std::vector<int32_t> positionsOf(const StageTeamData& team)
    {
        std::vector<int32_t> positions;
        for (const StageUnitData* unit : team.units)
            positions.push_back(unit->position);
        return positions;
    }

    static std::vector<int32_t> idsOf(const StageTeamData& team)
    {
        std::vector<int32_t> ids;
        for (const StageUnitData* unit : team.units)
            ids.push_back(unit->getUBID());
        return ids;
    }

    // The lent unit differs between callers in unit id and auid only. The shard is a fixed mark
    // that a test can read back from the finished team to see that the helper's record came along.
    HelperUserData helper(int32_t unitId, int32_t auid)
    {
        HelperUserData lent;
        lent.auid = auid;
        lent.shard = "s2";
        lent.unit.m_unit_id = unitId;
        lent.unit.unit_level = 20;
        return lent;
    }
};

TEST_F(StageTeams, TheTeamIsTakenSlotBySlotWithTheHelperInItsPlace)
{
    // The slot numbers count from 0. Slot 1 is empty, and slot 2 holds unit 3 until the helper is
    // put there below. Dropping the empty slot and replacing 3 by 5 gives 1, 5, 4.
    setTeam({1, 0, 3, 4});
    FriendData friendly;
    // The same auid as the helper's, so that the lent unit counts as a friend's and not merely as
    // a helper's.
    friendly.auid = 55;
    account->setFriendData({friendly});
    const HelperUserData lent = helper(5, 55);
    account->setSelectHelperUser(0, &lent, 2);

    engine::Ref<StageController> stage = start();
    const StageTeamData& team = *stage->getPlayerTeam();
    EXPECT_EQ(idsOf(team), (std::vector{1, 5, 4}));
    // Positions are numbered after the empty slot has been dropped: unit 4 sits in slot 3 of the
    // set but has position 2 in battle.
    EXPECT_EQ(positionsOf(team), (std::vector{0, 1, 2}));
    const StageUnitData& borrowed = *team.units[1];
    EXPECT_TRUE(borrowed.isHelperUnit());
    EXPECT_TRUE(borrowed.isFriendUnit());
    EXPECT_EQ(borrowed.helper.shard, "s2");
    EXPECT_FALSE(team.units[0]->isHelperUnit());
    EXPECT_EQ(team.userName, "Mika");
    EXPECT_EQ(team.teamSetNo, 1);
    EXPECT_EQ(stage->getUserDataSet(TeamIndex::Player)->userId, 4242);
    // The leader skill is the ability of the unit that ends up in front.
    EXPECT_EQ(team.leaderSkill, team.units[0]->getAbilityBase());
}

TEST_F(StageTeams, UnitsThatAreNotOwnedAreLeftOut)
{
    // Two empty slots around an id that is not owned and one that is. Unit 2 comes from slot 2 but
    // moves up to position 0.
    setTeam({0, 999, 2, 0});
    engine::Ref<StageController> stage = start();
    EXPECT_EQ(idsOf(*stage->getPlayerTeam()), (std::vector{2}));
    EXPECT_EQ(positionsOf(*stage->getPlayerTeam()), (std::vector{0}));
    // With one unit in the team, index 1 is the first one past the end. It gives null like 4 and
    // -1, so callers have to test the result before using it.
    EXPECT_EQ(stage->getUnitData(TeamIndex::Player, 1), nullptr);
    EXPECT_EQ(stage->getUnitData(TeamIndex::Player, 4), nullptr);
    EXPECT_EQ(stage->getUnitData(TeamIndex::Player, -1), nullptr);
}

TEST_F(StageTeams, TheTeamStartsWithEveryHitPointOfItsUnits)
{
    engine::Ref<StageController> stage = start();
    StageTeamData& team = *stage->getPlayerTeam();
    const int32_t total = team.getTotalHP();
    // Only a lower bound, as the exact sum does not matter here: the later checks compare against
    // the total that was just read.
    EXPECT_GE(total, 4 * 400);
    EXPECT_EQ(team.maxHp, total);
    EXPECT_EQ(team.hp, total);
    for (const StageUnitData* unit : team.units)
        EXPECT_DOUBLE_EQ(unit->skillPoint, unit->bonus.initialSkillPoint);

    // Later set-ups lower a current HP above the maximum and leave a lower one alone.
    team.units[0]->unitData->hp -= 100;
    // Editing a unit's HP is followed by a recalculation, which sums the units again. The maximum
    // drops below the old total, and the current HP, still at that total, is cut down to it.
    stage->recalcPlayerTeamParameter();
    EXPECT_LT(team.maxHp, total);
    EXPECT_EQ(team.maxHp, team.getTotalHP());
    EXPECT_EQ(team.hp, team.maxHp);
    // Raising the maximum again must not heal: the recalculation restores the full total as
    // maximum but leaves the 10 HP as they are.
    team.hp = 10;
    team.units[0]->unitData->hp += 100;
    stage->recalcPlayerTeamParameter();
    EXPECT_EQ(team.maxHp, total);
    EXPECT_EQ(team.hp, 10);
}

TEST_F(StageTeams, ALuckItemRaisesTheUnitsOfItsAttribute)
{
    engine::Ref<StageController> stage = start(STAGE, eGameMode::Normal, BLUE_LUCK_ITEM);
    const StageTeamData& team = *stage->getPlayerTeam();
    for (const StageUnitData* unit : team.units) {
        // Attribute 1 is water, the one that BLUE_LUCK_ITEM works on. Units of another attribute
        // must stay at a bonus of 0.
        const bool water = unit->getAttribute() == 1;
        EXPECT_DOUBLE_EQ(unit->bonus.luck, water ? 100 : 0) << unit->getUBID();
        // The bonus is kept apart from the unit's own luck and added when getLuck() is asked, so
        // unitData->luck remains the plain value.
        EXPECT_DOUBLE_EQ(unit->getLuck(), unit->unitData->luck + (water ? 100 : 0));
    }
    EXPECT_GE(team.units[0]->bonus.attack, 0);
}

TEST_F(StageTeams, InARoomTheLuckItemsOfThoseOnlineRaiseEverybody)
{
    ConnectedController room;
    room.init();
    // The setting is made by hand because start() is not used for a room here; the own luck item
    // goes in through it.
    engine::Ref<StageSettingData> setting = StageSettingData::create();
    setting->mStageID = STAGE;
    setting->mLuckItemID = BLUE_LUCK_ITEM;
    ASSERT_TRUE(room.setupParameter(setting));
    StageUserDataSet& self = *room.getUserDataSet(TeamIndex::Player);
    self.playerNr = 1;
    StageUserDataSet& online = *room.allocGuestDataSet(0);
    online.playerNr = 2;
    online.useItemId = BLUE_LUCK_ITEM;
    StageUserDataSet& offline = *room.allocGuestDataSet(1);
    offline.playerNr = 3;
    offline.useItemId = GREEN_LUCK_ITEM;
    // The list holds player numbers, not guest indexes: 3 is the guest allocated at index 1.
    room.offline = {3};
    // The guests joined after setupParameter(), so the bonuses have to be worked out again. A
    // water unit then gets 100 from the own item and 100 from player 2's, which makes 200; player
    // 3's item counts for nothing.
    room.recalcPlayerTeamParameter();

    for (const StageUnitData* unit : self.getTeamData()->units)
        EXPECT_DOUBLE_EQ(unit->bonus.luck, unit->getAttribute() == 1 ? 200 : 0) << unit->getUBID();
    EXPECT_EQ(room.getUserDataSetFromPlayerNr(2), &online);
    // Guest n is found at FirstGuest + n, whatever its player number is.
    EXPECT_EQ(room.getUserDataSet(TeamIndex::FirstGuest + 1), &offline);
    EXPECT_EQ(room.getUserDataSetFromRoomIndex(7), nullptr);
}

TEST_F(StageTeams, TheMostValuablePlayerHasTheMostPointsOrElseTheLowestNumber)
{
    ConnectedController room;
    room.init();
    StageUserDataSet& self = *room.allocPlayerDataSet();
    room.allocEnemyDataSet();
    StageUserDataSet& first = *room.allocGuestDataSet(0);
    StageUserDataSet& second = *room.allocGuestDataSet(1);
    self.playerNr = 3;
    first.playerNr = 4;
    second.playerNr = 2;
    // Self has 100 points and first has 120. Second has a base of 100 that its rate of 20 lifts to
    // 120, so it ties with first for the lead.
    self.contributionBase = 100;
    first.contributionBase = 120;
    second.contributionBase = 100;
    second.contributionRate = 20;
    EXPECT_FALSE(room.checkIsMVP(3));
    EXPECT_TRUE(room.checkIsMVP(2));  // 120 as well, and the lower number

    // Now the three are level at 100, and number 2 wins over 3 and 4. Giving self number 1
    // afterwards moves the title, so the tie rests on the player number and not on the order of
    // allocation.
    second.contributionRate = 0;
    first.contributionBase = 100;
    EXPECT_TRUE(room.checkIsMVP(2));
    self.playerNr = 1;
    EXPECT_TRUE(room.checkIsMVP(1));

    // Without init() and without data sets the question is still answered, with false.
    StageController alone;
    EXPECT_FALSE(alone.checkIsMVP(0));
}

TEST_F(StageTeams, AnotherPlayerWhoLeftTheRoomLooksAwayTheHostToo)
{
    engine::Ref<ConnectedController> room = engine::make<ConnectedController>();
    room->init();
    StageUserDataSet& self = *room->allocPlayerDataSet();
    StageUserDataSet& host = *room->allocGuestDataSet(0);
    StageUserDataSet& other = *room->allocGuestDataSet(1);
    // Player numbers run one ahead of room indexes here, so mixing up the two would change the
    // outcome.
    self.playerNr = 2;
    self.roomIndex = 1;
    host.playerNr = 1;
    host.roomIndex = 0;
    other.playerNr = 3;
    other.roomIndex = 2;
    engine::Ref<StageReadout> readout = StageReadout::of(room.get());
    // Read as player numbers, 1 and 2 are the host and self. Read as room indexes they would be
    // self and the third player, and the expectation for `other` would fail.
    room->offline = {1, 2};
    EXPECT_TRUE(readout->isAwayFromRoom(host)) << "the host's place is no exception";
    EXPECT_FALSE(readout->isAwayFromRoom(other));
    EXPECT_FALSE(readout->isAwayFromRoom(self)) << "the own gauge greys only when this device is out of the room";

    engine::Ref<StageController> alone = engine::make<StageController>();
    alone->init();
    // Outside a room the answer for the own data set is the opposite: it counts as away.
    EXPECT_TRUE(StageReadout::of(alone.get())->isAwayFromRoom(*alone->allocPlayerDataSet()));
}

TEST_F(StageTeams, TheHostIsWhoeverHoldsTheFirstPlaceOfTheRoom)
{
    engine::Ref<StageController> stage = start();
    EXPECT_TRUE(stage->isRoomHost());
    // Room index 0 makes the host. Self holds it after start(); moving self to 1 and giving 0 to a
    // guest takes the role away.
    stage->getUserDataSet(TeamIndex::Player)->roomIndex = 1;
    stage->allocGuestDataSet(0)->roomIndex = 0;
    EXPECT_FALSE(stage->isRoomHost());
    EXPECT_FALSE(stage->isOnlineUser(stage->getUserDataSet(TeamIndex::FirstGuest)));
}

TEST_F(StageTeams, TheBossComesFromTheChartWithTheAttributeThatItGives)
{
    // The rows cover both ways to get an attribute. With 0 or 5 in the chart the boss keeps the
    // attribute of its unit record, while 4 is used as given. An empty name falls back to the
    // unit's name in the same way.
    master.patch("Boss_Action_Base",
                 {R"("stage_id": 104, "battle_no": 1, "ub_id": 101, "boss_attribute": 0, "boss_hp": 4000,
                     "boss_attack": 30, "boss_defense": 7, "boss_name": "", "boss_title": "")",
                  R"("stage_id": 104, "battle_no": 2, "ub_id": 102, "boss_attribute": 5, "boss_hp": 6000,
                     "boss_name": "Big Yowl", "boss_title": "Encore")",
                  R"("stage_id": 110, "battle_no": 1, "ub_id": 102, "boss_attribute": 4, "boss_hp": 100)"});
    master.load();
    engine::Ref<StageController> stage = start();
    const StageTeamData& enemy = *stage->getEnemyTeam();
    // A cast to a reference throws when the enemy is not a boss unit, so the test fails here and
    // does not read on through a wrong type.
    const auto& boss = dynamic_cast<const StageBossUnitData&>(*stage->getEnemyUnit());
    EXPECT_EQ(enemy.side, TeamIndex::Enemy);
    EXPECT_EQ(boss.teamIndex, TeamIndex::Enemy);
    EXPECT_EQ(boss.getAttribute(), master->getUnitBase(101)->attribute);
    EXPECT_DOUBLE_EQ(boss.getHP(), 4000);
    EXPECT_DOUBLE_EQ(boss.getHeal(), 4000);
    EXPECT_DOUBLE_EQ(boss.getAttack(), 30);
    EXPECT_DOUBLE_EQ(boss.getDefence(), 7);
    EXPECT_EQ(enemy.maxHp, 4000);
    EXPECT_EQ(enemy.userName, master->getUnitBase(101)->name);
    EXPECT_EQ(enemy.getDefenceAttribute(), boss.getAttribute());

    // Moves on to the row with battle_no 2. The team and the unit are fetched again below, so
    // nothing relies on `enemy` and `boss` from the first part.
    stage->stepStagePart();
    EXPECT_EQ(stage->getEnemyUnit()->getAttribute(), master->getUnitBase(102)->attribute);
    EXPECT_EQ(stage->getEnemyTeam()->userName, "Big Yowl");
    EXPECT_EQ(stage->getEnemyTeam()->titleName, "Encore");
    EXPECT_EQ(stage->getEnemyTeam()->hp, 6000);

    engine::Ref<StageController> other = start(110);
    EXPECT_EQ(other->getEnemyUnit()->getAttribute(), 4);
    // The stage's own fusuma_no wins when it is not 0; otherwise the boss attribute, 4 here, is
    // used. The test works for either state of the master data.
    EXPECT_EQ(other->getFusumaNo(), master->getStageInfoFromStageID(110)->fusuma_no != 0
                                        ? master->getStageInfoFromStageID(110)->fusuma_no
                                        : 4);
}

TEST_F(StageTeams, StampsFadeOnEverySide)
{
    engine::Ref<StageController> stage = start();
    stage->getUserDataSet(TeamIndex::Player)->setStampTime(3, 1.0);
    stage->getUserDataSet(TeamIndex::Player)->setStampTime(4, 0);
    stage->allocGuestDataSet(0)->setStampTime(3, 0.25);
    // One call on the controller reaches the guests too: 1.0 - 0.5 leaves 0.5 for the player,
    // while the guest's 0.25 runs out.
    stage->updateStampTime(0.5f);
    EXPECT_DOUBLE_EQ(stage->getUserDataSet(TeamIndex::Player)->stampTimes.at(3), 0.5);
    // A stamp whose time is over is gone, whether it ended in this frame or before.
    EXPECT_FALSE(stage->getUserDataSet(TeamIndex::Player)->stampTimes.contains(4));
    EXPECT_TRUE(stage->getUserDataSet(TeamIndex::FirstGuest)->stampTimes.empty());

    StageUserDataSet* guest = stage->getUserDataSet(TeamIndex::FirstGuest);
    guest->setStampTime(5, 5.0);
    guest->init();
    EXPECT_TRUE(guest->stampTimes.empty()) << "cleared with the battle";
}

}  // namespace
