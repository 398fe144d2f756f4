#pragma once

#include "engine/base/Object.h"

/// What the targets and explosions on the board need to know of the battle.
class IBoardHost : public engine::Object {
public:
    struct RadiusBonus {
        float percent = 100;
        float add = 0;
    };

    /// Counts one more target and answers its id.
    virtual uint32_t genInspirationID() = 0;
    /// The music's tempo over 120, which animations are made for.
    virtual double getTempoRatio() const = 0;
    /// The song position in beats.
    virtual double getCurrentBeat() const = 0;
    /// The battle clock in seconds.
    virtual double getElapsedTime() const = 0;
    /// What abilities and buffs do to the reach of a burst.
    virtual RadiusBonus getBurstRadiusBonus() const = 0;
    /// In points a second.
    virtual double getShooterSpeed() const = 0;
};
