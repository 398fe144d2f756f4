/*
 * Drives the turn cycle of a stage controller by hand, phase by phase, with no running game loop.
 * _stepNextTurn() decides whether a new phase is due and _changeTurn() enters it, so the two are
 * called in that order. The turn clock is set directly to reach the end of a turn, and the
 * recorded events show which changes took place. The other tests cover what hangs on turns and
 * parts: fever, turn counts, speed and encore limits, the boss's view of the battle and the reset
 * for a new part.
 */
#include "StageRig.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "data/master/records/SkillRecords.h"

#include <gtest/gtest.h>

namespace {

class StageTurns : public testing::Test, public StageRig {
protected:
    // The stage has to exist before its tempo is set. At 120 BPM a beat lasts 0.5 s, and the clock
    // values in these tests build on that: 32 beats are 16 s. Tests that patch master data for a
    // new stage start a second controller after loading it.
    StageTurns() : stage(start()) { stage->setBgmParam(120); }

    /// Lets the controller ask for the next phase and enter it; the phase that it is in afterwards.
    eStageTurn step()
    {
        // Without a due phase _changeTurn() is not called, so a step in the middle of a turn
        // returns the phase unchanged.
        if (stage->_stepNextTurn())
            stage->_changeTurn();
        return stage->getCurrentTurn();
    }

    /// Plays the current turn to its last beat.
    void endTimer() { stage->turnClock.remaining = stage->getSecPerBeat(); }

    // Pairs are (entered, left), in the order in which the events were recorded.
    std::vector<std::pair<eStageTurn, eStageTurn>> turnChanges() const
    {
        std::vector<std::pair<eStageTurn, eStageTurn>> changes;
        for (const StageEventData& event : events)
            if (event.kind == StageEventData::Kind::ChangeTurn)
                changes.emplace_back(event.current, event.previous);
        return changes;
    }

