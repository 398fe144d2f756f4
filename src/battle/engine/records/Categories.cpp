#include "battle/engine/records/Categories.h"

#include "data/master/records/SkillRecords.h"

eSkillCategory categoryOf(const SkillDataBase* skill)
{
    return skill ? static_cast<eSkillCategory>(skill->ef_type) : eSkillCategory::None;
}

eAbilityCategory categoryOf(const AbilityDataBase* ability)
{
    return ability ? static_cast<eAbilityCategory>(ability->ef_type) : eAbilityCategory::None;
}

bool isTurnSkill(const SkillDataBase* skill)
{
    return skill && (skill->ef_durability_bit & 2) != 0;
}
