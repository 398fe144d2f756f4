/*
 * Turns elapsed seconds into progress, and plays a list of actions along it. Action::step adds up
 * the time and hands update a progress of at most 1; Sequence turns that back into seconds to find
 * the action it falls in. An action in the list is started only when its turn comes.
 */
#include "engine/actions/Action.h"

#include "engine/actions/Timing.h"
#include "engine/scene/Node.h"

namespace engine {

void Action::start(Node* target)
{
    _target = target;
    _elapsed = 0;
    _hasStepped = false;
}

void Action::step(float dt)
{
    _hasStepped = true;
    _elapsed += dt;
    // Lifts a time that counts as reached to the full length but keeps any excess: two steps of
    // 0.3 over a length of 0.5 leave 0.6, and Forever uses the extra 0.1.
    if (hasReached(_elapsed, _duration))
        _elapsed = std::max(_elapsed, _duration);
    update(_elapsed >= _duration ? 1 : _elapsed / _duration);
}

Sequence::Sequence(ActionList actions) : _actions(std::move(actions))
{
    std::erase_if(_actions, std::logical_not());
    float total = 0;
    for (const Action* action : _actions)
        total += action->getDuration();
    setDuration(total);
}

void Sequence::start(Node* target)
{
    Action::start(target);
    _current = 0;
    _currentStarted = false;
    _currentBegins = 0;
}

void Sequence::update(float progress)
{
    const Ref<Node> target = getTarget();
    const float time = progress * getDuration();
    // With lengths 1 and 3, progress 0.5 is second 2: the first action is completed and the second
    // gets (2 - 1) / 3.
    while (target && _current < _actions.size()) {
        Action* action = _actions[_current];
        const float length = action->getDuration();
        // A step may stop the sequence, by removing its node say; the instant steps right after it still run.
        if (!getTarget() && length > 0)
            return;
        if (!std::exchange(_currentStarted, true))
            action->start(target);
        if (progress < 1 && !hasReached(time, _currentBegins + length))
            return action->update(length > 0 ? std::max(0.f, (time - _currentBegins) / length) : 0);

        // Moved on before the calls below, since they may stop or restart this sequence and must
        // not find the finished action still current.
        const size_t next = ++_current;
        _currentBegins += length;
        _currentStarted = false;
        action->update(1);
        action->stop();
        const bool wasRestarted = _current != next;
        if (wasRestarted)
            return;
    }
}

void Sequence::stop()
{
    if (std::exchange(_currentStarted, false))
        _actions[_current]->stop();
    Action::stop();
}

Action* Sequence::clone() const
{
    ActionList copies;
    for (const Action* action : _actions)
        copies.push_back(action->clone());
    return std::ranges::count(copies, nullptr) > 0 ? nullptr : make<Sequence>(std::move(copies));
}

Action* Sequence::reverse() const
{
    ActionList reversed;
    for (const Action* action : _actions)
        reversed.insert(reversed.begin(), action->reverse());
    return std::ranges::count(reversed, nullptr) > 0 ? nullptr : make<Sequence>(std::move(reversed));
}

}  // namespace engine
