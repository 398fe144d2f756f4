/*
 * Keeps the touching flag of a screen and switches the buttons of all joined groups off and on
 * with it. It shares each group's button list through a weak pointer, so buttons added to a group
 * later are covered and a destroyed group simply drops out.
 */
#include "ui/touch/TouchManager.h"

#include "engine/widgets/Widget.h"
#include "ui/touch/ButtonGroup.h"

using namespace engine;

void TouchManager::pushBack(const ButtonGroup* group)
{
    std::erase_if(_groups, [](const auto& list) { return list.expired(); });
    if (group)
        _groups.push_back(group->_buttons);
}

void TouchManager::remove(const ButtonGroup* group)
{
    // Groups are recognised by the identity of their list, not by its contents.
    if (group)
        std::erase_if(_groups, [&](const auto& list) { return list.lock() == group->_buttons; });
}

std::vector<Widget*> TouchManager::_collectButtons()
{
    std::vector<Widget*> buttons;
    for (const auto& group : _groups) {
        // Projecting through get leaves out widgets that no longer exist.
        if (const auto list = group.lock())
            std::ranges::copy_if(*list, std::back_inserter(buttons), &Weak<Widget>::get);
    }
    return buttons;
}

void TouchManager::touchButtonBegin(const Node* pressed)
{
    // Sets the flag and tests its old value in one step, so a repeated call leaves the first
    // pressed button enabled.
    if (std::exchange(_isTouch, true))
        return;
    for (Widget* button : _collectButtons()) {
        if (button != pressed)
            button->setTouchEnabled(false);
    }
}

void TouchManager::touchButtonEnd(const Node*)
{
    for (Widget* button : _collectButtons()) {
        button->setTouchEnabled(true);
        if (button->getUserData())
            button->setSwallowTouches(false);
    }
    _isTouch = false;
}
