#pragma once

#include "data/account/records/UnitData.h"

/// Each brings the levels, bonuses, counts and computed values of a record that came from outside into their ranges
/// (ValueRanges.h).
void keepInRange(UnitData& unit);
void keepInRange(AccessoryData& accessory);
