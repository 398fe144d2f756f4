#pragma once

#include "shell/intents/AccessoryIntent.h"

#include <vector>

/// What the accessory scene tells the evolution's cut-scene: the evolved accessory, the kinds of the accessories spent
/// and its level, level cap and evolutions before and after. A missing value is read as 0.
struct AccessoryEvolutionCutsceneIntent {
    static constexpr const char* KEY_ACCESSORY = AccessoryIntent::KEY_TARGET_ACCESSORY;
    /// One key for each spent accessory's kind, in the order they are gathered.
    static constexpr const char* KEY_RESOURCES[] = {"resource1", "resource2", "resource3", "resource4", "resource5"};
    static constexpr const char* KEY_BEFORE_LEVEL = "key_before_level";
    static constexpr const char* KEY_BEFORE_MAX_LEVEL = "key_before_max_level";
    static constexpr const char* KEY_BEFORE_EVOLVE_NUM = "key_before_evo";
    static constexpr const char* KEY_AFTER_LEVEL = "key_after_level";
    static constexpr const char* KEY_AFTER_MAX_LEVEL = "key_after_max_level";
    static constexpr const char* KEY_AFTER_EVOLVE_NUM = "key_after_evo";

    /// A level, level cap and count of evolutions.
    struct Figures {
        std::optional<int32_t> level, maxLevel, evolveNum;
    };

    std::optional<int32_t> accessoryId;
    std::vector<int32_t> resources;  ///< the first five are written
    Figures before, after;

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_ACCESSORY, accessoryId);
        intents::putList(intent, KEY_RESOURCES, resources);
        intents::put(intent, KEY_BEFORE_LEVEL, before.level);
        intents::put(intent, KEY_BEFORE_MAX_LEVEL, before.maxLevel);
        intents::put(intent, KEY_BEFORE_EVOLVE_NUM, before.evolveNum);
        intents::put(intent, KEY_AFTER_LEVEL, after.level);
        intents::put(intent, KEY_AFTER_MAX_LEVEL, after.maxLevel);
        intents::put(intent, KEY_AFTER_EVOLVE_NUM, after.evolveNum);
    }

    Intent toIntent() const { return intents::make(*this); }

    /// The resources are those of the keys that are there, in the keys' order.
    static AccessoryEvolutionCutsceneIntent readFrom(const Intent* intent)
    {
        return {.accessoryId = intents::get<int32_t>(intent, KEY_ACCESSORY),
                .resources = intents::getList(intent, KEY_RESOURCES),
                .before = {.level = intents::get<int32_t>(intent, KEY_BEFORE_LEVEL),
                           .maxLevel = intents::get<int32_t>(intent, KEY_BEFORE_MAX_LEVEL),
                           .evolveNum = intents::get<int32_t>(intent, KEY_BEFORE_EVOLVE_NUM)},
                .after = {.level = intents::get<int32_t>(intent, KEY_AFTER_LEVEL),
                          .maxLevel = intents::get<int32_t>(intent, KEY_AFTER_MAX_LEVEL),
                          .evolveNum = intents::get<int32_t>(intent, KEY_AFTER_EVOLVE_NUM)}};
    }
};
