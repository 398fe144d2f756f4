/*
 * Opens and closes a dialog and tells its subclass or host through openBeginFunc, openedFunc,
 * closeBeginFunc and closedFunc. Those may close, reopen or drop the dialog, so a Ref is held
 * around many of them. _status says where the dialog stands, and _turn goes up at each step, which
 * lets a method see after a callback whether another step has begun meanwhile.
 */
#include "ui/dialogs/DialogBase.h"

#include "base/sound/SoundUtils.h"
#include "engine/actions/Actions.h"
#include "ui/dialogs/ScrollFrameParts.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr float TRANSITION_SECONDS = 0.2f;

}  // namespace

bool DialogBase::init()
{
    _status = STATUS_INIT;
    return Node::init();
}

void DialogBase::onExit()
{
    if (_options.dropsLockOnExit)
        setTouchManager(nullptr);
    Node::onExit();
}

// Takes the callback by value, so one that replaces the member it came from does not destroy the
// function being run.
void DialogBase::notify(Callback callback)
{
    const Ref<DialogBase> held = this;
    if (callback)
        callback();
}

bool DialogBase::runIfSet(const Callback& callback)
{
    if (!callback)
        return false;
    notify(callback);
    return true;
}

void DialogBase::setTouchManager(TouchManager* lock)
{
    _buttons.setTouchManager(lock, _options.buttonsJoinLock);
    if (_frame)
        _frame->setTouchManager(lock);
}

void DialogBase::setDecidedFunc(const std::string& label, Callback callback)
{
    _decideLabel.setText(label);
    setDecidedFunc(std::move(callback));
}

void DialogBase::setCanceledFunc(const std::string& label, Callback callback)
{
    _cancelLabel.setText(label);
    setCanceledFunc(std::move(callback));
}

void DialogBase::setDialogText(const std::string& title, const std::string& message, const std::string& decideLabel,
                               const std::string& cancelLabel)
{
    setDialogText(title, message, decideLabel);
    _cancelLabel.setText(cancelLabel);
}

void DialogBase::setDialogText(const std::string& title, const std::string& message, const std::string& buttonLabel)
{
    setTitleText(title);
    _message.setText(message);
    _decideLabel.setText(buttonLabel);
}

void DialogBase::setTitleText(const std::string& title)
{
    if (_frame)
        _frame->setTitleText(title);
}

void DialogBase::setDialog()
{
    if (isVisible())
        closeDialog(false);
    else
        openDialog();
}

void DialogBase::openDialog()
{
    if (_options.opening == DialogOpening::Unrolled && _frame && _frame->getTimeline())
        return _unroll();
    if (_options.opening == DialogOpening::Scrolled)
        return openScrolled({});

    const Ref<DialogBase> held = this;
    _content.setScale(0);
    beginOpening();
    // openBeginFunc may have closed the dialog already; the end of the opening is scheduled only
    // if it still stands.
    if (_status == STATUS_OPENING)
        _afterTransition(&DialogBase::finishOpening);
}

void DialogBase::beginOpening()
{
    const Ref<DialogBase> held = this;
    // Outside the Scrolled mode this stops a transition that still runs, so that its end cannot
    // fire in the new opening, and reports a dialog that was still open as closed.
    closeDialog(true);
    ++_turn;
    _status = STATUS_OPENING;
    _isReportingClosed = false;
    setVisible(true);

    setTouchAction(false);
    touchButtonBegan(this);  // no button is spared, not even in a dialog without a lock
    setTouchAction(true);
    openBeginFunc();
}

void DialogBase::finishOpening()
{
    const Ref<DialogBase> held = this;
    // If _turn was 2, turn is 3. Still 3 after openedFunc, the dialog becomes opened; if
    // openedFunc began a close, _turn is 4 and the status set there stays.
    const uint32_t turn = ++_turn;
    setTouchAction(false);
    touchButtonEnd();
    openedFunc();
    if (_turn == turn)
        _status = STATUS_OPENED;
}

