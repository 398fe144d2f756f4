/*
 * Runs the game in an SDL window. Each frame turns the waiting events into engine input or
 * director calls, steps the director and draws the result. The window may have another size than
 * the game's frame, so a temporary View fitted to the window maps mouse positions into the world
 * and places the picture.
 */
#include "engine/app/Window.h"

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/events/Input.h"
#include "engine/graphics/GraphicsContext.h"
#include "engine/graphics/Rasterizer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {

namespace {

using Seconds = std::chrono::duration<float>;
using Moment = std::chrono::steady_clock::time_point;

constexpr int idleWaitMilliseconds = 100;

Key keyFor(SDL_Keycode code)
{
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    default: return Key::None;
    }
}

void handleKey(const SDL_KeyboardEvent& event)
{
    const bool pressed = event.state == SDL_PRESSED;
    // Pasting arrives as typed text, and this key press is not passed on as a key.
    if (pressed && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
        // SDL allocates the clipboard text, and it has to be given back with SDL_free once used.
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        return input().text(pasted.get());
    }
    const Key key = keyFor(event.keysym.sym);
    // Holding Backspace goes on erasing, while the repeats of a held Back or Enter are dropped.
    if (key != Key::None && (!event.repeat || key == Key::Backspace))
        input().key(key, pressed);
}

void handleWindowChange(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return director().enterBackground();
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // Gaining focus without having been minimised is harmless, as enterForeground() then does
    // nothing.
    case SDL_WINDOWEVENT_FOCUS_GAINED: return director().enterForeground();
    }
}

void followTextFocus()
{
    // Asked every frame, but SDL is told only when the state differs.
    const bool wanted = input().getTextFocus();
    if (wanted && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!wanted && SDL_IsTextInputActive())
        SDL_StopTextInput();
}

}  // namespace

/// The game keeps the frame size that it started with; the window shows that frame as large as it can.
struct Window::Native {
    // Mouse events use window units and drawing uses pixels, which differ on dense screens, so the
    // caller picks the matching SDL function.
    View viewFor(void (*measure)(SDL_Window*, int*, int*)) const
    {
        int width = 0;
        int height = 0;
        measure(window, &width, &height);
        View fitted;
        // At least 1, since the View's fitting divides by sizes derived from these.
        fitted.setFrameSize({std::max(width, 1), std::max(height, 1)});
        fitted.setDesignResolution(visibleSize(), Fit::ShowAll);
        return fitted;
    }

    void touch(TouchPhase phase, int x, int y) const
    {
        input().touch(phase, viewFor(SDL_GetWindowSize).toWorld({x, y}));
    }

    void handle(const SDL_Event& event) const
    {
        switch (event.type) {
        case SDL_QUIT: return director().quit();
        case SDL_WINDOWEVENT: return handleWindowChange(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return handleKey(event.key);
        case SDL_TEXTINPUT: return input().text(event.text.text);
        case SDL_MOUSEMOTION:
            // Without the left button held there is no finger down, so the motion is ignored.
            if (event.motion.state & SDL_BUTTON_LMASK)
                touch(TouchPhase::Moved, event.motion.x, event.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                touch(event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended, event.button.x,
                      event.button.y);
            return;
        }
    }

    SDL_Window* window = nullptr;
};

Window::Window(const Options& options) : _native(std::make_unique<Native>())
{
    _native->window = graphicsContext::openWindow(options.title, options.frameSize, options.zoom);
    // Works on the current OpenGL context, so it has to follow the opening of the window.
    SDL_GL_SetSwapInterval(1);
    view().setFrameSize(options.frameSize);
    textures().setDecodesOnLoad(true);
    ++_openCount;
}

Window::~Window()
{
    --_openCount;
    SDL_HideWindow(_native->window);
}

void Window::run()
{
    const auto now = std::chrono::steady_clock::now;
    Moment previous = now();
    Moment due = previous;
    while (!director().isQuitRequested()) {
        if (director().areFramesStopped()) {
            // With a null event SDL leaves what it finds in the queue for runFrame() to take. The
            // limit lets the loop look again even if nothing comes.
            SDL_WaitEventTimeout(nullptr, idleWaitMilliseconds);
            // Both are reset so that the time spent stopped does not reach the game as one huge
            // step.
            previous = due = now();
        }
        const Moment start = now();
        runFrame(Seconds(start - std::exchange(previous, start)).count());

        // Keeps the pace where the display does not: without vertical sync, or on a faster screen.
        const auto interval = std::chrono::duration_cast<Moment::duration>(Seconds(director().getFrameInterval()));
        // A late loop may lag by one interval at most. At 16 ms, a stall of 200 ms leaves 16 ms to
        // catch up, not a burst of a dozen frames.
        due = std::max(due + interval, now() - interval);
        std::this_thread::sleep_until(due);
    }
}

void Window::runFrame(float dt)
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        _native->handle(event);
    director().step(dt);
    // After the step, because the updates may have changed which text field has the focus.
    followTextFocus();
    // In the background the game still steps, but nothing is drawn.
    if (director().isInBackground())
        return;

    const View fitted = _native->viewFor(SDL_GL_GetDrawableSize);
    Rasterizer::get().draw(director().buildDrawList(), {fitted.getViewport(), visibleSize()});
    SDL_GL_SwapWindow(_native->window);
}

}  // namespace engine
