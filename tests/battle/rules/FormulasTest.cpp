// Every expected number here is worked by hand from the battle's formulas with the rig's tuning.

#include "RulesRig.h"
#include "SkillRows.h"

#include "battle/engine/records/ActionQueueData.h"
#include "screens/battle/board/BurstNodeBase.h"

#include <gtest/gtest.h>

namespace {

// The ids count up from 9001. Each one needs a row in both lists of the fixture below, since a
// skill behaves by those rows and not by its name here.
enum SkillId : int32_t {
    Barrier = 9001,
    Evasion,
    DamageCut,
    DamageUp,
    ResistBlue,
    HealUp,
    FixedStrike,
    Recolour,
    StrikeByAttack,
    AttackUp,
    FeverDrain,
    SelfHeal,
    TeamHeal,
};

// Gives each test a fresh rig with a blue and a green player against a red enemy. No turn has
// begun, so the promised inspirations and noises are zero and the formulas that share by them take
// their special path. The suite at the end uses a started stage for the ordinary one.
class BattleFormulas : public ::testing::Test {
protected:
    // The level rows carry each skill's strength: points for the barrier (300), percentages for
    // the rates (20 is a cut of 20 %), and 600 points over 3 seconds for the fixed strike.
    BattleFormulas()
        : rig({skillRow(Barrier, 10036), skillRow(Evasion, 10050), skillRow(DamageCut, 10035),
               skillRow(DamageUp, 10049), skillRow(ResistBlue, 10011, R"("ef_color": 1)"), skillRow(HealUp, 10028),
               skillRow(FixedStrike, 10023, R"("not_kill": 1)"), skillRow(Recolour, 10002),
               skillRow(StrikeByAttack, 10020), skillRow(AttackUp, 10026), skillRow(FeverDrain, 10014),
               skillRow(SelfHeal, 10047), skillRow(TeamHeal, 10048)},
              {skillLevelRow(Barrier, 300), skillLevelRow(Evasion, 1), skillLevelRow(DamageCut, 20),
               skillLevelRow(DamageUp, 50), skillLevelRow(ResistBlue, 30), skillLevelRow(HealUp, 50),
               skillLevelRow(FixedStrike, 600, 3), skillLevelRow(Recolour, 1), skillLevelRow(StrikeByAttack, 150),
               skillLevelRow(AttackUp, 50), skillLevelRow(FeverDrain, 7), skillLevelRow(SelfHeal, 150),
               skillLevelRow(TeamHeal, 150)})
    {
        // Rarity is given in tens, so 40 and 50 count as 4 and 5 in the score.
        players = rig.setPlayers({{.attribute = 1, .attack = 1000, .heal = 100, .rarity = 40},
                                  {.attribute = 2, .attack = 500, .heal = 200, .rarity = 50}});
        enemy = rig.setEnemy({.attribute = 3, .attack = 400, .defence = 400}, 5000);
    }

    /// A traced chain with these bursts by colour: rainbow, blue, green, red, yellow, pink.
    static engine::Ref<ActionQueueData> chain(std::array<int32_t, 6> bursts, int32_t noises = 0)
    {
        // The array follows the index order of inspirationBursts, so entry 1 is blue. Callers may
        // pass get() of the temporary, which lives until the whole expression ends.
        engine::Ref<ActionQueueData> action = engine::make<ActionQueueData>();
        std::copy(bursts.begin(), bursts.end(), action->inspirationBursts.begin());
        action->noiseBursts[ActionQueueData::Plain] = noises;
        return action;
    }

    StageController& c() { return *rig.controller; }

