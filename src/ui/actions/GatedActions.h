#pragma once

#include "engine/actions/Action.h"

/// Asked on every update; true finishes the action in that frame. An empty gate never does.
using ActionGate = std::function<bool()>;

/// A sequence that its gate can run to the end at once. Its clone and its reverse are plain sequences.
class CustomSequence : public engine::Sequence {
public:
    static CustomSequence* create(engine::ActionList actions, ActionGate gate);
    CustomSequence(engine::ActionList actions, ActionGate gate) : Sequence(std::move(actions)), _gate(std::move(gate))
    {}

    void update(float progress) override;

private:
    ActionGate _gate;
};

/// A delay that its gate can cut short.
class CustomDelayTime : public engine::Delay {
public:
    static CustomDelayTime* create(float seconds, ActionGate gate);
    CustomDelayTime(float seconds, ActionGate gate) : Delay(seconds), _gate(std::move(gate)) {}

    void update(float progress) override;
    CustomDelayTime* clone() const override { return create(getDuration(), _gate); }
    CustomDelayTime* reverse() const override { return clone(); }

private:
    ActionGate _gate;
};
