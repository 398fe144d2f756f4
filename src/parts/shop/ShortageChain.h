#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/steps/CallLoan.h"

#include <functional>
#include <vector>

class DialogShop;
class ServerAPICall;

/// What the chains that settle a shortage before a stage share: the dialogs they stack, the top last, the back key
/// over them, the call they borrow, and the end, which gives the call back, calls back once and removes the chain.
/// The caller reads `isResolved` in its callback.
class ShortageChain : public engine::Node {
public:
    /// True once the shortage is settled.
    bool isResolved = false;
    ServerAPICall* serverCall = nullptr;
    std::function<void()> closedFunc;

    ~ShortageChain() override;

    /// Closes the top dialog, or every one, and ends the chain once none is left.
    bool closeDialog(bool all);
    size_t getDialogCount() const { return _dialogs.size(); }

protected:
    /// Opens the dialog on top; nothing without a dialog. It is made with the chain as its place, once set up, and
    /// locked by the chain's dialog lock. `type` is the chain's own name for it.
    void _push(DialogBase* dialog, int32_t type);
    /// Opens the shop on top, with a lock of its own, and runs `onClosed` once it has closed.
    void _pushShop(int32_t type, std::function<void()> onClosed);
    int32_t _topType(int32_t whenEmpty) const { return _dialogs.empty() ? whenEmpty : _dialogs.back().type; }
    bool _shopOnTop() const { return !_dialogs.empty() && _dialogs.back().shop; }
    /// The back key closes the top dialog (the shop closes itself first, so that a purchase is never torn down), or,
    /// with none open, ends the chain unresolved.
    void _listenToBackKey();

    /// Lets go of the top dialog, or of every one; `close` closes the top one as well (the ones beneath always close),
    /// and `finish` ends the chain once none is left. Ending with `all` always ends.
    void onClose(bool all, bool close, bool finish);
    void _end() { onClose(true, false, true); }
    /// Runs after the end callback, before the chain is removed.
    virtual void _afterEnd() {}

    TouchManager _dialogTouchManager;
    TouchManager _shopTouchManager;
    /// Where the call stood before the chain, to be given back before the end callback.
    ui::CallLoan _loan;

private:
    /// One open dialog; it holds the dialog while it lives.
    struct DialogUnit {
        TouchManager* touchManager = nullptr;
        engine::Ref<DialogBase> dialog;
        int32_t type = 0;
        bool shop = false;
    };

    void _add(DialogUnit unit);
    bool _closeTopDialog(bool close);
    void _finish();

    std::vector<DialogUnit> _dialogs;
    bool _finished = false;
};
