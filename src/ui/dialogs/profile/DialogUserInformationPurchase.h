#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// How many of the player's disks were free, and how many were bought.
class DialogUserInformationPurchase : public TNodeObject<DialogUserInformationPurchase, DialogBase> {
public:
    DialogUserInformationPurchase() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    void setup();
    void renew(int32_t free, int32_t paid, int32_t total);

private:
};
