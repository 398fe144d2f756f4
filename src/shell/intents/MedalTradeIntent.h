#pragma once

#include "shell/intents/IntentFields.h"

/// What a caller tells the medal trade: the scene that its back leads to, which is given the trade's whole intent.
struct MedalTradeIntent {
    static constexpr const char* KEY_BACK_SCENE_ID = "medal_trade_back_scene_id";

    std::optional<int32_t> backScene;

    void writeTo(Intent& intent) const { intents::put(intent, KEY_BACK_SCENE_ID, backScene); }

    Intent toIntent() const { return intents::make(*this); }

    static MedalTradeIntent readFrom(const Intent* intent)
    {
        return {.backScene = intents::get<int32_t>(intent, KEY_BACK_SCENE_ID)};
    }
};