void DialogBase::openOnScroll(ScrollFrameParts* frame)
{
    beginOpening();
    // A close may begin before the frame's animation ends, so the status is asked again. Without a
    // timeline the opening finishes at once.
    const auto opened = guarded(this, [this] {
        if (_status == STATUS_OPENING)
            finishOpening();
    });
    if (frame && frame->getTimeline())
        frame->playAnim({}, opened);
    else
        opened();
}

void DialogBase::closeDialog(bool force)
{
    const Ref<DialogBase> held = this;
    _close(force);
    if (_options.removedOnClose)
        removeFromParent();
}

void DialogBase::_close(bool force)
{
    if (_options.opening == DialogOpening::Scrolled) {
        _status = STATUS_CLOSED;
        if (force)
            setVisible(false);
        else
            closeScrollDialog();
        return;
    }
    // Running actions mean that a transition is under way. Closing then takes the forced path and
    // hides the dialog at once.
    if (force || (_content && !_content->getActions().empty())) {
        if (_content)
            _content->stopAllActions();
        setVisible(false);
        setTouchAction(false);
        // A dialog never opened, or closed already, reports nothing. The flag keeps a forced close
        // from within closedFunc from reporting a second time.
        if (_status != STATUS_INIT && _status != STATUS_CLOSED && !_isReportingClosed)
            return _reportClosed();
        _status = STATUS_CLOSED;
    } else if (isVisible()) {
        beginClosing();
        if (_status == STATUS_CLOSING)
            _afterTransition(&DialogBase::finishClosing);
    }
}

void DialogBase::beginClosing()
{
    ++_turn;
    _status = STATUS_CLOSING;
    touchButtonBegan();
    closeBeginFunc();
}

void DialogBase::finishClosing()
{
    setVisible(false);
    // Ends what touchButtonBegan started in beginClosing, before closedFunc runs and perhaps opens
    // the dialog again.
    touchButtonEnd();
    _reportClosed();
}

void DialogBase::_reportClosed()
{
    const Ref<DialogBase> held = this;
    const uint32_t turn = ++_turn;
    _isReportingClosed = true;
    closedFunc();
    _isReportingClosed = false;
    // If closedFunc opened the dialog again, _turn has moved on, and writing the closed status
    // would undo that opening.
    if (_turn == turn)
        _status = STATUS_CLOSED;
}

void DialogBase::_afterTransition(void (DialogBase::*step)())
{
    // The content carries the delay as an action, which is also how _close notices a running
    // transition. Without content the step follows at once.
    if (_content)
        _content->runAction(act::after(TRANSITION_SECONDS, guarded(this, [this, step] { (this->*step)(); })));
    else
        (this->*step)();
}

KeyListener* DialogBase::onBackKey(Callback action, DialogBackKey how)
{
    KeyListener* listener = listenToKeys();
    listener->onReleased = [this, action = std::move(action), how = std::move(how)](KeyEvent& event) {
        // The action may close and remove the dialog, while the sound and the end of the event
        // still come after it.
        const Ref<DialogBase> held = this;
        // Stands before the tests below, so keys that this dialog does not answer are held back
        // from other listeners too.
        if (how.stopsEveryKey)
            event.stopPropagation();
        if (event.key != Key::Back && !how.anyKey)
            return;
        const bool shows = how.whileHidden || (how.ownVisibility ? isVisible() : isVisibleInTree());
        // A press refused here plays no sound and, unless every key is stopped, goes on to other
        // listeners.
        if (_backKeyToHost || !shows || (how.when && !how.when()))
            return;
        if (!how.soundAfter)
            SoundUtils::playSe(how.sound);
        notify(action);
        if (how.soundAfter)
            SoundUtils::playSe(how.sound);
        event.stopPropagation();
    };
    return listener;
}
