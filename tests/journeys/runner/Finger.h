#pragma once

#include "journeys/runner/Session.h"

namespace journey {

/// The player's finger. Its touches enter the game where a window's would. Points are in world coordinates.
class Finger {
public:
    explicit Finger(Session& session) : _session(session) {}

    /// Each of these three takes one frame.
    void press(engine::Vec2 point);
    void move(engine::Vec2 point);
    void lift();

    void hold(engine::Vec2 point, double seconds);
    void tap(engine::Vec2 point) { hold(point, 0); }
    /// The same, but fails when nothing takes the press: no listener claims it, or a greyed or switched-off button
    /// stands in front of whatever does. The failure names the node that the finger hit.
    void holdTaken(engine::Vec2 point, double seconds);
    /// Moves along the points at an even pace for each leg, and rests on the last one before lifting.
    void drag(const std::vector<engine::Vec2>& points, double seconds, double restSeconds = 0);

    /// Waits for a node to appear, come to rest and take touches, then presses its middle. Fails when it never does.
    void pressNode(const std::function<engine::Node*()>& find);
    /// Taps the node's middle if a touch there reaches it, and otherwise takes the touch back. Answers which.
    bool tryTap(engine::Node& node);

private:
    enum class Reach { Reached, Missed, Greyed };
    /// Greyed only when asked to tell a greyed button from one that takes the press.
    Reach _tryPress(engine::Node& node, bool tellsGreyed);

    Session& _session;
    engine::Vec2 _point;
};

}  // namespace journey
