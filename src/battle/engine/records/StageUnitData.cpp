/*
 * Answers a unit's figures by adding battle bonuses to its account data, with fallback values when
 * that data is absent. It also runs the skill's cycle: points fill up, a use is reserved, and
 * executing it empties the points and starts the cool time. Record lookups go through getUnitBase
 * and getAbilityBase, which answer null without unit data.
 */
#include "battle/engine/records/StageUnitData.h"

#include "data/account/records/UnitData.h"
#include "data/master/records/UnitRecords.h"

bool StageUnitData::init()
{
    unitData = nullptr;
    skill = nullptr;
    skillPoint = 0;
    return true;
}

double StageUnitData::getHP() const
{
    return (unitData ? unitData->hp : 0) + bonus.hp;
}

double StageUnitData::getAttack() const
{
    return (unitData ? unitData->attack : 0) + bonus.attack;
}

double StageUnitData::getHeal() const
{
    return (unitData ? unitData->heal : 0) + bonus.heal;
}

double StageUnitData::getLuck() const
{
    return (unitData ? unitData->luck : 0) + bonus.luck;
}

double StageUnitData::getRarity() const
{
    const UnitDataBase* base = getUnitBase();
    return base ? base->rarity / 10 : 0;
}

// Unlike attack and heal, this takes no bonus.
double StageUnitData::getDefence() const
{
    return unitData ? unitData->defence : 0;
}

double StageUnitData::getSkillPointMax() const
{
    if (!unitData || !skill)
        return 0;
    // At least 1 for a unit with a skill, even if a bonus of -25 meets a cost of 20. That leaves 0
    // to mean that there is no skill.
    return std::max(1, truncateToInt(unitData->skillCost + bonus.skillPointMax));
}

double StageUnitData::getSkillPointRate() const
{
    const double most = getSkillPointMax();
    // No skill counts as full, which also avoids dividing by 0. Surplus points are capped: 30 of
    // 20 answers 1.
    return most == 0 ? 1 : std::min(1.0, skillPoint / most);
}

int32_t StageUnitData::getAttribute() const
{
    const UnitDataBase* base = getUnitBase();
    return base ? base->attribute : 0;
}

int32_t StageUnitData::getUBID() const
{
    const UnitDataBase* base = getUnitBase();
    return base ? base->unit_id : 0;
}

int32_t StageUnitData::getOriginalUBID() const
{
    const UnitDataBase* base = getUnitBase();
    if (!base)
        return 0;
    // A base id of 0 means that the unit is its own original.
    return base->base_m_unit_id != 0 ? base->base_m_unit_id : base->unit_id;
}

const UnitDataBase* StageUnitData::getUnitBase() const
{
    return unitData ? unitData->unitBase : nullptr;
}

const AbilityDataBase* StageUnitData::getAbilityBase() const
{
    return unitData ? unitData->abilityBase : nullptr;
}

int32_t StageUnitData::getVoiceID() const
{
    const UnitDataBase* base = getUnitBase();
    return base ? base->voice_id : 0;
}

int32_t StageUnitData::getSkillLevel() const
{
    return unitData && getSkillBase() ? unitData->skill_level : 1;
}

int32_t StageUnitData::getSkillLevelMax() const
{
    return unitData ? unitData->getMaxSkillLv() : 1;
}

int32_t StageUnitData::getAbilityLevel() const
{
    return unitData && getAbilityBase() ? unitData->leader_skill_level : 1;
}

int32_t StageUnitData::getAbilityLevelMax() const
{
    return unitData ? unitData->getMaxAbilityLv() : 1;
}

// Answers false when a use is already reserved, so one reservation leads to one execution.
bool StageUnitData::setSkillReservation()
{
    if (_isSkillReserved)
        return false;
    _isSkillReserved = true;
    return true;
}

bool StageUnitData::executeSkillReservation(double coolTimeSeconds)
{
    if (!_isSkillReserved)
        return false;
    _isSkillReserved = false;
    // Both start equal; only coolTime then counts down, so coolTimeTotal keeps the full length.
    coolTime = coolTimeTotal = coolTimeSeconds;
    skillPoint = 0;
    return true;
}

void StageUnitData::updateCoolTime(float dt)
{
    // Stops at 0 when a frame overshoots: 0.05 seconds left and a step of 0.1 give 0.
    if (coolTime > 0)
        coolTime = std::max(0.0, coolTime - dt);
}

bool StageBossUnitData::init()
{
    // Clears the shared members first, then the boss's own record pointer.
    StageUnitData::init();
    unitBase = nullptr;
    return true;
}
