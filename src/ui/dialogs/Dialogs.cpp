/*
 * Binds the message and question templates to DialogResult and DialogConfirm here, so that callers
 * of the header need only their forward declarations.
 */
#include "ui/dialogs/Dialogs.h"

#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"

namespace ui {

DialogResult* addMessage(DialogPlace place, DialogLock lock, Message message)
{
    return detail::addMessageOn<DialogResult>(place, lock, std::move(message));
}

DialogConfirm* addQuestion(DialogPlace place, DialogLock lock, Choice choice)
{
    return detail::addQuestionOn<DialogConfirm>(place, lock, std::move(choice));
}

}  // namespace ui
