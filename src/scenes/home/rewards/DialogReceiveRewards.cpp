/*
 * Initialises through the shared dialog base and adds nothing to it.
 */
#include "scenes/home/rewards/DialogReceiveRewards.h"

bool DialogReceiveRewards::init()
{
    return DialogBase::init();
}
