/*
 * Starts battles in several game modes and checks what each mode's controller does differently
 * from the plain one. Each test builds its own StartedBattle and puts in place the data that the
 * mode reads, such as the ranked opponent or the bonus table, before it starts a controller,
 * because the team and the enemy are checked as they stand right after the start. The resume test
 * starts twice on the same StartedBattle, so the second controller can pick up what the first one
 * left. The tutorial test makes its controller directly and steps the turns by hand.
 */
#include "StartedBattle.h"

#include "battle/engine/boss/CBossAction.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/variants/StageControllerBattle.h"
#include "battle/engine/variants/StageControllerEvents.h"
#include "battle/engine/variants/StageControllerTutorialZero.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Files.h"

#include <gtest/gtest.h>

namespace {

// Level and attack are the same for each opponent, so a test varies just what it checks. Luck
// comes before heal in the parameters, and both are plain integers: swapped arguments would still
// compile.
ResponseEndContentsUnitData opponentUnit(int32_t unitId, int32_t hp, int32_t luck, int32_t heal)
{
    ResponseEndContentsUnitData unit;
    unit.unitId = unitId;
    unit.level = 20;
    unit.atk = 500;
    unit.hp = hp;
    unit.heal = heal;
    unit.luck = luck;
    return unit;
}

TEST(BattleVariants, ARankedBattleFightsTheOpponentsFollowersFirstAndTheLeaderLast)
{
    StartedBattle battle;
    ResponseEndContentsUserData rival;
    rival.user_name = "Rival";
    // Entry 0 is the leader and the entries after it are the followers, so the first part meets
    // index 1, unit 102. Its health, luck and heal differ from its neighbours' so that the checks
    // below cannot pass with the wrong unit.
    rival.unit_data = {opponentUnit(101, 9000, 10, 10), opponentUnit(102, 7777, 250, 1234),
                       opponentUnit(103, 8000, 10, 10)};
    battle.ranked.getEnemyUserDataList() = {rival};

    engine::Ref<StageControllerBattle> ranked = battle.start<StageControllerBattle>(eGameMode::EndContents, false, 0);
    ASSERT_NE(ranked, nullptr);
    // One part for each of the three units. The boss direction belongs to the last part, index 2,
    // and not to parts 0 and 1.
    EXPECT_EQ(ranked->getStagePartAll(), 3);
    EXPECT_FALSE(ranked->isDirectionBossStart(0));
    EXPECT_FALSE(ranked->isDirectionBossLight(1));
    EXPECT_TRUE(ranked->isDirectionBossFinish(2));

    const StageUnitData* enemy = ranked->getEnemyUnit();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getUBID(), 102);            // part 0 is fought against the first follower
    EXPECT_DOUBLE_EQ(enemy->getDefence(), 308);  // 250 x 1234 / 1000, truncated
    EXPECT_DOUBLE_EQ(enemy->getAttack(), 500);
    EXPECT_EQ(ranked->getEnemyTeam()->hp, 7777);
    EXPECT_EQ(ranked->getEnemyTeam()->maxHp, 7777);
    EXPECT_EQ(ranked->getEnemyTeam()->getUserName(), "Rival");
    // The opponent's record sets no attribute; it is expected to match the master data of the same
    // unit id.
    EXPECT_EQ(enemy->getAttribute(), battle.master->getUnitBase(102)->attribute);

    // Without followers the leader is fought at once: part 0 is also the last part, so the boss
    // direction already applies there. The list holds a copy of rival, so it has to be assigned
    // again after the resize.
    rival.unit_data.resize(1);
    battle.ranked.getEnemyUserDataList() = {rival};
    engine::Ref<StageControllerBattle> single = battle.start<StageControllerBattle>(eGameMode::EndContents, false, 0);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getStagePartAll(), 1);
    EXPECT_TRUE(single->isDirectionBossStart(0));
    EXPECT_EQ(single->getEnemyUnit()->getUBID(), 101);
}

