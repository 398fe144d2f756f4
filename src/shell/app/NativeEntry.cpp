/*
 * Logs a start line to stderr and returns a new GameApp.
 */
#include "shell/app/NativeEntry.h"

#include "shell/app/GameApp.h"

#include <cstdio>

engine::Application* orvn_main()
{
    std::fputs("main: starting ORVN\n", stderr);
    return new GameApp;
}
