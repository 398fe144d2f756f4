/*
 * Fits the visible area into the frame and converts between the world, where y goes up, and
 * pixels, where y goes down. setDesignResolution() works from the frame size of that moment, so
 * that must be set before it; scale and viewport are worked out anew at each call.
 */
#include "engine/app/View.h"

namespace engine {

void View::setDesignResolution(Size design, Fit fit)
{
    if (fit == Fit::FixedWidth)
        design.height = design.width * _frameSize.height / _frameSize.width;
    else if (fit == Fit::FixedHeight)
        design.width = design.height * _frameSize.width / _frameSize.height;
    _visibleSize = design;
}

Rect View::getSafeArea() const
{
    const Vec2 bottomLeft = toWorld({_unsafeInsets.left, _frameSize.height - _unsafeInsets.bottom});
    const Vec2 topRight = toWorld({_frameSize.width - _unsafeInsets.right, _unsafeInsets.top});
    return Rect::enclosing({bottomLeft, topRight}).intersection(getVisibleRect());
}

float View::getPixelsPerPoint() const
{
    const Size visible = getVisibleSize();
    // The smaller ratio, so that both sides fit. An area of 640 x 1136 in a frame of 1280 x 1136
    // gets min(2, 1) = 1 and bars at the sides.
    return std::min(_frameSize.width / visible.width, _frameSize.height / visible.height);
}

Rect View::getViewport() const
{
    const Size size = getVisibleSize() * getPixelsPerPoint();
    return {(_frameSize - size).center(), size};
}

Vec2 View::toWorld(Vec2 pixel) const
{
    return (Vec2(pixel.x, _frameSize.height - pixel.y) - getViewport().origin) / getPixelsPerPoint();
}

Vec2 View::toPixel(Vec2 world) const
{
    const Vec2 fromBottom = world * getPixelsPerPoint() + getViewport().origin;
    return {fromBottom.x, _frameSize.height - fromBottom.y};
}

Vec3 View::eyeFor(Size area)
{
    constexpr float fieldOfView = toRadians(60);
    return {area.width / 2, area.height / 2, area.height / 2 / std::tan(fieldOfView / 2)};
}

Vec2 View::project(Vec3 point) const
{
    const Vec3 eye = getEye();
    const Vec2 flat(point.x, point.y);
    // By similar triangles: a point halfway to the eye appears twice as far from the middle.
    return flat + (flat - Vec2(eye.x, eye.y)) * (point.z / (eye.z - point.z));
}

View& view()
{
    static View instance;
    return instance;
}

}  // namespace engine
