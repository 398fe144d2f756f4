/*
 * Gathers one side's totals from its units and removes buffs from the team and its units together.
 * The named removals all go through removeBuffIf, which keeps both lists in step and raises the
 * change flags. Leader skill values depend on the unit at position 0.
 */
#include "battle/engine/records/StageTeamData.h"

#include "data/account/records/UnitData.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/SkillRecords.h"
#include "engine/services/Utf.h"

#include <algorithm>

bool StageTeamData::init()
{
    units.clear();
    buffs.clear();
    leaderSkill = nullptr;
    pendingDamage = 0;
    return true;
}

int32_t StageTeamData::getTotalHP() const
{
    int32_t total = 0;
    // Truncates after each unit, so 100.6 and 50.6 give 100, then 150, not 151. Each step also
    // stops at the ends of the integer range.
    for (const StageUnitData* unit : units)
        total = truncateToInt(total + unit->getHP());
    return total;
}

std::string StageTeamData::getOmitUserName(int32_t length) const
{
    const std::string& name = getUserName();
    if (length < 1 || engine::utf::length(name) <= static_cast<size_t>(length))
        return name;
    // One character is given up for the ellipsis: a limit of 5 keeps 4 characters of a longer
    // name. A limit below 1 returns the name whole.
    return std::string(engine::utf::prefix(name, length - 1)) + "…";
}

int32_t StageTeamData::getHPPercent() const
{
    if (maxHp < 1)
        return 0;
    // Multiplying by a double avoids integer overflow. The result rounds down for positive values,
    // so 1 of 200 reads as 0 while the team still has hit points.
    return truncateToInt(hp * 100.0 / maxHp);
}

StageUnitData* StageTeamData::getUnitFromPosition(int32_t position) const
{
    if (position < 0 || position >= UNITS_PER_TEAM)
        return nullptr;
    // Matches the unit's own position rather than its index, so gaps in the list do no harm.
    const auto found = std::ranges::find(units, position, &StageUnitData::position);
    return found == units.end() ? nullptr : *found;
}

int32_t StageTeamData::getLeaderSkillLevel() const
{
    if (!leaderSkill || units.empty())
        return 0;
    const StageUnitData* leader = getUnitFromPosition(0);
    return leader && leader->unitData ? leader->unitData->leader_skill_level : 0;
}

double StageTeamData::getLeaderSkillValue() const
{
    return leaderSkill ? leaderSkill->getValue(getLeaderSkillLevel()) : 0;
}

void StageTeamData::setTitle(const PlayerTitleInfo* title)
{
    if (!title)
        return;
    titleName = title->title;
    titleIcon = title->image_no;
}

bool StageTeamData::removeBuffIf(const std::function<bool(const StageSkillBuffData&)>& matches)
{
    const auto removes = [&](const engine::Ref<StageSkillBuffData>& buff) { return buff && matches(*buff); };
    // The team's list decides: if nothing there matches, the units' lists are not searched and no
    // flag is raised.
    if (std::erase_if(buffs, removes) == 0)
        return false;
    buffsChanged = true;
    for (StageUnitData* unit : units)
        if (std::erase_if(unit->buffs, removes) > 0)
            unit->buffsChanged = true;
    return true;
}

bool StageTeamData::removeBuffAll()
{
    return removeBuffIf([](const StageSkillBuffData&) { return true; });
}

bool StageTeamData::removeBuffFromOverlayID(int32_t id)
{
    if (id < 1)
        return false;
    return removeBuffIf([id](const StageSkillBuffData& buff) {
        const SkillDataBase* skill = buff.getSkillBase();
        return skill && skill->overlay_id == id;
    });
}

bool StageTeamData::removeBuffFromChargeID(int32_t id)
{
    // A charge id of 0 marks a skill that does not stack, so without this check 0 would remove
    // every ordinary buff.
    if (id < 1)
        return false;
    return removeBuffIf([id](const StageSkillBuffData& buff) {
        const SkillDataBase* skill = buff.getSkillBase();
        return skill && skill->charge_id == id;
    });
}

// An empty list of categories removes nothing.
bool StageTeamData::removeBuffFromCategories(const std::vector<eSkillCategory>& categories)
{
    return removeBuffIf([&](const StageSkillBuffData& buff) {
        return std::ranges::find(categories, buff.getSkillCategory()) != categories.end();
    });
}

double StageTeamData::_sum(double (StageUnitData::*parameter)() const) const
{
    double total = 0;
    for (const StageUnitData* unit : units)
        total += (unit->*parameter)();
    return total;
}
