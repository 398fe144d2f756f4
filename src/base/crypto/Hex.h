#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// One byte for each pair of digits, in either case. A pair that is not hexadecimal gives a zero byte.
std::string hex2bin(const std::string& hex);

/// Two upper-case digits for each byte.
std::string bin2hex(const std::string& bytes);

/// Two lower-case digits for each byte.
std::string toLowerHex(const void* bytes, size_t size);

/// Writes `hex.size() / 2` bytes to `out`, and tells whether every digit was hexadecimal.
bool decodeHex(std::string_view hex, uint8_t* out);

/// Compares secrets in a time that does not depend on where they differ.
bool equalInConstantTime(std::string_view a, std::string_view b);
