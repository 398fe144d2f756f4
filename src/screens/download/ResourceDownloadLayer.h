#pragma once

#include "screens/download/ResourceBaseLayer.h"

/// Downloads the packs of a level, and then moves on to the scene that the setting record names. With an opening
/// tutorial step, it reports the step's beginning and end to the server around the download.
class ResourceDownloadLayer : public ResourceBaseLayer {
public:
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;
    std::vector<std::string> precreateCsbFilename() override;

    eSceneID getSceneID() const override { return SCENE_RESOURCE_DOWNLOAD; }
    int32_t getDLType() const override { return _level; }

protected:
    const char* layoutFile() const override { return "built_in/splash/ui_02_Download.csb"; }
    const char* wordsFile() const override { return "built_in/splash/csd/ui_02_anime_Downloading.csb"; }
    ResourceDownloaderNode* createJob() const override;
    void updateUI_ProgressCountText(const ui::Element& countText) override;

private:
    /// Where the report of the opening tutorial step stands.
    enum class Report { Begin, AwaitBegin, Download, End, Done };

    void _report();
    /// Whether a request went out; its completion runs in any case when it did.
    bool _reportStep(bool begins, std::function<void()> completion);
    void _leave();

    int32_t _level = 0;
    eSceneID _nextScene = SCENE_TITLE;
    engine::Ref<engine::Object> _nextSetting;
    int32_t _openingTutorialId = 0;
    Report _reportState = Report::Begin;
};
