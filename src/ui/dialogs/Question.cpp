/*
 * Turns a question's fields into a confirm dialog with its own lock, set up in full before it
 * joins the parent and opened last; it removes itself once closed.
 */
#include "ui/dialogs/Question.h"

#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"

void ui::Question::askOn(engine::Node* parent, int32_t zOrder) const
{
    DialogConfirm* dialog = DialogConfirm::create();
    dialog->useOwnTouchManager();
    dialog->setup();
    dialog->setDialogText(title, text, decideLabel, cancelLabel);
    dialog->setEnabledCloseButton(false);
    dialog->setDecidedFunc(onDecided);
    dialog->setCanceledFunc(onCanceled);
    dialog->setClosedCallback([dialog] { dialog->removeFromParent(); });

    // The callback is copied into the handler, since the dialog may outlive this question.
    const auto dismiss = [dialog, then = onBackKey] {
        dialog->closeDialog(false);
        then();
    };
    dialog->onBackKey(dismiss, {.sound = backKeySound, .soundAfter = true, .whileHidden = true});
    parent->addChild(dialog, zOrder);
    dialog->openDialog();
}
