#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Shows the number by which support knows the player, to copy or to take on to the contact page.
class DialogInquiryNumber : public TNodeObject<DialogInquiryNumber, DialogBase> {
public:
    DialogInquiryNumber() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    void setup(Callback onInquiry);

    void pressCopyButton();
    /// These two remove the dialog.
    void pressDecideButton(Callback onInquiry);
    void pressCancelButton();

private:
    std::string _number;
};