TEST(BattleVariants, ALiveStageIsWonOnceItsSecondPartIsReached)
{
    StartedBattle battle;
    engine::Ref<StageControllerLive> live = battle.start<StageControllerLive>(eGameMode::Live);
    ASSERT_NE(live, nullptr);
    EXPECT_FLOAT_EQ(live->calcScoreBonusRate(), 1);  // the sample has no live event with bonus characters
    EXPECT_FALSE(live->isResultClear());
    // Parts count from 0, so a single step reaches the second part, index 1. No blow is struck in
    // this test: reaching the part is enough to clear the stage.
    live->stepStagePart();
    EXPECT_EQ(live->getStagePart(), 1);
    EXPECT_TRUE(live->isResultClear());
}

TEST(BattleVariants, AResumedRankedBattleFindsItsOpponentInTheSnapshot)
{
    StartedBattle battle;
    // The two units get different boss actions so that the action found at the end tells which of
    // them was used: 6 means the follower 102, 5 would mean the leader 101. The patch has to be
    // loaded before the battles start.
    battle.master.patch("unit", {R"("unit_id": 101, "boss_action_id": 5)", R"("unit_id": 102, "boss_action_id": 6)"});
    battle.master.load();
    ResponseEndContentsUserData rival;
    rival.user_name = "Rival";
    rival.unit_data = {opponentUnit(101, 9000, 10, 10), opponentUnit(102, 7777, 250, 1234)};
    battle.ranked.getEnemyUserDataList() = {rival};
    engine::Ref<StageControllerBattle> first = battle.start<StageControllerBattle>(eGameMode::EndContents, false, 0);
    ASSERT_NE(first, nullptr);
    // The health is lowered before the turn changes. The resumed battle must show 5000 and not the
    // 7777 of the start, so the state it reads has to include this change.
    first->getEnemyTeam()->hp = 5000;
    first->setNextTurn(eStageTurn::Player);
    first->_changeTurn();

    battle.ranked.getEnemyUserDataList().clear();  // the offer has changed since
    // The second argument, now true, asks for a resume. The opponent list is empty by this point,
    // so the name, the two parts and the enemy unit have to come from the saved state.
    engine::Ref<StageControllerBattle> resumed = battle.start<StageControllerBattle>(eGameMode::EndContents, true, 0);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->getOpponent().user_name, "Rival");
    EXPECT_EQ(resumed->getStagePartAll(), 2);
    EXPECT_EQ(resumed->getEnemyUnit()->getUBID(), 102);
    EXPECT_EQ(resumed->getEnemyTeam()->hp, 5000);
    // The boss acts as the opponent's first follower, as it did before: the opponent was known in time.
    for (const StageControllerBattle* battle : {first.get(), resumed.get()}) {
        // Inside this loop battle is the controller, which hides the StartedBattle of the same
        // name.
        const CBossActionBaseUnit* boss = battle->getTurnDataManager().getBossAction().getBossActionBase(0);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->boss_action_id, 6);
    }
}

}  // namespace

