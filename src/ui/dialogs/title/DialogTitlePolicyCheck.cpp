/*
 * Offers the terms to read and waits for agreement or refusal. Agreeing stores the consent, closes
 * the dialog and then runs the callback, in that order. Reading the terms or refusing opens a
 * further dialog and leaves this one open for another choice.
 */
#include "ui/dialogs/title/DialogTitlePolicyCheck.h"

#include "base/platform/UserPreferences.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"

namespace {

enum Message : int32_t { MESSAGE_REFUSED = 5005, MESSAGE_TITLE = 5026 };

}  // namespace

void DialogTitlePolicyCheck::setup(bool* touchFlag, Callback onConsent)
{
    _body = ui::load("built_in/splash/ui_02_Check_UserPolicy.csb");
    setupTitleWindow(_body, ScrollFrameParts::FRAME_S, messageText(MESSAGE_TITLE), false, true);
    wireSilentButton(_body["//root/button_Policy"], [this] { pressPolicyButton(); });
    wireSilentButton(_body["//root/button_yes"], [this, onConsent] { pressAgreeButton(onConsent); });
    wireSilentButton(_body["//root/button_no"], [this, touchFlag] { pressDisagreeButton(touchFlag); });
}

void DialogTitlePolicyCheck::pressPolicyButton()
{
    SoundUtils::playSe(SE_SYS_OK);
    ui::openForOneUse(ui::addDialog<DialogWebView>(this, ui::DialogLock::own()))->setParamTerms();
}

void DialogTitlePolicyCheck::pressAgreeButton(Callback onConsent)
{
    // The dialog is removed on close, yet notify still runs on it afterwards, so this reference
    // must last until the end.
    const engine::Ref<Node> held = this;
    SoundUtils::playSe(SE_SYS_OK);
    // Stored and flushed before onConsent runs, so whatever that starts already finds the consent
    // recorded.
    UserPreferences::getInstance()->setIntegerForKey("terms", 1);
    UserPreferences::getInstance()->flush();
    closeDialog(false);
    notify(std::move(onConsent));
}

void DialogTitlePolicyCheck::pressDisagreeButton(bool* touchFlag)
{
    // Made at the first refusal and reused later, so only the first touchFlag is taken. The notice
    // keeps that pointer, which must stay valid as long as the notice does.
    if (!_refusalNotice) {
        _refusalNotice = add<DialogResult>();
        _refusalNotice->setup();
        _refusalNotice->setTouchActionPointer(touchFlag);
        _refusalNotice->setString(messageText(MESSAGE_REFUSED));
    }
    _refusalNotice->openDialog();
}
