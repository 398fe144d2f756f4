/*
 * Checks how skills pick their targets, land as buffs, fill gauges, earn contribution points and
 * convert noise. The fixture gives its rig one skill row and one level row for each id, so that a
 * test selects a rule by the id it passes to rig.skill. Most rules run against four player units
 * whose attributes equal their position plus one. The noise conversions are static and take
 * hand-filled skills, so they need no rig.
 */
#include "RulesRig.h"
#include "SkillRows.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

// The ids run on from 9101 and serve as skill id and level id alike. A new one needs a row in both
// lists of the fixture's constructor.
enum SkillId : int32_t {
    ReachFireAndWind = 9101,
    ReachNeighbours,
    Multiply,
    ChargeUp,
    ChargeDown,
    GuardOnce,
    GuardCharged,
    AttackUp,
    FillGauge,
    Shared,
};

class BattleSkills : public ::testing::Test {
protected:
    // The rows differ from the plain ones just where a rule needs it. ChargeUp and ChargeDown
    // share charge 5 with values 2 and -2, so one can use up the other. GuardOnce and GuardCharged
    // share overlay 3, but the second also has a charge.
    BattleSkills()
        : rig({skillRow(
                   ReachFireAndWind, 10026,
                   R"("ef_condition": 1, "ef_judge1": 3, "ef_judge2": 0, "ef_judge3": 2, "non_target_percent": 30)"),
               skillRow(ReachNeighbours, 10026, R"("ef_condition": 6, "ef_judge1": 3, "non_target_percent": 10)"),
               skillRow(Multiply, 10045), skillRow(ChargeUp, 10026, R"("charge_id": 5)"),
               skillRow(ChargeDown, 10026, R"("charge_id": 5)"), skillRow(GuardOnce, 10024, R"("overlay_id": 3)"),
               skillRow(GuardCharged, 10024, R"("overlay_id": 3, "charge_id": 6)"), skillRow(AttackUp, 10026),
               skillRow(FillGauge, 10037), skillRow(Shared, 10026, R"("contribution_id": 70)")},
              {skillLevelRow(ReachFireAndWind, 10), skillLevelRow(ReachNeighbours, 10), skillLevelRow(Multiply, 50),
               skillLevelRow(ChargeUp, 2), skillLevelRow(ChargeDown, -2), skillLevelRow(GuardOnce, 20),
               skillLevelRow(GuardCharged, 1), skillLevelRow(AttackUp, 30), skillLevelRow(FillGauge, 40),
               skillLevelRow(Shared, 1)})
    {
        // The order matters: tests address the units by index, so attribute 3 is units[2].
        units = rig.setPlayers({{.attribute = 1}, {.attribute = 2}, {.attribute = 3}, {.attribute = 4}});
        rig.setEnemy({.attribute = 3});
    }

    StageController& c() { return *rig.controller; }
    // The percentage of the skill's effect that the target gets; user and target are positions in
    // units.
    int32_t reach(int32_t skillId, int32_t user, int32_t target)
    {
        return StageController::skillConditionCheckToUnit(units[user], rig.skill(skillId), units[target]);
    }

    RulesRig rig;
    std::vector<StageUnitData*> units;
};

TEST_F(BattleSkills, ASkillReachesTheUnitsThatItsJudgesName)
{
    // Attributes 1 to 4 stand at positions 0 to 3.
    EXPECT_EQ(reach(ReachFireAndWind, 0, 2), 100);  // fire is judged; wind comes after a judge of 0 and is not
    // Attributes 2 and 4 match no judge that counts, so these units get the row's
    // "non_target_percent" of 30.
    EXPECT_EQ(reach(ReachFireAndWind, 0, 1), 30);
    EXPECT_EQ(reach(ReachFireAndWind, 0, 3), 30);
    EXPECT_EQ(reach(ReachFireAndWind, 0, 0), 100);  // the user
    // Condition 6 goes by position: from 1, the units at 0 and 2 are reached in full. Position 3
    // is too far, and here even the user falls back to the 10 percent of the others.
    EXPECT_EQ(reach(ReachNeighbours, 1, 0), 100);
    EXPECT_EQ(reach(ReachNeighbours, 1, 2), 100);
    EXPECT_EQ(reach(ReachNeighbours, 1, 3), 10);
    EXPECT_EQ(reach(ReachNeighbours, 1, 1), 10);
    EXPECT_EQ(reach(Multiply, 0, 1), 0);  // nothing pending to multiply
    // An attack waiting on the target is what turns the reach from 0 to 100.
    units[1]->pendingAttack.damage = 41;
    EXPECT_EQ(reach(Multiply, 0, 1), 100);
    c().calcAccumPowerFromActiveSkill(units[0], rig.skill(Multiply), 1, units[1]);
    EXPECT_FLOAT_EQ(units[1]->pendingAttack.damage, 62);  // 41 x 1.5, rounded up
}