namespace {

TEST(BattleVariants, TheOpeningTutorialPlaysItsFirstTurnAgainUntilThePlayerJoinsIn)
{
    StartedBattle battle;
    // The name has to be set before setupPlayerTeam, as the team is expected to carry it.
    battle.account->getUserData().name = "Mika";
    std::vector<StageEventData> events;
    // The callback copies each event into the vector by reference to it. The vector is declared
    // first and therefore outlives the subscription.
    const engine::Subscription listener = engine::events().subscribe(
        StageEvent::EVENT_NAME, [&](engine::CustomEvent& event) { events.push_back(*event.get<StageEventData>()); }, 0);

    engine::Ref<StageControllerTutorialZero> tutorial = engine::make<StageControllerTutorialZero>();
    ASSERT_TRUE(tutorial->init());
    tutorial->allocEnemyDataSet()->allocTeamData();
    tutorial->setupPlayerTeam(0, false);
    const StageTeamData& team = *tutorial->getPlayerTeam();
    ASSERT_EQ(team.units.size(), 3u);
    EXPECT_EQ(team.units[0]->getUBID(), 106);
    EXPECT_EQ(team.units[0]->unitData->unit_level, 1);
    EXPECT_EQ(team.userName, "Mika");
    EXPECT_EQ(team.teamSetNo, 0);
    EXPECT_TRUE(tutorial->isTutorialZero());
    EXPECT_FALSE(tutorial->checkDirectionSkipIsEnableMode());

    // _stepNextTurn picks the next phase and _changeTurn makes it the current one. A failed ASSERT
    // in here leaves just the lambda, so the test body would carry on.
    const auto stepTo = [&](eStageTurn phase) {
        ASSERT_TRUE(tutorial->_stepNextTurn());
        ASSERT_EQ(tutorial->getNextTurn(), phase);
        tutorial->_changeTurn();
    };
    stepTo(eStageTurn::WaitBeforePlayer);
    stepTo(eStageTurn::Player);
    ASSERT_EQ(tutorial->getCurrentTurnCount(), 1);
    // With no time left on the clock, the next step treats the player's turn as over.
    tutorial->turnClock.remaining = 0;

    // Drops the events of the two phases above, so that the last event checked below comes from
    // the replay.
    events.clear();
    EXPECT_FALSE(tutorial->_isPlayerActionEnable());
    ASSERT_TRUE(tutorial->_stepNextTurn());  // nothing was traced: the first turn again
    // _changeTurn has not run yet, so the player's phase is still current while the next one
    // already points back to the wait. The count falls from 1 to 0, which lets the coming turn be
    // the first again.
    EXPECT_EQ(tutorial->getCurrentTurn(), eStageTurn::Player);
    EXPECT_EQ(tutorial->getNextTurn(), eStageTurn::WaitBeforePlayer);
    EXPECT_EQ(tutorial->getCurrentTurnCount(), 0);
    EXPECT_EQ(tutorial->progress.pending, StageProgress::ScriptEnemyEnter);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, StageEventData::Kind::ChangeTurn);
    // The event already names the wait as current, although the controller itself still reports
    // the player's phase.
    EXPECT_EQ(events.back().current, eStageTurn::WaitBeforePlayer);

    // Waiting damage on one dancer is enough to count as the player having joined in. The clock is
    // still at 0, and the same call returned false before.
    tutorial->getUnitData(TeamIndex::Player, 1)->pendingAttack.damage = 10;
    EXPECT_TRUE(tutorial->_isPlayerActionEnable());
}

}  // namespace

namespace {

TEST(BattleVariants, ADescentEventRaisesItsBonusCharacters)
{
    StartedBattle battle;
    support::TemporaryFolder folder;
    engine::Files::write(folder.path() / "m_even_advent_unit_param_bonus.json",
                         R"([{"id": 1, "event_id": 4, "unit_id": 102, "hp_bonus_val": 150, "atk_bonus_val": 200,
                              "heal_bonus_val": 100, "luck_bonus_val": 7, "effective_icon_grade": 1}])");
    battle.advent.loadData(folder.path().string());
    // Matches the event_id of the row above, so that the row applies to the running event.
    battle.advent.currentEventId = 4;

    // Both battles start from the same data and differ in controller and mode, so subtracting
    // one's bonus from the other's leaves what the event added.
    engine::Ref<StageController> plain = battle.start();
    engine::Ref<StageControllerAdvent> advent = battle.start<StageControllerAdvent>(eGameMode::Advent);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(advent, nullptr);
    const StageUnitData& before = *plain->getUnitData(TeamIndex::Player, 1);
    const StageUnitData& raised = *advent->getUnitData(TeamIndex::Player, 1);
    const UnitData& record = *raised.unitData;
    // Health, attack and heal are percentages of the base value, of which the part above 100 is
    // added: 150 gives half the base, 200 gives the whole base again and 100 gives nothing. Luck
    // is added as plain points, here 7.
    EXPECT_DOUBLE_EQ(raised.bonus.hp - before.bonus.hp, record.baseHp / 2);
    EXPECT_DOUBLE_EQ(raised.bonus.attack - before.bonus.attack, record.baseAttack);
    EXPECT_DOUBLE_EQ(raised.bonus.heal - before.bonus.heal, 0);
    EXPECT_DOUBLE_EQ(raised.bonus.luck - before.bonus.luck, 7);
    // The dancer in slot 0 is not named in the bonus table and keeps the same attack bonus in both
    // battles.
    EXPECT_DOUBLE_EQ(advent->getUnitData(TeamIndex::Player, 0)->bonus.attack,
                     plain->getUnitData(TeamIndex::Player, 0)->bonus.attack);
}

}  // namespace
