/*
 * Connects the layout's button to the icon's touch callback.
 */
#include "ui/icons/ListIconNode.h"

using namespace engine;

void ListIconNode::wireButton()
{
    Widget* button = getButton();
    if (!button)
        return;
    // The callback is looked up at each touch, so it may be set after wiring. The weak reference
    // covers a button that outlives its icon.
    button->setOnTouch([icon = Weak<ListIconNode>(this)](Widget* sender, TouchPhase phase) {
        if (const TouchHandler callback = icon ? icon->_touchCallback : TouchHandler())
            callback(sender, phase);
    });
    button->setUserData(button);
    button->setSwallowTouches(false);
    _buttons.add(button);
}
