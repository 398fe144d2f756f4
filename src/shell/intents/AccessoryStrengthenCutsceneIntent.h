#pragma once

#include "shell/intents/AccessoryCutsceneIntent.h"

/// A strengthening spends materials and changes the accessory's level, values and ability value.
struct AccessoryStrengthening {
    static constexpr const char* KEY_SPENT[] = {"material1", "material2", "material3", "material4", "material5"};

    /// A level, attack, hit points, healing, luck and ability value.
    struct Figures {
        std::optional<int32_t> level, attack, hp, heal, luck;
        std::optional<float> abilityValue;
    };

    template <class Each>
    static void eachFigure(Each&& each)
    {
        each(&Figures::level, "before_level", "after_level");
        each(&Figures::attack, "before_atk", "after_atk");
        each(&Figures::hp, "before_hp", "after_hp");
        each(&Figures::heal, "before_heal", "after_heal");
        each(&Figures::luck, "before_luck", "after_luck");
        each(&Figures::abilityValue, "before_abilityValue", "after_abilityValue");
    }
};

/// What the accessory scene tells the strengthening's cut-scene.
using AccessoryStrengthenCutsceneIntent = AccessoryCutsceneIntent<AccessoryStrengthening>;
