/*
 * Captures a skill's numbers at the level it was used, then wraps them in a buff whose effect may
 * grow by stacking. An ordinary buff takes its effect straight from the skill, while a charge buff
 * looks it up from the accumulated chargeValue. Any change to that total must therefore be
 * followed by updateEffectValue.
 */
#include "battle/engine/records/StageSkillData.h"

#include "battle/engine/records/DamageRecords.h"

#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"

bool StageSkillData::init(StageUnitData* unit, const SkillDataBase* skill, int32_t level, bool multi)
{
    _useUnit = unit;
    _base = skill;
    _level = level;
    // With a null skill the duration, value and cost keep what they held.
    if (skill) {
        _duration = skill->getDurability(level);
        _value = skill->getValue(level, multi);
        _cost = skill->getCost(level);
    }
    return true;
}

StageSkillBuffData* StageSkillBuffData::create(StageSkillData* skill, bool multi)
{
    StageSkillBuffData* buff = engine::make<StageSkillBuffData>();
    buff->init(skill, multi);
    return buff;
}

bool StageSkillBuffData::init(StageSkillData* skill, bool multi)
{
    _skill = skill;
    // Must precede updateEffectValue, which looks up a charge buff's level by this number.
    chargeValue = skill ? truncateToInt(skill->getValue()) : 0;
    updateEffectValue(multi);
    isNew = true;
    return true;
}

void StageSkillBuffData::updateEffectValue(bool multi)
{
    if (!isChargeSkill()) {
        _effectValue = _skill ? _skill->getValue() : 0;
        return;
    }
    // Stays 0 when the tables are not loaded or no level is found.
    _effectValue = 0;
    const SkillChargeLevelInfo* level = nullptr;
    const ConstData* tables = ConstData::getInstance();
    if (tables && tables->getSkillChargeLevelInfoFromPtr(getSkillBase(), chargeValue, &level, &chargeValue) && level)
        _effectValue = multi ? level->ef_value_multi : level->ef_value;
}

int32_t StageSkillBuffData::chargeBuffSkill(StageSkillData* skill, bool multi)
{
    // Testing isChargeSkill first ensures that getSkillBase is not null in the last comparison.
    if (!isChargeSkill() || !skill || !skill->getBase() || skill->getBase()->charge_id != getSkillBase()->charge_id)
        return 0;
    const int32_t added = truncateToInt(skill->getValue());
    const int32_t stacked = chargeValue + added;
    // When the total changes sign, the newer skill takes over as the buff's source. A charge of 30
    // stacked with -50 gives -20 and switches; stacked with -30 it gives 0 and keeps the old
    // skill.
    if ((chargeValue > 0 && stacked < 0) || (chargeValue < 0 && stacked > 0))
        _skill = skill;
    chargeValue += added;
    updateEffectValue(multi);
    _skill->setDuration(skill->getDuration());
    restoreTime(0, 0, 0);
    isNew = true;
    return added;
}

void StageSkillBuffData::restoreTime(float seconds, int32_t turns, int32_t barrier)
{
    elapsedSeconds = savedElapsedSeconds = seconds;
    elapsedTurns = savedElapsedTurns = turns;
    barrierUsed = savedBarrierUsed = barrier;
}

bool StageSkillBuffData::isChargeSkill() const
{
    const SkillDataBase* skill = getSkillBase();
    return skill && skill->charge_id != 0;
}

bool StageSkillBuffData::isFieldSkill() const
{
    using enum eSkillCategory;
    return isAnyOf(getSkillCategory(), Bomb, ChangeColor, RandomColor, Monochrome, NoiseToSoul, NoiseToInspiration);
}

double StageSkillBuffData::getSkillValue() const
{
    if (!_skill)
        return 0;
    // A barrier of 500 that has absorbed 120 answers 380.
    if (getSkillCategory() == eSkillCategory::Barrier)
        return _effectValue - barrierUsed;
    return _effectValue;
}

bool StageSkillEntryData::init(StageUnitData* user, const SkillDataBase* record, int32_t skillLevel)
{
    unit = user;
    skill = record;
    level = skillLevel;
    return true;
}
