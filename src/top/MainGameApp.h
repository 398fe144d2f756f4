#pragma once

#include "base/app/GameApp.h"
#include "base/app/SingletonSlot.h"
#include "engine/events/Listeners.h"

#include <memory>

class CustomSceneManager;
class HttpContext;

namespace sound {
class Context;
}

/// The application that the platform runs: it makes every singleton in a fixed order, the scene manager, the system
/// messages and the connection, launches the boot scene, and passes the background and the foreground on.
class MainGameApp final : public GameApp {
public:
    MainGameApp();
    ~MainGameApp() override;

    /// All of the launch but the boot scene.
    void prepare();

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    class Impl;

    void restart() override;

    std::unique_ptr<Impl> _singletons;
    std::unique_ptr<sound::Context> _soundContext;
    engine::Subscription _rendererListener;
    SingletonSlot<CustomSceneManager> _sceneManager;
    SingletonSlot<SystemMessage> _systemMessage;
    SingletonSlot<HttpContext> _httpContext;
};
