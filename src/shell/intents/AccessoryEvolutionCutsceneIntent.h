#pragma once

#include "shell/intents/AccessoryCutsceneIntent.h"

/// An evolution spends accessories, by their kinds, and changes the evolved one's level, level cap and evolutions.
struct AccessoryEvolution {
    static constexpr const char* KEY_SPENT[] = {"resource1", "resource2", "resource3", "resource4", "resource5"};

    /// A level, level cap and count of evolutions.
    struct Figures {
        std::optional<int32_t> level, maxLevel, evolveNum;
    };

    template <class Each>
    static void eachFigure(Each&& each)
    {
        each(&Figures::level, "key_before_level", "key_after_level");
        each(&Figures::maxLevel, "key_before_max_level", "key_after_max_level");
        each(&Figures::evolveNum, "key_before_evo", "key_after_evo");
    }
};

/// What the accessory scene tells the evolution's cut-scene.
using AccessoryEvolutionCutsceneIntent = AccessoryCutsceneIntent<AccessoryEvolution>;
