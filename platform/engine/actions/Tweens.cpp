// The actions that change one thing about their node.

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine::act {

namespace {

using Apply = std::function<void(float progress)>;
/// Looks at the node as the action starts and returns what to do from then on.
using Begin = std::function<Apply(Node&)>;

// Builds each action from closures in two stages: a Begin looks at the node as the action starts,
// and the Apply that it returns is called with the progress from then on. The factories choose a
// Begin for the way forward and, where there is one, another for the way back, and timed() wraps
// both in a Tween. Closures keep the node by reference, and update() relies on the one that
// start() made, so start() comes first.
class Tween : public Action {
public:
    Tween(float seconds, Begin begin, Begin undo)
        : Action(std::max(seconds, 0.f)), _begin(std::move(begin)), _undo(std::move(undo))
    {}

    void start(Node* target) override
    {
        Action::start(target);
        // A new object for every start, so a repeated moveBy() sets off from where the node is
        // now. Replacing the pointer, not the function behind it, leaves intact the closure that
        // update() may still be running.
        _apply = std::make_shared<Apply>(_begin(*target));
    }

    void update(float progress) override
    {
        // Held, because a callback may start this very action again.
        if (const auto apply = _apply; getTarget())
            (*apply)(progress);
    }

    // Passes on the two Begins but not _apply, so the copy takes its own starting values when it
    // starts.
    Action* clone() const override { return make<Tween>(getDuration(), _begin, _undo); }
    // Swaps the two, so reversing twice gives the first direction again. Without an undo, as for
    // moveTo(), the result is null.
    Action* reverse() const override { return _undo ? make<Tween>(getDuration(), _undo, _begin) : nullptr; }

private:
    Begin _begin;
    Begin _undo;
    // Null until the first start().
    std::shared_ptr<Apply> _apply;
};

Action* timed(float seconds, Begin begin, Begin undo = {})
{
    return make<Tween>(seconds, std::move(begin), std::move(undo));
}

// The effect runs in update(), not in start(), and again at every further update, whatever the
// progress. The actions built on it here all last 0 seconds.
Begin doing(std::function<void(Node&)> effect)
{
    // Copied into the Apply, not moved, because the same Begin serves every later start.
    return [effect = std::move(effect)](Node& node) -> Apply { return [effect, &node](float) { effect(node); }; };
}

Begin showing(bool visible)
{
    return doing([=](Node& node) { node.setVisible(visible); });
}

/// An offset from the starting point, by progress.
using Path = std::function<Vec2(float)>;

/// `end` is given apart from the path so that the node lands on it exactly.
Apply follow(Node& node, Path path, Vec2 end)
{
    const Vec2 start = node.getPosition();
    // Whatever else moved the node since the last update is added to drift and kept, so two moves
    // on one node add up. On the way from (0, 0) to (100, 0), a push of (0, 10) makes it land on
    // (100, 10).
    return [=, &node, last = start, drift = Vec2()](float t) mutable {
        drift += node.getPosition() - last;
        // Only a progress of exactly 1 uses the given end; the sum of start and path could miss it
        // by a rounding error.
        last = (t == 1 ? end : start + path(t)) + drift;
        node.setPosition(last);
    };
}

Action* travelBy(float seconds, Path path)
{
    const auto along = [](Path way) -> Begin {
        return [way](Node& node) { return follow(node, way, node.getPosition() + way(1)); };
    };
    // The way back runs the same path from its end, shifted to begin at zero. For an offset of
    // 100, a quarter of the way gives 75 - 100 = -25, and the end gives -100.
    return timed(seconds, along(path), along([path](float t) { return path(1 - t) - path(1); }));
}

// The path is made only when the action starts, since its offsets depend on where the node is
// then. There is no undo, because the starting point is not kept.
Action* travelTo(float seconds, Vec2 end, std::function<Path(Vec2 start)> pathFrom)
{
    return timed(seconds, [=](Node& node) { return follow(node, pathFrom(node.getPosition()), end); });
}

Path line(Vec2 offset)
{
    return [=](float t) { return offset * t; };
}

Path hops(Vec2 offset, float height, int32_t jumps)
{
    return [=](float t) {
        // Each jump is a parabola that peaks at `height` when the phase is 0.5. With two jumps, t
        // = 0.25 is the first peak and t = 0.5 is back on the ground.
        const float phase = std::fmod(t * static_cast<float>(jumps), 1.f);
        return offset * t + Vec2(0, height * 4 * phase * (1 - phase));
    };
}

// A cubic Bézier curve whose first point is zero, so its term is left out. The other points are
// offsets from the start.
Path curve(Vec2 control1, Vec2 control2, Vec2 end)
{
    return [=](float t) {
        const float rest = 1 - t;
        return control1 * (3 * t * rest * rest) + control2 * (3 * t * t * rest) + end * (t * t * t);
    };
}

Apply scaleTowards(Node& node, Vec2 to)
{
    const Vec2 from(node.getScaleX(), node.getScaleY());
    return [=, &node](float t) { node.setScale(std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)); };
}

Begin scaling(float x, float y)
{
    return [=](Node& node) { return scaleTowards(node, {node.getScaleX() * x, node.getScaleY() * y}); };
}

// Adds the same angle to both parts, so a difference between them, the skew, stays as it was.
Begin turning(float degrees)
{
    return [=](Node& node) -> Apply {
        return [=, &node, from = node.getRotationSkew()](float t) {
            node.setRotationSkew(from + Vec2(degrees, degrees) * t);
        };
    };
}

Begin turning(Vec3 by)
{
    return [=](Node& node) -> Apply {
        return [=, &node, from = node.getRotation3D()](float t) {
            node.setRotation3D({from.x + by.x * t, from.y + by.y * t, from.z + by.z * t});
        };
    };
}

Begin fading(uint8_t to)
{
    return [=](Node& node) -> Apply {
        return [=, &node, from = node.getOpacity()](float t) {
            // Clamped before the conversion, because a progress above 1 can leave the range: from
            // 0 to 255, t = 1.1 gives 280.5, which does not fit a uint8_t.
            node.setOpacity(static_cast<uint8_t>(std::clamp(from + (to - from) * t, 0.f, 255.f)));
        };
    };
}

Begin counting(float from, float to, std::function<void(float)> apply)
{
    return [=](Node&) -> Apply { return [=](float t) { apply(std::lerp(from, to, t)); }; };
}

}  // namespace

