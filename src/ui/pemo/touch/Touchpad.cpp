/*
 * Touches, buttons and setters mostly record state, which `update` turns into motion once a frame.
 * A finger on the view cancels a convergence; its release starts a glide or a page turn, and both
 * end in a new convergence. That one stays after arrival, as the target that `getSelectedValue`
 * can report. Values wrap in a loop, and `_extraOffset` remembers the wrapped part so that a move
 * across the seam keeps its direction.
 */
#include "ui/pemo/touch/Touchpad.h"

#include "engine/widgets/ScrollView.h"

#include <numeric>

using namespace engine;

namespace Pemo {
namespace {

constexpr size_t HISTORY_LIMIT = 10;
/// Smaller movements, in points, count as none.
constexpr float STILL_DISTANCE = 1;
constexpr float EASING_SHARE = 0.1f;
constexpr float EASING_ENDS_WITHIN = 0.5f;

/// A glide walks down this table, an entry a frame; the distance is what it then has left to go.
struct GlideStep {
    float speed;
    float distance;
};

// Entry 0 has speed and distance 0.133, entry 1 speed 0.178 and distance 0.311. Speeds grow by a
// third up to about 5 and by a twentieth beyond, so a glide, which reads the table backwards,
// brakes gently at first and harder near its end.
constexpr auto GLIDE_STEPS = [] {
    std::array<GlideStep, 120> steps{};
    GlideStep running{0.1f, 0};
    for (GlideStep& step : steps) {
        running.speed *= running.speed <= 5 ? 1.3333334f : 1.0526316f;
        running.distance += running.speed;
        step = running;
    }
    return steps;
}();

}  // namespace

void Touchpad::setUiParts(ScrollView* view, Widget* left, Widget* right)
{
    _view = view;
    _scrolling = true;
    _touches.reset();
    if (view) {
        view->setBounceEnabled(false);
        view->setSwallowTouches(false);
        _listen();
    }
    _wireStepButton(left, -1, &Touchpad::onLeft);
    _wireStepButton(right, 1, &Touchpad::onRight);
}

// Values

float Touchpad::getContentLength() const
{
    return _view ? _along(_view->getContentSize().toVec2()) : 0;
}

float Touchpad::getInnerContainerLength() const
{
    return _view ? _along(_view->getInnerSize().toVec2()) : 0;
}

// Without a loop the value is clamped to the scrollable range. In a loop, a view of 100 with an
// inner length of 800 keeps values from 100 to 600, a period of 500: 50 becomes 550 with a shift
// of -500, and 650 becomes 150 with a shift of 500. A period of zero or less leaves the value
// alone, which also avoids dividing by zero.
float Touchpad::getAdjustedScrollValue(float value, float* loopShift) const
{
    const float lowest = getContentLength();
    const float highest = getInnerContainerLength() - 2 * lowest;
    const float period = highest - lowest;
    float shift = 0;
    if (!loop)
        value = value > 0 ? std::min(value, getInnerContainerLength() - getContentLength()) : 0;
    else if (period > 0 && value < lowest)
        shift = -period * std::ceil((lowest - value) / period);
    else if (period > 0 && value > highest)
        shift = period * std::ceil((value - highest) / period);
    if (loopShift)
        *loopShift = shift;
    return value - shift;
}

float Touchpad::getScrollValue() const
{
    if (!_view)
        return 0;
    const float value = getAdjustedScrollValue(-_along(_view->getInnerPosition()));
    // A loop's range mirrors onto itself: with lengths 100 and 800, 150 becomes 700 - 150 = 550,
    // still between 100 and 600.
    return reversed ? getInnerContainerLength() - getContentLength() - value : value;
}

void Touchpad::setScrollValue(float value, float* loopShift)
{
    value = getAdjustedScrollValue(value, loopShift);
    if (!_view)
        return;
    const float reach = std::max(getInnerContainerLength() - getContentLength(), 0.f);
    Vec2 position = _view->getInnerPosition();
    (vertical ? position.y : position.x) = -std::clamp(reversed ? reach - value : value, 0.f, reach);
    _view->stopAutoScroll();
    _view->setInnerPosition(position);
}

void Touchpad::setScrollValueAndConverge(float value)
{
    setScrollValue(value);
    _convergence.reset();
    _extraOffset = 0;
    _velocity = {};
    // Acts as a release at zero velocity, so the next unfrozen `update` picks the resting place;
    // when paging, that is the value just set.
    _released = true;
}

int32_t Touchpad::getSelectedValue(bool useTarget) const
{
    return getSelectedValueFromScrollValue(useTarget && _convergence ? _convergence->target : getScrollValue());
}

int32_t Touchpad::getSelectedValueFromScrollValue(float value) const
{
    if (stepSize == 0)
        return 0;
    // Rounds to the nearest step: with steps of 100, 149 gives 1 and 150 gives 2.
    if (!loop)
        return static_cast<int32_t>(std::floor(value / stepSize + 0.5f));
    const auto step = static_cast<int32_t>(std::floor((value - getContentLength()) / stepSize));
    const auto count =
        static_cast<int32_t>(std::lround((getInnerContainerLength() - 3 * getContentLength()) / stepSize));
    // The double remainder also brings negative steps into range: with five steps, -1 becomes 4
    // and 5 becomes 0.
    return count > 0 ? (step % count + count) % count : 0;
}

float Touchpad::getConvergeFromSelectedValue(int32_t selected, float* loopShift) const
{
    // A loop rests on the middle of a step, so with a view of 100 and steps of 100, step 2 lies at
    // 350. `_snap` must agree with this.
    const float start = loop ? getContentLength() + stepSize / 2 : 0;
    return getAdjustedScrollValue(start + static_cast<float>(selected) * stepSize, loopShift);
}

void Touchpad::setSelectedValue(int32_t selected)
{
    setScrollValueAndConverge(getConvergeFromSelectedValue(selected));
}

void Touchpad::setConvergeBySelectedValue(int32_t selected, int32_t frames)
{
    // With lengths 100 and 800 and steps of 100, going from 550 to step 5 gives target 150 and
    // offset 500, so the distance is 150 + 500 - 550 = 100 forwards. When the value wraps,
    // `_advance` takes the 500 off again; without the offset the pad would run 400 backwards.
    const float target = getConvergeFromSelectedValue(selected, &_extraOffset);
    const float distance = target + _extraOffset - getScrollValue();
    _convergence = {target, frames > 0 ? distance / static_cast<float>(frames) : 0};
}

float Touchpad::_snap(float value) const
{
    if (stepSize == 0)
        return value;
    if (!loop)
        return std::trunc((value + stepSize / 2) / stepSize) * stepSize;
    return std::trunc((value - getContentLength()) / stepSize) * stepSize + getContentLength() + stepSize / 2;
}

// Touches

void Touchpad::_listen()
{
    TouchListener* listener = _view->listenToTouches(false);
    listener->onBegan = [this](const Touch& touch) { return _beginTouch(touch); };
    listener->onMoved = [this](const Touch& touch) { _moveTouch(touch); };
    listener->onEnded = listener->onCancelled = [this](const Touch&) { _endTouch(); };
    _touches = Subscription(listener);

    // The view may outlive this pad and keep the callback, so the weak pointer is checked before
    // `this` is used.
    _view->setOnTouch([this, alive = std::weak_ptr(_self)](TouchPhase phase) {
        if (!alive.expired() && !_isBlocked())
            _onViewPress(phase);
    });
}

void Touchpad::_wireStepButton(Widget* button, int32_t steps, std::function<void()> Touchpad::*callback)
{
    if (!button)
        return;
    button->setOnTouch([this, alive = std::weak_ptr(_self), steps, callback](TouchPhase phase) {
        if (phase != TouchPhase::Ended || alive.expired() || _isBlocked())
            return;
        float shift = 0;
        // Counting from the target rather than the current value lets two quick presses move two
        // steps.
        _convergence = {getConvergeFromSelectedValue(getSelectedValue(true) + steps, &shift), 0};
        _extraOffset += shift;
        _released = true;
        // The member is read at the press, so it may be set after wiring; the copy lets the
        // handler replace it while running.
        if (const auto moved = this->*callback)
            moved();
    });
}

bool Touchpad::_beginTouch(const Touch& touch)
{
    if (_isBlocked())
        return false;
    // Set before the bounds test, so `wasStilling` also follows a press that starts outside the
    // view.
    _stilling = true;
    _startLocation = _previousLocation = touch.location;
    if (!_view->containsScreenPoint(touch.location))
        return false;
    _touched = _movedThisFrame = true;
    _history.clear();
    _dragDistance = 0;
    _velocity = {};
    return true;
}

void Touchpad::_moveTouch(const Touch& touch)
{
    if (_isBlocked())
        return;
    const Vec2 drag = touch.location - std::exchange(_previousLocation, touch.location);
    // Moves within one frame are summed into one entry, which makes the later average a speed in
    // points a frame.
    if (std::exchange(_movedThisFrame, true) && !_history.empty())
        _history.back() += drag;
    else
        _history.push_back(drag);
    if (_history.size() > HISTORY_LIMIT)
        _history.pop_front();
    _dragDistance += drag.length();
    _stilling = _stilling && touch.location.distance(_startLocation) < tapRadius;
}

void Touchpad::_endTouch()
{
    // Cleared even when blocked, or the pad would go on believing that a finger is down.
    _touched = false;
    if (_isBlocked())
        return;
    if (!_history.empty())
        _velocity = std::accumulate(_history.begin(), _history.end(), Vec2()) / static_cast<float>(_history.size());
    _movedThisFrame = _released = true;
}

void Touchpad::_onViewPress(TouchPhase phase)
{
    if (phase == TouchPhase::Began)
        _tapCandidate = true;
    else if (phase == TouchPhase::Moved)
        _tapCandidate = _tapCandidate && _dragDistance <= STILL_DISTANCE;
    else if (const auto released = onReleased)
        released();
}

// Motion

void Touchpad::update(float)
{
    if (!_view)
        return;
    _view->setBarAutoHide(false);
    _view->setEnabled(!disabled && !_isBlocked());
    _view->setInertiaEnabled(engineInertia);
    if (!frozen)
        _advance();
    _previousValue = getScrollValue();
    // Must follow `_advance`, which reads this flag to tell a resting finger from a moving one.
    _movedThisFrame = false;
}

void Touchpad::_advance()
{
    if (_touched) {
        if (!_movedThisFrame)
            _history.clear();  // a finger that rests does not fling
        _convergence.reset();
        _extraOffset = 0;
        _scrolling = true;
        return;
    }
    // The release is used up even when a convergence exists, so a button's target is not replaced
    // by a glide.
    if (std::exchange(_released, false) && !_convergence)
        paging ? _turnPage() : _startGlide();
    if (engineInertia) {
        _scrolling = std::abs(_previousValue - getScrollValue()) > STILL_DISTANCE;
        return;
    }

    const float move = _convergence ? _convergingMove() : _glideMove();
    _scrolling = std::abs(move) > STILL_DISTANCE;
    if (move == 0)
        return;
    float shift = 0;
    setScrollValue(getScrollValue() + move, &shift);
    if (_extraOffset != 0)
        _extraOffset -= shift;
}

void Touchpad::_turnPage()
{
    const float current = getScrollValue();
    const float velocity = _along(_velocity);
    // A slow release stays where it is: the target is the current value unless the speed exceeds
    // the threshold.
    _convergence = {current, 0};
    if (std::abs(velocity) > pagingThreshold)
        _convergence->target = getConvergeFromSelectedValue(getSelectedValue() + (velocity > 0 ? -1 : 1));
    if (const auto flicked = onFlick; flicked && _convergence->target != current)
        flicked(_velocity);
}

void Touchpad::_startGlide()
{
    const float velocity = _along(_velocity);
    const auto faster = std::ranges::upper_bound(GLIDE_STEPS, std::abs(velocity), {}, &GlideStep::speed);
    // Starts one entry above the first speed greater than the release's, at most at the last
    // entry. The index is thus at least 1, even for zero velocity.
    _glide.index = std::min<size_t>(faster - GLIDE_STEPS.begin() + 1, GLIDE_STEPS.size() - 1);
    _glide.direction = (velocity > 0) != reversed ? -1 : 1;

    const float end = getScrollValue() + _glide.direction * GLIDE_STEPS[_glide.index].distance;
    // The error at the glide's end is spread over its frames: with steps of 100, an end at 130
    // snaps to 100, and ten frames take 3 off each.
    const float correction = stepSize != 0 ? std::remainder(_snap(end) - end, stepSize) : 0;
    _glide.correctionPerFrame = _glide.index > 1 ? correction / static_cast<float>(_glide.index) : 0;
}

float Touchpad::_glideMove()
{
    float move = 0;
    if (_glide.index > 0)
        move = _glide.direction * GLIDE_STEPS[_glide.index--].speed + _glide.correctionPerFrame;
    // The move has not been applied yet, so it is added before snapping. The convergence then
    // covers what is left from the next frame on.
    if (_glide.index == 0)
        _convergence = {_snap(getAdjustedScrollValue(getScrollValue() + move)), 0};
    return move;
}

float Touchpad::_convergingMove()
{
    float& speed = _convergence->speed;
    const float move = _convergence->target - getScrollValue() + (paging ? 0 : _extraOffset);
    // Paging reaches its target in a single frame and ignores the loop offset.
    if (paging) {
        speed = 0;
        return move;
    }
    // Takes a tenth of the remainder each frame, such as 4 of 40 and then 3.6 of 36, and the whole
    // of it from half a point down, so that it does end.
    if (speed == 0)
        return std::abs(move) > EASING_ENDS_WITHIN ? move * EASING_SHARE : move;
    // Keeps the fixed speed while more than one frame's worth remains in its direction; the last
    // frame takes the exact rest.
    if (speed > 0 ? move > speed : move < speed)
        return speed;
    speed = 0;
    return move;
}

}  // namespace Pemo
