/*
 * Tells the player something with a single OK button. The button, the back key and `dismiss` each
 * close the dialog before the decided callback runs.
 */
#include "ui/dialogs/DialogResult.h"

#include "ui/CommonMessages.h"
#include "ui/Ui.h"

void DialogResult::setup()
{
    setupFrame("menu/00_common/dialog/DialogCommon_1.csb", "pq_ScrollFrame_XS", messageText(MESSAGE_WINDOW_TITLE));
    _frame->setClippingPanelSizeBigWidth();
    _message = _paper["pq_Text"].setText("");
    _decideLabel = _paper["pq_Button1/Text"].setMessage(MESSAGE_OK);

    const auto acknowledge = [this] { _acknowledge(); };
    _buttons.wire(_paper["pq_Button1/Button"], acknowledge, {.grow = Grow::Parent, .releasesLast = true});
    onBackKey(acknowledge, {.sound = SE_SYS_OK});
}

void DialogResult::_acknowledge()
{
    // Closing or the callback may release the dialog, and `_onDecided` is a member of it.
    const engine::Ref<DialogResult> held = this;
    closeDialog(false);
    notify(_onDecided);
}

void DialogResult::dismiss()
{
    const engine::Ref<DialogResult> held = this;
    // Once its OK has been pressed, while it rolls up or after, the decided callback has run already.
    const bool answered = !isVisible() || getStatus() == STATUS_CLOSING || getStatus() == STATUS_CLOSED;
    // Forced, unlike the close after a press. `answered` is worked out first because closing
    // changes the state it tests.
    closeDialog(true);
    if (!answered)
        notify(_onDecided);
}

// Sounds and runs the callback without closing the dialog; false, and silent, when none is set.
bool DialogResult::decidedFunc()
{
    if (!_onDecided)
        return false;
    SoundUtils::playSe(SE_SYS_OK);
    notify(_onDecided);
    return true;
}
