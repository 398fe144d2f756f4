/*
 * The constructor and destructor reach the bridge just when the count steps between 0 and 1, so
 * objects may nest.
 */
#include "base/platform/KeepScreen.h"

#include "base/platform/NativeBridge.h"

KeepScreen::KeepScreen()
{
    if (gRefCount++ == 0)
        NativeBridge::setSleepEnabled(false);
}

KeepScreen::~KeepScreen()
{
    if (gRefCount-- == 1)
        NativeBridge::setSleepEnabled(true);
}

void KeepScreen::resetCount()
{
    gRefCount = 0;
    NativeBridge::setSleepEnabled(true);
}
