#pragma once

#include "shell/intents/IntentFields.h"

/// What a caller tells the co-op room list: the stage to find rooms for, and the scene that its back leads to.
struct MultiRoomListIntent {
    static constexpr const char* KEY_STAGE_ID = "multi_stage_id";
    static constexpr const char* KEY_BACK_SCENE_ID = "multi_room_list_back_scene_id";

    std::optional<int32_t> stageId;
    std::optional<int32_t> backScene;  ///< the event list without it

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_STAGE_ID, stageId);
        intents::put(intent, KEY_BACK_SCENE_ID, backScene);
    }

    Intent toIntent() const { return intents::make(*this); }

    static MultiRoomListIntent readFrom(const Intent* intent)
    {
        return {.stageId = intents::get<int32_t>(intent, KEY_STAGE_ID),
                .backScene = intents::get<int32_t>(intent, KEY_BACK_SCENE_ID)};
    }
};
