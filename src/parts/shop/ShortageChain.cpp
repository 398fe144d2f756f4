/*
 * Keeps a stack of open dialogs and ends the chain at most once. `_push` and `_pushShop` both add
 * through `_add`, which opens the dialog; the back key and `closeDialog` take dialogs off through
 * `onClose`, which leads to `_finish` when the chain is to end. The end has a fixed order: the
 * borrowed call goes back, `closedFunc` runs, then `_afterEnd`, and last the chain removes itself.
 */
#include "parts/shop/ShortageChain.h"

#include "engine/actions/Actions.h"
#include "engine/events/Input.h"
#include "parts/shop/DialogShop.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

ShortageChain::~ShortageChain() = default;

void ShortageChain::_push(DialogBase* dialog, int32_t type)
{
    _add({&_dialogTouchManager, dialog, type, false});
}

void ShortageChain::_pushShop(int32_t type, std::function<void()> onClosed)
{
    // The shop is handed `serverCall` as it stands at this moment, so the call must be set before
    // the shop is pushed.
    auto* shop = ui::addDialog<DialogShop>(ui::DialogPlace::onceSetUp(this), &_shopTouchManager,
                                           ui::setUpWith([&](DialogShop& made) {
                                               made.setup(&_shopTouchManager, serverCall);
                                               made.closedFunc = std::move(onClosed);
                                           }));
    _add({&_shopTouchManager, shop, type, true});
}

void ShortageChain::_add(DialogUnit unit)
{
    if (!unit.dialog)
        return;
    DialogBase* dialog = unit.dialog.get();
    // Stacked before it opens, so that `_topType` and `_shopOnTop` already answer for this dialog
    // while `openDialog` runs.
    _dialogs.push_back(std::move(unit));
    dialog->openDialog();
}

void ShortageChain::_listenToBackKey()
{
    listenToKeys()->onReleased = [this](KeyEvent& event) {
        if (event.key != Key::Back)
            return;
        const Ref<ShortageChain> held = this;
        if (_dialogs.empty()) {
            onClose(true, false, true);
            isResolved = false;
        } else if (_dialogs.back().shop) {
            // The shop leaves the stack only once it has closed, so that a purchase is never torn down and what was
            // bought there is used at once.
            auto* shop = static_cast<DialogShop*>(_dialogs.back().dialog.get());
            if (!shop->isSomethingBusy())
                SoundUtils::playSe(SE_SYS_CANSEL);
            shop->closeSomething();
        } else {
            SoundUtils::playSe(SE_SYS_CANSEL);
            onClose(false, true, true);
        }
        event.stopPropagation();
    };
}

bool ShortageChain::closeDialog(bool all)
{
    onClose(all, true, true);
    return true;
}

void ShortageChain::onClose(bool all, bool close, bool finish)
{
    // `closedFunc` may let go of the chain; this reference keeps it alive until the method
    // returns, `_finish` included.
    const Ref<ShortageChain> held = this;
    if (_dialogs.empty()) {
        if (all || finish)
            _finish();
        return;
    }
    if (all) {
        // Only the top dialog follows `close`. With three stacked and `close` false, the top one
        // is let go without being closed and the two beneath are closed.
        for (bool closes = close; _closeTopDialog(closes);)
            closes = true;
        return _finish();
    }
    if (!_closeTopDialog(close) && finish)
        _finish();
}

bool ShortageChain::_closeTopDialog(bool close)
{
    // Needs a stack that is not empty. The entry leaves the stack before its dialog closes, so
    // whatever the closing sets off sees the stack without it, while `unit` still holds the
    // dialog.
    DialogUnit unit = std::move(_dialogs.back());
    _dialogs.pop_back();
    if (unit.touchManager) {
        unit.touchManager->touchButtonEnd();
        unit.touchManager->clear();
    }
    if (close && unit.dialog) {
        if (unit.shop)
            static_cast<DialogShop*>(unit.dialog.get())->closeSomething();
        else
            unit.dialog->closeDialog(true);
    }
    return !_dialogs.empty();
}

void ShortageChain::_finish()
{
    // Both an emptied stack and a later `closeDialog` can lead here; the flag keeps the callback
    // from running twice.
    if (_finished)
        return;
    _finished = true;
    // The call goes back where it stood before the callback runs, which may send through it at once.
    _loan.giveBack();
    if (closedFunc)
        closedFunc();
    _afterEnd();
    runAction(act::removeSelf());
}