Action* call(std::function<void()> function)
{
    // Shared, so that a function with state keeps it from one repeat to the next.
    const Begin begin = doing([shared = std::make_shared<std::function<void()>>(std::move(function))](Node&) {
        // An empty function is skipped; calling it would throw. Clones and the reverse share the
        // function and its state too.
        if (*shared)
            (*shared)();
    });
    return timed(0, begin, begin);
}

Action* show()
{
    return timed(0, showing(true), showing(false));
}

Action* hide()
{
    return timed(0, showing(false), showing(true));
}

Action* place(Vec2 position)
{
    return timed(0, doing([=](Node& node) { node.setPosition(position); }));
}

Action* removeSelf(bool cleanup)
{
    return timed(0, doing([=](Node& node) { node.removeFromParent(cleanup); }));
}

Action* moveTo(float seconds, Vec2 position)
{
    return travelTo(seconds, position, [=](Vec2 start) { return line(position - start); });
}

Action* moveBy(float seconds, Vec2 offset)
{
    return travelBy(seconds, line(offset));
}

Action* jumpTo(float seconds, Vec2 position, float height, int32_t jumps)
{
    return travelTo(seconds, position, [=](Vec2 start) { return hops(position - start, height, jumps); });
}

Action* jumpBy(float seconds, Vec2 offset, float height, int32_t jumps)
{
    return travelBy(seconds, hops(offset, height, jumps));
}

Action* bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
{
    // The points are given as positions, so the start is taken off each to get the offsets that
    // curve() needs.
    return travelTo(seconds, end, [=](Vec2 start) { return curve(control1 - start, control2 - start, end - start); });
}

Action* bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
{
    return travelBy(seconds, curve(control1, control2, end));
}

Action* scaleTo(float seconds, float scale)
{
    return scaleTo(seconds, scale, scale);
}

Action* scaleTo(float seconds, float x, float y)
{
    return timed(seconds, [=](Node& node) { return scaleTowards(node, {x, y}); });
}

Action* scaleBy(float seconds, float factor)
{
    return scaleBy(seconds, factor, factor);
}

Action* scaleBy(float seconds, float x, float y)
{
    // A factor of 0 cannot be undone by a division, so such an action has no reverse.
    return timed(seconds, scaling(x, y), x != 0 && y != 0 ? scaling(1 / x, 1 / y) : Begin());
}

Action* rotateTo(float seconds, float degrees)
{
    return timed(seconds, [=](Node& node) -> Apply {
        const float from = std::fmod(node.getRotation(), 360.f);
        float turn = degrees - from;
        // Takes the shorter way round. From 350 to 10 the turn is -340, which becomes 20, and the
        // node ends at 370, the same direction as 10.
        if (std::abs(turn) > 180)
            turn -= std::copysign(360.f, turn);
        return [=, &node](float t) { node.setRotation(from + turn * t); };
    });
}

Action* rotateBy(float seconds, float degrees)
{
    return timed(seconds, turning(degrees), turning(-degrees));
}

Action* rotateBy(float seconds, Vec3 degrees)
{
    return timed(seconds, turning(degrees), turning(Vec3{-degrees.x, -degrees.y, -degrees.z}));
}

Action* fadeTo(float seconds, uint8_t opacity)
{
    return timed(seconds, fading(opacity));
}

Action* fadeIn(float seconds)
{
    // Fades from the opacity the node has at the start, not from 0, so an opaque node shows no
    // change.
    return timed(seconds, fading(255), fading(0));
}

Action* fadeOut(float seconds)
{
    return timed(seconds, fading(0), fading(255));
}

Action* tintTo(float seconds, Rgb color)
{
    return timed(seconds, [=](Node& node) -> Apply {
        return [=, &node, from = node.getColor()](float t) { node.setColor(from.lerp(color, t)); };
    });
}

Action* tween(float seconds, float from, float to, std::function<void(float)> apply)
{
    return timed(seconds, counting(from, to, apply), counting(to, from, apply));
}

}  // namespace engine::act
