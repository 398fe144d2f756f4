#pragma once

#include "base/platform/KeepScreen.h"
#include "base/sound/SoundIndex.h"
#include "engine/services/WorkerThread.h"
#include "screens/boot/LoadingWords.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/SceneBaseLayer.h"

class IAPManager;
class ResourceDownloaderNode;
struct TipsLoadingInfo;
struct UnitDataBase;

/// Shows a tip between two screens while it gets the next one ready: its packs, its first requests, its sounds, its
/// files and its layouts. A screen that cannot be had gives way to the title.
class LoadingLayer : public SceneBaseLayer, public LoadingScreen {
public:
    using Route = LoadingRoute;

    struct SceneBgmSetting {
        eSceneID scene;
        eBGM_INDEX music;
        bool plays;
        bool usesCollaboration;
    };

    static const SceneBgmSetting& getSceneBgmSetting(eSceneID scene);
    /// The music of the guest event that is running, if any.
    static std::string getCollaborationSoundPack();
    static void soundSettingFromSceneID(eSceneID scene);
    static void soundPlayFromFromSceneID(eSceneID scene);

    void setRoute(const Route& route) override { _route = route; }
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void onEnterTransitionFinished() override;
    void onExitTransitionStarted() override;
    void update(float) override;
    bool isClearCache() const;
    /// The step that the next frame runs, by name, for measurements.
    const char* getStepName() const;
    eSceneID getTargetSceneID() const { return _route.to; }

protected:
    /// Null when the scene has no layer.
    virtual SceneBaseLayer* genTargetLayer(eSceneID scene);
    /// Fills a skill tip's layout with a tip drawn at random, and the characters that have the skill.
    static void updateTipsSkillText(const ui::Element& layout);

private:
    enum class Step {
        Begin,
        StartStore,
        AwaitStore,
        StartResources,
        AwaitResources,
        StartRequests,
        AwaitRequests,
        StartPreload,
        AwaitPreload,
        BuildLayouts,
        Preinit,
        ShowTarget,
        FallBackToTitle,
        Over,
    };

    /// Does a step's work, or one frame's share of it, and answers which step is next.
    Step _run(Step step);
    Step _begin();
    void _freeCaches();
    Step _createTarget();
    Step _startStore();
    Step _startResources();
    Step _awaitResources();
    Step _startRequests();
    Step _awaitRequests();
    Step _startPreload();
    Step _buildNextLayout();
    Step _showTarget();
    Step _fallBackToTitle();

    void createAndJoinCSB();
    ui::Element _createPlainTips();
    ui::Element _createCharaTip(const UnitDataBase& unit);
    void updateTipsMessage();
    static const UnitDataBase* getTipsUnitBase();

    Route _route;
    KeepScreen _keepScreen;
    Step _step = Step::Begin;
    Intent _intent;
    engine::Ref<engine::Object> _setting;
    engine::Ref<SceneBaseLayer> _target;
    std::vector<std::string> _layouts;
    size_t _layoutIndex = 0;
    bool _isWorkerDone = true;
    std::optional<bool> _requestsSucceeded;  ///< empty while they are out
    ResourceDownloaderNode* _resourceJob = nullptr;
    IAPManager* _store = nullptr;
    int32_t _unlockedArea = 0;

    LoadingWords _words;
    std::vector<const TipsLoadingInfo*> _tips;
    std::optional<uint32_t> _tipIndex;
    ui::Element _tipTitle;
    ui::Element _tipText;
    engine::Rgba _tipColor;

    /// The parsed layouts that the purge took, until the worker frees them.
    std::shared_ptr<const void> _purgedLayouts;
    engine::WorkerThread _worker;
};
