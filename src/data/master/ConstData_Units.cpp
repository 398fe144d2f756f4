/*
 * Finds units, skills and abilities in the master tables, along with their level, experience,
 * awakening, voice and speech records. A base record holds the keys of its related groups, so many
 * lookups first fetch the base by id and then follow a key such as voice_id or skill_lv_id. A
 * failed first step gives null, and the pointer overloads accept that null, which lets the id
 * overloads chain without a check. Several searches rely on the order of records within a group.
 */
#include "data/master/ConstData.h"

#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"

const UnitDataBase* ConstData::getUnitBase(int32_t unitId) const
{
    return unitId < 1 ? nullptr : table::findSorted(_tables->units, &UnitDataBase::unit_id, unitId);
}

const UnitSpriteInfo* ConstData::getUnitSpriteInfo(int32_t id) const
{
    // Negative ids are refused but 0 is looked up, unlike unit, skill and ability ids, which start
    // at 1.
    return id < 0 ? nullptr : table::find(_tables->unitSprites, &UnitSpriteInfo::unitsprite_id, id);
}

const UnitSpriteInfo* ConstData::getUnitSpriteInfoFromUBID(int32_t unitId) const
{
    const UnitDataBase* unit = getUnitBase(unitId);
    return unit ? getUnitSpriteInfo(unit->unitsprite_id) : nullptr;
}

const UnitRarity* ConstData::getUnitRarityFromRarity(int32_t rarity, bool exact) const
{
    return table::findStep(_tables->unitRarities, &UnitRarity::rarity, rarity, exact);
}

const std::vector<UnitLevelInfo>* ConstData::getUnitLevelInfoListFromLevelID(int32_t unitLvId) const
{
    return table::findGroup(_tables->unitLevels, unitLvId);
}

// Finds the records around level on a curve that must be sorted by lv and hold at least one
// record. With records at 1, 10 and 50, level 25 gives cur 10 and next 50, level 10 gives cur 10
// and no next, level 60 gives cur 50 and no next, and level 0 gives cur 1 and next 10. Either
// output pointer may be null; on false neither is written.
bool ConstData::getUnitLevelInfoPtrFromLevel(int32_t unitLvId, int32_t level, const UnitLevelInfo** cur,
                                             const UnitLevelInfo** next) const
{
    const auto* curve = getUnitLevelInfoListFromLevelID(unitLvId);
    if (!curve)
        return false;
    const UnitLevelInfo* lower = &curve->front();
    const UnitLevelInfo* last = &curve->back();
    while (lower != last && (lower + 1)->lv <= level)
        ++lower;
    if (cur)
        *cur = lower;
    // At the last record lower + 1 would point past the curve, so next becomes null there, as it
    // does on an exact hit.
    if (next)
        *next = lower == last || lower->lv == level ? nullptr : lower + 1;
    return true;
}

const UnitExperienceInfo* ConstData::getUnitExperienceInfo(int32_t expType, int32_t level) const
{
    const auto* curve = table::findGroup(_tables->unitExperiences, expType);
    return curve && level >= 1 ? table::find(*curve, &UnitExperienceInfo::lv, level) : nullptr;
}

const UnitExperienceInfo* ConstData::getUnitExperienceInfoFromExp(int32_t expType, int32_t exp) const
{
    const auto* curve = table::findGroup(_tables->unitExperiences, expType);
    if (!curve || exp < 1)
        return nullptr;
    return table::findIf(*curve, [&](const UnitExperienceInfo& level) {
        // The upper end is excluded: total_exp 100 and next_exp 50 cover 100 to 149. A record with
        // next_exp 0 covers nothing here, unlike a player level, so experience beyond the last
        // range gives null.
        return level.total_exp <= exp && exp < int64_t{level.total_exp} + level.next_exp;
    });
}

const UnitAwakenInfo* ConstData::getUnitAwakenInfo(int32_t awakenId, int32_t rarity, int32_t phase) const
{
    const auto* steps = table::findGroup(_tables->awakenings, awakenId);
    if (!steps)
        return nullptr;
    // The binary search needs each group sorted by rarity plus phase. Rarity 3 with phase 2 stops
    // at the first step whose sum is at least 5, and that step alone is then compared in full, so
    // sums have to be unique within a group.
    const auto step = std::partition_point(steps->begin(), steps->end(), [&](const UnitAwakenInfo& earlier) {
        return int64_t{earlier.rarity} + earlier.phase < int64_t{rarity} + phase;
    });
    return step != steps->end() && step->rarity == rarity && step->phase == phase ? &*step : nullptr;
}

const UnitAwakenInfo* ConstData::getUnitAwakenInfo(const UnitDataBase* unit, int32_t phase) const
{
    return unit ? getUnitAwakenInfo(unit->awaken_id, unit->rarity, phase) : nullptr;
}

const UnitVoiceInfo* ConstData::getVoiceInfoFromVoiceID(int32_t id) const
{
    return table::find(_tables->unitVoices, &UnitVoiceInfo::id, id);
}

const UnitVoiceInfo* ConstData::getVoiceInfoFromUBID(int32_t unitId) const
{
    const UnitDataBase* unit = getUnitBase(unitId);
    return unit ? getVoiceInfoFromVoiceID(unit->voice_id) : nullptr;
}

