#pragma once

#include "battle/engine/controller/StageTypes.h"
#include "engine/base/Object.h"

#include <string>

class StageController;
class StageUserDataSet;

/// What the HUD, the crowd and the lights read of a battle, and never change. The scene hands them the controller's
/// (`of`); a test hands them one of its own.
class StageReadout : public engine::Object {
public:
    /// Holds the controller. Null for none.
    static StageReadout* of(StageController* controller);

    // Combo
    virtual int32_t getComboCount(bool withFever) const = 0;
    virtual int32_t getComboCountInFever() const = 0;
    virtual double calcComboDamageBonus(int32_t combo, int32_t feverCombo) const = 0;
    /// `picture` receives the praise's picture, if it has one.
    virtual int32_t calcPraiseLevel(int32_t combo, std::string* picture) const = 0;
    /// The combo from which the counter grows, and the one at which it is at full size.
    virtual int32_t getChainRequirement() const = 0;
    virtual int32_t getChainTotal() const = 0;

    // Fever
    virtual bool isFever() const = 0;
    /// From 0 to 1.
    virtual double getFeverPointPercent() const = 0;
    virtual bool isFeverGaugeFull() const = 0;
    virtual double getTurnLength() const = 0;
    virtual double getTurnRemainTime() const = 0;

    // The stage
    virtual StageProgress getStageProgress() const = 0;
    /// The enemy team's hit points over its most, 1 without an enemy.
    virtual double getEnemyHpRate() const = 0;
    virtual int32_t getEnemyLeaderAttribute() const = 0;

    // The music
    virtual double getSecPerBeat() const = 0;
    virtual double getCurrentBeat() const = 0;
    virtual double getBlockStartBeat() const = 0;
    virtual int32_t getSoundBlockIndex() const = 0;
    virtual double getTempoRatio() const = 0;

    /// Whether the gauge of that participant should look absent: another member who has gone inactive, or this
    /// device out of its room.
    virtual bool isAwayFromRoom(const StageUserDataSet& set) const = 0;
};
