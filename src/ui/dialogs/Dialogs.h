#pragma once

#include "engine/scene/Node.h"
#include "ui/nodes/Element.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <string>

class DialogConfirm;
class DialogResult;
class TouchManager;

namespace ui {

/// Where a dialog goes: its parent, and its z-order there.
struct DialogPlace {
    DialogPlace(engine::Node* parent, int32_t zOrder = 0) : parent(parent), zOrder(zOrder) {}
    DialogPlace(const Element& parent, int32_t zOrder = 0) : parent(parent.get()), zOrder(zOrder) {}
    engine::Node* parent;
    int32_t zOrder;
};

/// What a dialog's buttons answer to: the screen's lock, or, inside a parent that keeps no lock of its own, a flag
/// that the buttons hold while they are touched and that the parent reads.
struct DialogLock {
    DialogLock(TouchManager* lock) : lock(lock) {}
    DialogLock(std::nullptr_t) {}
    static DialogLock touchFlag(bool* flag)
    {
        DialogLock held(nullptr);
        held.flag = flag;
        return held;
    }
    TouchManager* lock = nullptr;
    bool* flag = nullptr;
};

/// Creates a dialog, adds it, gives it the lock and sets it up with `args`; the parent then owns it.
///
///     _iconDetail = ui::addDialog<DialogIconDetail>({this, 100}, &_touchManager);
///     _shop = ui::addDialog<DialogShop>(_holder, lock, lock, call);
///     _notice = ui::addDialog<DialogResult>(host, ui::DialogLock::touchFlag(&_childTouching));
template <class Dialog, class... Args>
Dialog* addDialog(DialogPlace place, DialogLock lock, Args&&... args)
{
    Dialog* dialog = Dialog::create();
    if (place.parent)
        place.parent->addChild(dialog, place.zOrder);
    dialog->setTouchManager(lock.lock);
    if constexpr (requires { dialog->setTouchActionPointer(lock.flag); }) {
        if (lock.flag)
            dialog->setTouchActionPointer(lock.flag);
    } else {
        assert(!lock.flag && "this dialog keeps no touch flag");
    }
    dialog->setup(std::forward<Args>(args)...);
    return dialog;
}

/// A message with one button, which closes it; `onOk` runs once it has closed.
struct Message {
    std::string title;
    std::string text;
    std::string button;
    std::function<void()> onOk;
};
/// Made and set up, not yet open.
DialogResult* addMessage(DialogPlace place, DialogLock lock, Message message);

/// A question with two buttons, either of which closes it; each callback runs once it has closed. Without
/// `onCanceled` the cancel button makes no sound.
struct Choice {
    std::string title;
    std::string text;
    std::string decide;
    std::string cancel;
    std::function<void()> onDecided;
    std::function<void()> onCanceled;
};
/// Made and set up, not yet open.
DialogConfirm* addQuestion(DialogPlace place, DialogLock lock, Choice choice);

}  // namespace ui
