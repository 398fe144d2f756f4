#pragma once

#include "ui/dialogs/DialogScrollFramePartsInsideBase.h"
#include "ui/nodes/TNodeObject.h"

/// How many of the player's disks were free, and how many were bought.
class DialogUserInformationPurchase
    : public TNodeObject<DialogUserInformationPurchase, DialogScrollFramePartsInsideBase> {
public:
    void setup();
    void renew(int32_t free, int32_t paid, int32_t total);

private:
    using DialogScrollFramePartsInsideBase::setup;
};
