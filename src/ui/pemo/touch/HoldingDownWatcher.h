#pragma once

#include "engine/events/Listeners.h"

namespace Pemo {

/// How long a long press is, in seconds.
constexpr float getHoldingDownTouchTime()
{
    return 0.685f;
}

/// Times how long a finger rests, anywhere on the screen. Its owner calls `update` every frame.
class HoldingDownWatcher {
public:
    float stillRadius = 0;
    std::function<bool()> blocked;

    HoldingDownWatcher() = default;
    HoldingDownWatcher(const HoldingDownWatcher&) = delete;
    HoldingDownWatcher& operator=(const HoldingDownWatcher&) = delete;
    virtual ~HoldingDownWatcher() = default;

    /// Hears the touches that reach the node; without one, all of them.
    void setEventListner(engine::Node* node);
    void update(float dt) { _heldSeconds = _touching ? _heldSeconds + dt : 0; }
    void clear();

    bool isStilling() const { return _stilling && _touching; }
    bool wasStilling() const { return _stilling; }
    bool wasKeptStilling(float seconds = getHoldingDownTouchTime()) const
    {
        return _stilling && _heldSeconds > seconds;
    }
    /// The owner has acted on this press; the next one clears the mark.
    void tellInvoked() { _invoked = true; }
    bool isInvoked() const { return _invoked; }

private:
    bool _begin(const engine::Touch& touch);
    void _move(const engine::Touch& touch);

    bool _touching = false;
    bool _stilling = false;
    bool _invoked = false;
    float _heldSeconds = 0;
    engine::Vec2 _start;
    engine::Vec2 _location;
    engine::Subscription _touches;
};

}  // namespace Pemo
