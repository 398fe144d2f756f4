#pragma once

#include "engine/services/Value.h"

#include <optional>
#include <string_view>

namespace engine {

/// Reads a JSON text as nested values; nothing when it is malformed. Meant for small documents.
std::optional<Value> parseJsonValue(std::string_view text);

std::string toJsonText(const Value& value);

}  // namespace engine
