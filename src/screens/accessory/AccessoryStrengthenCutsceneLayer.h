#pragma once

#include "screens/accessory/AccessoryCutsceneLayerBase.h"

/// What a strengthening has done: the spent materials fly into the accessory, then a window shows its level, values
/// and ability, and OK or the back key returns to the accessory scene.
class AccessoryStrengthenCutsceneLayer : public AccessoryCutsceneLayerBase {
public:
    static constexpr const char* CSB_RESULT = "menu/21_accessory/ui_21_DialogEnhancementResult_0.csb";

    /// The direction for that many materials: one to four have their own, five and none share the last.
    static std::string directionLayoutFor(size_t materials);

    const std::vector<int32_t>& getMaterials() const { return _materials; }

protected:
    void readIntent(const Intent* intent) override;
    Staging staging() const override;
    void showSpentPictures() override;
    void fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind) override;

private:
    std::vector<int32_t> _materials;
    int32_t _beforeLevel = 0, _afterLevel = 0, _beforeAtk = 0, _afterAtk = 0, _beforeHp = 0, _afterHp = 0;
    int32_t _beforeHeal = 0, _afterHeal = 0, _beforeLuck = 0, _afterLuck = 0;
    float _beforeAbility = 0, _afterAbility = 0;
};
