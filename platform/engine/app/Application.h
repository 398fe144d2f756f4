#pragma once

namespace engine {

/// The game as the engine sees it. Constructing one makes it the current application.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Null when there is none.
    static Application* current();

    /// The frame size is known by now. Sets the design resolution and the first scene; false gives up.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
};

}  // namespace engine
