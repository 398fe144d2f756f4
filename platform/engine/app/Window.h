#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace engine {

/// The desktop window. The mouse is the finger, Escape is the back key, and minimising is going to the background.
class Window {
public:
    struct Options {
        std::string title;
        /// The frame that the game is told it has.
        Size frameSize{640, 1136};
        /// The window's first size as a multiple of the frame; 0 makes it as large as fits the desktop, up to 1.
        float zoom = 0;
    };

    /// Sets the view's frame size. Throws std::runtime_error when there is no display or no OpenGL ES 2.
    explicit Window(const Options& options);
    ~Window();

    /// Whether the frames run in real time, for somebody to see and hear.
    static bool isOpen() { return _openCount > 0; }

    /// Runs frames in real time until the window is closed or the director is asked to quit.
    void run();
    /// Takes the waiting input, steps and shows one frame.
    void runFrame(float dt);

private:
    struct Native;
    static inline int _openCount = 0;
    std::unique_ptr<Native> _native;
};

}  // namespace engine
