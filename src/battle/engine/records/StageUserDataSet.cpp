/*
 * Empties a participant's records in one place, init(), which the destructor runs too. Units are
 * found by position and refer to copies kept here. Falls in the boss's hit points add up in
 * contributionBase, the base of the contribution.
 */
#include "battle/engine/records/StageUserDataSet.h"

#include "data/account/records/UnitData.h"

#include <algorithm>
#include <limits>

StageUserDataSet::StageUserDataSet() = default;

StageUserDataSet::~StageUserDataSet()
{
    StageUserDataSet::init();
}

bool StageUserDataSet::init()
{
    // The team goes first, then the units, and the copies last, so a record is deleted before what
    // it points at.
    _team.reset();
    for (auto& unit : _units)
        unit.reset();
    _unitCopies.clear();
    _accessoryCopies.clear();
    stampTimes.clear();
    teamIndex = TeamIndex::Player;
    return true;
}

StageUnitData* StageUserDataSet::getUnitData(int32_t position) const
{
    if (position < 0 || position >= UNITS_PER_TEAM)
        return nullptr;
    return _units[position].get();
}

UnitData* StageUserDataSet::addUnitCopy(const UnitData& unit)
{
    // The record has its own heap block, so the pointer stays good as the vector grows, until
    // init() clears it.
    return _unitCopies.emplace_back(std::make_unique<UnitData>(unit)).get();
}

AccessoryData* StageUserDataSet::addAccessoryCopy(const AccessoryData& accessory)
{
    return _accessoryCopies.emplace_back(std::make_unique<AccessoryData>(accessory)).get();
}

void StageUserDataSet::setupLeaderSkill()
{
    if (!_team || _team->units.empty())
        return;
    if (const StageUnitData* leader = _team->units.front())
        _team->leaderSkill = leader->getAbilityBase();
}

void StageUserDataSet::creditBossHpChange(int32_t change)
{
    if (change >= 0)
        return;
    using Figure = std::numeric_limits<int32_t>;
    // A hit is at most the largest figure: the lowest change has no opposite there.
    const int64_t damage = std::min<int64_t>(-int64_t{change}, Figure::max());
    // The sum is taken in 64 bits: a base of 100 and a change of -50 give 150, and anything past
    // 2147483647 stays there.
    contributionBase =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{contributionBase} + damage, Figure::min(), Figure::max()));
}
