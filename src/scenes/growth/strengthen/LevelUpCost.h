#pragma once

#include <cstdint>

struct UnitData;

/// What levels cost in jewels of the dancer's colour: one jewel for each point of experience still missing.
namespace LevelUpCost {

/// From the dancer's state to the start of the target level; 0 for a level it has.
int32_t jewelsTo(const UnitData& unit, int32_t targetLevel);
/// The highest level that the jewels pay for, counting the experience already gained; its own level when they pay
/// for none.
int32_t reachableLevel(const UnitData& unit, int32_t heldJewels);

}  // namespace LevelUpCost
