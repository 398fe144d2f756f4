/*
 * Writes a start line to stderr and returns a new application that is not launched yet.
 */
#include "top/NativeEntry.h"

#include "top/MainGameApp.h"

#include <cstdio>

engine::Application* orvn_main()
{
    std::fputs("main: starting ORVN\n", stderr);
    return new MainGameApp;
}
