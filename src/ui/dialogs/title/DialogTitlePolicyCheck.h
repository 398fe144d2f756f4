#pragma once

#include "ui/dialogs/title/DialogTitleBase.h"
#include "ui/nodes/TNodeObject.h"

class DialogResult;

/// Asks for consent to the terms of use. Refusing only explains why the game cannot go on.
class DialogTitlePolicyCheck : public TNodeObject<DialogTitlePolicyCheck, DialogTitleBase> {
public:
    /// The flag is the screen's, and keeps the touching state of that explanation.
    void setup(bool* touchFlag, Callback onConsent);

    void pressPolicyButton();
    void pressAgreeButton(Callback onConsent);
    void pressDisagreeButton(bool* touchFlag);

private:
    DialogResult* _refusalNotice = nullptr;  // a child
};
