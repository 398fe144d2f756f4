#pragma once

#include <cstdint>
#include <string_view>

namespace json {

/// How deep arrays and objects may nest in a text from outside. A json::Document refuses a deeper text as unreadable,
/// since its tree is walked by recursion when it is written back or read into records.
constexpr int32_t MAX_NESTING = 128;

/// Whether the arrays and objects of a text nest deeper than MAX_NESTING. Looks only at brackets outside strings.
bool nestsTooDeep(std::string_view text);

}  // namespace json
