#pragma once

#include "engine/base/Geometry.h"

#include <string>

struct SDL_Window;

/// The process's one OpenGL ES 2 context. It is never closed: textures may refer to it until the very end.
namespace engine::graphicsContext {

/// Opens it in a resizable window, scaled by `zoom` or, with 0, shrunk to fit the desktop. Throws on failure.
SDL_Window* openWindow(const std::string& title, Size size, float zoom);

/// Opens it without a display, unless it is open. Throws on failure.
void ensureOpen();

}  // namespace engine::graphicsContext
