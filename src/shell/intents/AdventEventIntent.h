#pragma once

#include "shell/intents/IntentFields.h"

/// What a caller tells the descent's top, besides the way back to a set-up (`SetupReturnIntent`): the event to show,
/// the current one without it.
struct AdventEventIntent {
    static constexpr const char* KEY_EVENT_ID = "EventId";

    std::optional<int32_t> eventId;

    void writeTo(Intent& intent) const { intents::put(intent, KEY_EVENT_ID, eventId); }

    Intent toIntent() const { return intents::make(*this); }

    static AdventEventIntent readFrom(const Intent* intent)
    {
        return {.eventId = intents::get<int32_t>(intent, KEY_EVENT_ID)};
    }
};
