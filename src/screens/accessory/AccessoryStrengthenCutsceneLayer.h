#pragma once

#include "screens/accessory/AccessoryCutsceneLayerBase.h"
#include "shell/intents/AccessoryStrengthenCutsceneIntent.h"

/// What a strengthening has done: the spent materials fly into the accessory, then a window shows its level, values
/// and ability, and OK or the back key returns to the accessory scene.
class AccessoryStrengthenCutsceneLayer : public AccessoryCutsceneLayerBase {
public:
    static constexpr const char* CSB_RESULT = "menu/21_accessory/ui_21_DialogEnhancementResult_0.csb";

    /// The direction for that many materials: one to four have their own, five and none share the last.
    static std::string directionLayoutFor(size_t materials)
    {
        return AccessoryCutsceneLayerBase::directionLayoutFor("Strengthening", materials);
    }

protected:
    void readIntent(const Intent* intent) override { _read = readGrowth<AccessoryStrengthenCutsceneIntent>(intent); }
    Staging staging() const override;
    std::string spentPicture(int32_t material) const override;
    void fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind) override;

private:
    AccessoryStrengthenCutsceneIntent _read;
};
