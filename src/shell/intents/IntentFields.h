#pragma once

#include "shell/scene/Intent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// What every typed intent does with its fields: a field that is given goes under its key, and a key that is there
/// comes back converted as `engine::Value::as` converts; a key that is missing, or a missing intent, gives nothing.
namespace intents {

/// The scene to go back to, under the one key that several screens read it from.
inline constexpr const char* KEY_BACKWARD_SCENE = "backwardScene";

template <class T>
void put(Intent& intent, const char* key, const std::optional<T>& value)
{
    if (value)
        intent[key] = engine::Value(*value);
}

template <class T>
std::optional<T> get(const Intent* intent, std::string_view key)
{
    if (!intent)
        return std::nullopt;
    const auto found = intent->find(key);
    if (found == intent->end())
        return std::nullopt;
    return found->second.as<T>();
}

/// The entry only where it holds a whole number, as readers that refuse any other type ask.
inline std::optional<int32_t> getInteger(const Intent* intent, std::string_view key)
{
    if (!intent)
        return std::nullopt;
    const auto found = intent->find(key);
    if (found == intent->end() || found->second.getType() != engine::Value::Type::Integer)
        return std::nullopt;
    return found->second.asInt();
}

/// The intent that a record writes into an empty one.
template <class Record>
Intent make(const Record& record)
{
    Intent intent;
    record.writeTo(intent);
    return intent;
}

/// Numbered keys, one for each value in its order; values past the last key are not written.
template <size_t N>
void putList(Intent& intent, const char* const (&keys)[N], const std::vector<int32_t>& values)
{
    for (size_t n = 0; n < values.size() && n < N; ++n)
        intent[keys[n]] = engine::Value(values[n]);
}

/// The values of those numbered keys that are there, in the keys' order.
template <size_t N>
std::vector<int32_t> getList(const Intent* intent, const char* const (&keys)[N])
{
    std::vector<int32_t> values;
    for (const char* key : keys) {
        if (const auto value = get<int32_t>(intent, key))
            values.push_back(*value);
    }
    return values;
}

}  // namespace intents
