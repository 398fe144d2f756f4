#pragma once

#include "shell/intents/IntentFields.h"

/// What a caller tells the shop's portal: the scene that its back leads to.
struct ShopPortalIntent {
    static constexpr const char* KEY_BACK_SCENE_ID = "shop_portal_back_scene_id";

    std::optional<int32_t> backScene;

    void writeTo(Intent& intent) const { intents::put(intent, KEY_BACK_SCENE_ID, backScene); }

    Intent toIntent() const { return intents::make(*this); }

    /// Either key names the scene, the portal's own over the shared one; an entry that is not a whole number is not
    /// read.
    static ShopPortalIntent readFrom(const Intent* intent)
    {
        ShopPortalIntent read;
        for (const char* key : {intents::KEY_BACKWARD_SCENE, KEY_BACK_SCENE_ID}) {
            if (const auto scene = intents::getInteger(intent, key))
                read.backScene = scene;
        }
        return read;
    }
};