TEST_F(BattleSkills, BuffsLandOnTheirTargetsAndOverlayOrChargeEachOther)
{
    StageTeamData& team = *c().getPlayerTeam();
    // With false as the last argument the call just works out the targets: it returns no buff and
    // leaves the team's list empty.
    const ApplyBuffResult aimed = c().applyBuffToTeam(units[0], rig.skill(AttackUp), 1, false);
    EXPECT_TRUE(aimed.isPerUnit);
    EXPECT_EQ(aimed.targets.size(), 4u);
    EXPECT_EQ(aimed.targets.front().percent, 100);
    EXPECT_EQ(aimed.buff, nullptr);
    EXPECT_TRUE(team.buffs.empty());

    // With true the same skill is applied: one buff joins the team's list, and the units carry it
    // too.
    const ApplyBuffResult applied = c().applyBuffToTeam(units[0], rig.skill(AttackUp), 1, true);
    ASSERT_NE(applied.buff, nullptr);
    EXPECT_EQ(team.buffs.size(), 1u);
    EXPECT_EQ(units[3]->buffs.size(), 1u);
    EXPECT_TRUE(team.buffsChanged);
    // The 30 is the value of AttackUp's level row.
    EXPECT_DOUBLE_EQ(StageController::getSkillBuffTotalValueFromUnitDefault(units[2], eSkillCategory::AttackRate), 30);

    // The second use meets a buff with the same overlay id 3 and takes its place, so the count
    // stays at 1.
    c().applyBuffToTeam(units[0], rig.skill(GuardOnce), 1, true);
    c().applyBuffToTeam(units[0], rig.skill(GuardOnce), 1, true);
    EXPECT_EQ(StageController::countSkillBuffFromTeam(&team, eSkillCategory::DefenceRate, 10), 1);
    c().applyBuffToTeam(units[0], rig.skill(GuardCharged), 1, true);  // a charge never overlays
    EXPECT_EQ(StageController::countSkillBuffFromTeam(&team, eSkillCategory::DefenceRate, 10), 2);

    // The charge of 2 is there until the skill of -2 arrives; 2 - 2 leaves nothing, so the charge
    // goes and no buff is returned.
    c().applyBuffToTeam(units[0], rig.skill(ChargeUp), 1, true);
    ASSERT_NE(StageController::getBuffFromTeamAndChargeID(&team, 5), nullptr);
    const ApplyBuffResult spent = c().applyBuffToTeam(units[0], rig.skill(ChargeDown), 1, true);
    EXPECT_EQ(spent.buff, nullptr);
    EXPECT_EQ(StageController::getBuffFromTeamAndChargeID(&team, 5), nullptr);

    // The opposite order must end the same way, with no charge 5 left behind.
    c().applyBuffToTeam(units[0], rig.skill(ChargeDown), 1, true);
    c().applyBuffToTeam(units[0], rig.skill(ChargeUp), 1, true);
    EXPECT_EQ(StageController::getBuffFromTeamAndChargeID(&team, 5), nullptr);
    EXPECT_FALSE(c().checkIsSkillWait(rig.skill(AttackUp)));
}

