#pragma once

#include "base/platform/KeepScreen.h"
#include "engine/services/WorkerThread.h"
#include "parts/title/TitleBaseLayer.h"
#include "screens/boot/LoadingWords.h"

class ResourceDownloaderNode;

/// The first screen, at launch and after a reset. Behind the splash it greets the server, fetches the boot resources
/// and loads the master data.
class BootLayer : public TitleBaseLayer {
public:
    /// The setting may be a BootSettingData.
    static engine::Scene* createScene(const Intent* intent, engine::Object* setting);
    static BootLayer* createWithIntent(const Intent* intent, engine::Object* setting);

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void onEnterTransitionFinished() override;
    void update(float dt) override;
    bool showMaintenanceWindow() override;

private:
    enum class Step {
        AwaitActivity,
        GreetServer,
        AwaitServer,
        StartIndices,
        AwaitIndices,
        StartDownload,
        AwaitDownload,
        StartWorker,
        AwaitWorker,
        StartSound,
        Leave,
    };

    void loadFirstData();
    void showLoading(bool isLoading);
    void showSplash();

    void _begin();
    void _greetServer();
    bool _wasAnswered();
    void _greetAgainSoon();
    void _startJob(ResourceDownloaderNode* job, Step waiting);
    bool _finishJob();
    void _startWorker();
    void _leave();

    KeepScreen _keepScreen;
    std::atomic<Step> _step = Step::AwaitActivity;  ///< the worker moves it on too
    bool _isReset = false;
    ResourceDownloaderNode* _job = nullptr;
    ui::Element _loadingLayout;
    LoadingWords _words;
    float _elapsed = 0;
    engine::WorkerThread _worker;
};
