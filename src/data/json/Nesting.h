#pragma once

#include <cstdint>

namespace json {

/// How deep arrays and objects may nest in a text from outside. A json::Document refuses a deeper text as unreadable,
/// since its tree is walked by recursion when it is written back or read into records.
constexpr int32_t MAX_NESTING = 128;

}  // namespace json
