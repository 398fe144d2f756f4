#pragma once

#include "screens/accessory/AccessoryCutsceneLayerBase.h"

/// What an evolution has done: the spent accessories fly into the evolved one, then a window shows its evolutions and
/// level cap, and OK or the back key returns to the accessory scene.
class AccessoryEvolutionCutsceneLayer : public AccessoryCutsceneLayerBase {
public:
    static constexpr const char* CSB_RESULT = "menu/21_accessory/ui_21_EvolutionResult_0.csb";

    /// The direction for that many resources: one to four have their own, five and none share the last.
    static std::string directionLayoutFor(size_t resources);

    const std::vector<int32_t>& getResources() const { return _resources; }

protected:
    void readIntent(const Intent* intent) override;
    Staging staging() const override;
    void showSpentPictures() override;
    void fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind) override;

private:
    std::vector<int32_t> _resources;
    int32_t _beforeLevel = 0, _afterLevel = 0, _beforeMaxLevel = 0, _afterMaxLevel = 0, _beforeEvo = 0, _afterEvo = 0;
};
