#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

class DialogResult;

/// Asks for consent to the terms of use. Refusing only explains why the game cannot go on.
class DialogTitlePolicyCheck : public TNodeObject<DialogTitlePolicyCheck, DialogBase> {
public:
    DialogTitlePolicyCheck() : TNodeObject({.removedOnClose = true}) {}
    /// The flag is the screen's, and keeps the touching state of that explanation.
    void setup(bool* touchFlag, Callback onConsent);

    void pressPolicyButton();
    void pressAgreeButton(Callback onConsent);
    void pressDisagreeButton(bool* touchFlag);

private:
    ui::Element _body;                       // on the paper
    DialogResult* _refusalNotice = nullptr;  // a child
};
