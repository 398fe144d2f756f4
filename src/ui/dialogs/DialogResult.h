#pragma once

#include "ui/dialogs/FramedDialog.h"
#include "ui/nodes/TNodeObject.h"

/// A message with an OK button, which closes it as the back key does.
class DialogResult : public TNodeObject<DialogResult, FramedDialog> {
public:
    void setup();

    virtual void setString(const std::string& text) { _text.setText(text); }
    void setString(const std::string& title, const std::string& text, const std::string& buttonLabel);
    /// Runs after the dialog has closed.
    void setDecidedFunc(Callback callback) { _onDecided = std::move(callback); }
    void setDecidedFunc(const std::string& buttonLabel, Callback callback);
    /// It never has one.
    void setEnabledCloseButton(bool) {}
    /// Sounds and runs the decided callback; false when there is none.
    bool decidedFunc();
    /// Closes at once and silently, then runs the decided callback unless its OK already did, as a host's back key
    /// does.
    void dismiss();

    void onExit() override;

private:
    void _acknowledge();

    Callback _onDecided;
    ui::Element _text;
    ui::Element _label;
};