    // Owns what players and enemy point to, so those pointers are good only as long as the rig
    // keeps its units.
    RulesRig rig;
    std::vector<StageUnitData*> players;
    StageBossUnitData* enemy = nullptr;
};

TEST_F(BattleFormulas, TheBuildingBlocksRoundAsTheRulesSay)
{
    EXPECT_EQ(StageController::_calcDamageResultA(10.2f, 10.0f), 1);  // ceil of 0.2
    // No attack does nothing, but an attack of 3 against a guard of 50 still costs one point.
    EXPECT_EQ(StageController::_calcDamageResultA(0, 5), 0);
    EXPECT_EQ(StageController::_calcDamageResultA(3, 50), 1);
    EXPECT_EQ(StageController::_calcDamageResultA(100.5f, 30), 71);

    SDamageWork work{150, 3, 33.3};
    EXPECT_EQ(StageController::_calcDamageResultB(&work), 53);  // ceil(49.95) + 3
    // The fields are base, flat addition and percentage. -50 x 120 % is dropped to zero while the
    // flat -3 is kept, so the value is -3 and not -63; _calcDamageResultB then lifts the total to
    // zero.
    SDamageWork negative{-50, -3, 120};
    EXPECT_EQ(StageController::__damageWorkToValue(negative), -3);
    EXPECT_EQ(StageController::_calcDamageResultB(&negative), 0);
    EXPECT_EQ(StageController::_calcDamageResultB(nullptr), 0);

    // This variant keeps the fraction: 81 x 50 % stays 40.5 and is not rounded up to 41.
    const SDamageWork half{81, 0, 50};
    EXPECT_FLOAT_EQ(StageController::_calcDamageResultC(&half), 40.5f);
    const SDamageWork none{81, 0, 0};
    EXPECT_EQ(StageController::_calcDamageResultC(&none), 0);

    // The growth is worked from the second argument: a 1 adds nothing to the 5 bursts, a 3 adds
    // 0.04, and a 0 voids the bonus even with 4 bursts. The last argument, when true, switches the
    // growth off.
    EXPECT_DOUBLE_EQ(c().calcBurstDamageBonus(5, 1, eGameMode::Normal, false), 5);
    EXPECT_NEAR(c().calcBurstDamageBonus(3, 3, eGameMode::Normal, false), 3.04, 1e-12);  // 3 + 2 x 0.01 + 2 x 1 x 0.01
    EXPECT_DOUBLE_EQ(c().calcBurstDamageBonus(3, 3, eGameMode::Normal, true), 3);
    EXPECT_DOUBLE_EQ(c().calcBurstDamageBonus(4, 0, eGameMode::Normal, false), 0);
    EXPECT_DOUBLE_EQ(c().calcComboDamageBonus(30, 0), 1.0);  // a turn that promised no noises gives no bonus
}

TEST_F(BattleFormulas, AChainHitsByItsBurstsItsLengthAndItsRainbows)
{
    // The turn promised no inspirations, so each hit is shared by one: 10 x attack x burst bonus.
    struct Case {
        std::array<int32_t, 6> bursts;
        float damage;
    };
    // Damage is 10 x 1000 x bonus. Rainbows count towards the chain like the unit's colour, but
    // without a burst of that colour the rainbow rate of 0.5 halves the hit.
    const Case cases[] = {
        {{0, 1}, 10000},   // one blue burst: bonus 1
        {{0, 3}, 30400},   // bonus 3.04
        {{3, 0}, 15200},   // rainbows only: 3040 x 0.5
        {{3, 5}, 84900},   // 8 with 3 rainbows shares nothing: 8 + 7 x 0.01 + 7 x 6 x 0.01 = 8.49
        {{0, 0, 0, 4}, 0}  // no burst of the unit's colour
    };
    for (const Case& expected : cases) {
        SDamageResult result;
        EXPECT_EQ(c().calcPlayerAttackPointFromOneAction(&result, players[0], chain(expected.bursts).get()),
                  expected.damage)
            << expected.bursts[0] << " rainbows, " << expected.bursts[1] << " blue";
        EXPECT_EQ(result.attribute, 1);
        EXPECT_EQ(result.attacker, players[0]);
    }

    rig.addBuff(rig.controller->getPlayerTeam(), AttackUp);  // attack 1500
    SDamageResult raised;
    EXPECT_EQ(c().calcPlayerAttackPointFromOneAction(&raised, players[0], chain({0, 1}).get()), 15000);

    // Three blue bursts give 30400 without a skill. With the recolouring one attached the hit is
    // zero, yet the result still carries the skill.
    engine::Ref<ActionQueueData> recoloured = chain({0, 3});
    recoloured->skill = rig.skill(Recolour);
    recoloured->unit = players[0];
    SDamageResult onlyFix;
    EXPECT_EQ(c().calcPlayerAttackPointFromOneAction(&onlyFix, players[0], recoloured.get()), 0);
    EXPECT_EQ(onlyFix.skill, rig.skill(Recolour));
}

TEST_F(BattleFormulas, TheEnemyTakesTheHitAfterAttributesGuardAndItsBuffs)
{
    const auto hit = [&](AttackRecordData* record = nullptr) {
        SDamageResult result;
        c().calcPlayerAttackPointFromOneAction(&result, players[0], chain({0, 3}).get());  // 30400
        return c().calcEnemyHpDamage(&result, nullptr, record);
    };

    // The caller fills in chain and calcEnemyHpDamage the other fields. The finished record also
    // joins the controller's attack list, where chain is found again.
    AttackRecordData record;
    record.chain = 1.5;
    EXPECT_EQ(hit(&record), 45200);  // 30400 x 150 % against red, less a guard of 400
    EXPECT_EQ(record.power, 45600);
    EXPECT_DOUBLE_EQ(record.attribute, 1.5);
    EXPECT_DOUBLE_EQ(record.enemyGuard, 400);
    EXPECT_DOUBLE_EQ(record.cut, 0);
    EXPECT_DOUBLE_EQ(record.reduction, 0);
    EXPECT_DOUBLE_EQ(record.antiAttribute, 1);
    EXPECT_EQ(record.damage, 45200);
    ASSERT_EQ(c().getRecord().attacks.size(), 1u);
    EXPECT_DOUBLE_EQ(c().getRecord().attacks.front().chain, 1.5);

    StageTeamData* enemies = c().getEnemyTeam();
    // The resistance comes after the guard: 45200 x 0.7 = 31640, while the other order would give
    // 31520.
    rig.addBuff(enemies, ResistBlue);  // blue attacks keep 70 %
    EXPECT_EQ(hit(&record), 31640);
    EXPECT_DOUBLE_EQ(record.antiAttribute, 0.7);

    // addBuff puts a buff on the team and on its units, so both lists are emptied. A resistance
    // still in force would lower the expected 45200 x 0.8 = 36160.
    enemies->buffs.clear();
    enemy->buffs.clear();
    rig.addBuff(enemies, DamageCut);  // 20 % cut
    EXPECT_EQ(hit(&record), 36160);
    EXPECT_NEAR(record.reduction, 0.2, 1e-12);
}

TEST_F(BattleFormulas, ABarrierTakesWhatItCanAndAForecastLeavesItWhole)
{
    StageSkillBuffData* barrier = rig.addBuff(c().getEnemyTeam(), Barrier);  // 300
    enemy->defence = 0;
    enemy->attribute = 0;
    const auto hit = [&](SDamagePreCalcWork* forecast, AttackRecordData* record) {
        SDamageResult result{.attacker = players[0], .damage = 200, .advantage = 100, .attribute = 1};
        return c().calcEnemyHpDamage(&result, forecast, record);
    };

    // The forecast object remembers what its own hits have used up, so the second one finds 100
    // left although barrierUsed stays 0. All hits of one forecast must therefore share the same
    // object.
    SDamagePreCalcWork forecast;
    AttackRecordData record;
    EXPECT_EQ(hit(&forecast, &record), 0);
    EXPECT_DOUBLE_EQ(record.cut, 200);
    EXPECT_EQ(hit(&forecast, &record), 100);  // the 100 left of the barrier
    EXPECT_DOUBLE_EQ(record.cut, 100);
    EXPECT_EQ(barrier->barrierUsed, 0);

    // Without a forecast the barrier itself is worn down: 200, then the last 100, and the third
    // hit passes whole.
    EXPECT_EQ(hit(nullptr, nullptr), 0);
    EXPECT_EQ(barrier->barrierUsed, 200);
    EXPECT_EQ(hit(nullptr, nullptr), 100);
    EXPECT_EQ(barrier->barrierUsed, 300);
    EXPECT_EQ(hit(nullptr, nullptr), 200);
}

TEST_F(BattleFormulas, AnEvadingEnemyTakesNothingAndKeepsItsBarrier)
{
    StageSkillBuffData* barrier = rig.addBuff(c().getEnemyTeam(), Barrier);
    rig.addBuff(c().getEnemyTeam(), Evasion);
    players[0]->lotteryValue = 50;  // without hit abilities the chance to hit is 0
    SDamageResult result;
    c().calcPlayerAttackPointFromOneAction(&result, players[0], chain({0, 3}).get());
    EXPECT_EQ(c().calcEnemyHpDamage(&result, nullptr, nullptr), 0);
    // Evasion is settled before the barrier, so a hit that misses does not wear it down.
    EXPECT_EQ(barrier->barrierUsed, 0);
}

TEST_F(BattleFormulas, SkillsStrikeByTheirKindAndASparingOneLeavesOnePoint)
{
    SDamageResult fixed;
    EXPECT_EQ(c().calcPlayerAttackPointFromActiveSkill(&fixed, players[0], rig.skill(FixedStrike)), 200);  // 600 / 3 s
    EXPECT_EQ(fixed.advantage, 101);
    // 1000 x 150 %: this skill's hit takes neither a burst bonus nor the damage coefficient of 10.
    SDamageResult rated;
    EXPECT_EQ(c().calcPlayerAttackPointFromActiveSkill(&rated, players[0], rig.skill(StrikeByAttack)), 1500);

    StageTeamData* enemies = c().getEnemyTeam();
    // With the pending 100 counted, 400 HP are left, so the sparing skill stops at 399 and a hit
    // of 300 is unchanged. The skill without not_kill is not limited, not even to the HP left.
    enemies->hp = 500;
    enemies->pendingDamage = 100;
    EXPECT_EQ(StageController::adjustSkillDamage(1000, enemies, rig.skill(FixedStrike)), 399);
    EXPECT_EQ(StageController::adjustSkillDamage(300, enemies, rig.skill(FixedStrike)), 300);
    EXPECT_EQ(StageController::adjustSkillDamage(1000, enemies, rig.skill(StrikeByAttack)), 1000);

    EXPECT_EQ(c().calcPlayerHpDamageFromNoiseTouch(), 100);  // a quarter of the enemy's 400
}

TEST_F(BattleFormulas, HeartsHealByEveryUnitsHeal)
{
    EXPECT_EQ(c().calcPlayerHpRecoverFromOneAction(chain({0, 0, 0, 0, 0, 1}).get()), 300);  // 100 + 200
    rig.addBuff(c().getPlayerTeam(), HealUp);                                               // 150 %
    EXPECT_EQ(c().calcPlayerHpRecoverFromOneAction(chain({0, 0, 0, 0, 0, 1}).get()), 450);
    EXPECT_EQ(c().calcPlayerHpRecoverFromOneAction(nullptr), 0);

    c().getPlayerTeam()->buffs.clear();
    for (StageUnitData* unit : players)
        unit->buffs.clear();
    EXPECT_EQ(c().calcPlayerHpRecoverFromActiveSkill(players[0], rig.skill(SelfHeal)), 150);  // 150 % of 100
    EXPECT_EQ(c().calcPlayerHpRecoverFromActiveSkill(players[0], rig.skill(TeamHeal)), 450);  // of 100 + 200
    EXPECT_EQ(c().calcPlayerHpRecoverFromActiveSkill(players[0], rig.skill(AttackUp)), 0);

    // A team without heal still gets one point back from a heart. The call replaces the team, so
    // players no longer names its members.
    rig.setPlayers({{.heal = 0}});
    EXPECT_EQ(c().calcPlayerHpRecoverFromOneAction(chain({0, 0, 0, 0, 0, 1}).get()), 1);
}

TEST_F(BattleFormulas, TheEnemysSkillsHitThePlayersSideByTheirKind)
{
    // The enemy's attack of 400 at 150 %, twice, against no guard.
    EXPECT_EQ(c().calcPlayerHpDamageFromActiveSkill(enemy, rig.skill(StrikeByAttack), 2), 1200);
    EXPECT_EQ(c().calcPlayerHpDamageFromActiveSkill(enemy, rig.skill(FixedStrike), 1), 200);
    c().getPlayerTeam()->hp = 150;
    EXPECT_EQ(c().calcPlayerHpDamageFromActiveSkill(enemy, rig.skill(FixedStrike), 1), 149);  // it spares one point
    EXPECT_EQ(c().calcPlayerHpDamageFromActiveSkill(nullptr, rig.skill(FixedStrike), 1), 0);
    EXPECT_EQ(c().calcChipFromBoss(0), 0);  // the rig's stage has no drop groups
}

TEST_F(BattleFormulas, ScoreGrowsWithTheChainAndTheRarityAndBossesWithSpeed)
{
    // Rarities 4 and 5 make 9.
    EXPECT_EQ(c().calcScoreFromOneAction(chain({0, 5}).get()), 54);  // (5 + 0.1 x 10) x 9
    EXPECT_EQ(c().calcScoreFromOneAction(chain({0, 1}).get()), 9);
    // The factor falls by one with each step of the second argument, and 0 is treated as 1. For 10
    // it is 1 x 9 x 1000, and 12 stops at zero rather than going negative.
    EXPECT_EQ(c().calcScoreFromBoss(0, 1), 90000);  // (11 - 1) x 9 x 1000
    EXPECT_EQ(c().calcScoreFromBoss(0, 0), 90000);
    EXPECT_EQ(c().calcScoreFromBoss(0, 10), 9000);
    EXPECT_EQ(c().calcScoreFromBoss(0, 12), 0);
}

TEST_F(BattleFormulas, FeverAndNoisesFollowTheirTables)
{
    EXPECT_FALSE(c().setFeverPoint(-5));
    EXPECT_TRUE(c().setFeverPoint(12.5));
    EXPECT_DOUBLE_EQ(c().getFeverPoint(), 12.5);
    EXPECT_FLOAT_EQ(c().calcFeverGaugeDamageFromActiveSkill(players[0], rig.skill(FeverDrain), 1), 70);  // 7 x 10
    EXPECT_EQ(c().calcFeverGaugeGainFromOneAction(players[0], chain({0, 4}).get()), 0);  // the turn promised none
    EXPECT_EQ(c().calcPraiseLevel(30, nullptr), 0);

    using enum eInspirationType;
    // Both sides of each limit are tried: 8, 16 and 32 are the last counts of their level.
    const std::pair<int32_t, eBurstLevel> levels[] = {{8, eBurstLevel::Chain1},  {9, eBurstLevel::Chain2},
                                                      {16, eBurstLevel::Chain2}, {17, eBurstLevel::Chain3},
                                                      {32, eBurstLevel::Chain3}, {33, eBurstLevel::Chain4}};
    for (const auto& [bursts, level] : levels)
        EXPECT_EQ(StageController::calcBurstLevel(bursts, Normal), level) << bursts;
    EXPECT_EQ(StageController::calcBurstLevel(1, ShooterLeft), eBurstLevel::Shooter);

    // This is what the burst itself loses. A shooter is spent on a noise or a soul but passes an
    // ordinary inspiration.
    EXPECT_EQ(StageController::calcBurstHpDamageFromInspirationHit(eBurstLevel::Shooter, NoiseNormal), 1);
    EXPECT_EQ(StageController::calcBurstHpDamageFromInspirationHit(eBurstLevel::Shooter, SoulNormal), 1);
    EXPECT_EQ(StageController::calcBurstHpDamageFromInspirationHit(eBurstLevel::Shooter, Normal), 0);
    EXPECT_EQ(StageController::calcBurstHpDamageFromInspirationHit(eBurstLevel::Chain4, NoiseNormal), 0);

    // The other direction, what the target loses: a perfect noise gives way to the bomber, but not
    // to a chain of level 2 or a shooter.
    EXPECT_EQ(c().calcNoiseHpDamageFromBurstHit(eBurstLevel::Chain2, Normal), 0);
    EXPECT_EQ(c().calcNoiseHpDamageFromBurstHit(eBurstLevel::Chain2, NoisePerfect), 0);
    EXPECT_EQ(c().calcNoiseHpDamageFromBurstHit(eBurstLevel::Chain2, NoiseMother), 1);
    EXPECT_EQ(c().calcNoiseHpDamageFromBurstHit(eBurstLevel::Bomber, NoisePerfect), 1);
    EXPECT_EQ(c().calcNoiseHpDamageFromBurstHit(eBurstLevel::Shooter, NoisePerfect), 0);
    EXPECT_EQ(c().calcNoiseHpDamageFromBurstHit(eBurstLevel::Bomber, Normal), 1);
    EXPECT_EQ(c().calcNoiseActionMitigationRate(Normal), 0);
}

}  // namespace

