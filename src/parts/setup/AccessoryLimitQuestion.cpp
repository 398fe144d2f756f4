/*
 * Builds a confirm question with two answers. Both run the caller's `onAnswered` first; the
 * deciding one then changes to the accessory scene, the other runs the optional `onStay`.
 */
#include "parts/setup/AccessoryLimitQuestion.h"

#include "base/app/GameApp.h"
#include "base/text/SystemMessage.h"
#include "shell/scene/Leave.h"
#include "ui/dialogs/DialogConfirm.h"

namespace {

constexpr int32_t MESSAGE_TITLE = 60029;
constexpr int32_t MESSAGE_TEXT = 60002;
constexpr int32_t MESSAGE_DECIDE = 60027;
constexpr int32_t MESSAGE_CANCEL = 60028;

}  // namespace

DialogConfirm* addAccessoryLimitQuestion(ui::DialogPlace place, ui::DialogLock lock, std::function<void()> onAnswered,
                                         std::function<void()> onStay)
{
    DialogConfirm* question = ui::addQuestion(place, lock,
                                              {messageText(MESSAGE_TITLE), messageText(MESSAGE_TEXT),
                                               messageText(MESSAGE_DECIDE), messageText(MESSAGE_CANCEL),
                                               [onAnswered] {
                                                   // Runs before the scene change, so the caller's own
                                                   // work is done by the time leaving starts. It is
                                                   // called untested and must hold a function.
                                                   onAnswered();
                                                   ui::leaveWithoutFade(SCENE_ACCESSORY);
                                               },
                                               [onAnswered, onStay] {
                                                   onAnswered();
                                                   // `onStay` is empty by default, and calling an empty
                                                   // std::function throws.
                                                   if (onStay)
                                                       onStay();
                                               }});
    question->setEnabledCloseButton(false);
    return question;
}
