/*
 * Plays whole battles frame by frame with a scripted driver and checks the stage's clock, phases,
 * records, fever, buffs and result. The rig builds a stage, the driver takes it over, and a test
 * then alternates between playing for a while and reading the stage. The driver keeps its own
 * tally of what happened, which gives a second count to hold against the stage's records. Tests
 * that need the battle to go on start it with a boss of huge hit points.
 */
#include "StageRig.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "data/master/records/SkillRecords.h"
#include "engine/services/Random.h"
#include "support/BattleDriver.h"

#include <gtest/gtest.h>

namespace {

using support::BattleDriver;

class WholeBattle : public testing::Test, public StageRig {
protected:
    /// A battle whose boss outlasts the test.
    engine::Ref<StageController> startLong()
    {
        engine::Ref<StageController> stage = start();
        StageTeamData& enemy = *stage->getEnemyTeam();
        // Both values are raised together, so the boss still starts with full hit points.
        enemy.hp = enemy.maxHp = 100'000'000;
        return stage;
    }

    /// Whether each phase was entered from one that may lead to it.
    static bool followsTheCycle(const std::vector<eStageTurn>& phases)
    {
        using enum eStageTurn;
        // Fever is the one optional step: a player's turn leads to it or straight to the attack.
        // End leads back to Player, so Start is not entered again.
        const std::map<eStageTurn, std::vector<eStageTurn>> next = {{Start, {Player}}, {Player, {Fever, Attack}},
                                                                    {Fever, {Attack}}, {Attack, {Enemy}},
                                                                    {Enemy, {End}},    {End, {Player}}};
        // The list is taken to begin after Start, so its first phase has to be Player. An empty
        // list passes, which is why the caller rules it out first. The lookup finds an entry for
        // each accepted phase, since all phases named as successors are keys too.
        eStageTurn previous = Start;
        for (eStageTurn phase : phases) {
            const auto& allowed = next.at(previous);
            if (std::ranges::find(allowed, phase) == allowed.end())
                return false;
            previous = phase;
        }
        return true;
    }
};

TEST_F(WholeBattle, TheTurnsKeepTheBeatAndEveryChainIsCounted)
{
    BattleDriver driver(startLong());
    driver.play(60);
    StageController& stage = driver.stage();

    EXPECT_NEAR(stage.getElapsedTime(), driver.playedSeconds(), 0.02);
    EXPECT_NEAR(stage.getCurrentBeat(), stage.getElapsedTime() / stage.getSecPerBeat(), 1.0);
    // 60 / 128 = 0.46875 s a beat, the unit behind the spans below.
    EXPECT_DOUBLE_EQ(stage.getSecPerBeat(), 60.0 / 128);

    const auto& phases = driver.tally().phases;
    ASSERT_FALSE(phases.empty());
    EXPECT_TRUE(followsTheCycle(phases));
    // Eight bars at 128 BPM, like 32 beats of fever, are 15 s and end within their last beat: four such spans in a
    // minute, and a fifth begun.
    const auto timed = std::ranges::count(phases, eStageTurn::Player) + std::ranges::count(phases, eStageTurn::Fever);
    EXPECT_EQ(timed, 5);
    const auto turnsEnded = std::ranges::count(phases, eStageTurn::End);
    EXPECT_EQ(stage.getTotalTurnCount(), turnsEnded + 1);  // each counted at its end, and the one begun

    EXPECT_GT(driver.tally().chains, 10);
    // The stage's record and the driver's tally are counted apart, so a burst lost or counted
    // twice on one side shows here.
    EXPECT_EQ(stage.getRecord().totalBursts, driver.tally().bursts);
    EXPECT_GE(stage.getRecord().maxChain, 3);
    EXPECT_LE(stage.getRecord().maxChain, 6);
    EXPECT_LE(stage.getPlayerTeam()->hp, stage.getPlayerTeam()->maxHp);
    EXPECT_GE(stage.getEnemyTeam()->hp, 0);
}

TEST_F(WholeBattle, AFullGaugeBringsAFeverTurnOfThirtyTwoBeats)
{
    BattleDriver driver(startLong());
    driver.play(2);
    driver.stage().setFeverPoint(driver.stage().getFeverPointMax());
    // A full gauge does not break into the player's turn; the fever follows as the next phase, so
    // frames are played until then. The limit in seconds makes a fever that fails to come a failed
    // test rather than an endless loop.
    while (driver.stage().getCurrentTurn() != eStageTurn::Fever && driver.playedSeconds() < 30)
        driver.frame();
    ASSERT_EQ(driver.stage().getCurrentTurn(), eStageTurn::Fever);
    EXPECT_TRUE(driver.stage().checkIsFever());
    // 32 beats of 0.46875 s are 15 s.
    EXPECT_NEAR(driver.stage().turnClock.remaining, 32 * driver.stage().getSecPerBeat(), 0.05);
    EXPECT_EQ(driver.stage().getRecord().fevers, 1);

    const double feverStart = driver.playedSeconds();
    while (driver.stage().getCurrentTurn() == eStageTurn::Fever && driver.playedSeconds() < 60)
        driver.frame();
    // 31 * 0.46875 is about 14.53 s, so a phase that used up its last beat as well would be out of
    // the tolerance.
    EXPECT_NEAR(driver.playedSeconds() - feverStart, 31 * driver.stage().getSecPerBeat(), 0.1);  // up to its last beat
    EXPECT_FALSE(driver.stage().checkIsFever());
    EXPECT_EQ(driver.tally().fevers, 1);
    EXPECT_EQ(driver.stage().getBGMLevel(), 1);  // the fever block calmed the music
}

TEST_F(WholeBattle, BuffsRunOutByTheClockOrByTurns)
{
    // The first skill lasts by the clock, for 5 s, and the second by turns, for 2; the durability
    // bit decides which way ef_time is read. The tables are loaded again before the stage is
    // built.
    master.patch("skill", {R"("skill_id": 1, "ef_type": 10026, "skill_lv_id": 1, "ef_durability_bit": 1)",
                           R"("skill_id": 2, "ef_type": 10024, "skill_lv_id": 2, "ef_durability_bit": 2)"});
    master.patch("skill_level", {R"("skill_lv_id": 1, "skill_lv": 1, "ef_value": 20, "ef_time": 5)",
                                 R"("skill_lv_id": 2, "skill_lv": 1, "ef_value": 10, "ef_time": 2)"});
    master.load();
    BattleDriver driver(startLong());
    StageTeamData& team = *driver.stage().getPlayerTeam();
    for (int32_t id : {1, 2}) {
        auto* use = engine::make<StageSkillData>();
        use->init(team.units[0], master->getSkillBase(id), 1, false);
        // The buffs go straight into the team's list instead of being cast in play, so both start
        // counting at second 0.
        team.buffs.emplace_back(StageSkillBuffData::create(use, false));
    }
    // 4.9 s is just short of the first buff's 5 s. The next stretch ends at 10 s, still within the
    // first turn, so the buff that counts turns cannot have moved yet.
    driver.play(4.9f);
    EXPECT_EQ(team.buffs.size(), 2u);
    driver.play(5.1f);
    ASSERT_EQ(team.buffs.size(), 1u);
    EXPECT_EQ(team.buffs[0]->getSkillCategory(), eSkillCategory::DefenceRate);
    EXPECT_TRUE(team.buffsChanged);
    // The number is the total of ended turns since the battle began, not how many more to play.
    // The cap of 120 s ends the loop if the phases stop coming.
    const auto playToEndOfTurn = [&driver](int32_t turns) {
        while (std::ranges::count(driver.tally().phases, eStageTurn::End) < turns && driver.playedSeconds() < 120)
            driver.frame();
    };
    playToEndOfTurn(1);
    ASSERT_EQ(team.buffs.size(), 1u);
    EXPECT_EQ(team.buffs[0]->elapsedTurns, 1);
    playToEndOfTurn(2);
    EXPECT_TRUE(team.buffs.empty());
    EXPECT_EQ(driver.tally().buffsExpired, 2);
}

TEST_F(WholeBattle, TheSameSeedGivesTheSameBattle)
{
    const auto playOnce = [this] {
        // Seeding comes before the stage is built, so that random draws during the set-up repeat
        // as well.
        engine::Random::shared().seed(11);
        BattleDriver driver(start());
        driver.play(40);
        const StageController& stage = driver.stage();
        // The tuple holds copies, the list of phases included, so it stays valid after the driver
        // is gone.
        return std::tuple(driver.tally().chains, driver.tally().bursts, driver.tally().phases,
                          stage.getRecord().maxChain, stage.getEnemyTeam()->hp, stage.getPlayerTeam()->hp,
                          stage.calcTotalScore());
    };
    EXPECT_EQ(playOnce(), playOnce());
}

TEST_F(WholeBattle, ScriptedChainsBeatATwoPartStage)
{
    // This stage keeps its own boss, as the battle has to be won. The limit of 900 s is there for
    // a battle that does not end.
    BattleDriver driver(start());
    const eStageResult result = driver.play(900);
    EXPECT_GT(driver.tally().damageDealt, 0);
    EXPECT_EQ(result, eStageResult::Cleared);
    EXPECT_EQ(driver.tally().partsWon, 2);
    // One turn count is kept for each part.
    EXPECT_EQ(driver.stage().getTurnCounts().size(), 2u);
    EXPECT_EQ(driver.stage().getEnemyTeam()->hp, 0);
    EXPECT_GT(driver.stage().calcTotalScore(), 0);
    EXPECT_GT(driver.stage().getPlayerTeam()->hp, 0);
}

}  // namespace