    engine::Ref<StageController> stage;
};

TEST_F(StageTurns, ATurnGoesFromThePlayerToTheAttackTheEnemyAndItsEnd)
{
    // Drops what start() recorded, so that the list compared below begins with the change from
    // Start to Player.
    events.clear();
    EXPECT_EQ(step(), eStageTurn::Player);
    EXPECT_DOUBLE_EQ(stage->turnClock.remaining, 16);  // eight bars at 120 BPM
    EXPECT_EQ(stage->getCurrentTurnCount(), 1);
    EXPECT_EQ(step(), eStageTurn::Player);  // the turn has time left

    // The turn ends once one beat or less is left. With 0.501 s on the clock it goes on; with
    // exactly 0.5 s, as endTimer() sets it, the attack follows.
    stage->turnClock.remaining = stage->getSecPerBeat() + 0.001;
    EXPECT_EQ(step(), eStageTurn::Player);
    endTimer();
    EXPECT_EQ(step(), eStageTurn::Attack);
    EXPECT_EQ(step(), eStageTurn::Enemy);
    EXPECT_EQ(step(), eStageTurn::End);
    // The count rises on entering End, not on the next Player phase: it is 2 here and still 2 one
    // step later.
    EXPECT_EQ(stage->getCurrentTurnCount(), 2);
    EXPECT_EQ(step(), eStageTurn::Player);
    EXPECT_EQ(stage->getCurrentTurnCount(), 2);

    using enum eStageTurn;
    EXPECT_EQ(turnChanges(), (std::vector<std::pair<eStageTurn, eStageTurn>>{
                                 {Player, Start}, {Attack, Player}, {Enemy, Attack}, {End, Enemy}, {Player, End}}));
    // Counts by the kind of event. A whole cycle saves the turn once, although the next Player
    // phase has already begun.
    const auto saves = std::ranges::count(events, StageEventData::Kind::SaveTurnInfo, &StageEventData::kind);
    EXPECT_EQ(saves, 1);
}

TEST_F(StageTurns, AFullGaugeAtTheEndOfTheTurnBringsFever)
{
    step();
    // One point short of full must still lead to the normal attack.
    stage->setFeverPoint(stage->getFeverPointMax() - 1);
    endTimer();
    EXPECT_EQ(step(), eStageTurn::Attack);
    // Enemy, End and Player: back in a player turn, where the full gauge can be tried.
    step(), step(), step();

    stage->setFeverPoint(stage->getFeverPointMax());
    endTimer();
    EXPECT_EQ(step(), eStageTurn::Fever);
    // The test sets the level itself after the phase has changed, and back to Normal after the
    // attack has begun. The two are separate pieces of state that have to be moved together.
    stage->setFeverLevel(FeverLevel::Fever);
    EXPECT_TRUE(stage->checkIsFever());
    EXPECT_DOUBLE_EQ(stage->getFeverPoint(), 0);
    // The first argument asks for the length of a fever, the second for a clock that starts
    // afresh.
    stage->updateTurnRemainTime(true, true);
    EXPECT_DOUBLE_EQ(stage->turnClock.remaining, 16);  // 32 beats
    EXPECT_EQ(step(), eStageTurn::Fever);
    endTimer();
    EXPECT_EQ(step(), eStageTurn::Attack);
    stage->setFeverLevel(FeverLevel::Normal);
    EXPECT_TRUE(stage->getTurnDataManager().isWaitFeverRestore());
}

TEST_F(StageTurns, EnteringFeverTwiceCountsOnceAndClearsTheBoardSkills)
{
    master.patch("skill", {R"("skill_id": 1, "ef_type": 10002, "skill_lv_id": 1)",
                           R"("skill_id": 2, "ef_type": 10026, "skill_lv_id": 1)"});
    master.load();
    StageTeamData& team = *stage->getPlayerTeam();
    // Puts one buff of each skill on the team, so that the start of the fever has one to remove
    // and one to keep.
    for (int32_t id : {1, 2}) {
        auto* use = engine::make<StageSkillData>();
        use->init(team.units[0], master->getSkillBase(id), 1, false);
        team.buffs.emplace_back(StageSkillBuffData::create(use, false));
    }
    team.units[1]->pendingAttack.damage = 321;
    stage->setFeverPoint(50);

    stage->setFeverLevel(FeverLevel::Fever);
    // The repeat must change nothing: the record stays at one fever, and the damage noted at its
    // start is still the 321 that was pending.
    stage->setFeverLevel(FeverLevel::Fever);
    EXPECT_EQ(stage->getRecord().fevers, 1);
    EXPECT_FLOAT_EQ(team.units[1]->pendingDamageAtFeverStart, 321);
    ASSERT_EQ(team.buffs.size(), 1u);
    EXPECT_EQ(team.buffs[0]->getSkillCategory(), eSkillCategory::AttackRate);
    EXPECT_TRUE(stage->getTurnDataManager().isWaitFeverChange());
}

TEST_F(StageTurns, APhaseAskedForWaitsUntilItIsEntered)
{
    step();
    endTimer();
    // The clock has run out, so a step would pick Attack by itself. The phase already asked for
    // takes precedence, and _stepNextTurn() returns false without replacing it.
    stage->setNextTurn(eStageTurn::Enemy);
    EXPECT_FALSE(stage->_stepNextTurn());
    EXPECT_EQ(stage->getNextTurn(), eStageTurn::Enemy);
    EXPECT_TRUE(stage->_changeTurn());
    // Entering the phase uses up the request, so a second call has nothing to enter.
    EXPECT_FALSE(stage->_changeTurn());
    EXPECT_EQ(stage->getPrevTurn(), eStageTurn::Player);
}

TEST_F(StageTurns, TheTimerTakesWhatIsAddedOnce)
{
    // 16 - 3 gives 13. The extra time is spent by that: the next call adds a full 16 to the 13 for
    // 29, where a second deduction would give 26.
    stage->turnClock.pendingExtra = -3;
    stage->updateTurnRemainTime(false, true);
    EXPECT_DOUBLE_EQ(stage->turnClock.remaining, 13);
    stage->updateTurnRemainTime(false, false);
    EXPECT_DOUBLE_EQ(stage->turnClock.remaining, 29);  // a fresh 16 on top of what was left

    stage->turnClock.remaining = 2;
    // Added time is taken before the frame is subtracted: 2 + 1.5 - 0.5 = 3. The next frame of 5 s
    // is longer than what is left and stops at 0 instead of going negative.
    stage->turnClock.pendingAdded = 1.5;
    stage->_updateTurnTime(0.5f);
    EXPECT_DOUBLE_EQ(stage->turnClock.remaining, 3);
    stage->_updateTurnTime(5);
    EXPECT_DOUBLE_EQ(stage->turnClock.remaining, 0);
    stage->turnClock.pendingAdded = 4;
    stage->_updateTurnTime(0.5f);  // an ended turn stays ended
    EXPECT_DOUBLE_EQ(stage->turnClock.remaining, 0);
}

TEST_F(StageTurns, PartsCountTheirTurnsAndAPartWonAtOnceCountsOne)
{
    engine::Ref<StageController> three = start(110);
    ASSERT_EQ(three->getStagePartAll(), 3);
    EXPECT_EQ(three->getCurrentTurnCount(), 0);
    EXPECT_TRUE(three->checkTransitionNextPart());
    three->stepStagePart();
    // The first part was left with a count of 0 and is stored as 1; the new part starts at 0.
    EXPECT_EQ(three->getTurnCounts(), (std::vector<int32_t>{1, 0}));
    three->getCurrentTurnCountRef() = 3;
    three->stepStagePart();
    three->getCurrentTurnCountRef() = 2;
    EXPECT_EQ(three->getStagePart(), 2);
    EXPECT_TRUE(three->isLastBattle());
    EXPECT_FALSE(three->checkTransitionNextPart());
    // 1 + 3 + 2, the finished parts and the current one. With the current count at 0 that part
    // adds 1, which makes 5.
    EXPECT_EQ(three->getTotalTurnCount(), 6);

    three->getCurrentTurnCountRef() = 0;
    EXPECT_EQ(three->getTotalTurnCount(), 5);  // a part without a counted turn still took one
}

TEST_F(StageTurns, AQuickWinEarnsTheSpeedBonus)
{
    // The rows belong to the parts in turn: 5 for the first, -1 for the second. With -1 there is
    // no bonus to earn, whatever the turn count is.
    master.patch("m_stage_drop_group", {R"("id": 1, "stage_id": 104, "speed_clear_turn": 5)",
                                        R"("id": 2, "stage_id": 104, "speed_clear_turn": -1)"});
    master.load();
    engine::Ref<StageController> quick = start();
    EXPECT_EQ(quick->getCurrentSpeedClearTurn(), 5);
    // The limit itself still counts: a win in turn 5 earns the bonus, one in turn 6 does not.
    for (auto [turns, succeeds] : {std::pair{1, true}, {5, true}, {6, false}}) {
        quick->getCurrentTurnCountRef() = turns;
        EXPECT_EQ(quick->isSpeedClearSuccessed(), succeeds) << turns;
    }
    EXPECT_FALSE(quick->isEncoreChallangeSuccessed());
    quick->stepStagePart();
    EXPECT_EQ(quick->getCurrentSpeedClearTurn(), -1);
    EXPECT_FALSE(quick->isSpeedClearSuccessed());
    EXPECT_FALSE(quick->checkSpeedClearIsEnabledMode());
}

TEST_F(StageTurns, AnEncoreIsNeededToGoOnInALiveEvent)
{
    // The limit of 3 stands in the row of the first boss only; the second row gives none.
    master.patch("Boss_Action_Base", {R"("stage_id": 104, "battle_no": 1, "ub_id": 101, "boss_hp": 4000,
                                          "event_turn": 3, "boss_name": "", "boss_title": "")",
                                      R"("stage_id": 104, "battle_no": 2, "ub_id": 102, "boss_hp": 6000,
                                          "boss_name": "", "boss_title": "")"});
    master.load();
    engine::Ref<StageController> live = start(STAGE, eGameMode::Live);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->getCurrentEncoreChallangeTurn(), 3);  // the first boss's, from the chart
    // Turn 3 is the last that counts. From turn 4 on the encore is missed, and the next part stays
    // closed even though the chart has one.
    for (auto [turns, goesOn] : {std::pair{1, true}, {3, true}, {4, false}}) {
        live->getCurrentTurnCountRef() = turns;
        EXPECT_EQ(live->checkTransitionNextPart(), goesOn) << turns;
        EXPECT_EQ(live->isEncoreChallangeSuccessed(), goesOn) << turns;
    }
    // The fixture's own stage runs in normal mode. It has the same count of 4 that stopped the
    // live event, yet may go on.
    stage->getCurrentTurnCountRef() = 4;
    EXPECT_TRUE(stage->checkTransitionNextPart());  // outside a live event no encore is asked for
}

