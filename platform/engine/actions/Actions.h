#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

/// The actions that nodes run. Times are seconds and come first; angles are degrees, clockwise.
///
///     node->runAction(act::sequence(act::easeOut(act::moveBy(0.3f, {0, 80}), 2), [this] { _land(); },
///                                   act::removeSelf()));
namespace engine::act {

Action* delay(float seconds);
Action* call(std::function<void()> function);
Action* show();
Action* hide();
Action* place(Vec2 position);
Action* removeSelf(bool cleanup = true);

/// Movements add up: several may run on one node, and others may move it meanwhile.
Action* moveTo(float seconds, Vec2 position);
Action* moveBy(float seconds, Vec2 offset);
Action* jumpTo(float seconds, Vec2 position, float height, int32_t jumps);
Action* jumpBy(float seconds, Vec2 offset, float height, int32_t jumps);
Action* bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action* bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action* scaleTo(float seconds, float scale);
Action* scaleTo(float seconds, float x, float y);
Action* scaleBy(float seconds, float factor);
Action* scaleBy(float seconds, float x, float y);
/// Takes the shorter way round.
Action* rotateTo(float seconds, float degrees);
Action* rotateBy(float seconds, float degrees);
Action* rotateBy(float seconds, Vec3 degrees);
Action* fadeTo(float seconds, uint8_t opacity);
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);
Action* tintTo(float seconds, Rgb color);
/// Calls `apply` with a value that goes from one number to the other.
Action* tween(float seconds, float from, float to, std::function<void(float)> apply);

Action* sequence(ActionList actions);
/// Runs actions side by side, until the longest ends.
Action* spawn(ActionList actions);
Action* repeat(Action* action, int32_t times);
/// Never ends, so it cannot be part of a sequence; start it from a call.
Action* forever(Action* action);
/// Runs an action on another node, which it holds.
Action* on(Node* target, Action* action);
/// Gives the action a tag and returns it.
Action* tagged(int32_t tag, Action* action);

/// Runs an action with its progress passed through a curve.
Action* ease(Action* action, std::function<float(float)> curve);
/// progress ^ rate
Action* easeIn(Action* action, float rate);
/// progress ^ (1 / rate)
Action* easeOut(Action* action, float rate);
Action* easeInOut(Action* action, float rate);
Action* sineIn(Action* action);
Action* sineOut(Action* action);
Action* sineInOut(Action* action);
Action* quadIn(Action* action);
Action* quadOut(Action* action);
Action* quadInOut(Action* action);
Action* cubicIn(Action* action);
Action* cubicOut(Action* action);
Action* cubicInOut(Action* action);

/// A step of a sequence or a spawn: an action, or a function to call.
template <class T>
concept Step = std::convertible_to<T, Action*> || std::invocable<T>;

template <Step T>
Action* toAction(T&& step)
{
    if constexpr (std::convertible_to<T, Action*>)
        return step;
    else
        return call(std::forward<T>(step));
}

template <Step... Steps>
Action* sequence(Steps&&... steps)
{
    return sequence(ActionList{toAction(std::forward<Steps>(steps))...});
}

template <Step... Steps>
Action* spawn(Steps&&... steps)
{
    return spawn(ActionList{toAction(std::forward<Steps>(steps))...});
}

/// A delay and then a step.
template <Step T>
Action* after(float seconds, T&& step)
{
    return sequence(delay(seconds), std::forward<T>(step));
}

}  // namespace engine::act