TEST_F(BattleSkills, AGaugeFillsOnlyWithoutCoolTime)
{
    // Every unit gets a skill and a cost of 100, which is the size of a full gauge in the checks
    // below.
    SkillDataBase ownSkill;
    for (StageUnitData* unit : units) {
        unit->skill = &ownSkill;
        unit->unitData->skillCost = 100;
    }
    EXPECT_DOUBLE_EQ(c().addSkillPointFromActiveSkill(units[0], rig.skill(FillGauge), 1, units[1]), 40);
    EXPECT_DOUBLE_EQ(units[1]->skillPoint, 40);
    // With cool time left the call adds nothing and returns 0, where the same skill gave units[1]
    // its 40 points.
    units[2]->coolTime = 5;
    EXPECT_DOUBLE_EQ(c().addSkillPointFromActiveSkill(units[0], rig.skill(FillGauge), 1, units[2]), 0);
    EXPECT_DOUBLE_EQ(units[2]->skillPoint, 0);
    // The gauge holds 40, and 500 more stops at the cost of 100 instead of reaching 540.
    c().addSkillPoint(units[1], 500);
    EXPECT_DOUBLE_EQ(units[1]->skillPoint, 100);
    // The first argument is a position, and 25 percent of the cost of 100 is 25 points.
    c().setSkillPointAsPercent(3, 25);
    EXPECT_DOUBLE_EQ(units[3]->skillPoint, 25);
}

TEST_F(BattleSkills, ContributionTakesTheBetterOfTheFlatPointsAndTheRest)
{
    // Puts three rows under contribution 70, the id in Shared's row, and reloads the table before
    // each calculation. The first row is flat, with condition 0 and 10 points; the other two have
    // conditions that the rig's battle meets.
    const auto contribution = [&](int32_t hpPoints, int32_t attributePoints) {
        const auto row = [](int32_t points, int32_t condition, int32_t threshold, int32_t attribute) {
            return fmt::format(R"("contribution_id": 70, "point": {}, "judge_cond": {}, "judge_effect_param": 0,
                "judge_cond_param": {}, "judge_number": 1, "judge_attribute": {})",
                               points, condition, threshold, attribute);
        };
        rig.master
            .patch("skill_contribution", {row(10, 0, 0, 0), row(hpPoints, 1, 100, 0), row(attributePoints, 6, 25, 1)})
            .load();
        return c().calcSkillContribution(rig.skill(Shared));
    };
    // The conditional rows add up to 4 + 5 = 9, less than the flat 10, so the flat points win.
    // With 7 + 5 = 12 the sum wins.
    EXPECT_EQ(contribution(4, 5), 10);
    EXPECT_EQ(contribution(7, 5), 12);
    // AttackUp's row has contribution id 0, which earns nothing.
    EXPECT_EQ(c().calcSkillContribution(rig.skill(AttackUp)), 0);
}

}  // namespace

namespace {

TEST(BattleFieldSkills, NoiseKindsConvertByTheSkillsJudge)
{
    using enum eInspirationType;
    // A skill with no judge set must convert a noise of size 1 just as the plain functions do.
    SkillDataBase any;
    EXPECT_EQ(StageController::changeTypeNoiseToSoulFromSkill(&any, NoiseBig, 1), changeTypeNoiseToSoul(NoiseBig));
    EXPECT_EQ(StageController::changeTypeNoiseToInspirationFromSkill(&any, NoiseNormal, 1),
              changeTypeNoiseToInspiration(NoiseNormal));

    struct Case {
        int32_t judge;
        eInspirationType type;
        int32_t size;
        bool converts;
    };
    // Size counts as well as kind: judge 7 takes a NoiseNormal of size 2 but not of 1, and judge 0
    // takes one of size 1 but not of 3. Several judges also have a kind they must leave alone.
    const Case cases[] = {{7, NoiseNormal, 2, true},  {7, NoiseNormal, 1, false}, {8, NoiseMother, 1, true},
                          {8, NoiseNormal, 1, false}, {10, NoiseRhythm, 1, true}, {10, Normal, 1, false},
                          {11, NoiseBig, 1, true},    {12, NoiseRhythm, 1, true}, {13, NoisePerfect, 1, true},
                          {0, NoiseNormal, 1, true},  {0, NoiseNormal, 3, false}, {0, NoiseMother, 1, false}};
    for (const Case& expected : cases) {
        SkillDataBase judged;
        judged.ef_condition = 5;
        judged.ef_judge1 = expected.judge;
        // A noise that the judge does not take comes back with its own type, so a changed type is
        // the sign of a conversion.
        const eInspirationType turned =
            StageController::changeTypeNoiseToSoulFromSkill(&judged, expected.type, expected.size);
        EXPECT_EQ(turned != expected.type, expected.converts)
            << expected.judge << " " << static_cast<int>(expected.type);
    }
}

}  // namespace
