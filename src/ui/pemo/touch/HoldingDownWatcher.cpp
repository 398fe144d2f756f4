/*
 * Touch events set the flags and locations here, while the owner's `update` adds up the seconds; a
 * long press needs both. Refused touches change nothing.
 */
#include "ui/pemo/touch/HoldingDownWatcher.h"

#include "engine/events/EventDispatcher.h"

using namespace engine;

namespace Pemo {

void HoldingDownWatcher::setEventListner(Node* node)
{
    auto* listener = make<TouchListener>();
    listener->onBegan = [this](const Touch& touch) { return _begin(touch); };
    listener->onMoved = [this](const Touch& touch) { _move(touch); };
    listener->onEnded = listener->onCancelled = [this](const Touch&) { _touching = false; };
    if (node)
        events().add(listener, node);
    else
        events().add(listener, -1);
    _touches = Subscription(listener);
}

void HoldingDownWatcher::clear()
{
    // A finger still down stays down, but its press cannot count as still again before the next
    // `_begin`.
    _stilling = false;
    _heldSeconds = 0;
}

bool HoldingDownWatcher::_begin(const Touch& touch)
{
    if (blocked && blocked())
        return false;
    _touching = _stilling = true;
    _invoked = false;
    _start = _location = touch.location;
    return true;
}

void HoldingDownWatcher::_move(const Touch& touch)
{
    if (blocked && blocked())
        return;
    _location = touch.location;
    // Once lost, stillness does not return, even if the finger comes back to its start.
    _stilling = _stilling && _location.distance(_start) < stillRadius;
}

}  // namespace Pemo
