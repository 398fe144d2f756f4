#pragma once

#include "shell/intents/IntentFields.h"

#include <cstdint>
#include <optional>

/// What a caller tells the accessory scene. A field left empty stays out of the intent, and the scene takes its own
/// default for it.
struct AccessoryIntent {
    static constexpr const char* KEY_MODE = "mode";
    static constexpr const char* KEY_BACK_TO = "backTo";
    static constexpr const char* KEY_TARGET_ACCESSORY = "acc_id";

    /// The panel that opens first; the scene opens the strengthening for any other number.
    enum Mode : int32_t { MODE_STRENGTHEN = 1, MODE_EVOLVE = 2, MODE_SALE = 3 };

    std::optional<int32_t> mode;
    std::optional<int32_t> backTo;             ///< the scene to go back to; the home without it
    std::optional<int32_t> targetAccessoryId;  ///< the owned accessory to choose first

    /// Sets the keys of the fields that are given, over what the intent holds under them, and keeps its other keys.
    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_MODE, mode);
        intents::put(intent, KEY_BACK_TO, backTo);
        intents::put(intent, KEY_TARGET_ACCESSORY, targetAccessoryId);
    }

    Intent toIntent() const { return intents::make(*this); }

    static AccessoryIntent readFrom(const Intent* intent)
    {
        return {.mode = intents::get<int32_t>(intent, KEY_MODE),
                .backTo = intents::get<int32_t>(intent, KEY_BACK_TO),
                .targetAccessoryId = intents::get<int32_t>(intent, KEY_TARGET_ACCESSORY)};
    }
};
