/*
 * Spreads a turn's colours over its groups so that the totals come close to the configured
 * percentages. collectColorDealInfo builds one unit for each group and works out how many targets
 * each colour is still owed; dealColor then gives each open unit the colour owed most. It has to
 * run after collectColorDealInfo and can be repeated, since it works on a copy of the quota.
 * Emitters later fetch their unit by index.
 */
#include "battle/engine/chart/player/CColorDealer.h"

#include "engine/services/Random.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int32_t HIGHEST_RANDOM_KEY = 9999;

bool hasColor(uint32_t mask, int32_t color)
{
    return mask & flagOf(static_cast<eColorIndex>(color));
}

}  // namespace

bool CColorDealUnit::init(int32_t dealIndex, const CInspTurnInfo* turn, const CInspGroupInfo* dealtGroup)
{
    if (!turn || !dealtGroup)
        return false;
    *this = {.group = dealtGroup, .index = dealIndex};
    // For a turn that deals no colours the unit keeps just its group and index, and this still
    // counts as success.
    if (!turn->getTurn().colorDeal)
        return true;
    groupColorFlags = group->getColorFlagsForColorDeal();
    dealColors = turn->getTurn().colorDealFlags;
    group->countForColorDeal(this, dealColors);
    // Non-zero when the group and the turn share at least one colour. Only such units reduce the
    // quota in _shareOut.
    applicable = groupColorFlags & dealColors;
    randomKey = engine::Random::shared().integer(0, HIGHEST_RANDOM_KEY);
    return true;
}

int32_t CColorDealUnit::getCountColorDealTargetFixed(int32_t color) const
{
    return color >= 0 && color < COLOR_INDEX_COUNT ? counts[color] : 0;
}

int32_t CColorDealUnit::getCountColorDealTargetFixedByFlag(uint32_t mask) const
{
    int32_t count = 0;
    for (int32_t color = 0; color < COLOR_INDEX_COUNT; ++color)
        if (hasColor(mask, color))
            count += counts[color];
    return count;
}

void CColorDealUnit::addSubGroupCount(const CColorDealUnit* other)
{
    std::ranges::transform(counts, other->counts, counts.begin(), std::plus{});
}

bool CColorDealer::init(const CInspTurnInfo* turn)
{
    _units.clear();
    _quota = {};
    _turn = turn;
    return turn != nullptr;
}

int32_t CColorDealer::collectColorDealInfo()
{
    init(_turn);
    if (!_dealsColors())
        return 0;
    _shareOut(_makeUnits());
    return chart::countOf(_units);
}

int32_t CColorDealer::_makeUnits()
{
    const std::vector<CInspGroupInfo*> groups = _turn->getGroupVecForColorDeal();
    // The full size is set before the loop because top points into this vector, and growing it
    // later would leave that pointer dangling.
    _units.resize(groups.size());
    int32_t targetCount = 0;
    CColorDealUnit* top = nullptr;
    for (int32_t index = 0; index < chart::countOf(groups); ++index) {
        CColorDealUnit& unit = _units[index];
        unit.init(index, _turn, groups[index]);
        const int32_t dealable = unit.getCountColorDealTargetFixedByFlag(unit.dealColors) + unit.getCountSeveral();
        targetCount += dealable;
        // A main group becomes the new top. A unit that uses the top colour is counted with its
        // top instead: if topType names one usable entry of counts, all its dealable targets go
        // there, since they will follow that colour; otherwise its counts are added colour by
        // colour.
        if (!top || !unit.isUseTopColor())
            top = unit.isSubGroup() ? top : &unit;
        else if (top->topType == eColorDealType::None || top->topType > eColorDealType::Several)
            top->addSubGroupCount(&unit);
        else
            top->counts[static_cast<size_t>(top->topType)] += dealable;
    }
    return targetCount;
}

void CColorDealer::_shareOut(int32_t targetCount)
{
    Quota weights{};
    for (int32_t color = 0; color < COLOR_INDEX_COUNT; ++color)
        if (hasColor(_turn->getTurn().colorDealFlags, color))
            weights[color] = std::max(_turn->getColorPercent(color), 0);
    const int64_t total = std::accumulate(weights.begin(), weights.end(), int64_t{0});

    for (int32_t color = 0; color < COLOR_INDEX_COUNT; ++color) {
        if (weights[color] > 0)
            _quota[color] = weights[color] * targetCount / total + 1;
        for (const CColorDealUnit& unit : _units)
            if (unit.applicable)
                _quota[color] -= unit.getCountColorDealTargetFixed(color);
    }
}

bool CColorDealer::dealColor()
{
    if (!_dealsColors())
        return false;

    // The largest groups go first, so that the small ones can even the colours out.
    std::ranges::stable_sort(
        _units, {}, [](const CColorDealUnit& unit) { return std::pair(-unit.getCountSeveral(), unit.randomKey); });
    // From quotas 6, 4 and 3, a unit of 5 takes the first colour and leaves 1, and a unit of 3
    // then takes the second, also leaving 1. The third colour is next in line.
    Quota quota = _quota;
    for (CColorDealUnit& unit : _units) {
        unit.dealtColor = eColorIndex::None;
        if (unit.isUseTopColor() || unit.getCountSeveral() == 0)
            continue;
        if (const auto color = _getNextDealColor(quota)) {
            unit.dealtColor = *color;
            quota[static_cast<size_t>(*color)] -= unit.getCountSeveral();
        }
    }

    // Group order has to be restored before the colours are handed down, because a follower takes
    // the colour of the nearest main group before it. getColorDealUnit relies on this order as
    // well.
    std::ranges::sort(_units, {}, &CColorDealUnit::index);
    eColorIndex topColor = eColorIndex::None;
    for (CColorDealUnit& unit : _units) {
        if (unit.isUseTopColor())
            unit.dealtColor = topColor;
        else if (!unit.isSubGroup())
            topColor = unit.dealtColor;
    }
    return true;
}

// Gathers the allowed colours that share the highest quota and draws among them: for quotas 2, 5
// and 5 one of the last two. A negative quota can still win, so the result is empty only when the
// turn allows no colour.
std::optional<eColorIndex> CColorDealer::_getNextDealColor(const Quota& quota) const
{
    std::vector<int32_t> neediest;
    for (int32_t color = 0; color < COLOR_INDEX_COUNT; ++color) {
        if (!hasColor(_turn->getTurn().colorDealFlags, color))
            continue;
        if (!neediest.empty() && quota[color] > quota[neediest.front()])
            neediest.clear();
        if (neediest.empty() || quota[color] == quota[neediest.front()])
            neediest.push_back(color);
    }
    if (neediest.empty())
        return std::nullopt;
    return static_cast<eColorIndex>(neediest.size() == 1 ? neediest.front() : chart::drawOneOf(neediest));
}

// The pointer leads into _units, so it is valid only until the units are collected again.
const CColorDealUnit* CColorDealer::getColorDealUnit(int32_t index) const
{
    return chart::hasIndex(_units, index) ? &_units[index] : nullptr;
}