#include "StartedBattle.h"

#include <cmath>

namespace {

// Needs a real stage, because the shares below divide by what the turn promised. setNextTurn names
// the turn and _changeTurn enters it, so they are called in that order before the counts are read.
TEST(BattleFormulasInAStage, FeverComboAndPraiseShareOutWhatTheTurnPromised)
{
    StartedBattle battle;
    engine::Ref<StageController> stage = battle.start();
    ASSERT_NE(stage, nullptr);
    stage->setNextTurn(eStageTurn::Player);
    stage->_changeTurn();
    const IngameSetting& tuning = stage->getSetting();
    const double inspirations = stage->getTurnInspirationCount();
    const double noises = stage->getTurnNoiseCount();
    ASSERT_GT(inspirations, 0);
    ASSERT_GT(noises, 0);

    ASSERT_DOUBLE_EQ(stage->getFeverPointMax(), 200);
    stage->setFeverPoint(150);
    EXPECT_DOUBLE_EQ(stage->getFeverPointPercent(), 0.75);
    stage->setFeverPoint(250);
    EXPECT_DOUBLE_EQ(stage->getFeverPointPercent(), 1.0);

    engine::Ref<ActionQueueData> action = engine::make<ActionQueueData>();
    action->inspirationBursts[1] = 4;
    action->noiseBursts[ActionQueueData::Plain] = 2;
    // Each kind gives its full gauge value when everything the turn promised is hit. With 40
    // inspirations promised, 4 bursts would bring a tenth of fever_gauge_per_insp.
    const double gain = 4 * tuning.fever_gauge_per_insp / inspirations + 2 * tuning.fever_gauge_per_noise / noises;
    EXPECT_FLOAT_EQ(stage->calcFeverGaugeGainFromOneAction(nullptr, action.get()), static_cast<float>(gain));
    action->inFever = true;
    EXPECT_EQ(stage->calcFeverGaugeGainFromOneAction(nullptr, action.get()), 0);

    // Three quarters of the noises. With 40 noises and a coefficient of 2 the combo is 30 and the
    // bonus 1 + 0.75 x 1 = 1.75. The limit is applied before rounding up to hundredths.
    const int32_t combo = static_cast<int32_t>(noises * 3 / 4);
    const double bonus = 1 + combo / noises * (tuning.combo_coefficient - 1);
    EXPECT_DOUBLE_EQ(stage->calcComboDamageBonus(combo, 0),
                     std::ceil(std::min(bonus, tuning.combo_bonus_limit) * 100) / 100);
    // A combo of one earns no bonus, although the bare formula gives more than 1 for a coefficient
    // above 1.
    EXPECT_DOUBLE_EQ(stage->calcComboDamageBonus(1, 0), 1.0);

    const std::vector<IngameComboPraise>& praises = stage->getComboPraiseList();
    ASSERT_FALSE(praises.empty());
    std::string picture;
    // cnt is a percentage of the promised noises, and rounding up finds the smallest combo that
    // reaches it: 80 % of 42 noises is 33.6, so 34.
    const int32_t enough = static_cast<int32_t>(std::ceil(praises.back().cnt * noises / 100));
    EXPECT_EQ(stage->calcPraiseLevel(enough, &picture), praises.back().lv);
    // A combo of zero earns the first row only if that row asks for nothing.
    EXPECT_EQ(stage->calcPraiseLevel(0, nullptr), praises.front().cnt > 0 ? 0 : praises.front().lv);
}

}  // namespace
