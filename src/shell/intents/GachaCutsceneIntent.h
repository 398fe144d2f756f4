/*
 * Carries three optional fields into an intent and back out, each under its own key. A field left
 * empty writes no key, and an absent key reads back as empty.
 */
#pragma once

#include "shell/intents/GachaVendingmachineIntent.h"

/// What a caller tells the gacha's show: the button that was drawn with, and whether the show offers it again.
struct GachaCutsceneIntent {
    static constexpr const char* KEY_HAS_GACHA_BUTTON = "hasGachaButton";
    // Takes the machines' own key, so a group written here is also found by
    // GachaVendingmachineIntent::readFrom, and the reverse. Changing the string there changes it
    // for both.
    static constexpr const char* KEY_GROUP_ID = GachaVendingmachineIntent::KEY_GROUP_ID;
    static constexpr const char* KEY_BUTTON_INDEX = "gachaButtonId";

    std::optional<bool> hasGachaButton;
    std::optional<int32_t> groupId;
    std::optional<int32_t> buttonIndex;

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_HAS_GACHA_BUTTON, hasGachaButton);
        intents::put(intent, KEY_GROUP_ID, groupId);
        intents::put(intent, KEY_BUTTON_INDEX, buttonIndex);
    }

    Intent toIntent() const { return intents::make(*this); }

    static GachaCutsceneIntent readFrom(const Intent* intent)
    {
        return {.hasGachaButton = intents::get<bool>(intent, KEY_HAS_GACHA_BUTTON),
                .groupId = intents::get<int32_t>(intent, KEY_GROUP_ID),
                .buttonIndex = intents::get<int32_t>(intent, KEY_BUTTON_INDEX)};
    }
};
