#pragma once

#include "shell/intents/IntentFields.h"

/// What a caller tells the gacha machines: the group of buttons to show first.
struct GachaVendingmachineIntent {
    static constexpr const char* KEY_GROUP_ID = "gachaButtonGroupId";

    std::optional<int32_t> groupId;

    void writeTo(Intent& intent) const { intents::put(intent, KEY_GROUP_ID, groupId); }

    Intent toIntent() const { return intents::make(*this); }

    static GachaVendingmachineIntent readFrom(const Intent* intent)
    {
        return {.groupId = intents::get<int32_t>(intent, KEY_GROUP_ID)};
    }
};
