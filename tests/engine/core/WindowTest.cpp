/*
 * Feeds SDL events for a click, the Escape key, minimising and restoring into a Window, and checks
 * what a small Application prints for them. The game runs in the child process of a death test,
 * which matches what it writes to stderr and checks its exit code.
 */
#include "engine/app/Window.h"
#include "engine/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

void pushWindowChange(SDL_WindowEventID change)
{
    push({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(change)}});
}

/// Writes what the game hears of a short visit to a half-size window.
void playInWindow()
{
    struct Game : Application {
        bool onLaunch() override
        {
            Scene* scene = Scene::create();
            scene->listenToTouches(true)->onBegan = [](const Touch& touch) {
                std::cerr << "touch " << touch.location.x << "," << touch.location.y << ";";
                return true;
            };
            scene->listenToKeys()->onReleased = [](KeyEvent& event) { std::cerr << "key " << int(event.key) << ";"; };
            director().replaceScene(scene);
            return true;
        }
        void onEnterBackground() override { std::cerr << "away;"; }
        void onEnterForeground() override { std::cerr << "back;"; }
    } game;

    // SDL reads this hint when it starts video, so it must be set before the window is made.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    Window window({.frameSize = {200, 400}, .zoom = 0.5f});
    director().launch();
    window.runFrame(0.01f);

    // At zoom 0.5 a window pixel spans two game units, and y counts from the bottom: 10 / 0.5 = 20
    // and 400 - 30 / 0.5 = 340.
    push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 10, .y = 30}});
    push({.key = {.type = SDL_KEYUP, .state = SDL_RELEASED, .keysym = {.sym = SDLK_ESCAPE}}});
    pushWindowChange(SDL_WINDOWEVENT_MINIMIZED);
    window.runFrame(0.01f);
    pushWindowChange(SDL_WINDOWEVENT_RESTORED);
    // The quit event lets run() return; without it the child would never exit.
    push({.type = SDL_QUIT});
    window.run();
    std::_Exit(0);
}

TEST(WindowTest, TurnsMouseEscapeAndMinimisingIntoThePhonesInput)
{
    // A process has one graphics context, so the window gets a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(playInWindow(), testing::ExitedWithCode(0), "touch 20,340;key 6;away;back;");
}

}  // namespace
