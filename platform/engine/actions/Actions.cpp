// The actions that are made of other actions.

#include "engine/actions/Actions.h"

#include "engine/actions/Timing.h"
#include "engine/scene/Node.h"

namespace engine::act {

namespace {

// Starts its actions together and gives each its own progress from the shared time. Its length is
// that of the longest, and a shorter one is stopped as soon as it ends.
class Spawn : public Action {
public:
    explicit Spawn(ActionList actions) : _actions(std::move(actions))
    {
        std::erase_if(_actions, std::logical_not());
        for (const Action* action : _actions)
            setDuration(std::max(getDuration(), action->getDuration()));
    }

    void start(Node* target) override
    {
        Action::start(target);
        for (Action* action : _actions)
            action->start(target);
    }

    void update(float progress) override
    {
        const float time = progress * getDuration();
        for (Action* action : _actions) {
            // Without a target the action has already ended or was stopped, and must not be
            // updated again.
            if (!action->getTarget())
                continue;
            // With lengths 1 and 4, progress 0.5 is second 2: the first ends and gets 1, the
            // second gets 0.5. The test for a length of 0 also keeps the division below from being
            // reached.
            const bool ends = progress >= 1 || action->getDuration() <= 0 || hasReached(time, action->getDuration());
            action->update(ends ? 1 : time / action->getDuration());
            if (ends && action->getTarget())
                action->stop();
        }
    }

    void stop() override
    {
        for (Action* action : _actions) {
            if (action->getTarget())
                action->stop();
        }
        Action::stop();
    }

    Action* clone() const override { return _mapped(&Action::clone); }
    Action* reverse() const override { return _mapped(&Action::reverse); }

private:
    // Applies clone or reverse to each action, through virtual dispatch. One null result makes the
    // whole null, rather than a spawn with a part missing.
    Action* _mapped(Action* (Action::*derive)() const) const
    {
        ActionList derived;
        for (const Action* action : _actions)
            derived.push_back((action->*derive)());
        return std::ranges::any_of(derived, std::logical_not()) ? nullptr : make<Spawn>(std::move(derived));
    }

    ActionList _actions;
};

/// An action round one other.
class Wrapper : public Action {
public:
    // The inner action must not be null; the functions below that build wrappers check for it.
    Wrapper(Action* inner, float duration) : Action(duration), _inner(inner) {}

    void start(Node* target) override
    {
        Action::start(target);
        _inner->start(innerTarget());
    }

    void stop() override
    {
        if (_inner->getTarget())
            _inner->stop();
        Action::stop();
    }

    Action* clone() const override { return wrap(_inner->clone()); }
    Action* reverse() const override { return wrap(_inner->reverse()); }

protected:
    /// The same kind of wrapper round another action; null round null.
    virtual Action* wrap(Action* inner) const = 0;
    virtual Node* innerTarget() const { return getTarget(); }

    Ref<Action> _inner;
};

// Takes the length of all rounds together and works out the current round from the overall
// progress.
class Repeat : public Wrapper {
public:
    Repeat(Action* inner, int32_t times)
        : Wrapper(inner, inner->getDuration() * static_cast<float>(times)), _times(times)
    {}

    void start(Node* target) override
    {
        Wrapper::start(target);
        _completed = 0;
    }

    void update(float progress) override
    {
        // With 4 times, progress 0.625 is 2.5 rounds: two are completed and the third is shown at
        // 0.5. One long step may complete several.
        const float rounds = progress * static_cast<float>(_times);
        while (getTarget() && _completed < _times) {
            if (rounds < static_cast<float>(_completed + 1))
                return _inner->update(rounds - static_cast<float>(_completed));
            ++_completed;
            _inner->update(1);
            // The last round is not restarted; Wrapper::stop ends it.
            if (getTarget() && _completed < _times) {
                _inner->stop();
                _inner->start(getTarget());
            }
        }
    }

private:
    Action* wrap(Action* inner) const override { return repeat(inner, _times); }

    int32_t _times;
    int32_t _completed = 0;
};

// Overrides step rather than update, because without an end there is no progress to give. The
// inner action keeps the time.
class Forever : public Wrapper {
public:
    explicit Forever(Action* inner) : Wrapper(inner, 0) {}

    void step(float dt) override
    {
        _inner->step(dt);
        if (!getTarget() || !_inner->isDone())
            return;
        // The time left over goes to the next round, so that a loop on the beat does not drift.
        const float length = _inner->getDuration();
        // A length of 0.5 with 1.25 elapsed leaves 0.25: whole rounds that were missed are
        // skipped, not replayed.
        const float leftOver = length > 0 ? std::fmod(_inner->getElapsed() - length, length) : 0;
        _inner->stop();
        _inner->start(getTarget());
        if (leftOver > 0)
            _inner->step(leftOver);
    }

