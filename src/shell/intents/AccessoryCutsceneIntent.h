#pragma once

#include "shell/intents/AccessoryIntent.h"

#include <type_traits>
#include <vector>

/// What the accessory scene tells one of its growth cut-scenes: the accessory, the things spent on it and its figures
/// before and after. A missing value is read as 0. `Growth` gives the keys of the things spent, one for each in the
/// order they are gathered, and its figures with the keys they go under before and after.
template <class Growth>
struct AccessoryCutsceneIntent {
    using Figures = typename Growth::Figures;
    static constexpr const char* KEY_ACCESSORY = AccessoryIntent::KEY_TARGET_ACCESSORY;
    static constexpr size_t MOST_SPENT = std::size(Growth::KEY_SPENT);

    std::optional<int32_t> accessoryId;
    std::vector<int32_t> spent;  ///< the first five are written
    Figures before, after;

    void writeTo(Intent& intent) const
    {
        intents::put(intent, KEY_ACCESSORY, accessoryId);
        intents::putList(intent, Growth::KEY_SPENT, spent);
        Growth::eachFigure([&](auto field, const char* beforeKey, const char* afterKey) {
            intents::put(intent, beforeKey, before.*field);
            intents::put(intent, afterKey, after.*field);
        });
    }

    Intent toIntent() const { return intents::make(*this); }

    /// The things spent are those of the keys that are there, in the keys' order.
    static AccessoryCutsceneIntent readFrom(const Intent* intent)
    {
        AccessoryCutsceneIntent read{.accessoryId = intents::get<int32_t>(intent, KEY_ACCESSORY),
                                     .spent = intents::getList(intent, Growth::KEY_SPENT)};
        Growth::eachFigure([&](auto field, const char* beforeKey, const char* afterKey) {
            using Value = typename std::remove_cvref_t<decltype(read.before.*field)>::value_type;
            read.before.*field = intents::get<Value>(intent, beforeKey);
            read.after.*field = intents::get<Value>(intent, afterKey);
        });
        return read;
    }
};
