/*
 * Owns the app's long-lived services and takes them through launch, background, restart and
 * shutdown. The constructor makes the message, network and scene services; onLaunch then runs
 * prepare, which sets up preferences, packs, screen fit, shaders and sound, and only after that
 * shows the boot scene. resetApplication keeps the app object, finalizes services in place and
 * boots again with a reset mark. The static getters go through the running app, the view or the
 * singleton slots, so the rest of the game needs no pointer to this object.
 */
#include "base/app/GameApp.h"

#include "base/app/BootSettingData.h"
#include "base/app/GameAppEvent.h"
#include "base/app/GameApp_Impl.h"
#include "base/platform/NativeBridge.h"
#include "base/platform/UserPreferences.h"
#include "base/resources/CustomPackManager.h"
#include "base/sound/CriUtils.h"
#include "base/sound/SoundManager.h"
#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/graphics/Shader.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/WorkerThread.h"
#include "net/connection/HttpContext.h"
#include "screens/boot/BootLayer.h"
#include "shell/scene/CustomSceneManager.h"
#include "sound/Context.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/LayoutReaders.h"

using engine::director;
using engine::Size;
using engine::view;

namespace {

constexpr float FRAME_INTERVAL = 1.0f / 60;
constexpr int32_t RENDERER_LISTENER_PRIORITY = -2;
constexpr const char* SHADER_PROGRAMS[] = {"color2", "color2gray", "addColor", "blur", "unitSprite"};

// Half of the height that the area has beyond the design, which is the strip above a centred
// design: 100 units more give {0, 50}. A lower area gives a negative height.
Size roomAboveDesign(Size area)
{
    return {0, (area.height - DESIGN_HEIGHT) / 2};
}

void announce(const char* direction)
{
    // The payload lives only as long as this call, so a listener has to copy what it wants to
    // keep.
    const engine::Value payload = direction;
    engine::events().dispatch(GameAppEvent, &payload);
}

void showBootScene(BootSettingData* setting)
{
    director().replaceScene(BootLayer::createScene(nullptr, setting));
}

}  // namespace

GameApp::GameApp() : _singletons(std::make_unique<Impl>()), _sceneManager(std::make_unique<CustomSceneManager>())
{
    _systemMessage.emplace();
    _httpContext.emplace();
}

GameApp::~GameApp()
{
    // Workers and screens use the singletons to the last, so they end first.
    engine::WorkerThread::waitForAll();
    director().reset();

    _systemMessage.reset();
    _httpContext.reset();
    _sceneManager.reset();
    _singletons.reset();
    PackManager::destroyInstance();
    CriUtils::finalize();
    _rendererListener.reset();
    LayoutCache::destroyInstance();
    engine::LayoutLoader::purge();
    // Comes last, so that a setting changed during the steps above is flushed as well.
    engine::SettingsStore::flushShared();
}

void GameApp::prepare()
{
    UserPreferences::setupUserPreferences();
    PackManager::setInstance(std::make_shared<CustomPackManager>());
    director().setFrameInterval(FRAME_INTERVAL);
    _fitDesignResolution();
    registerLayoutReaders();
    loadUserGLProgram();
    // Shader programs are lost together with the renderer that held them, so they are loaded again
    // whenever it is recreated.
    _rendererListener = engine::events().subscribe(
        engine::eventNames::rendererRecreated, [](auto&) { loadUserGLProgram(); }, RENDERER_LISTENER_PRIORITY);

    _singletons->createClasses();
    _soundContext = CriUtils::createLibraryContext();
}

bool GameApp::onLaunch()
{
    prepare();
    showBootScene(nullptr);
    return true;
}

void GameApp::onEnterBackground()
{
    director().stopFrames();
    announce(enterBackground);
    CriUtils::applicationDidEnterBackground(_soundContext.get());
}

void GameApp::onEnterForeground()
{
    director().startFrames();
    announce(enterForeground);
    CriUtils::applicationWillEnterForeground(_soundContext.get());
}

void GameApp::resetApplication()
{
    // Workers have to end first, because the packs and services they may be using are shut down
    // next.
    engine::WorkerThread::waitForAll();
    PackManager::destroyInstance();
    getHttpContext()->finalize();
    getSoundManager()->finalize();
    CriUtils::finalize();
    getSceneManager()->finalize();
    getSceneManager()->initialize();
    // The old pack manager was destroyed above, so a new one has to be in place before the boot
    // scene is made.
    PackManager::setInstance(std::make_shared<CustomPackManager>());

    auto* setting = engine::create<BootSettingData>();
    setting->reset = true;
    showBootScene(setting);
}

void GameApp::exitApplication()
{
    director().quit();
}

void GameApp::_fitDesignResolution()
{
    const Size frame = view().getFrameSize();
    const Size design = getDesignSize();
    // Compares how far the frame would stretch the design each way. Were the design 100 by 200, a
    // frame of 100 by 250 would give 1 < 1.25 and keep the width fixed, while 150 by 200 would
    // give 1.5 against 1 and keep the height fixed. Equal ratios at another size also keep the
    // height fixed.
    const bool isTaller = frame.width / design.width < frame.height / design.height;
    const auto stretch = isTaller ? engine::Fit::FixedWidth : engine::Fit::FixedHeight;
    view().setDesignResolution(design, frame == design ? engine::Fit::ShowAll : stretch);
    // Has to follow setDesignResolution, since the visible size is read from the view that was
    // just set up. The rect centres the design in it.
    _designRect = {(getVisibleSize() - design).center(), design};
}

void GameApp::loadUserGLProgram()
{
    // The names are copied into strings so that + can join the paths: blur pairs
    // shaders/sprite.vsh with shaders/blur.fsh.
    for (const std::string name : SHADER_PROGRAMS)
        engine::programs().load(name, "shaders/sprite.vsh", "shaders/" + name + ".fsh");
}

bool GameApp::loadFirstConstData()
{
    return getConstData()->loadFirstData();
}

bool GameApp::loadConstData()
{
    return getConstData()->loadData();
}

GameApp* GameApp::getInstance()
{
    // Null when no app is running or when the running one is not a GameApp.
    return dynamic_cast<GameApp*>(current());
}

// Needs a running GameApp; the rect is filled in by _fitDesignResolution during prepare.
engine::Rect GameApp::getDesignRect()
{
    return getInstance()->_designRect;
}

Size GameApp::getVisibleSize()
{
    return view().getVisibleSize();
}

Size GameApp::getSafeAreaSize()
{
    return view().getSafeArea().size;
}

Size GameApp::getDrawAdjustSize()
{
    return roomAboveDesign(getVisibleSize());
}

Size GameApp::getSafeAdjustSize()
{
    return roomAboveDesign(getSafeAreaSize());
}

CustomSceneManager* GameApp::getSceneManager()
{
    const GameApp* app = getInstance();
    return app ? app->_sceneManager.get() : nullptr;
}

SystemMessage* GameApp::getSystemMessage()
{
    return SystemMessage::getInstance();
}

HttpContext* GameApp::getHttpContext()
{
    return SingletonSlot<HttpContext>::current();
}

AccountData* GameApp::getAccountData()
{
    return SingletonSlot<AccountData>::current();
}

ConstData* GameApp::getConstData()
{
    return SingletonSlot<ConstData>::current();
}

SoundManager* GameApp::getSoundManager()
{
    return SingletonSlot<SoundManager>::current();
}

std::string GameApp::getDeviceToken()
{
    return NativeBridge::getDeviceToken();
}
