#pragma once

#include "ui/dialogs/FramedDialog.h"
#include "ui/nodes/TNodeObject.h"

/// A question with two buttons, either of which closes it. The back key passes on to its screen.
class DialogConfirm : public TNodeObject<DialogConfirm, FramedDialog> {
public:
    void setup();

    virtual void setString(const std::string& text) { _text.setText(text); }
    void setDialogText(const std::string& title, const std::string& text, const std::string& decideLabel,
                       const std::string& cancelLabel);
    /// Each runs after the dialog has closed.
    void setDecidedFunc(Callback callback) { _onDecided = std::move(callback); }
    void setDecidedFunc(const std::string& label, Callback callback);
    void setCanceledFunc(Callback callback) { _onCanceled = std::move(callback); }
    void setCanceledFunc(const std::string& label, Callback callback);
    /// Sound and run a callback; false when it is not set.
    bool decidedFunc() { return _answer(_onDecided, SE_SYS_OK); }
    bool canceledFunc() { return _answer(_onCanceled, SE_SYS_CANSEL); }

    /// For a layout with "pq_DecideButton", "pq_CancelButton" and "pq_CloseButton" directly in its root: wires those
    /// and the back key.
    void setButtons();
    void setClosedFunc(Callback callback) { _onCloseButton = std::move(callback); }
    void setEnabledCloseButton(bool enabled);
    /// Has no effect.
    void setText(int32_t) {}

    void onExit() override;

private:
    bool _answer(const Callback& callback, eSE_INDEX sound);
    void _wireAnswer(Node* target, Callback answer);
    bool _hasCloseButton() const;

    Callback _onDecided;
    Callback _onCanceled;
    Callback _onCloseButton;
    ui::Element _text;
    ui::Element _decideLabel;
    ui::Element _cancelLabel;
};
