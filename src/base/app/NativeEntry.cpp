#include "base/app/NativeEntry.h"

#include "base/app/GameApp.h"

#include <cstdio>

engine::Application* orvn_main()
{
    std::fputs("main: starting ORVN\n", stderr);
    return new GameApp;
}
