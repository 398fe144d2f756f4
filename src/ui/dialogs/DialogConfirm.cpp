/*
 * Asks a question with two answers, each closing the dialog before it sounds and runs its
 * callback. `setup` wires the common layout, and `setButtons` wires buttons lying directly in the
 * layout's root, along with the back key; both pass through `_wireAnswer`, which keeps that order.
 */
#include "ui/dialogs/DialogConfirm.h"

#include "ui/CommonMessages.h"
#include "ui/Ui.h"

namespace {

constexpr const char* CLOSE_BUTTON = "pq_CloseButton";

}  // namespace

void DialogConfirm::setup()
{
    setupFrame("menu/00_common/dialog/DialogCommon_2.csb", "pq_ScrollFrame_XS", messageText(MESSAGE_WINDOW_TITLE));
    _message = _paper["pq_Text"].setText("");
    _decideLabel = _paper["pq_Button2/pq_Text"].setMessage(MESSAGE_DECIDE);
    _cancelLabel = _paper["pq_Button1/pq_Text"].setMessage(MESSAGE_CANCEL);
    _wireAnswer(_paper["pq_Button2"], [this] { decidedFunc(); });
    _wireAnswer(_paper["pq_Button1"], [this] { canceledFunc(); });
}

void DialogConfirm::setButtons()
{
    _wireAnswer(_layout.optional("pq_DecideButton"), [this] { decidedFunc(); });
    _wireAnswer(_layout.optional("pq_CancelButton"), [this] { canceledFunc(); });
    _wireAnswer(_layout.optional(CLOSE_BUTTON), [this] {
        if (_hasCloseButton())
            notify(_onCloseButton);
    });

    // The back key takes the first answer there is: an enabled close button, then the canceled
    // callback. `canceledFunc` returns false when no callback is set, and then the decision runs.
    const auto dismiss = [this] {
        closeDialog(false);
        if (_hasCloseButton())
            notify(_onCloseButton);
        else if (!canceledFunc())
            decidedFunc();
    };
    onBackKey(dismiss, {.sound = SE_NONE});
}

void DialogConfirm::_wireAnswer(Node* target, Callback answer)
{
    const auto closeAndAnswer = [this, answer = std::move(answer)] {
        // Closing or the callback may drop the last other reference, and the answer still reads
        // this dialog's members.
        const engine::Ref<DialogConfirm> held = this;
        closeDialog(false);
        answer();
    };
    _buttons.wire(target, closeAndAnswer, {.sound = SE_NONE, .releasesLast = true});
}

bool DialogConfirm::_answer(const Callback& callback, eSE_INDEX sound)
{
    if (!callback)
        return false;
    SoundUtils::playSe(sound);
    notify(callback);
    return true;
}

void DialogConfirm::setEnabledCloseButton(bool enabled)
{
    _layout.optional(CLOSE_BUTTON).setUsable(enabled).setVisible(enabled);
}

bool DialogConfirm::_hasCloseButton() const
{
    // A layout without the button, or with a node of another type there, counts as having no close
    // button.
    const auto* button = _layout.optional(CLOSE_BUTTON).as<engine::Widget>();
    return button && button->isEnabled();
}
