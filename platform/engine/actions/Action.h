#pragma once

#include "engine/base/Object.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

inline constexpr int32_t noTag = -1;

/// Something that happens to a node over time. The usual ones come from the functions in Actions.h.
/// A subclass with a fixed length overrides update; one that keeps its own time overrides step and isDone.
class Action : public Object {
public:
    explicit Action(float duration = 0) : _duration(duration) {}

    virtual void start(Node* target);
    /// Moves on by dt seconds.
    virtual void step(float dt);
    /// Shows the state at a progress from 0 to 1.
    virtual void update(float /*progress*/) {}
    /// Called when the action ends or is removed.
    virtual void stop() { _target = nullptr; }
    /// Stays true after the action has ended, until it is started again.
    virtual bool isDone() const { return _hasStepped && _elapsed >= _duration; }
    /// A fresh copy, or null for an action that has none.
    virtual Action* clone() const { return nullptr; }
    /// The action that undoes this one, or null.
    virtual Action* reverse() const { return nullptr; }

    /// Null unless the action is running.
    Node* getTarget() const { return _target; }
    float getDuration() const { return _duration; }
    float getElapsed() const { return _elapsed; }
    int32_t getTag() const { return _tag; }
    void setTag(int32_t tag) { _tag = tag; }

protected:
    /// For update: makes the action count as done after this step.
    void skipToEnd() { _elapsed = _duration; }
    void setDuration(float duration) { _duration = duration; }

private:
    Node* _target = nullptr;
    float _duration;
    float _elapsed = 0;
    bool _hasStepped = false;
    int32_t _tag = noTag;
};

using ActionList = std::vector<Ref<Action>>;

/// Runs actions one after another. update(1) completes all that remain, in order.
class Sequence : public Action {
public:
    /// Null entries are left out.
    explicit Sequence(ActionList actions);

    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    ActionList _actions;
    size_t _current = 0;
    bool _currentStarted = false;
    float _currentBegins = 0;
};

class Delay : public Action {
public:
    explicit Delay(float duration) : Action(duration) {}

    Action* clone() const override { return make<Delay>(getDuration()); }
    Action* reverse() const override { return clone(); }
};

}  // namespace engine
