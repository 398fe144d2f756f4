/*
 * Moves an inner container behind a clipping panel, by finger, timed glide or inertia, and draws
 * bars over it. Touches on the view and on widgets inside it meet in _follow(), which keeps one
 * drag at a time; letting go turns the drag's speed into a velocity. The scheduled _step() then
 * advances a glide or, with no glide and no drag, the inertia and the spring at the edges. These
 * movements go through setInnerPosition(), which wakes the bars and calls the handler, so that
 * handler can run in the middle of a step.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/scene/DrawNode.h"

namespace engine {
namespace {

/// How far a finger may slide on a widget inside before its press becomes a drag.
constexpr float DRAG_THRESHOLD = 10;
// The share of the finger's movement that the content follows once it is beyond an edge: 10 points
// of finger move it 5.
constexpr float PULL_BEYOND_EDGE = 0.5f;
/// Speeds are in points a second; the rates say how fast something dies away, per second.
constexpr float FASTEST_FLICK = 5000;
// A release at or below this speed starts no inertia, and inertia that falls below it stops.
constexpr float SLOWEST_GLIDE = 20;
constexpr float CATCHING_SPEED = 200;
constexpr float SPEED_MEMORY_RATE = 30;
constexpr float FRICTION_RATE = 3;
constexpr float EDGE_FRICTION_RATE = 30;
constexpr float SPRING_RATE = 12;
constexpr float SETTLED_DISTANCE = 0.5f;
// This includes the fade: a bar stays at full strength for 0.5 seconds and fades over the last
// 0.3.
constexpr float BAR_SECONDS = 0.8f;
constexpr float BAR_FADE_SECONDS = 0.3f;
constexpr float SHORTEST_BAR = 24;

// The share left after `dt` seconds of exponential decay. Shares of successive frames multiply to
// that of their total time, so the decay does not depend on the frame rate.
float remaining(float rate, float dt)
{
    return std::exp(-rate * dt);
}

/// Where the bar begins and ends along its axis, for content that is scrolled `offset` from its low end.
std::pair<float, float> barSpan(float view, float inner, float offset, float margin)
{
    // A view of 200 over 800 of content with margin 14 has a track of 172 and a bar of 43; at
    // offset 300, halfway, it spans 78.5 to 121.5. Callers must have content larger than the view,
    // or the division by their difference fails.
    const float track = view - 2 * margin;
    const float length = std::min(track, std::max(SHORTEST_BAR, track * view / inner));
    const float begin = margin + (track - length) * std::clamp(offset / (inner - view), 0.f, 1.f);
    return {begin, begin + length};
}

}  // namespace

ScrollView* ScrollView::create(Size size)
{
    ScrollView* view = create();
    view->setContentSize(size);
    return view;
}

ScrollView::ScrollView() : _inner(Node::create()), _bars(DrawNode::create())
{
    _inner->setCascadeColor(true);
    _inner->setCascadeOpacity(true);
    addPart(_inner, 1);
    addPart(_bars, 2);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::onEnter()
{
    Panel::onEnter();
    // On a part, where the owner's own schedules cannot displace it.
    _bars->schedule("scrolling", [this](float dt) { _step(dt); });
}

void ScrollView::onSizeChanged()
{
    Panel::onSizeChanged();
    // Passing the container's own size back in makes it grow if the view has outgrown it. It also
    // stops any movement and returns to the top left.
    setInnerSize(getInnerSize());
}

void ScrollView::setInnerSize(Size size)
{
    const Size view = getContentSize();
    _inner->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    stopAutoScroll();
    setInnerPosition({0, view.height - getInnerSize().height});
}

void ScrollView::setInnerPosition(Vec2 position)
{
    // With bouncing on, _stepInertia() comes here even at rest; without this return the bars would
    // be woken each frame and never fade.
    if (position == getInnerPosition())
        return;
    _inner->setPosition(position);
    _barSecondsLeft = BAR_SECONDS;
    if (const auto onScrolled = _onScrolled)
        onScrolled();
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool eased)
{
    // For content 800 high in a view of 200, `top` is -600: 0 percent gives y -600, 25 gives -450
    // and 100 gives 0.
    const float top = getContentSize().height - getInnerSize().height;
    scrollTo({getInnerPosition().x, top * (1 - percent / 100)}, seconds, eased);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool eased)
{
    const float right = getContentSize().width - getInnerSize().width;
    scrollTo({right * percent / 100, getInnerPosition().y}, seconds, eased);
}

void ScrollView::scrollTo(Vec2 position, float seconds, bool eased)
{
    // The sum is NaN if either part is, so such a request is dropped before it can stop a running
    // movement.
    if (std::isnan(position.x + position.y))
        return;
    stopAutoScroll();
    if (seconds > 0)
        _glide = {getInnerPosition(), _withinEdges(position), seconds, eased};
    else
        setInnerPosition(_withinEdges(position));
}

Vec2 ScrollView::getScrolledPercent() const
{
    // The inverse of the percentage scrolls: y -150 with a slack of 600 is 75 percent. An axis
    // without slack reports 0 instead of dividing by it, and content pulled beyond an edge gives
    // values outside 0 to 100.
    const Size slack = getInnerSize() - getContentSize();
    const Vec2 position = getInnerPosition();
    return {slack.width > 0 ? -100 * position.x / slack.width : 0,
            slack.height > 0 ? 100 + 100 * position.y / slack.height : 0};
}

void ScrollView::stopAutoScroll()
{
    _glide.reset();
    _velocity = {};
}

Vec2 ScrollView::_alongDirection(Vec2 vector) const
{
    const bool both = _direction == Direction::Both;
    return {both || _direction == Direction::Horizontal ? vector.x : 0,
            both || _direction == Direction::Vertical ? vector.y : 0};
}

Vec2 ScrollView::_withinEdges(Vec2 position) const
{
    const Size slack = getInnerSize() - getContentSize();
    return {std::min(0.f, std::max(position.x, -slack.width)), std::min(0.f, std::max(position.y, -slack.height))};
}

void ScrollView::onPress(TouchPhase phase, const Touch& touch)
{
    _follow(*this, phase, touch);
}

bool ScrollView::onDescendantPress(Widget& pressed, TouchPhase phase, const Touch& touch)
{
    if (!isTouchEnabled() || _direction == Direction::None)
        return false;
    _follow(pressed, phase, touch);
    return isDragging() && phase == TouchPhase::Moved;
}

/// One finger may arrive several times a phase: through each widget that lets it pass, and through the view itself.
void ScrollView::_follow(Widget& pressed, TouchPhase phase, const Touch& touch)
{
    const Vec2 point = fromScreen(touch.location).value_or(Vec2());
    if (phase == TouchPhase::Began && !_drag) {
        // A finger that stops a fast list means no more than that.
        const bool catches = _velocity.length() > CATCHING_SPEED;
        // The speed has to be read before this call clears it.
        stopAutoScroll();
        // `catches` fills the drag's `moved`, so a touch that halts a fast list is a drag from the
        // start and the widget under it loses its highlight.
        _drag = {&pressed, touch.id, point, catches};
    }
    if (!_drag || _drag->finger != touch.id)
        return;

    const bool isOwnPress = _drag->pressed.get() == this;
    if (phase == TouchPhase::Moved) {
        // Distance counts along the scrolling direction alone: a sideways slide in a vertical list
        // never starts a drag. Once set, `moved` stays set even if the finger returns.
        const float slid = _alongDirection(touch.location - touch.startLocation).length();
        _drag->moved |= slid > (isOwnPress ? 0 : DRAG_THRESHOLD);
        if (_drag->moved)
            _dragTo(point);
    }
    if (isDragging() && &pressed != this)
        pressed.setHighlighted(false);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        _release();
}

void ScrollView::_dragTo(Vec2 point)
{
    // The exchange stores the new point and yields the old one, so a repeat of the same move adds
    // nothing. The point is not updated below the threshold, so the first drag step makes up the
    // whole slide.
    const Vec2 offset = _alongDirection(point - std::exchange(_drag->point, point));
    if (offset == Vec2())
        return;
    // Recorded before the pull is reduced, so the flick speed is the finger's and not the
    // content's.
    _drag->sinceLastFrame += offset;

    const Vec2 position = getInnerPosition();
    const Vec2 beyond = position - _withinEdges(position);
    const Vec2 pull(beyond.x != 0 ? PULL_BEYOND_EDGE : 1, beyond.y != 0 ? PULL_BEYOND_EDGE : 1);
    const Vec2 target = position + offset.scaled(pull);
    // Without bouncing, the target is brought back to the edge, but only on axes that scroll; the
    // other keeps the position it was given.
    setInnerPosition(_bounces ? target : target + _alongDirection(_withinEdges(target) - target));
}

void ScrollView::_release()
{
    if (!_drag)
        return;
    const Vec2 speed = std::exchange(_drag, {})->speed;
    // A glide begun while the finger was down takes precedence over the flick. A flick of 8000 is
    // cut to 5000 in the same direction.
    if (_hasInertia && !_glide && speed.length() > SLOWEST_GLIDE)
        _velocity = speed.normalized() * std::min(speed.length(), FASTEST_FLICK);
}

void ScrollView::_step(float dt)
{
    // The scroll handler may drop the view from the scene; this reference keeps it alive until the
    // step is over.
    const Ref<ScrollView> held = this;
    _barSecondsLeft = std::max(0.f, _barSecondsLeft - dt);
    // Ends a drag whose widget has gone or is no longer held, even if no final touch phase
    // arrived.
    if (_drag && !(_drag->pressed && _drag->pressed->isHeld()))
        _release();

    // Blends this frame's speed with the remembered one, which keeps about 61 percent of its
    // weight at 60 frames a second. A finger that rests before lifting therefore loses its flick.
    if (_drag)
        _drag->speed =
            (std::exchange(_drag->sinceLastFrame, {}) / dt).lerp(_drag->speed, remaining(SPEED_MEMORY_RATE, dt));
    if (_glide)
        _stepGlide(dt);
    else if (!_drag)
        _stepInertia(dt);
}

void ScrollView::_stepGlide(float dt)
{
    _glide->elapsed += dt;
    const Glide glide = *_glide;
    if (glide.elapsed >= glide.seconds) {
        // Cleared before the last move, so that a new glide started by the handler is not wiped
        // out.
        _glide.reset();
        return setInnerPosition(glide.to);
    }
    const float progress = glide.elapsed / glide.seconds;
    // Eased, half of the time already covers about 97 percent of the way, since 1 - 0.5^5 is
    // 0.969.
    setInnerPosition(glide.from.lerp(glide.to, glide.eased ? 1 - std::pow(1 - progress, 5.f) : progress));
}

void ScrollView::_stepInertia(float dt)
{
    // With bouncing on, the step must run even without speed, to bring back content that was
    // released beyond an edge.
    if (_velocity == Vec2() && !_bounces)
        return;

    Vec2 position = getInnerPosition() + _velocity * dt;
    const Vec2 beyond = _alongDirection(position - _withinEdges(position));
    const bool settles = !_bounces || beyond.length() < SETTLED_DISTANCE;
    // At 60 frames a second the spring takes back about 18 percent of the overshoot each frame;
    // under half a point, or without bouncing, all of it goes at once.
    position -= settles ? beyond : beyond * (1 - remaining(SPRING_RATE, dt));

    const float atEdge = _bounces ? remaining(EDGE_FRICTION_RATE, dt) : 0;
    const float free = remaining(FRICTION_RATE, dt);
    _velocity = _velocity.scaled({beyond.x != 0 ? atEdge : free, beyond.y != 0 ? atEdge : free});
    if (_velocity.length() < SLOWEST_GLIDE)
        _velocity = {};
    // Moved last, so that a handler that stops or restarts scrolling does not have its velocity
    // overwritten.
    setInnerPosition(position);
}

void ScrollView::drawTree(DrawList& list, const Mat4& toWorld)
{
    _drawBars();
    Panel::drawTree(list, toWorld);
}

float ScrollView::_barOpacity() const
{
    return _barStyle.autoHide ? std::min(1.f, _barSecondsLeft / BAR_FADE_SECONDS) : 1;
}

bool ScrollView::isBarShown() const
{
    const Vec2 slack = _alongDirection((getInnerSize() - getContentSize()).toVec2());
    return _barStyle.enabled && _barOpacity() > 0 && (slack.x > 0 || slack.y > 0);
}

void ScrollView::_drawBars()
{
    _bars->clear();
    const float opacity = _barOpacity();
    if (!_barStyle.enabled || opacity <= 0)
        return;

    const Size view = getContentSize();
    const Size inner = getInnerSize();
    const Vec2 slack = _alongDirection((inner - view).toVec2());
    const Vec2 corner = _barStyle.fromCorner;
    const Rgba color(_barStyle.color.rgb(), static_cast<uint8_t>(_barStyle.color.a * opacity));
    if (slack.y > 0) {
        // The offset counts from the low end: the top of the content, at the most negative y, puts
        // the bar at its highest.
        const auto [low, high] = barSpan(view.height, inner.height, -getInnerPosition().y, corner.y);
        _bars->drawSegment({view.width - corner.x, low}, {view.width - corner.x, high}, _barStyle.width / 2, color);
    }
    if (slack.x > 0) {
        const auto [low, high] = barSpan(view.width, inner.width, -getInnerPosition().x, corner.x);
        _bars->drawSegment({low, corner.y}, {high, corner.y}, _barStyle.width / 2, color);
    }
}

}  // namespace engine
