/*
 * Holds the one set of screen functions, which install replaces as a whole.
 */
#include "net/call/CallScreen.h"

namespace {

CallScreen installed;

}  // namespace

const CallScreen& CallScreen::current()
{
    return installed;
}

void CallScreen::install(const CallScreen& screen)
{
    installed = screen;
}
