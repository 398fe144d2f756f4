/*
 * Opens the process's single SDL window and its OpenGL ES 2 context, either visibly on a display
 * or hidden on SDL's offscreen driver. Both ways start video first and then create window and
 * context, and they share one pointer that decides whether anything is open. Whichever runs first
 * therefore settles the kind of window: a later ensureOpen() does nothing, while a later
 * openWindow() throws.
 */
#include "engine/graphics/GraphicsContext.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

namespace engine::graphicsContext {

namespace {

/// Leaves room for the window's title bar.
constexpr float desktopShare = 0.92f;
constexpr Size hiddenWindowSize{16, 16};

SDL_Window* window = nullptr;

/// The display that the player meant, so that a failure can say which one it could not reach.
std::string displayName()
{
    // An empty variable counts as unset.
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* name = std::getenv(variable); name && *name)
            return name;
    }
    return "(none is set)";
}

// Call it straight after the SDL call it checks, since SDL_GetError() reports the latest error.
void require(bool succeeded, const std::string& what)
{
    if (!succeeded)
        throw std::runtime_error("cannot " + what + ": " + SDL_GetError());
}

void startVideo()
{
    require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "reach a display");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before open().
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // DrawList gives each level of masking one stencil bit, so 8 bits allow 8 nested levels.
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(bits, 8);
}

void open(const std::string& title, Size size, uint32_t flags)
{
    SDL_Window* opened = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(std::lround(size.width)),
                                          static_cast<int>(std::lround(size.height)), SDL_WINDOW_OPENGL | flags);
    require(opened, "open a window");
    require(SDL_GL_CreateContext(opened), "start OpenGL ES 2");
    // Set last, so that a window without a context never counts as open.
    window = opened;
}

float zoomThatFits(Size size)
{
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return 1;
    // The 1 prevents enlarging: 2000 by 1000 on a usable 1920 by 1080 gives min(1, 0.883, 0.994) =
    // 0.883.
    return std::min({1.f, desktop.w * desktopShare / size.width, desktop.h * desktopShare / size.height});
}

}  // namespace

SDL_Window* openWindow(const std::string& title, Size size, float zoom)
{
    if (window)
        throw std::runtime_error("cannot open a second window");
    startVideo();
    // SDL falls back to this driver by itself, which would leave the player waiting for a window that never shows.
    if (SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        throw std::runtime_error("cannot reach the display " + displayName());
    open(title, size * (zoom > 0 ? zoom : zoomThatFits(size)), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    return window;
}

void ensureOpen()
{
    if (window)
        return;
    // The driver is chosen when video starts, so the hint comes first; the override priority beats
    // an SDL_VIDEODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Otherwise SDL would turn SIGINT and SIGTERM into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    startVideo();
    open({}, hiddenWindowSize, SDL_WINDOW_HIDDEN);
}

}  // namespace engine::graphicsContext
