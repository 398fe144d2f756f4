#pragma once

#include <string>
#include <string_view>

/// Conversions between the Unicode encodings. Anything malformed becomes U+FFFD.
namespace engine::utf {

std::u32string toUtf32(std::string_view text);
std::u32string toUtf32(std::u16string_view text);
std::u16string toUtf16(std::string_view text);
std::u16string toUtf16(std::u32string_view text);
std::string toUtf8(std::u32string_view text);
std::string toUtf8(std::u16string_view text);

/// The number of code points.
size_t length(std::string_view text);

/// The text up to and including its `count`th code point.
std::string_view prefix(std::string_view text, size_t count);

}  // namespace engine::utf
