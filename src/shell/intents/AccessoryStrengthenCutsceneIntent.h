#pragma once

#include "shell/intents/AccessoryIntent.h"

#include <vector>

/// What the accessory scene tells the strengthening's cut-scene: the accessory, the materials spent and its values
/// before and after. A missing value is read as 0.
struct AccessoryStrengthenCutsceneIntent {
    static constexpr const char* KEY_ACCESSORY = AccessoryIntent::KEY_TARGET_ACCESSORY;
    /// One key for each material, in the order they are gathered.
    static constexpr const char* KEY_MATERIALS[] = {"material1", "material2", "material3", "material4", "material5"};
    static constexpr const char* KEY_BEFORE_LEVEL = "before_level";
    static constexpr const char* KEY_AFTER_LEVEL = "after_level";
    static constexpr const char* KEY_BEFORE_ATK = "before_atk";
    static constexpr const char* KEY_AFTER_ATK = "after_atk";
    static constexpr const char* KEY_BEFORE_HP = "before_hp";
    static constexpr const char* KEY_AFTER_HP = "after_hp";
    static constexpr const char* KEY_BEFORE_HEAL = "before_heal";
    static constexpr const char* KEY_AFTER_HEAL = "after_heal";
    static constexpr const char* KEY_BEFORE_LUCK = "before_luck";
    static constexpr const char* KEY_AFTER_LUCK = "after_luck";
    static constexpr const char* KEY_BEFORE_ABILITY_VALUE = "before_abilityValue";
    static constexpr const char* KEY_AFTER_ABILITY_VALUE = "after_abilityValue";

    /// A level, attack, hit points, healing, luck and ability value.
    struct Figures {
        std::optional<int32_t> level, attack, hp, heal, luck;
        std::optional<float> abilityValue;
    };

    std::optional<int32_t> accessoryId;
    std::vector<int32_t> materials;  ///< the first five are written
    Figures before, after;

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_ACCESSORY, accessoryId);
        intents::putList(intent, KEY_MATERIALS, materials);
        intents::put(intent, KEY_BEFORE_LEVEL, before.level);
        intents::put(intent, KEY_BEFORE_ATK, before.attack);
        intents::put(intent, KEY_BEFORE_HP, before.hp);
        intents::put(intent, KEY_BEFORE_HEAL, before.heal);
        intents::put(intent, KEY_BEFORE_LUCK, before.luck);
        intents::put(intent, KEY_BEFORE_ABILITY_VALUE, before.abilityValue);
        intents::put(intent, KEY_AFTER_LEVEL, after.level);
        intents::put(intent, KEY_AFTER_ATK, after.attack);
        intents::put(intent, KEY_AFTER_HP, after.hp);
        intents::put(intent, KEY_AFTER_HEAL, after.heal);
        intents::put(intent, KEY_AFTER_LUCK, after.luck);
        intents::put(intent, KEY_AFTER_ABILITY_VALUE, after.abilityValue);
    }

    Intent toIntent() const { return intents::make(*this); }

    /// The materials are those of the keys that are there, in the keys' order.
    static AccessoryStrengthenCutsceneIntent readFrom(const Intent* intent)
    {
        return {.accessoryId = intents::get<int32_t>(intent, KEY_ACCESSORY),
                .materials = intents::getList(intent, KEY_MATERIALS),
                .before = {.level = intents::get<int32_t>(intent, KEY_BEFORE_LEVEL),
                           .attack = intents::get<int32_t>(intent, KEY_BEFORE_ATK),
                           .hp = intents::get<int32_t>(intent, KEY_BEFORE_HP),
                           .heal = intents::get<int32_t>(intent, KEY_BEFORE_HEAL),
                           .luck = intents::get<int32_t>(intent, KEY_BEFORE_LUCK),
                           .abilityValue = intents::get<float>(intent, KEY_BEFORE_ABILITY_VALUE)},
                .after = {.level = intents::get<int32_t>(intent, KEY_AFTER_LEVEL),
                          .attack = intents::get<int32_t>(intent, KEY_AFTER_ATK),
                          .hp = intents::get<int32_t>(intent, KEY_AFTER_HP),
                          .heal = intents::get<int32_t>(intent, KEY_AFTER_HEAL),
                          .luck = intents::get<int32_t>(intent, KEY_AFTER_LUCK),
                          .abilityValue = intents::get<float>(intent, KEY_AFTER_ABILITY_VALUE)}};
    }
};
