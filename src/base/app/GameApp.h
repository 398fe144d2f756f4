#pragma once

#include "base/app/DesignSize.h"
#include "engine/app/Application.h"
#include "engine/base/Geometry.h"

#include <string>

class AccountData;
class ConstData;
class SoundManager;
class SystemMessage;

/// The application as every floor sees it: where screens lay themselves out, and the objects that live as long as
/// the process, each read from its slot. The application that makes them all derives from it (top/MainGameApp.h).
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

    static SystemMessage* getSystemMessage();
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

protected:
    GameApp() = default;

    /// Fits the view's design resolution to its frame and keeps the design area for getDesignRect.
    void fitDesignResolution();

    /// What resetApplication does.
    virtual void restart() = 0;

private:
    engine::Rect _designRect;
};
