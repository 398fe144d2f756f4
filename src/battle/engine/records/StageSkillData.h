#pragma once

#include "battle/engine/records/Categories.h"
#include "engine/base/Object.h"

#include <vector>

class StageUnitData;

/// A skill as one unit used it at one level. `multi` chooses the values of a cooperative battle, here and below.
class StageSkillData : public engine::Object {
public:
    virtual bool init(StageUnitData* unit, const SkillDataBase* skill, int32_t level, bool multi);

    StageUnitData* getUseUnit() const { return _useUnit; }
    const SkillDataBase* getBase() const { return _base; }
    int32_t getLevel() const { return _level; }
    double getDuration() const { return _duration; }
    void setDuration(double duration) { _duration = duration; }
    double getValue() const { return _value; }
    int32_t getCost() const { return _cost; }

private:
    StageUnitData* _useUnit = nullptr;
    const SkillDataBase* _base = nullptr;
    int32_t _level = 1;
    double _duration = 0;
    double _value = 0;
    int32_t _cost = 0;
};

/// What a skill leaves on a team. The scene counts its time and removes it.
class StageSkillBuffData : public engine::Object {
public:
    static StageSkillBuffData* create(StageSkillData* skill, bool multi);
    bool init(StageSkillData* skill, bool multi);

    /// Call it when the charge value, or whether the battle is connected, has changed.
    void updateEffectValue(bool multi);
    /// Stacks another use on it and restarts its time. Answers the amount added: 0 when the two do not stack.
    int32_t chargeBuffSkill(StageSkillData* skill, bool multi);

    bool isChargeSkill() const;
    /// Whether it acts on the board's targets.
    bool isFieldSkill() const;
    /// For a barrier, what is left of it.
    double getSkillValue() const;
    double getEffectValue() const { return _effectValue; }
    int32_t getSkillLevel() const { return _skill ? _skill->getLevel() : 0; }
    const SkillDataBase* getSkillBase() const { return _skill ? _skill->getBase() : nullptr; }
    StageUnitData* getSkillUseUnit() const { return _skill ? _skill->getUseUnit() : nullptr; }
    eSkillCategory getSkillCategory() const { return categoryOf(getSkillBase()); }
    double getSkillDuration() const { return _skill ? _skill->getDuration() : 0; }
    int32_t getSkillCost() const { return _skill ? _skill->getCost() : 0; }

    /// Sets each of the three and its saved copy, as a snapshot restores them.
    void restoreTime(float seconds, int32_t turns, int32_t barrier);

    float elapsedSeconds = 0;
    float savedElapsedSeconds = 0;
    int32_t elapsedTurns = 0;
    int32_t savedElapsedTurns = 0;
    int32_t barrierUsed = 0;  ///< of a barrier
    int32_t savedBarrierUsed = 0;
    int32_t chargeValue = 0;
    bool isNew = false;  ///< its icon has yet to pop in

private:
    engine::Ref<StageSkillData> _skill;
    double _effectValue = 0;
};

using BuffList = std::vector<engine::Ref<StageSkillBuffData>>;

/// A use of a skill that waits in the scene's queue.
struct StageSkillEntryData : engine::Object {
    bool init(StageUnitData* user, const SkillDataBase* record, int32_t skillLevel);

    const SkillDataBase* skill = nullptr;
    StageUnitData* unit = nullptr;
    int32_t level = 0;
};
