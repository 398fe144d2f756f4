#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// A message with an OK button, which closes it as the back key does.
class DialogResult : public TNodeObject<DialogResult, DialogBase> {
public:
    DialogResult() : TNodeObject({.opening = DialogOpening::Unrolled, .dropsLockOnExit = true}) {}
    void setup();

    void setString(const std::string& text) { _message.setText(text); }
    void setString(const std::string& title, const std::string& text, const std::string& buttonLabel)
    {
        setDialogText(title, text, buttonLabel);
    }
    /// It never has one.
    void setEnabledCloseButton(bool) {}
    /// The decided callback runs after the dialog has closed. This sounds and runs it; false when there is none.
    bool decidedFunc();
    /// Closes at once and silently, then runs the decided callback unless its OK already did, as a host's back key
    /// does.
    void dismiss();

private:
    void _acknowledge();
};
