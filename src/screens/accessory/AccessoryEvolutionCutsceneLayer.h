#pragma once

#include "screens/accessory/AccessoryCutsceneLayerBase.h"

/// What an evolution has done: the spent accessories fly into the evolved one, then a window shows its evolutions and
/// level cap, and OK or the back key returns to the accessory scene.
class AccessoryEvolutionCutsceneLayer : public AccessoryCutsceneLayerBase {
public:
    /// The keys of the intent; a missing one is 0, or no resource.
    struct Values {
        static constexpr const char* _key_acc_id = "acc_id";
        static constexpr const char* _key_resource1 = "resource1";
        static constexpr const char* _key_resource2 = "resource2";
        static constexpr const char* _key_resource3 = "resource3";
        static constexpr const char* _key_resource4 = "resource4";
        static constexpr const char* _key_resource5 = "resource5";
        /// The five above, in the order the resources are gathered.
        static constexpr const char* _key_resource[] = {_key_resource1, _key_resource2, _key_resource3, _key_resource4,
                                                        _key_resource5};
        static constexpr const char* _key_before_level = "key_before_level";
        static constexpr const char* _key_before_max_level = "key_before_max_level";
        static constexpr const char* _key_before_evolve_num = "key_before_evo";
        static constexpr const char* _key_after_level = "key_after_level";
        static constexpr const char* _key_after_max_level = "key_after_max_level";
        static constexpr const char* _key_after_evolve_num = "key_after_evo";
    };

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
