#pragma once

#include "ui/dialogs/DialogScrollFramePartsInsideBase.h"
#include "ui/nodes/TNodeObject.h"

/// Shows the number by which support knows the player, to copy or to take on to the contact page.
class DialogInquiryNumber : public TNodeObject<DialogInquiryNumber, DialogScrollFramePartsInsideBase> {
public:
    void setup(Callback onInquiry);

    void pressCopyButton();
    /// These two remove the dialog.
    void pressDecideButton(Callback onInquiry);
    void pressCancelButton();

private:
    using DialogScrollFramePartsInsideBase::setup;

    std::string _number;
};
