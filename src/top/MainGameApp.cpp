/*
 * Starts the game, pauses and resumes it with the platform, restarts it in place and takes it
 * down. The scene manager is given createSceneLayer, so it can make screens from ids without
 * knowing their classes. onLaunch prepares the services and then shows the boot scene; restart
 * finalizes them, keeps the app object and returns to the same scene. Both restart and the
 * destructor wait for the workers before they take anything away.
 */
#include "top/MainGameApp.h"

#include "base/app/BootSettingData.h"
#include "base/app/GameAppEvent.h"
#include "base/platform/UserPreferences.h"
#include "base/resources/CustomPackManager.h"
#include "base/sound/CriUtils.h"
#include "base/sound/SoundManager.h"
#include "base/text/SystemMessage.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/WorkerThread.h"
#include "net/connection/HttpContext.h"
#include "screens/boot/BootLayer.h"
#include "shell/scene/CustomSceneManager.h"
#include "sound/Context.h"
#include "top/MainGameApp_Impl.h"
#include "top/SceneTable.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/LayoutReaders.h"

using engine::director;

namespace {

constexpr float FRAME_INTERVAL = 1.0f / 60;
constexpr int32_t RENDERER_LISTENER_PRIORITY = -2;

void announce(const char* direction)
{
    // A listener gets a pointer to this local value, so it must not hold on to the pointer after
    // the call.
    const engine::Value payload = direction;
    engine::events().dispatch(GameAppEvent, &payload);
}

void showBootScene(BootSettingData* setting)
{
    director().replaceScene(BootLayer::createScene(nullptr, setting));
}

}  // namespace

MainGameApp::MainGameApp() : _singletons(std::make_unique<Impl>())
{
    _sceneManager.emplace(createSceneLayer);
    _systemMessage.emplace();
    _httpContext.emplace();
}

MainGameApp::~MainGameApp()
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
    engine::SettingsStore::flushShared();
}

void MainGameApp::prepare()
{
    UserPreferences::setupUserPreferences();
    PackManager::setInstance(std::make_shared<CustomPackManager>());
    director().setFrameInterval(FRAME_INTERVAL);
    fitDesignResolution();
    registerLayoutReaders();
    loadUserGLProgram();
    // A recreated renderer no longer has the programs loaded above, so the listener loads them
    // again.
    _rendererListener = engine::events().subscribe(
        engine::eventNames::rendererRecreated, [](auto&) { loadUserGLProgram(); }, RENDERER_LISTENER_PRIORITY);

    _singletons->createClasses();
    _soundContext = CriUtils::createLibraryContext();
}

bool MainGameApp::onLaunch()
{
    prepare();
    showBootScene(nullptr);
    return true;
}

void MainGameApp::onEnterBackground()
{
    // Frames stop before the listeners and the sound library are told, so these react while the
    // game stands still.
    director().stopFrames();
    announce(enterBackground);
    CriUtils::applicationDidEnterBackground(_soundContext.get());
}

void MainGameApp::onEnterForeground()
{
    director().startFrames();
    announce(enterForeground);
    CriUtils::applicationWillEnterForeground(_soundContext.get());
}

void MainGameApp::restart()
{
    // No worker may still be using the packs when their manager is destroyed in the next step.
    engine::WorkerThread::waitForAll();
    PackManager::destroyInstance();
    HttpContext::getInstance()->finalize();
    getSoundManager()->finalize();
    CriUtils::finalize();
    _sceneManager->finalize();
    _sceneManager->initialize();
    // Replaces the manager destroyed above before the boot scene is made.
    PackManager::setInstance(std::make_shared<CustomPackManager>());

    auto* setting = engine::create<BootSettingData>();
    // A launch passes no setting record at all; a restart passes one with this flag, which lets
    // the boot scene tell the two apart.
    setting->reset = true;
    showBootScene(setting);
}
