#pragma once

#include "shell/intents/MultiRoomListIntent.h"

/// What a caller tells a co-op room's waiting room: the room's stage and number.
struct MultiStandbyIntent {
    static constexpr const char* KEY_STAGE_ID = MultiRoomListIntent::KEY_STAGE_ID;
    static constexpr const char* KEY_ROOM_NO = "multi_room_no";

    std::optional<int32_t> stageId;
    std::optional<int32_t> roomNumber;  ///< the waiting room reads the number from the room itself

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_STAGE_ID, stageId);
        intents::put(intent, KEY_ROOM_NO, roomNumber);
    }

    Intent toIntent() const { return intents::make(*this); }

    static MultiStandbyIntent readFrom(const Intent* intent)
    {
        return {.stageId = intents::get<int32_t>(intent, KEY_STAGE_ID),
                .roomNumber = intents::get<int32_t>(intent, KEY_ROOM_NO)};
    }
};
