// Actions, schedules and listeners.

#include "engine/actions/ActionRunner.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

// Ends nothing: the actions stay in the list and the schedules are only suspended, so resume can
// carry on with both.
void Node::pause()
{
    _paused = true;
    _syncSchedules();
}

void Node::resume()
{
    _paused = false;
    // Also lifts a hold set by pauseActions, so a node that resumes has its actions running again.
    resumeActions();
    scheduler().resume(this);
    _syncSchedules();
}

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    // The action may already be running here, and stopAction drops the list's reference to it.
    // Running it again thus restarts it instead of listing it twice.
    Ref<Action> held = action;
    stopAction(action);
    _actions.push_back(std::move(held));
    actionRunner()._add(this);
    action->start(this);
    return action;
}

void Node::stopAction(Action* action)
{
    // The list may hold the last reference, and stop is still to be called after the erase.
    const Ref<Action> held = action;
    if (std::erase(_actions, action) == 0)
        return;
    if (_actions.empty()) {
        actionRunner()._remove(this);
        // Otherwise the next action to be run would start out held.
        _actionsPaused = false;
    }
    // Comes after the erase, so an action run again from within stop is added afresh and stays.
    action->stop();
}

void Node::stopActionByTag(int32_t tag)
{
    // Goes through a copy, because stopAction erases from the list.
    for (Action* action : ActionList(_actions)) {
        if (action->getTag() == tag)
            stopAction(action);
    }
}

void Node::stopAllActions()
{
    for (Action* action : ActionList(_actions))
        stopAction(action);
}

Action* Node::getActionByTag(int32_t tag) const
{
    const auto found = std::ranges::find(_actions, tag, &Action::getTag);
    return found == _actions.end() ? nullptr : found->get();
}

void Node::_stepActions(float dt)
{
    const Ref<Node> held = this;
    // An earlier step may have stopped a later action. With A and B in the copy, B is skipped if
    // A's step stops it.
    const auto isRunningHere = [this](const Action* action) {
        return std::count(_actions.begin(), _actions.end(), action) > 0;
    };
    // Actions started by a step are not in this copy, so they wait for the next call.
    for (Action* action : ActionList(_actions)) {
        if (!isRunningHere(action))
            continue;
        action->step(dt);
        if (action->isDone())
            stopAction(action);
    }
}

void Node::_syncSchedules()
{
    scheduler()._setSuspended(this, !isActive());
}

void Node::scheduleUpdate(int32_t priority)
{
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
    // A node that is paused or outside the running scene must have its new schedule suspended too.
    _syncSchedules();
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, float interval, Tick tick)
{
    schedule(key, Scheduler::Timing{.interval = interval}, std::move(tick));
}

void Node::schedule(const std::string& key, Scheduler::Timing timing, Tick tick)
{
    scheduler().schedule(this, key, timing, std::move(tick));
    _syncSchedules();
}

void Node::scheduleOnce(const std::string& key, float delay, Tick tick)
{
    schedule(key, Scheduler::Timing{.times = 1, .delay = delay}, std::move(tick));
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(this, key);
}

void Node::unscheduleAll()
{
    scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(this, key);
}

TouchListener* Node::listenToTouches(bool swallows)
{
    auto* listener = make<TouchListener>();
    listener->swallows = swallows;
    events().add(listener, this);
    return listener;
}

KeyListener* Node::listenToKeys()
{
    auto* listener = make<KeyListener>();
    events().add(listener, this);
    return listener;
}

CustomListener* Node::listenTo(const std::string& eventName, std::function<void(CustomEvent&)> onEvent)
{
    auto* listener = make<CustomListener>(eventName, std::move(onEvent));
    events().add(listener, this);
    return listener;
}

}  // namespace engine