TEST_F(StageTurns, ABossSeesBothTeamsHitPointsAndBuffs)
{
    master.patch("skill", {R"("skill_id": 1, "ef_type": 10026, "skill_lv_id": 1)"});
    master.patch("skill_level", {R"("skill_lv_id": 1, "skill_lv": 1, "ef_value": 30, "ef_time": 3)"});
    master.load();
    StageTeamData& team = *stage->getPlayerTeam();
    auto* use = engine::make<StageSkillData>();
    use->init(team.units[0], master->getSkillBase(1), 1, false);
    team.buffs.emplace_back(StageSkillBuffData::create(use, false));
    team.hp = team.maxHp / 2;

    // What the boss sees is a copy of the state, refreshed by this call, so it has to come after
    // the changes to HP and buffs.
    stage->updateBossActionCondition();
    const CBossActionReferenceInfo& seen = *stage->getTurnDataManager().getBossActionReferenceInfoPtr();
    // hpRate is a fraction from 0 to 1 while getHPPercent() runs to 100, hence the division.
    EXPECT_NEAR(seen.player.hpRate, stage->getPlayerTeam()->getHPPercent() / 100.0, 1e-6);
    ASSERT_EQ(seen.player.buffs.size(), 1u);
    EXPECT_EQ(seen.player.buffs[0].category, 10026);
    EXPECT_FLOAT_EQ(seen.enemy.hpRate, 1);
    EXPECT_TRUE(seen.enemy.buffs.empty());
}

