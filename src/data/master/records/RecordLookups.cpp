// The operations of master records that look into other tables.

#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Stands in only when a skill has no level record; a record whose own cool_time is 0 still gives
// 0.
constexpr double DefaultCoolSeconds = 5;

// A level of 0 or below leaves the name bare: "Guard" with a space and level 3 gives "Guard Lv.3",
// with level 0 just "Guard".
std::string withLevel(const std::string& name, char separator, int32_t level)
{
    return level > 0 ? fmt::format("{}{}Lv.{}", name, separator, level) : name;
}

}  // namespace

int32_t UnitDataBase::getMaxLv() const
{
    const UnitRarity* cap = ConstData::getInstance()->getUnitRarityFromRarity(rarity, false);
    // A rarity without a record caps the unit at level 1.
    return cap ? cap->max_lv : 1;
}

namespace {

// The member pointer lets one loop serve both skills and abilities. A null first gives an empty
// chain.
template <class Record>
std::vector<const Record*> chainFrom(const Record* first, const Record* Record::*next)
{
    std::vector<const Record*> chain;
    // Searching the whole chain, not just its head, also stops loops that rejoin midway: A, B, C,
    // then B again yields A, B, C. Links are compared by address.
    for (const Record* link = first; link && std::ranges::find(chain, link) == chain.end(); link = link->*next)
        chain.push_back(link);
    return chain;
}

}  // namespace

std::vector<const SkillDataBase*> skillChain(const SkillDataBase* first)
{
    return chainFrom(first, &SkillDataBase::exSkillBase);
}

std::vector<const AbilityDataBase*> abilityChain(const AbilityDataBase* first)
{
    return chainFrom(first, &AbilityDataBase::exAbilityBase);
}

std::string SkillDataBase::getName(int32_t level) const
{
    return withLevel(name, ' ', level);
}

std::string SkillDataBase::getStringForStamp(int32_t level) const
{
    return withLevel(omit_name, '\n', level);
}

const SkillLevelInfo* SkillDataBase::getLevelInfo(int32_t level) const
{
    return ConstData::getInstance()->getSkillLevelInfoFromLevel(skill_id, level, false);
}

double SkillDataBase::getValue(int32_t level, bool multi) const
{
    const SkillLevelInfo* info = getLevelInfo(level);
    if (!info)
        return 0;
    // Loading copies ef_value into ef_value_multi when the data lacks it, so no fallback is needed
    // here.
    return multi ? info->ef_value_multi : info->ef_value;
}

int32_t SkillDataBase::getCost(int32_t level) const
{
    const SkillLevelInfo* info = getLevelInfo(level);
    return info ? info->power_cost : 0;
}

double SkillDataBase::getDurability(int32_t level) const
{
    const SkillLevelInfo* info = getLevelInfo(level);
    return info ? info->ef_time : 0;
}

double SkillDataBase::getCoolTime(int32_t level) const
{
    const SkillLevelInfo* info = getLevelInfo(level);
    return info ? info->cool_time : DefaultCoolSeconds;
}

std::string AbilityDataBase::getName(int32_t level) const
{
    return withLevel(name, ' ', level);
}

double AbilityDataBase::getValue(int32_t level) const
{
    const AbilityLevelInfo* info = ConstData::getInstance()->getAbilityLevelInfoFromLevel(this, level, false);
    return info ? info->ef_value : 0;
}

const StageInfo* AreaInfo::getStageInfo(int32_t position, int32_t difficulty) const
{
    // The position indexes the lists directly and can differ from area_index: with only slots 0
    // and 2 in use, position 1 is slot 2.
    if (position < 0 || position >= std::ssize(stageLists))
        return nullptr;
    for (const StageInfo* stage : stageLists[position]) {
        if (stage->difficult == difficulty)
            return stage;
    }
    return nullptr;
}

AssetObjectData HiRateStageInfo::getUseAsset() const
{
    // For StaminaItemId the price is the stage's own stamina and cost is ignored; a stage that
    // isn't found gives an amount of 0.
    if (m_item_id != StaminaItemId)
        return {ServerObjectType_Item, m_item_id, cost};
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(stage_id);
    return {ServerObjectType_Stamina, 0, stage ? stage->stamina : 0};
}
