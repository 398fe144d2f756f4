#pragma once

#include "shell/intents/IntentFields.h"

/// What a caller tells the diamond exchange: the scene that its back leads to.
struct DiamondTradeIntent {
    std::optional<int32_t> backwardScene;

    void writeTo(Intent& intent) const { intents::put(intent, intents::KEY_BACKWARD_SCENE, backwardScene); }

    Intent toIntent() const { return intents::make(*this); }

    static DiamondTradeIntent readFrom(const Intent* intent)
    {
        return {.backwardScene = intents::get<int32_t>(intent, intents::KEY_BACKWARD_SCENE)};
    }
};
