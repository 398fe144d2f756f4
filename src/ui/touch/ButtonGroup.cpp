/*
 * Connects buttons to actions so that one press at a time is live. wire finds the widget, adds it
 * to the group and installs a handler that begins the press, and on release goes through _release
 * to sound, act and unlock. The touching state lives in the TouchManager if there is one,
 * otherwise in the outside flag. Handlers reach the group and the lock through weak links, because
 * an action may destroy either.
 */
#include "ui/touch/ButtonGroup.h"

#include "base/sound/SoundUtils.h"
#include "engine/widgets/Button.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

/// A pointer that does not keep the link alive, so that the group's end can be noticed afterwards.
template <class T>
T* follow(const std::weak_ptr<T*>& link)
{
    const auto target = link.lock();
    return target ? *target : nullptr;
}

// A button, or a widget that already takes touches, is used as it is. Otherwise the first button
// beneath the target is taken, and failing that the target itself if it is a widget.
Widget* widgetOf(Node* target)
{
    auto* widget = dynamic_cast<Widget*>(target);
    if (!target || (widget && widget->isTouchEnabled()) || dynamic_cast<Button*>(target))
        return widget;
    Button* held = widget ? target->tryFind<Button>("//.*") : target->find<Button>("//.*");
    return held ? held : widget;
}

}  // namespace

void ButtonGroup::setTouchManager(TouchManager* lock, bool joins)
{
    // Leaves the old lock first, so that it no longer disables or enables this group's buttons.
    if (TouchManager* previous = getTouchManager())
        previous->remove(this);
    _lock.reset();
    if (!lock)
        return;
    _lock = lock->_self;
    if (joins)
        lock->pushBack(this);
}

TouchManager* ButtonGroup::getTouchManager() const
{
    return follow(_lock);
}

void ButtonGroup::add(Widget* button)
{
    // Drops dead entries along with any earlier entry for this button, so adding it again does not
    // list it twice.
    std::erase_if(*_buttons, [&](const Weak<Widget>& known) { return !known || known == button; });
    if (button)
        _buttons->emplace_back(button);
}

Widget* ButtonGroup::wire(Node* target, std::function<void()> action, ButtonOptions options)
{
    Widget* button = widgetOf(target);
    if (!button)
        return nullptr;
    add(button);
    button->setTouchEnabled(true);

    // Held by pointer so that every copy of the handler shares one flag, and so that the handler
    // can write to it although its own captures are constant.
    const auto passedOver = std::make_shared<bool>(false);
    const auto onTouch = [link = Link(_self), action = std::move(action), options, passedOver](Widget* sender,
                                                                                               TouchPhase phase) {
        ButtonGroup* group = follow(link);
        if (!group)
            return false;
        // A touch passed over at its start stays passed over to its end, whatever happens meanwhile.
        if (phase == TouchPhase::Began)
            *passedOver = options.ignoredWhile && options.ignoredWhile();
        if (*passedOver) {
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                *passedOver = false;
            return false;
        }
        switch (phase) {
        case TouchPhase::Began: group->touchButtonBegan(sender); break;
        case TouchPhase::Moved: break;
        case TouchPhase::Ended: _release(link, action, options); break;
        case TouchPhase::Cancelled: group->touchButtonEnd(); break;
        }
        return true;
    };
    if (options.grow == Grow::None) {
        button->setOnTouch(onTouch);
    } else {
        Node* growing = options.grow == Grow::Parent ? button->getParent() : target;
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(button, growing, nullptr, onTouch);
    }
    return button;
}

void ButtonGroup::_release(const Link& link, const std::function<void()>& action, ButtonOptions options)
{
    ButtonGroup* group = follow(link);
    // With neither a lock nor a flag, getTouchAction is always false and says nothing about the
    // press, so the action runs without that check.
    const bool keepsState = group->getTouchManager() || group->_outsideFlag;
    // The state was cleared while the button was held, for instance by the end of a screen touch.
    // The press is then tidied up without sound or action.
    if (keepsState && !group->getTouchAction())
        return group->touchButtonEnd();

    // Copied before the action runs, because the group may not be there afterwards to ask.
    const std::weak_ptr<TouchManager*> lock = group->_lock;
    SoundUtils::playSe(options.sound);
    // Unlocking first means that a lock taken by the action itself remains in force.
    if (!options.releasesLast)
        group->touchButtonEnd();
    if (action)
        action();
    if (!options.releasesLast)
        return;

    // The action may have destroyed the group, or taken it off the lock that its press still holds.
    if (TouchManager* held = follow(lock))
        held->touchButtonEnd();
    else if ((group = follow(link)))
        group->touchButtonEnd();
}

bool ButtonGroup::getTouchAction() const
{
    // The lock's state takes precedence; the flag counts only while there is no lock.
    if (const TouchManager* lock = getTouchManager())
        return lock->getIsTouch();
    return _outsideFlag && *_outsideFlag;
}

void ButtonGroup::setTouchAction(bool touching)
{
    if (TouchManager* lock = getTouchManager())
        lock->setIsTouch(touching);
    else if (_outsideFlag)
        *_outsideFlag = touching;
}

void ButtonGroup::touchButtonBegan(const Node* pressed)
{
    // A second press during a held one changes nothing, so the first button stays the live one.
    if (getTouchAction())
        return;
    if (TouchManager* lock = getTouchManager())
        return lock->touchButtonBegin(pressed);

    setTouchAction(true);
    // Reached only without a lock. If no pressed button is named, nothing is disabled here,
    // whereas a TouchManager would then disable all of its buttons.
    for (Widget* button : *_buttons) {
        if (pressed && button && button != pressed)
            button->setTouchEnabled(false);
    }
}

void ButtonGroup::touchButtonEnd(const Node*)
{
    if (TouchManager* lock = getTouchManager())
        return lock->touchButtonEnd();

    setTouchAction(false);
    for (Widget* button : *_buttons) {
        if (!button)
            continue;
        button->setTouchEnabled(true);
        button->setSwallowTouches(false);
    }
}
