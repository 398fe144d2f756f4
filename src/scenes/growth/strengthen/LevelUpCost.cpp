/*
 * Adds up experience level by level, in one direction for a price and in the other for what a
 * purse reaches.
 */
#include "scenes/growth/strengthen/LevelUpCost.h"

#include "data/account/records/UnitData.h"
#include "shell/logic/GameLogic.h"

namespace LevelUpCost {

namespace {

/// The next level's experience; within the dancer's own level, less what it has gained there already.
int32_t stepCost(const UnitData& unit, int32_t level)
{
    const int32_t need = GameLogic::getNextExperience(unit.m_unit_id, level);
    return level == unit.unit_level ? need - GameLogic::getUnitNextLevelHaveExp(&unit) : need;
}

int32_t topLevel(const UnitData& unit)
{
    return GameLogic::getMaxLevel(unit.m_unit_id);
}

}  // namespace

// With 30 of 100 points gained at level 10 and 120 needed at level 11, level 12 costs 70 + 120 =
// 190.
int32_t jewelsTo(const UnitData& unit, int32_t targetLevel)
{
    int32_t sum = 0;
    for (int32_t level = unit.unit_level; level < targetLevel; ++level)
        sum += stepCost(unit, level);
    return sum;
}

int32_t reachableLevel(const UnitData& unit, int32_t heldJewels)
{
    int32_t level = unit.unit_level;
    // Summed in 64 bits, so that a long climb cannot overflow before the comparison.
    for (int64_t sum = 0; level < topLevel(unit); ++level) {
        sum += stepCost(unit, level);
        if (sum > heldJewels)
            break;
    }
    return level;
}

}  // namespace LevelUpCost
