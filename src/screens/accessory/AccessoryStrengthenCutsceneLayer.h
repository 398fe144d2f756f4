#pragma once

#include "screens/accessory/AccessoryCutsceneLayerBase.h"

/// What a strengthening has done: the spent materials fly into the accessory, then a window shows its level, values
/// and ability, and OK or the back key returns to the accessory scene.
class AccessoryStrengthenCutsceneLayer : public AccessoryCutsceneLayerBase {
public:
    /// The keys of the intent; a missing one is 0, or no material.
    struct Values {
        static constexpr const char* _key_acc_id = "acc_id";
        static constexpr const char* _key_material1 = "material1";
        static constexpr const char* _key_material2 = "material2";
        static constexpr const char* _key_material3 = "material3";
        static constexpr const char* _key_material4 = "material4";
        static constexpr const char* _key_material5 = "material5";
        /// The five above, in the order the materials are gathered.
        static constexpr const char* _key_material[] = {_key_material1, _key_material2, _key_material3, _key_material4,
                                                        _key_material5};
        static constexpr const char* _key_before_level = "before_level";
        static constexpr const char* _key_after_level = "after_level";
        static constexpr const char* _key_before_atk = "before_atk";
        static constexpr const char* _key_after_atk = "after_atk";
        static constexpr const char* _key_before_hp = "before_hp";
        static constexpr const char* _key_after_hp = "after_hp";
        static constexpr const char* _key_before_heal = "before_heal";
        static constexpr const char* _key_after_heal = "after_heal";
        static constexpr const char* _key_before_luck = "before_luck";
        static constexpr const char* _key_after_luck = "after_luck";
        static constexpr const char* _key_before_abilityValue = "before_abilityValue";
        static constexpr const char* _key_after_abilityValue = "after_abilityValue";
    };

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
