/*
 * Tells a tap from a drag by how far apart the touch began and ended.
 */
#include "ui/widgets/ListTap.h"

#include "engine/widgets/Widget.h"

using namespace engine;

namespace ui {

void setOnListTap(Widget* button, std::function<void()> action)
{
    constexpr float DRAG_DISTANCE = 10;
    if (!button)
        return;
    button->setSwallowTouches(false);
    button->setOnTouch([action = std::move(action)](Widget* sender, TouchPhase phase) {
        // Only the two end points count, so a finger that strays and returns still taps.
        if (phase == TouchPhase::Ended &&
            sender->getTouchEndPosition().distance(sender->getTouchBeganPosition()) < DRAG_DISTANCE)
            action();
    });
}

}  // namespace ui