    bool isDone() const override { return false; }

private:
    Action* wrap(Action* inner) const override { return forever(inner); }
};

// Runs on one node but acts on another. Stopping it stops the inner action too, and the reference
// keeps the other node alive meanwhile.
class Aimed : public Wrapper {
public:
    Aimed(Node* aim, Action* inner) : Wrapper(inner, inner->getDuration()), _aim(aim) {}

    void update(float progress) override { _inner->update(progress); }

private:
    Action* wrap(Action* inner) const override { return on(_aim, inner); }
    Node* innerTarget() const override { return _aim; }

    Ref<Node> _aim;
};

class Eased : public Wrapper {
public:
    Eased(Action* inner, std::function<float(float)> curve)
        : Wrapper(inner, inner->getDuration()), _curve(std::move(curve))
    {}

    // The end bypasses the curve, so the inner action gets exactly 1 and completes whatever the
    // curve returns there.
    void update(float progress) override { _inner->update(progress >= 1 ? 1 : _curve(progress)); }
    Action* reverse() const override
    {
        // Mirrors the curve in time. With t * t, the forward action at 0.75 stands at 0.5625; the
        // reverse at 0.25 has undone 1 - 0.5625 = 0.4375, which is the same place.
        return ease(_inner->reverse(), [curve = _curve](float t) { return 1 - curve(1 - t); });
    }

private:
    Action* wrap(Action* inner) const override { return ease(inner, _curve); }

    std::function<float(float)> _curve;
};

// Mirrors easeIn, unlike easeOut, which takes a root: for 2 at a progress of 0.25 this gives
// 0.4375 and easeOut gives 0.5.
Action* powerOut(Action* action, float power)
{
    return ease(action, [=](float t) { return 1 - std::pow(1 - t, power); });
}

}  // namespace

Action* delay(float seconds)
{
    return make<Delay>(std::max(seconds, 0.f));
}

Action* sequence(ActionList actions)
{
    return make<Sequence>(std::move(actions));
}

Action* spawn(ActionList actions)
{
    return make<Spawn>(std::move(actions));
}

Action* repeat(Action* action, int32_t times)
{
    // A negative count becomes 0, which starts the inner action but never updates it.
    return action ? make<Repeat>(action, std::max(times, 0)) : nullptr;
}

Action* forever(Action* action)
{
    return action ? make<Forever>(action) : nullptr;
}

Action* on(Node* target, Action* action)
{
    if (!action)
        return nullptr;
    // Without a node the time still passes, so the steps that follow in a sequence keep their
    // moments.
    return target ? make<Aimed>(target, action) : delay(action->getDuration());
}

Action* tagged(int32_t tag, Action* action)
{
    if (action)
        action->setTag(tag);
    return action;
}

Action* ease(Action* action, std::function<float(float)> curve)
{
    return action ? make<Eased>(action, std::move(curve)) : nullptr;
}

Action* easeIn(Action* action, float rate)
{
    return ease(action, [=](float t) { return std::pow(t, rate); });
}

Action* easeOut(Action* action, float rate)
{
    return easeIn(action, 1 / rate);
}

Action* easeInOut(Action* action, float rate)
{
    // At rate 2, 0.25 gives 0.125 and 0.75 gives 0.875; the two halves meet at 0.5.
    return ease(action,
                [=](float t) { return t < 0.5f ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 - 2 * t, rate) / 2; });
}

Action* sineIn(Action* action)
{
    return ease(action, [](float t) { return 1 - std::cos(t * pi / 2); });
}

Action* sineOut(Action* action)
{
    return ease(action, [](float t) { return std::sin(t * pi / 2); });
}

Action* sineInOut(Action* action)
{
    // Half a cosine wave, slow at both ends: 0.25 gives about 0.15 and 0.5 gives 0.5.
    return ease(action, [](float t) { return (1 - std::cos(t * pi)) / 2; });
}

Action* quadIn(Action* action)
{
    return easeIn(action, 2);
}

Action* quadOut(Action* action)
{
    return powerOut(action, 2);
}

Action* quadInOut(Action* action)
{
    return easeInOut(action, 2);
}

Action* cubicIn(Action* action)
{
    return easeIn(action, 3);
}

Action* cubicOut(Action* action)
{
    return powerOut(action, 3);
}

Action* cubicInOut(Action* action)
{
    return easeInOut(action, 3);
}

}  // namespace engine::act
