/*
 * Works out what levels cost in jewels and shows the jewel counts. jewelsTo() and reachableLevel()
 * both climb from the unit's present level and add stepCost() for each level, so a price and the
 * level it buys agree. showJewelHoldings() passes each count through heldJewels() for the cap and
 * grouped() for the commas.
 */
#include "screens/strengthen/LevelUpCost.h"

#include "base/logic/GameLogic.h"
#include "battle/engine/chart/ChartTypes.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"

namespace LevelUpCost {

namespace {

/// The next level's experience; within the dancer's own level, less what it has gained there already.
int32_t stepCost(const UnitData& unit, int32_t level)
{
    // A level that needs 100 with 70 already gained costs 30; levels above the unit's own cost
    // their full amount.
    const int32_t need = GameLogic::getNextExperience(unit.m_unit_id, level);
    return level == unit.unit_level ? need - GameLogic::getUnitNextLevelHaveExp(&unit) : need;
}

int32_t topLevel(const UnitData& unit)
{
    return GameLogic::getMaxLevel(unit.m_unit_id);
}

}  // namespace

int32_t jewelsTo(const UnitData& unit, int32_t targetLevel)
{
    int32_t sum = 0;
    // The target level itself is not paid for: going from 10 to 12 adds the steps of levels 10 and
    // 11.
    for (int32_t level = unit.unit_level; level < targetLevel; ++level)
        sum += stepCost(unit, level);
    return sum;
}

int32_t reachableLevel(const UnitData& unit, int32_t heldJewels)
{
    int32_t level = unit.unit_level;
    // With steps of 30 and 120, 100 jewels pay for the first and the second breaks the loop at a
    // sum of 150, so the result is one level up. The 64-bit sum can pass any int32_t holding
    // without overflowing.
    for (int64_t sum = 0; level < topLevel(unit); ++level) {
        sum += stepCost(unit, level);
        if (sum > heldJewels)
            break;
    }
    return level;
}

}  // namespace LevelUpCost

namespace LevelUpCost {

std::string grouped(int64_t number)
{
    std::string digits = std::to_string(number < 0 ? -number : number);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping at 0 keeps 123 free of a leading comma.
    for (auto at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return number < 0 ? "-" + digits : digits;
}

int32_t heldJewels(int32_t colour)
{
    const MGameBasicInfo* limits = ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
    const int32_t held = AccountData::getInstance()->getJewel(static_cast<eColorIndex>(colour));
    // Without the limits record the count is shown uncapped.
    return limits ? std::min(held, limits->asset_limit_jewel_num) : held;
}

void showJewelHoldings(const ui::Element& holder)
{
    // The layouts name the colours in this order.
    static constexpr std::pair<const char*, int32_t> HOLDINGS[] = {
        {"ParameterNode/ParameterNode/JewelNode01/pq_Jewel01CountText", 3},
        {"ParameterNode/ParameterNode/JewelNode02/pq_Jewel02Text", 2},
        {"ParameterNode/ParameterNode/JewelNode03/pq_Jewel03Text", 4},
        {"ParameterNode/ParameterNode/JewelNode04/pq_Jewel04Text", 1},
    };
    for (const auto& [path, colour] : HOLDINGS)
        holder[path].setText(grouped(heldJewels(colour)));
}

}  // namespace LevelUpCost
