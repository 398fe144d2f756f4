/*
 * Keeps a whole position and lays out track, progress bar and thumb from it in onSizeChanged(),
 * which setPercent() calls as well. A touch is turned into a position by _follow() before the
 * event goes out, so a handler already reads the new value.
 */
#include "engine/widgets/Slider.h"

#include "engine/widgets/WidgetParts.h"

namespace engine {

Slider::Slider()
    : _track(addCornerPart<NineSlice>(this)), _progress(addCornerPart<LoadingBar>(this)), _thumb(Sprite::create())
{
    addPart(_thumb);
    setSizeFollowsContent(true);
    setTouchEnabled(true);
    setPropagateTouches(false);
}

void Slider::setTrackPicture(const std::string& picture)
{
    _track->setPicture(picture);
    refreshSize();
}

void Slider::setProgressPicture(const std::string& picture)
{
    _progress->setPicture(picture);
}

void Slider::setInsets(Insets insets)
{
    _track->setInsets(insets);
    _progress->setInsets(insets);
}

void Slider::setPercent(int32_t percent)
{
    _percent = std::clamp(percent, 0, _maximum);
    onSizeChanged();
}

void Slider::setMaxPercent(int32_t maximum)
{
    // The maximum may not go below 0, because clamp() in setPercent() needs its bounds in order.
    // Setting the position again then fits it to the new range: 80 becomes 50 when the maximum
    // drops to 50.
    _maximum = std::max(maximum, 0);
    setPercent(_percent);
}

bool Slider::hitTest(Vec2 point) const
{
    return Widget::hitTest(point) || _thumb->containsScreenPoint(point);
}

void Slider::onSizeChanged()
{
    const Size size = getContentSize();
    // A maximum of 0 leaves the thumb at the left end instead of dividing by zero.
    const float share = _maximum > 0 ? static_cast<float>(_percent) / _maximum : 0;
    _track->setContentSize(size);
    _progress->setFixedSize(size);
    _progress->setPercent(share * 100);
    _thumb->setPosition(size.width * share, size.height / 2);
}

void Slider::onLookChanged()
{
    setGray(_thumb, !isBright());
    _thumb->setColor(isHighlighted() ? PRESSED_TINT : colors::white);
}

void Slider::onPress(TouchPhase phase, const Touch& touch)
{
    switch (phase) {
    case TouchPhase::Began:
        _follow(touch);
        _send(Event::Pressed);
        return _send(Event::Changed);
    case TouchPhase::Moved: _follow(touch); return _send(Event::Changed);
    case TouchPhase::Ended: return _send(Event::Released);
    case TouchPhase::Cancelled: return _send(Event::Cancelled);
    }
}

void Slider::_follow(const Touch& touch)
{
    const auto point = fromScreen(touch.location);
    const float width = getContentSize().width;
    // With a width of 200 and a maximum of 4, a touch at x 70 gives 1.4 and so position 1. Touches
    // past either end count as that end.
    if (point && width > 0)
        setPercent(static_cast<int32_t>(std::lround(std::clamp(point->x / width, 0.f, 1.f) * _maximum)));
}

void Slider::_send(Event event)
{
    // Calling a copy lets the handler replace itself through setOnEvent() while it runs.
    if (const auto onEvent = _onEvent)
        onEvent(event);
}

}  // namespace engine
