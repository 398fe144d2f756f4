#include "ui/dialogs/Dialogs.h"

#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"

namespace ui {

DialogResult* addMessage(DialogPlace place, DialogLock lock, Message message)
{
    auto* dialog = addDialog<DialogResult>(place, lock);
    dialog->setString(message.title, message.text, message.button);
    if (message.onOk)
        dialog->setDecidedFunc(std::move(message.onOk));
    return dialog;
}

DialogConfirm* addQuestion(DialogPlace place, DialogLock lock, Choice choice)
{
    auto* dialog = addDialog<DialogConfirm>(place, lock);
    dialog->setDialogText(choice.title, choice.text, choice.decide, choice.cancel);
    if (choice.onDecided)
        dialog->setDecidedFunc(std::move(choice.onDecided));
    if (choice.onCanceled)
        dialog->setCanceledFunc(std::move(choice.onCanceled));
    return dialog;
}

}  // namespace ui