TEST_F(StageTurns, EachUnitDrawsItsLotteryForTheTurn)
{
    // The values are drawn at random, so the test repeats the draw and checks only the bounds,
    // both of which are allowed.
    for (int32_t turn = 0; turn < 20; ++turn) {
        stage->updateUnitLotteryValue();
        for (const StageUnitData* unit : stage->getPlayerTeam()->units) {
            EXPECT_GE(unit->lotteryValue, 0);
            EXPECT_LE(unit->lotteryValue, 100);
        }
    }
}

TEST_F(StageTurns, ANewPartClearsThePendingAttacksAndMakesItsBoss)
{
    StageTeamData& team = *stage->getPlayerTeam();
    team.units[0]->pendingAttack = {.damage = 50, .attribute = 2};
    stage->addComboCount(4, false);
    const int32_t firstBossHp = stage->getEnemyTeam()->maxHp;
    stage->stepStagePart();
    // The team lives on across parts, so a leftover attack would hit the new boss. Damage goes
    // back to 0 and the attribute to -1, which stands for none.
    EXPECT_FLOAT_EQ(team.units[0]->pendingAttack.damage, 0);
    EXPECT_EQ(team.units[0]->pendingAttack.attribute, -1);
    EXPECT_EQ(stage->getComboCount(true), 0);
    EXPECT_EQ(stage->getEnemyTeam()->hp, stage->getEnemyTeam()->maxHp);
    EXPECT_GT(firstBossHp, 0);
    // The new boss replaces the old one and is not added beside it.
    EXPECT_EQ(stage->getEnemyTeam()->units.size(), 1u);
}

}  // namespace
