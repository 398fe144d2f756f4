#pragma once

#include "engine/scene/Node.h"
#include "parts/download/DownloadLayerParam.h"
#include "parts/download/ResourceChecker.h"
#include "parts/download/ResourceDownloader.h"
#include "ui/steps/StepMachine.h"

/// One job on the resource packs, a step a frame. Its owner adds it, schedules its update and waits for
/// `isStepFinished`. A failed transfer asks the player and then carries on. When the node leaves the scene, the packs
/// that are on the disk are mounted.
class ResourceDownloaderNode : public engine::Node {
public:
    enum class Mode { BootIndex, FileCheck, Download, Loading };

    enum class Step {
        ChooseWork,
        QueueIndices,
        FetchIndices,
        AwaitIndices,
        ReadIndices,
        StartCheck,
        AwaitCheck,
        QueuePacks,
        FetchPacks,
        AwaitPacks,
        StartVerify,
        AwaitVerify,
        SaveVersion,
        Finished,
    };

    struct Progress {
        int64_t totalBytes = 0;
        int64_t completedBytes = 0;  ///< of the files that have arrived
        int64_t currentExpectedBytes = 0;
        int64_t currentReceivedBytes = 0;
        int32_t checkCount = 0;
        int32_t checked = 0;
    };

    /// Fetches and reads the three indices.
    static ResourceDownloaderNode* createBootJson();
    /// Deletes the damaged packs. Like a download, it keeps all packs unmounted while it is in the scene.
    static ResourceDownloaderNode* createFileCheck();
    static ResourceDownloaderNode* createBootDownload();
    /// Fetches what the level lacks, and replaces any pack that is damaged or out of date.
    static ResourceDownloaderNode* createDownload(int32_t level);
    /// Fetches what is missing for the player to enter the scene; null for the scenes that come before the home.
    static ResourceDownloaderNode* createLoading(eSceneID scene, int32_t unlockedArea, engine::Object* setting);

    static eDownloadLevel calcLoadingLevel(eSceneID scene, int32_t unlockedArea, bool isOpeningTutorialOver,
                                           bool isFirstTutorialOver);

    ResourceDownloaderNode(Mode mode, int32_t level, int32_t eventId = NO_EVENT);
    bool init() override;
    void update(float) override;
    void onEnter() override;
    void onExit() override;

    bool isStepFinished() const { return _steps.is(Step::Finished); }
    bool checkIsDownloading() const { return !isStepFinished() && _downloader.checkIsRunning(); }
    const Progress& getProgress() const { return _progress; }

    void showErrorDialog(ResourceDownloader::Error error, int32_t cause, Step retryStep);

private:
    static constexpr int32_t NO_EVENT = -1;

    void makeStepFunc();
    void _chooseWork();
    bool _wants(const PackFileInfo& pack) const;
    void _queueIndices();
    void _readIndices();
    void _awaitCheck();
    void _queuePacks();
    void _awaitVerify();
    void _saveVersion();
    void _fetch(Step retry, Step waiting, Step done);

    std::map<Step, std::function<void()>> _table;  ///< what each step does in its frame
    const Mode _mode;
    const int32_t _level;
    const int32_t _eventId;
    ui::StepMachine<Step> _steps{Step::ChooseWork};
    Progress _progress;
    ResourceDownloader _downloader;
    ResourceChecker _checker;
    /// The packs that this job fetched, which must arrive intact before they count as there.
    ResourceChecker _fetched;
};
