/*
 * Lets the base class fade the trail, then, with fading off, makes the leading points opaque
 * again.
 */
#include "ui/nodes/CustomMotionStreak.h"

void CustomMotionStreak::update(float dt)
{
    MotionStreak::update(dt);
    if (_fades)
        return;
    const size_t opaque = std::min(getPoints().size(), getMaxPoints() / 2);
    for (TrailPoint& point : std::span(getPoints()).first(opaque))
        point.opacity = 255;
}