std::vector<UnitVoiceInfo> ConstData::getVoiceInfoList() const
{
    // Copies the whole table on each call; the caller owns the result and can change it freely.
    return _tables->unitVoices;
}

// Tries the unit's lines for the stage, then the unit's lines for stage 0, and last, if useDefault
// is set, the shared lines kept under unit 0. The first set with lines is returned alone, so sets
// are never mixed. Shared lines are not filtered by stage.
std::vector<const UnitRensenSpeechInfo*> ConstData::getRensenSpeech(int32_t unitId, int32_t stageId,
                                                                    bool useDefault) const
{
    if (const auto* own = table::findGroup(_tables->rensenSpeeches, unitId)) {
        for (const int32_t wanted : {stageId, 0}) {
            auto lines = table::select(*own, &UnitRensenSpeechInfo::stage_id, wanted);
            if (!lines.empty())
                return lines;
        }
    }
    const auto* shared = table::findGroup(_tables->rensenSpeeches, 0);
    if (!useDefault || !shared)
        return {};
    return table::select(*shared, &UnitRensenSpeechInfo::ubid, 0);
}

const SkillDataBase* ConstData::getSkillBase(int32_t skillId) const
{
    return skillId < 1 ? nullptr : table::findSorted(_tables->skills, &SkillDataBase::skill_id, skillId);
}

const SkillLevelInfo* ConstData::getSkillLevelInfoFromLevel(const SkillDataBase* skill, int32_t level, bool exact) const
{
    // The group key is skill_lv_id, not the skill id, so skills with the same skill_lv_id share
    // one set of levels.
    const auto* levels = skill ? table::findGroup(_tables->skillLevels, skill->skill_lv_id) : nullptr;
    return levels ? table::findStep(*levels, &SkillLevelInfo::skill_lv, level, exact) : nullptr;
}

const SkillLevelInfo* ConstData::getSkillLevelInfoFromLevel(int32_t skillId, int32_t level, bool exact) const
{
    return getSkillLevelInfoFromLevel(getSkillBase(skillId), level, exact);
}

const std::vector<SkillChargeLevelInfo>* ConstData::getSkillChargeLevelInfoListFromPtr(const SkillDataBase* skill) const
{
    return skill ? table::findGroup(_tables->skillChargeLevels, skill->charge_lv_id) : nullptr;
}

// True means that the skill has charge levels, not that a record was found. On a miss *record
// keeps its old value, so the caller should set it to null beforehand.
bool ConstData::getSkillChargeLevelInfoFromPtr(const SkillDataBase* skill, int32_t level,
                                               const SkillChargeLevelInfo** record, int32_t* clampedLevel) const
{
    const auto* levels = getSkillChargeLevelInfoListFromPtr(skill);
    if (!levels)
        return false;
    // Level 0 is searched as it stands. Others are forced into the range of the curve: with levels
    // 1 to 5, 9 becomes 5 and -3 becomes 1. The levels must ascend, since std::clamp needs a low
    // bound that is not above the high one.
    if (level != 0)
        level = std::clamp(level, levels->front().lv, levels->back().lv);
    if (clampedLevel)
        *clampedLevel = level;
    const auto* found = table::find(*levels, &SkillChargeLevelInfo::lv, level);
    if (record && found)
        *record = found;
    return true;
}

const std::vector<SkillContributionInfo>*
ConstData::getSkillContributionInfoFromContributionId(int32_t contributionId) const
{
    return table::findGroup(_tables->skillContributions, contributionId);
}

const SkillNallowInfo* ConstData::getSkillNallowInfoFromSkillId(int32_t skillId) const
{
    // The result belongs to the skill's ef_type_category, so skills of one category get the same
    // record.
    const SkillDataBase* skill = getSkillBase(skillId);
    return skill
               ? table::find(_tables->skillCategories, &SkillNallowInfo::skill_ef_category_id, skill->ef_type_category)
               : nullptr;
}

const AbilityDataBase* ConstData::getAbilityBase(int32_t abilityId) const
{
    return abilityId < 1 ? nullptr : table::findSorted(_tables->abilities, &AbilityDataBase::ability_id, abilityId);
}

const AbilityLevelInfo* ConstData::getAbilityLevelInfoFromLevel(const AbilityDataBase* ability, int32_t level,
                                                                bool exact) const
{
    // As with skills, the base record's ability_lv_id names the level group, and a null ability
    // gives null.
    const auto* levels = ability ? table::findGroup(_tables->abilityLevels, ability->ability_lv_id) : nullptr;
    return levels ? table::findStep(*levels, &AbilityLevelInfo::ability_lv, level, exact) : nullptr;
}

const AbilityLevelInfo* ConstData::getAbilityLevelInfoFromLevel(int32_t abilityId, int32_t level, bool exact) const
{
    return getAbilityLevelInfoFromLevel(getAbilityBase(abilityId), level, exact);
}

const AbilityNarrowInfo* ConstData::getAbilityNarrowInfoFromAbilityId(int32_t abilityId) const
{
    // The ability is fetched just for its ef_type_category, which is the key into the category
    // table.
    const AbilityDataBase* ability = getAbilityBase(abilityId);
    return ability ? table::find(_tables->abilityCategories, &AbilityNarrowInfo::ability_ef_category_id,
                                 ability->ef_type_category)
                   : nullptr;
}
