#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Whether the address is an http or https URL.
bool isRemoteAddress(std::string_view address);

/// What a reference on the page at `base` points to: a URL, or for a local page a file at or below its folder.
/// Empty for a mere fragment and for anything else.
std::string resolveWebAddress(std::string_view base, std::string_view reference);

}  // namespace engine
