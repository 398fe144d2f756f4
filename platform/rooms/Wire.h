#pragma once

#include "rooms/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace rooms::wire {

/// Every value is a kind byte and its content, integers big-endian: a text is its length in four bytes and then its
/// bytes, a table its count in two bytes and then each key followed by its value.
std::string encode(const Value& value);

/// Null for bytes that are not exactly one value, for a table key that is null or a table, for tables nested
/// deeper than `DEEPEST` or holding more than `MOST_ENTRIES`.
std::optional<Value> decode(std::string_view bytes);

inline constexpr int DEEPEST = 16;
inline constexpr size_t MOST_ENTRIES = 1024;

/// A message is an operation byte and a table of its members.
struct Message {
    uint8_t op = 0;
    Table members;
};

std::string encodeMessage(uint8_t op, const Table& members);
std::optional<Message> decodeMessage(std::string_view bytes);

}  // namespace rooms::wire
