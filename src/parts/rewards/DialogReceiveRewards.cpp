/*
 * Adds no start-up steps of its own beyond those of DialogBase.
 */
#include "parts/rewards/DialogReceiveRewards.h"

bool DialogReceiveRewards::init()
{
    return DialogBase::init();
}
