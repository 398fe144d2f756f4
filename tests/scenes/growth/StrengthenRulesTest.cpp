/*
 * Checks the arithmetic behind levelling and awakening without opening any dialog. The level part
 * computes its expectations from the loaded experience table, so it follows the content, while the
 * awakening part compares hand-made records that differ in chosen fields.
 */
#include "data/account/records/UnitData.h"
#include "data/master/records/UnitRecords.h"
#include "screens/strengthen/AwakeSteps.h"
#include "screens/strengthen/LevelUpCost.h"
#include "support/LoadedAccount.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t MINA = 1;

class LevelUpCostTest : public ::testing::Test {
protected:
    /// Mina at a level, with some experience gained inside it.
    UnitData mina(int32_t level, int32_t gained = 0)
    {
        // Experience is a running total, so a dancer at a level holds that level's starting total
        // plus what she has gained since.
        return {.m_unit_id = MINA, .unit_level = level, .unit_exp = beginning(level) + gained};
    }

    int32_t beginning(int32_t level)
    {
        return world.master->getUnitExperienceInfo(world.master->getUnitBase(MINA)->exp_type, level)->total_exp;
    }

    // Supplies the master tables that beginning reads.
    support::LoadedAccount world;
};

TEST_F(LevelUpCostTest, TheCostIsTheExperienceStillMissing)
{
    EXPECT_EQ(LevelUpCost::jewelsTo(mina(20), 23), beginning(23) - beginning(20));
    // Halfway through a level, the next one costs what is left of it.
    EXPECT_EQ(LevelUpCost::jewelsTo(mina(20, 7), 21), beginning(21) - beginning(20) - 7);
    // The present level costs nothing, even though she is already 7 points past its start.
    EXPECT_EQ(LevelUpCost::jewelsTo(mina(20, 7), 20), 0);
}

TEST_F(LevelUpCostTest, TheReachableLevelIsTheLastOneThatTheJewelsCover)
{
    // The level cap for her rarity, which no amount of jewels can pass.
    const int32_t top = world.master->getUnitRarityFromRarity(world.master->getUnitBase(MINA)->rarity, false)->max_lv;
    const int32_t nextStep = beginning(21) - beginning(20);
    const struct {
        int32_t held;
        int32_t reached;
    } cases[] = {
        {0, 20},
        {nextStep - 1, 20},
        {nextStep, 21},  // exactly enough is enough
        {beginning(23) - beginning(20), 23},
        {1'000'000'000, top},
    };
    for (const auto& [held, reached] : cases)
        EXPECT_EQ(LevelUpCost::reachableLevel(mina(20), held), reached) << held;
    // At the cap the answer is her own level, not one beyond it.
    EXPECT_EQ(LevelUpCost::reachableLevel(mina(top), 1'000'000), top);
}

using namespace nsDialogCharaAwake;

TEST(AwakeStepsTest, TheFirstDifferingFieldNamesTheStep)
{
    const UnitAwakenInfo base{.rarity = 30, .equip_num = 1, .skill_lv = 5, .status_bonus = 10, .ability_lv = 5};
    // Applies a change to a copy of base, so every case starts from the same record.
    const auto with = [&](auto change) {
        UnitAwakenInfo next = base;
        change(next);
        return typeOf(base, next);
    };
    // Two equal records fall back to ParamUp.
    EXPECT_EQ(with([](auto&) {}), ParamUp);
    EXPECT_EQ(with([](auto& n) { n.status_bonus = 20; }), ParamUp);
    // Each pair of changes tests which field wins: slots before rarity, luck before the skill cap,
    // the skill cap before the ability cap, and that before rarity.
    EXPECT_EQ(with([](auto& n) { n.rarity = 40, n.equip_num = 2; }), EquipSlotUp);
    EXPECT_EQ(with([](auto& n) { n.luck_bonus = 3, n.skill_lv = 6; }), LuckUp);
    EXPECT_EQ(with([](auto& n) { n.skill_lv = 6, n.ability_lv = 6; }), SkillLvCapUp);
    EXPECT_EQ(with([](auto& n) { n.ability_lv = 6, n.rarity = 40; }), AbilityLvCapUp);
    EXPECT_EQ(with([](auto& n) { n.rarity = 40; }), RarityUp);
}

TEST(AwakeStepsTest, ShortagesAndThePercentOfAStep)
{
    // The step needs 20 souls and 6000 chips. Holding exactly that is enough, and one less of
    // either is a shortage.
    const UnitAwakenInfo next{.cost = 20, .status_bonus = 20, .awaken_chip_cost = 6000};
    EXPECT_EQ(shortageOf(20, 6000, next), None);
    EXPECT_EQ(shortageOf(19, 6000, next), Soul);
    EXPECT_EQ(shortageOf(20, 5999, next), Chip);
    EXPECT_EQ(shortageOf(0, 0, next), SoulAndChip);

    EXPECT_EQ(paramPercent({.status_bonus = 10}, next), 9);  // 120 * 100 / 110 - 100
    // From no bonus, 120 * 100 / 100 - 100 gives the full 20. In the case above, 12000 / 110 is
    // cut to 109, which leaves 9.
    EXPECT_EQ(paramPercent({.status_bonus = 0}, next), 20);
    EXPECT_EQ(paramPercent({.status_bonus = -99}, {.status_bonus = -99}), 0);  // 1 * 100 / 1 - 100
}

}  // namespace
