/*
 * Fills the master tables from a directory and joins their records by raw pointers into one
 * another. A full load drops the old pointers, reads the linked tables, sets the pointers anew,
 * and only then reads the login bonuses and the rest; a step that fails ends it with false.
 */
#include "data/master/ConstData.h"

#include "data/master/MasterDates.h"
#include "data/master/MasterLoader.h"
#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"

std::unique_ptr<ConstData> ConstData::createInstance()
{
    return std::make_unique<ConstData>();
}

ConstData* ConstData::getInstance()
{
    return RunningInstance<ConstData>::get();
}

ConstData::ConstData() : _tables(std::make_unique<MasterTables>()) {}

ConstData::~ConstData() = default;

int64_t ConstData::serverTimeToUnixTime(const std::string& text)
{
    return serverDateTimeToUnixTime(text);
}

bool ConstData::loadFirstData(const std::string& directory)
{
    return MasterLoader(*_tables, directory).loadErrors();
}

bool ConstData::loadData(const std::string& directory)
{
    _unlinkRecords();
    MasterLoader loader(*_tables, directory);
    if (!loader.loadLinkedTables())
        return false;
    // These pointers lead straight to records inside the tables, so the skills, abilities and
    // stages must not grow or be reordered afterwards.
    _linkRecords();

    std::vector<SpecialLoginBonus> specialBonuses;
    if (!loader.loadUpToLoginBonuses(specialBonuses))
        return false;
    convertSpecialLoginBonus(specialBonuses);
    return loader.loadRest();
}

/// A load that stops early has replaced some tables and not others, so no pointer between them may survive it.
void ConstData::_unlinkRecords()
{
    for (SkillDataBase& skill : _tables->skills)
        skill.exSkillBase = nullptr;
    for (AbilityDataBase& ability : _tables->abilities)
        ability.exAbilityBase = nullptr;
    for (AccessoryDataBase& accessory : _tables->accessories)
        accessory.abilityBase = nullptr;
    for (AreaInfo& area : _tables->areas)
        area.stageLists.clear();
}

void ConstData::_linkRecords()
{
    // An id that matches no record leaves a null pointer, so users of the link have to test it.
    for (SkillDataBase& skill : _tables->skills)
        skill.exSkillBase = getSkillBase(skill.ex_skill_id);
    for (AbilityDataBase& ability : _tables->abilities)
        ability.exAbilityBase = getAbilityBase(ability.ex_ability_id);
    for (AccessoryDataBase& accessory : _tables->accessories)
        accessory.abilityBase = getAbilityBase(accessory.ability_id);
    setAreaBaseInStageIds(*this);
}

void ConstData::convertSpecialLoginBonus(const std::vector<SpecialLoginBonus>& rows)
{
    constexpr int32_t firstId = 7654321;  // far from the ids of the ordinary rows
    // One below the first id, because the first row opens a day and so increments it.
    int32_t dayId = firstId - 1;
    int32_t rewardId = firstId;
    std::pair<int32_t, int32_t> previousDay{-1, -1};
    for (const SpecialLoginBonus& row : rows) {
        const std::pair day{row.special_login_bonus_list_id, row.grant_order};
        // Only neighbouring rows are compared, so the rows of one day must be adjacent. Rows for
        // list 5 with orders 1, 1, 2 give days 7654321 and 7654322, and rewards 7654321 to
        // 7654323, the first two sharing a day.
        if (day != previousDay) {
            ++dayId;
            _tables->loginBonusDays.push_back({dayId, day.first, day.second, dayId});
        }
        _tables->loginBonusRewards.push_back(
            {rewardId++, dayId, row.object_type, row.object_master_id, row.grant_num, row.grade});
        previousDay = day;
    }
}

void setAreaBaseInStageIds(ConstData& store)
{
    table::sortBy(store._tables->areas, &AreaInfo::area_id);
    for (AreaInfo& area : store._tables->areas) {
        // The map orders the slots by area_index and holds only those in use: indexes 1 and 3
        // become stageLists[0] and stageLists[1].
        std::map<int32_t, std::vector<const StageInfo*>> slots;
        for (const StageInfo* stage : table::select(store._tables->stages, &StageInfo::area_id, area.area_id))
            slots[stage->area_index].push_back(stage);
        area.stageLists.clear();
        for (const auto& [slot, stages] : slots)
            area.stageLists.push_back(table::sortedBy(stages, &StageInfo::difficult));
    }
}
