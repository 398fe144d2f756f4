#pragma once

#include "screens/download/ResourceBaseLayer.h"

/// Checks every pack on the device, deletes the damaged ones, and goes back to the title; the next download that
/// needs them fetches them again.
class ResourceRecoverLayer : public ResourceBaseLayer {
public:
    void update(float dt) override;
    std::vector<std::string> precreateCsbFilename() override;

    eSceneID getSceneID() const override { return SCENE_RESOURCE_RECOVER; }

protected:
    const char* layoutFile() const override { return "built_in/splash/ui_02_FileCheck.csb"; }
    const char* wordsFile() const override { return "built_in/splash/csd/ui_02_anime_FileCheck.csb"; }
    ResourceDownloaderNode* createJob() const override;
    void updateUI_ProgressCountText(const ui::Element& countText) override;
};
