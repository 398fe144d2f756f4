/*
 * Checks how leader abilities are summed and when their conditions hold. The fixture loads a small
 * set of abilities, builds two units and an enemy and gives the team a leader skill. That skill is
 * a chain: the first ability points to a second through its extra id, and the controller walks it,
 * judging each one for the unit or team in question. The totals come back as a rate and a base,
 * which then feed the attack calculation.
 */
#include "RulesRig.h"

#include "battle/engine/records/ActionQueueData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

// One id serves as ability id and level id, so a level row is matched by the same number. A `next`
// of 0 ends the chain.
std::string abilityRow(int32_t id, int32_t category, int32_t condition, int32_t judge, int32_t check, bool rate,
                       int32_t next)
{
    return fmt::format(R"("ability_id": {0}, "ability_lv_id": {0}, "ef_type": {1}, "ef_condition": {2}, "ef_judge": {3},
        "check_value1": {4}, "check_value2": 0, "check_value3": 0, "check_value4": 0, "is_ef_rate": {5},
        "ex_ability_id": {6})",
                       id, category, condition, judge, check, rate ? 1 : 0, next);
}

std::string abilityLevelRow(int32_t id, int32_t value)
{
    return fmt::format(R"("ability_lv_id": {}, "ability_lv": 1, "ef_value": {}, "need_ticket_num": 0)", id, value);
}

class BattleAbilities : public ::testing::Test {
protected:
    BattleAbilities()
    {
        // A leader that raises every attack by 20 % and adds 100 to water's; and a few lone conditions.
        rig.master
            .patch("ability", {abilityRow(8001, 4, 0, 0, 0, true, 8002), abilityRow(8002, 4, 2, 3, 1, false, 0),
                               abilityRow(8003, 1, 1, 2, 50, false, 0), abilityRow(8004, 1, 13, 0, 0, false, 0),
                               abilityRow(8005, 1, 99, 1, 0, false, 0), abilityRow(8006, 1, 7, 1, 3, false, 0),
                               abilityRow(8007, 1, 4, 4, 7, false, 0)})
            .patch("ability_level", {abilityLevelRow(8001, 20), abilityLevelRow(8002, 100)})
            .load();
        // The attributes differ so that only the first unit meets the water condition of 8002. The
        // team gets 1000 HP, which makes the percentages below easy to read.
        players = rig.setPlayers({{.attribute = 1, .attack = 1000}, {.attribute = 2, .attack = 500}}, 1000);
        rig.setEnemy({.attribute = 0});
        // The level rows exist for level 1 only, so the leader has to be at that level for the
        // values 20 and 100 to be found.
        players[0]->unitData->leader_skill_level = 1;
        c().getPlayerTeam()->leaderSkill = ability(8001);
    }

    StageController& c() { return *rig.controller; }
    const AbilityDataBase* ability(int32_t id) { return rig.master->getAbilityBase(id); }

    // Attack of a single action that holds one burst of the given colour. The colour doubles as
    // the index into the bursts, and the details in `result` are dropped.
    float chainAttack(StageUnitData* unit, eColorIndex color)
    {
        engine::Ref<ActionQueueData> action = engine::make<ActionQueueData>();
        action->inspirationBursts[static_cast<size_t>(color)] = 1;
        SDamageResult result;
        return c().calcPlayerAttackPointFromOneAction(&result, unit, action.get());
    }

    RulesRig rig;
    std::vector<StageUnitData*> players;
};

TEST_F(BattleAbilities, TheLeadersChainRaisesTheUnitsThatItsConditionsName)
{
    ASSERT_NE(ability(8001), nullptr);
    // Loading turns the extra id into a pointer, and the walk along the chain relies on that link.
    ASSERT_EQ(ability(8001)->exAbilityBase, ability(8002));
    // The rate from 8001 and the base from 8002 are collected apart, because the base is added
    // before the rate multiplies.
    const SDamageWork water = c().getAbilityTotalValueFromUnitDefault(players[0], eAbilityCategory::Attack);
    EXPECT_DOUBLE_EQ(water.rate, 20);
    EXPECT_DOUBLE_EQ(water.base, 100);
    EXPECT_FLOAT_EQ(chainAttack(players[0], eColorIndex::Blue), 13200);  // (1000 + 100) x 1.2 x 10
    EXPECT_FLOAT_EQ(chainAttack(players[1], eColorIndex::Green), 6000);  // 500 x 1.2 x 10
    const SDamageWork team = c().getAbilityTotalValueFromTeamDefault(c().getPlayerTeam(), eAbilityCategory::Attack);
    EXPECT_DOUBLE_EQ(team.rate, 20);  // judged without a unit, the water bonus holds for nobody
    EXPECT_DOUBLE_EQ(team.base, 0);
    EXPECT_TRUE(c().checkLeaderSkillActive());
}

TEST_F(BattleAbilities, ALeadersChainThatLoopsBackCountsEachAbilityOnce)
{
    // As master data whose second ability names the first as its extra one: the walk ends where it began.
    const_cast<AbilityDataBase*>(ability(8002))->exAbilityBase = ability(8001);
    // The same 20 and 100 as without the loop. Counting a second round would give 40 and 200, and
    // a walk without an end would never return.
    const SDamageWork water = c().getAbilityTotalValueFromUnitDefault(players[0], eAbilityCategory::Attack);
    EXPECT_DOUBLE_EQ(water.rate, 20);
    EXPECT_DOUBLE_EQ(water.base, 100);
    const SDamageWork team = c().getAbilityTotalValueFromTeamDefault(c().getPlayerTeam(), eAbilityCategory::Attack);
    EXPECT_DOUBLE_EQ(team.rate, 20);
    EXPECT_FLOAT_EQ(chainAttack(players[0], eColorIndex::Blue), 13200);
    // Neither ability in the loop brings a mitigation, so the walk has to stop with 0 here as
    // well.
    EXPECT_EQ(c().calcNoiseActionMitigationRate(eInspirationType::NoiseNormal), 0);
}

TEST_F(BattleAbilities, ConditionsJudgeTheBattle)
{
    StageTeamData& team = *c().getPlayerTeam();
    // 500 of 1000 HP is exactly the 50 in the row and still passes; 510 is 51 % and does not.
    team.hp = 500;
    EXPECT_TRUE(c()._abilityConditionCheck(*ability(8003), nullptr));  // 50 % is at most 50
    team.hp = 510;
    EXPECT_FALSE(c()._abilityConditionCheck(*ability(8003), nullptr));
    // The condition of 8004 follows the first of the two flags. Swapping them turns the result
    // round.
    EXPECT_TRUE(c()._abilityConditionCheck(*ability(8004), nullptr, true, false));
    EXPECT_FALSE(c()._abilityConditionCheck(*ability(8004), nullptr, false, true));
    EXPECT_FALSE(c()._abilityConditionCheck(*ability(8005), players[0]));  // no such condition
    EXPECT_FALSE(c()._abilityConditionCheck(*ability(8006), nullptr));     // no turn has been played
    // The row of 8006 checks for 3, so the count of 0 before the first turn fails and 3 holds.
    c().getCurrentTurnCountRef() = 3;
    EXPECT_TRUE(c()._abilityConditionCheck(*ability(8006), nullptr));
    EXPECT_FALSE(c()._abilityConditionCheck(*ability(8007), nullptr));  // nobody of race 7 in the team
}

}  // namespace
