#pragma once

#include "engine/scene/Node.h"

#include <deque>

namespace engine {
class ScrollView;
class Widget;
}  // namespace engine

namespace Pemo {

/// Makes a scroll view choose among equal steps: a flick glides and comes to rest on one. Its owner calls `update`
/// every frame. A scroll value is a distance along the axis, and a selected value the number of a step.
class Touchpad {
public:
    // Settings, which may change at any time

    float stepSize = 0;  ///< 0 switches snapping off
    /// The content is one view's length of lead-in, the steps, and two views' lengths of them again.
    bool loop = false;
    /// A release moves one step at most, and only when faster than the threshold, in points a frame.
    bool paging = false;
    float pagingThreshold = 0;
    bool vertical = false;
    bool reversed = false;  ///< values count from the far end: the top, or the right
    float tapRadius = 0;
    bool engineInertia = false;  ///< the view glides by itself, without snapping
    bool frozen = false;
    bool disabled = false;
    std::function<bool()> blocked;
    std::function<void()> onReleased;
    std::function<void(engine::Vec2 velocity)> onFlick;
    std::function<void()> onLeft;
    std::function<void()> onRight;

    Touchpad() = default;
    Touchpad(const Touchpad&) = delete;
    Touchpad& operator=(const Touchpad&) = delete;
    virtual ~Touchpad() = default;

    /// Any may be null. The buttons move one step.
    void setUiParts(engine::ScrollView* view, engine::Widget* left = nullptr, engine::Widget* right = nullptr);
    void update(float dt = 0);

    /// Each `loopShift` receives what was taken off the value to bring it into the loop.
    float getScrollValue() const;
    void setScrollValue(float value, float* loopShift = nullptr);
    float getAdjustedScrollValue(float value, float* loopShift = nullptr) const;
    /// Jumps, and then settles on the nearest step.
    void setScrollValueAndConverge(float value);

    /// With `useTarget`, the step that it is heading for.
    int32_t getSelectedValue(bool useTarget = false) const;
    int32_t getSelectedValueFromScrollValue(float value) const;
    float getConvergeFromSelectedValue(int32_t selected, float* loopShift = nullptr) const;
    void setSelectedValue(int32_t selected);
    /// Glides there in about that many frames; 0 eases in.
    void setConvergeBySelectedValue(int32_t selected, int32_t frames = 0);

    bool isScrolling() const { return _scrolling; }
    bool isTouched() const { return _touched; }
    /// Whether the finger that is down, or the latest one, stayed within the tap radius.
    bool isStilling() const { return _stilling && _touched; }
    bool wasStilling() const { return _stilling; }
    /// Whether the latest press of the view moved by a point at most.
    bool isTapCandidate() const { return _tapCandidate; }
    /// Of the view and of its inner container, along the axis.
    float getContentLength() const;
    float getInnerContainerLength() const;

private:
    struct Glide {
        size_t index = 0;  // into the table of speeds, counting down
        float direction = 1;
        float correctionPerFrame = 0;
    };

    struct Convergence {
        float target = 0;
        float speed = 0;  // 0 eases in
    };

    bool _isBlocked() const { return blocked && blocked(); }
    float _along(engine::Vec2 vector) const { return vertical ? vector.y : vector.x; }
    float _snap(float value) const;

    void _listen();
    void _wireStepButton(engine::Widget* button, int32_t steps, std::function<void()> Touchpad::*callback);
    bool _beginTouch(const engine::Touch& touch);
    void _moveTouch(const engine::Touch& touch);
    void _endTouch();
    void _onViewPress(engine::TouchPhase phase);

    void _advance();
    void _turnPage();
    void _startGlide();
    float _glideMove();
    float _convergingMove();

    engine::Weak<engine::ScrollView> _view;
    engine::Subscription _touches;

    bool _touched = false;
    bool _stilling = false;
    bool _tapCandidate = false;
    bool _released = false;
    bool _movedThisFrame = false;
    engine::Vec2 _startLocation;
    engine::Vec2 _previousLocation;
    std::deque<engine::Vec2> _history;
    float _dragDistance = 0;
    engine::Vec2 _velocity;

    bool _scrolling = false;
    Glide _glide;
    std::optional<Convergence> _convergence;
    float _extraOffset = 0;  // what the loop still owes the target
    float _previousValue = 0;
    const std::shared_ptr<Touchpad*> _self = std::make_shared<Touchpad*>(this);
};

}  // namespace Pemo
