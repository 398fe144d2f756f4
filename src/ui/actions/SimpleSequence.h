#pragma once

#include "engine/actions/Action.h"

/// Runs actions one after another, each until it says it is done, so their lengths need not be known beforehand.
/// Instant ones run together in one frame; time that an action leaves over is lost.
class SimpleSequence : public engine::Action {
public:
    static SimpleSequence* create(engine::ActionList actions)
    {
        return engine::make<SimpleSequence>(std::move(actions));
    }
    explicit SimpleSequence(engine::ActionList actions);

    /// Null before the first step and after the last.
    engine::Action* getCurrentAction() const;

    void start(engine::Node* target) override;
    void step(float dt) override { update(dt); }
    /// Takes seconds, not progress.
    void update(float dt) override;
    void stop() override;
    bool isDone() const override { return _index >= std::ssize(_actions); }
    /// Both share this sequence's actions; the reverse only turns their order round.
    SimpleSequence* clone() const override { return create(_actions); }
    SimpleSequence* reverse() const override { return create({_actions.rbegin(), _actions.rend()}); }

private:
    engine::ActionList _actions;
    int32_t _index = -1;
};
