#pragma once

#include "base/app/DesignSize.h"
#include "base/app/SingletonSlot.h"
#include "engine/app/Application.h"
#include "engine/base/Geometry.h"
#include "engine/events/Listeners.h"

class AccountData;
class ConstData;
class CustomSceneManager;
class HttpContext;
class SoundManager;
class SystemMessage;

namespace sound {
class Context;
}

/// The application: owns everything that lives as long as the process, and says where screens lay themselves out.
class GameApp : public engine::Application {
public:
    static GameApp* getInstance();

    static constexpr engine::Size getDesignSize() { return {DESIGN_WIDTH, DESIGN_HEIGHT}; }
    static constexpr engine::Size getDesignLimitSize() { return {DESIGN_LIMIT_WIDTH, DESIGN_LIMIT_HEIGHT}; }
    /// The design area, centred in the visible area.
    static engine::Rect getDesignRect();
    static engine::Size getVisibleSize();
    static engine::Size getSafeAreaSize();
    /// The room above (and below) the design area, in the visible and in the safe area. The width is always 0.
    static engine::Size getDrawAdjustSize();
    static engine::Size getSafeAdjustSize();

    static CustomSceneManager* getSceneManager();
    static SystemMessage* getSystemMessage();
    static HttpContext* getHttpContext();
    static AccountData* getAccountData();
    static ConstData* getConstData();
    static SoundManager* getSoundManager();
    static std::string getDeviceToken();

    static bool loadFirstConstData();
    static bool loadConstData();
    static void loadUserGLProgram();

    /// Starts over from the boot scene. The singletons stay, and have their data loaded again.
    static void resetApplication();
    static void exitApplication();

    GameApp();
    ~GameApp() override;

    /// All of the launch but the boot scene.
    void prepare();

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    class Impl;

    void _fitDesignResolution();

    std::unique_ptr<Impl> _singletons;
    std::unique_ptr<sound::Context> _soundContext;
    engine::Rect _designRect;
    engine::Subscription _rendererListener;
    std::unique_ptr<CustomSceneManager> _sceneManager;
    SingletonSlot<SystemMessage> _systemMessage;
    SingletonSlot<HttpContext> _httpContext;
};
