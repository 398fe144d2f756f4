/*
 * Classifies a skill from its record alone, and treats a null record as no category and no turn
 * limit.
 */
#include "battle/engine/records/Categories.h"

#include "data/master/records/SkillRecords.h"

eSkillCategory categoryOf(const SkillDataBase* skill)
{
    return skill ? static_cast<eSkillCategory>(skill->ef_type) : eSkillCategory::None;
}

bool isTurnSkill(const SkillDataBase* skill)
{
    return skill && (skill->ef_durability_bit & 2) != 0;
}
