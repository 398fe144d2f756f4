#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// A question with two buttons, either of which closes it. The back key passes on to its screen.
class DialogConfirm : public TNodeObject<DialogConfirm, DialogBase> {
public:
    DialogConfirm() : TNodeObject({.opening = DialogOpening::Unrolled, .dropsLockOnExit = true}) {}
    void setup();

    void setString(const std::string& text) { _message.setText(text); }
    /// The decided and canceled callbacks run after the dialog has closed. These sound and run a callback; false when
    /// it is not set.
    bool decidedFunc() { return _answer(_onDecided, SE_SYS_OK); }
    bool canceledFunc() { return _answer(_onCanceled, SE_SYS_CANSEL); }

    /// For a layout with "pq_DecideButton", "pq_CancelButton" and "pq_CloseButton" directly in its root: wires those
    /// and the back key.
    void setButtons();
    void setClosedFunc(Callback callback) { _onCloseButton = std::move(callback); }
    void setEnabledCloseButton(bool enabled);
    /// Has no effect.
    void setText(int32_t) {}

private:
    bool _answer(const Callback& callback, eSE_INDEX sound);
    void _wireAnswer(Node* target, Callback answer);
    bool _hasCloseButton() const;

    Callback _onCloseButton;
};
