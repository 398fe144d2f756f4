#pragma once

#include "screens/accessory/AccessoryCutsceneLayerBase.h"
#include "shell/intents/AccessoryEvolutionCutsceneIntent.h"

/// What an evolution has done: the spent accessories fly into the evolved one, then a window shows its evolutions and
/// level cap, and OK or the back key returns to the accessory scene.
class AccessoryEvolutionCutsceneLayer : public AccessoryCutsceneLayerBase {
public:
    static constexpr const char* CSB_RESULT = "menu/21_accessory/ui_21_EvolutionResult_0.csb";

    /// The direction for that many resources: one to four have their own, five and none share the last.
    static std::string directionLayoutFor(size_t resources)
    {
        return AccessoryCutsceneLayerBase::directionLayoutFor("Evolution", resources);
    }

protected:
    void readIntent(const Intent* intent) override { _read = readGrowth<AccessoryEvolutionCutsceneIntent>(intent); }
    Staging staging() const override;
    std::string spentPicture(int32_t kind) const override;
    void fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind) override;

private:
    AccessoryEvolutionCutsceneIntent _read;
};
