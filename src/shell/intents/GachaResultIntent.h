#pragma once

#include "shell/intents/IntentFields.h"

#include <utility>
#include <vector>

/// What a caller tells the gacha's result list: the rewards drawn, which of them are new, and the gacha.
struct GachaResultIntent {
    static constexpr const char* KEY_INDEX_LIST = "indexList";
    static constexpr const char* KEY_IS_NEW_FLAG_LIST = "isNewFlagList";
    static constexpr const char* KEY_GACHA_INDEX = "gachaIndex";

    std::vector<int32_t> indices;  ///< none: the key stays out
    std::vector<bool> newFlags;    ///< none: the key stays out
    std::optional<int32_t> gachaIndex;

    void writeTo(Intent& intent) const
    {
        if (!indices.empty()) {
            engine::ValueVector values;
            for (const int32_t index : indices)
                values.emplace_back(index);
            intent[KEY_INDEX_LIST] = engine::Value(std::move(values));
        }
        if (!newFlags.empty()) {
            engine::ValueVector values;
            for (const bool isNew : newFlags)
                values.emplace_back(isNew);
            intent[KEY_IS_NEW_FLAG_LIST] = engine::Value(std::move(values));
        }
        intents::put(intent, KEY_GACHA_INDEX, gachaIndex);
    }

    Intent toIntent() const { return intents::make(*this); }

    /// A list under a key that holds anything else is read as none.
    static GachaResultIntent readFrom(const Intent* intent)
    {
        GachaResultIntent read{.gachaIndex = intents::get<int32_t>(intent, KEY_GACHA_INDEX)};
        for (const engine::Value& value : list(intent, KEY_INDEX_LIST))
            read.indices.push_back(value.asInt());
        for (const engine::Value& value : list(intent, KEY_IS_NEW_FLAG_LIST))
            read.newFlags.push_back(value.asBool());
        return read;
    }

private:
    static const engine::ValueVector& list(const Intent* intent, const char* key)
    {
        static const engine::ValueVector none;
        if (!intent)
            return none;
        const auto found = intent->find(key);
        if (found == intent->end() || found->second.getType() != engine::Value::Type::Vector)
            return none;
        return found->second.asVector();
    }
};
