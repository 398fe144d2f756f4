#pragma once

#include "engine/scene/Node.h"
#include "ui/nodes/Element.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

class DialogConfirm;
class DialogResult;
class TouchManager;

namespace ui {

/// Where a dialog goes: its parent, and its z-order there.
struct DialogPlace {
    DialogPlace(engine::Node* parent, int32_t zOrder = 0) : parent(parent), zOrder(zOrder) {}
    DialogPlace(const Element& parent, int32_t zOrder = 0) : parent(parent.get()), zOrder(zOrder) {}
    /// Added only once it is set up: its setup then finds no parent, and what the setup builds enters the scene
    /// with the dialog, in one go.
    static DialogPlace onceSetUp(DialogPlace place)
    {
        place.afterSetup = true;
        return place;
    }
    /// Not placed at all: for a dialog made ahead of its turn, which its holder places when that comes, or one handed
    /// to a holder that places whatever dialog it is given.
    static DialogPlace madeAhead() { return DialogPlace(static_cast<engine::Node*>(nullptr)); }
    engine::Node* parent;
    int32_t zOrder;
    bool afterSetup = false;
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
    /// Given only once the dialog is set up: the parts that its setup builds with the lock that it has then (none)
    /// get the lock only where the dialog hands it on.
    static DialogLock onceSetUp(TouchManager* lock)
    {
        DialogLock later(lock);
        later.afterSetup = true;
        return later;
    }
    /// The dialog's own lock, which keeps it apart from its screen.
    static DialogLock own()
    {
        DialogLock own(nullptr);
        own.ownLock = true;
        return own;
    }
    TouchManager* lock = nullptr;
    bool* flag = nullptr;
    bool ownLock = false;
    bool afterSetup = false;
};

/// A setup that is not the dialog's `setup(...)`: one of another name, one that sets fields that the setup reads, or,
/// with a place `onceSetUp`, one that gives the dialog what it needs before it is added. Made by `setUpWith`;
/// addDialog calls it with the dialog where it would call `setup`. One that returns false has found the dialog not
/// wanted (a chain asked whether there is anything to settle): the dialog is then not added.
template <class SetUp>
struct SetUpWith {
    SetUp setUp;
};

/// `ui::setUpWith(&DialogNewsDetail::setupHead)`, or a callable that takes the dialog, sets its fields and sets it
/// up: `ui::setUpWith([&](DialogCommError& made) { made.setResponseData(body); made.setup(code); })`.
template <class SetUp>
SetUpWith<std::decay_t<SetUp>> setUpWith(SetUp&& setUp)
{
    return {std::forward<SetUp>(setUp)};
}

/// In place of the arguments: the dialog is added now and set up later, by its holder, once it has what it shows.
struct SetUpLater {};
inline constexpr SetUpLater setUpLater{};

namespace detail {

template <class T>
inline constexpr bool isSetUpWith = false;
template <class SetUp>
inline constexpr bool isSetUpWith<SetUpWith<SetUp>> = true;

/// False where a `setUpWith` found the dialog not wanted.
template <class Dialog, class... Args>
bool setUp(Dialog* dialog, Args&&... args)
{
    if constexpr (sizeof...(Args) == 1 && (std::is_same_v<std::remove_cvref_t<Args>, SetUpLater> && ...)) {
        return true;
    } else if constexpr (sizeof...(Args) == 1 && (isSetUpWith<std::remove_cvref_t<Args>> && ...)) {
        if constexpr ((std::is_same_v<decltype(std::invoke(args.setUp, *dialog)), bool> && ...))
            return (std::invoke(args.setUp, *dialog) && ...);
        else
            (std::invoke(args.setUp, *dialog), ...);
    } else {
        dialog->setup(std::forward<Args>(args)...);
    }
    return true;
}

template <class Dialog>
void giveLock(Dialog* dialog, DialogLock lock)
{
    if (lock.ownLock) {
        if constexpr (requires { dialog->useOwnTouchManager(); })
            dialog->useOwnTouchManager();
        else
            assert(false && "this dialog keeps no lock");
        return;
    }
    if constexpr (requires { dialog->setTouchManager(lock.lock); })
        dialog->setTouchManager(lock.lock);
    else
        assert(!lock.lock && "this dialog keeps no lock");
    if constexpr (requires { dialog->setTouchActionPointer(lock.flag); }) {
        if (lock.flag)
            dialog->setTouchActionPointer(lock.flag);
    } else {
        assert(!lock.flag && "this dialog keeps no touch flag");
    }
}

}  // namespace detail

/// Creates a dialog, adds it, gives it the lock and sets it up with `args`; the parent then owns it. A place or a
/// lock `onceSetUp` comes after the setup instead (the lock first, when both do). A dialog without a lock of its own,
/// or one whose setup takes the lock, is given none (`nullptr`). A `setUpWith(...)` in place of the arguments runs
/// instead of `setup`, at its point. Null if the dialog could not be made, or was not wanted.
///
///     _iconDetail = ui::addDialog<DialogIconDetail>({this, 100}, &_touchManager);
///     _shop = ui::addDialog<DialogShop>(_holder, lock, lock, call);
///     _notice = ui::addDialog<DialogResult>(host, ui::DialogLock::touchFlag(&_childTouching));
///     _luckChoice = ui::addDialog<DialogMultiStandbyLuckupItemChoice>(ui::DialogPlace::onceSetUp(holder), &_lock);
///     _detail = ui::addDialog<DialogNewsDetail>(this, lock, ui::setUpWith(&DialogNewsDetail::setupDetail));
///
/// A dialog that must be given fields, or asked something, before it is added is set up and filled in one go, and
/// added after:
///
///     auto* confirm = ui::addDialog<DialogPlayStageConfirm>(ui::DialogPlace::onceSetUp(host), lock,
///         ui::setUpWith([&](DialogPlayStageConfirm& made) {
///             made.setup();
///             made.setDialogText(title, text, decide, cancel);
///         }));
template <class Dialog, class... Args>
Dialog* addDialog(DialogPlace place, DialogLock lock, Args&&... args)
{
    Dialog* dialog = Dialog::create();
    if (!dialog)
        return nullptr;
    if (place.parent && !place.afterSetup)
        place.parent->addChild(dialog, place.zOrder);
    if (!lock.afterSetup)
        detail::giveLock(dialog, lock);
    if (!detail::setUp(dialog, std::forward<Args>(args)...)) {
        dialog->removeFromParent();
        return nullptr;
    }
    if (lock.afterSetup)
        detail::giveLock(dialog, lock);
    if (place.parent && place.afterSetup)
        place.parent->addChild(dialog, place.zOrder);
    return dialog;
}

/// Opens a dialog for one use: it removes itself once it has closed.
template <class Dialog>
Dialog* openForOneUse(Dialog* dialog)
{
    if (!dialog)
        return nullptr;
    dialog->setClosedCallback([dialog] { dialog->removeFromParent(); });
    dialog->openDialog();
    return dialog;
}

/// A message with one button, which closes it; `onOk` runs once it has closed, after its closed callback (the
/// dialog closes at once, without a transition).
struct Message {
    std::string title;
    std::string text;
    std::string button;
    std::function<void()> onOk;
};
/// Made and set up, not yet open. Null, as addDialog's, when the dialog could not be made.
DialogResult* addMessage(DialogPlace place, DialogLock lock, Message message);

/// A question with two buttons, either of which closes it; each callback runs once it has closed, after its closed
/// callback. Without `onCanceled` the cancel button makes no sound.
struct Choice {
    std::string title;
    std::string text;
    std::string decide;
    std::string cancel;
    std::function<void()> onDecided;
    std::function<void()> onCanceled;
};
/// Made and set up, not yet open. Null when the dialog could not be made.
DialogConfirm* addQuestion(DialogPlace place, DialogLock lock, Choice choice);

namespace detail {

/// The two forms above, over the class that shows them (DialogResult, DialogConfirm, or a test's own).
template <class Dialog>
Dialog* addMessageOn(DialogPlace place, DialogLock lock, Message message)
{
    auto* dialog = addDialog<Dialog>(place, lock);
    if (!dialog)
        return nullptr;
    dialog->setString(message.title, message.text, message.button);
    if (message.onOk)
        dialog->setDecidedFunc(std::move(message.onOk));
    return dialog;
}

template <class Dialog>
Dialog* addQuestionOn(DialogPlace place, DialogLock lock, Choice choice)
{
    auto* dialog = addDialog<Dialog>(place, lock);
    if (!dialog)
        return nullptr;
    dialog->setDialogText(choice.title, choice.text, choice.decide, choice.cancel);
    if (choice.onDecided)
        dialog->setDecidedFunc(std::move(choice.onDecided));
    if (choice.onCanceled)
        dialog->setCanceledFunc(std::move(choice.onCanceled));
    return dialog;
}

}  // namespace detail

}  // namespace ui
