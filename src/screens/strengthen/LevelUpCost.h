#pragma once

#include "ui/nodes/Element.h"

#include <cstdint>
#include <string>

struct UnitData;

/// What levels cost in jewels of the dancer's colour: one jewel for each point of experience still missing.
namespace LevelUpCost {

/// From the dancer's state to the start of the target level; 0 for a level it has.
int32_t jewelsTo(const UnitData& unit, int32_t targetLevel);
/// The highest level that the jewels pay for, counting the experience already gained; its own level when they pay
/// for none.
int32_t reachableLevel(const UnitData& unit, int32_t heldJewels);

}  // namespace LevelUpCost

namespace LevelUpCost {

/// With a comma between groups of three digits.
std::string grouped(int64_t number);
/// What the player holds of a jewel colour, up to the most that the game counts.
int32_t heldJewels(int32_t colour);
/// The four jewel counts of the dialogs, on the nodes under their holder.
void showJewelHoldings(const ui::Element& holder);

}  // namespace LevelUpCost
