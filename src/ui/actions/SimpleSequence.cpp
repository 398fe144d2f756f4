/*
 * Steps through a list of actions with an index that starts at -1 and ends at the list's size. The
 * engine's step passes its seconds straight to update, which starts and drives the current action.
 */
#include "ui/actions/SimpleSequence.h"

namespace {

constexpr float NOMINAL_SECONDS = 1;

}  // namespace

SimpleSequence::SimpleSequence(engine::ActionList actions) : Action(NOMINAL_SECONDS), _actions(std::move(actions))
{
    // With null entries gone, a null from getCurrentAction can only mean before the first action
    // or past the last.
    std::erase_if(_actions, [](const auto& action) { return !action; });
}

engine::Action* SimpleSequence::getCurrentAction() const
{
    return _index >= 0 && !isDone() ? _actions[_index].get() : nullptr;
}

void SimpleSequence::start(engine::Node* target)
{
    _index = -1;
    Action::start(target);
}

void SimpleSequence::update(float dt)
{
    // An action may stop the sequence, which then has no target.
    while (getTarget() && !isDone()) {
        engine::Action* action = getCurrentAction();
        // A timed action that ends in one update stays current until the next update, which then
        // starts its follower.
        if (!action || action->isDone()) {
            ++_index;
            action = getCurrentAction();
            if (!action)
                return;
            action->start(getTarget());
        }
        action->step(dt);
        if (action->getDuration() != 0 || !action->isDone())
            return;
    }
}

void SimpleSequence::stop()
{
    if (engine::Action* action = getCurrentAction())
        action->stop();
    Action::stop();
}
