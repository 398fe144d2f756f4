#include "base/crypto/Hex.h"

#include <array>

namespace {

constexpr std::string_view LOWER_DIGITS = "0123456789abcdef";
constexpr std::string_view UPPER_DIGITS = "0123456789ABCDEF";
constexpr uint8_t NOT_A_DIGIT = 0x80;

constexpr auto DIGIT_VALUES = [] {
    std::array<uint8_t, 256> values;
    values.fill(NOT_A_DIGIT);
    for (uint8_t value = 0; value < 16; ++value) {
        values[static_cast<uint8_t>(LOWER_DIGITS[value])] = value;
        values[static_cast<uint8_t>(UPPER_DIGITS[value])] = value;
    }
    return values;
}();

std::string encode(const void* data, size_t size, const char* digits)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::string hex(size * 2, '\0');
    char* out = hex.data();
    for (size_t i = 0; i < size; ++i) {
        *out++ = digits[bytes[i] >> 4];
        *out++ = digits[bytes[i] & 15];
    }
    return hex;
}

}  // namespace

std::string hex2bin(const std::string& hex)
{
    std::string bytes(hex.size() / 2, '\0');
    decodeHex(hex, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

std::string bin2hex(const std::string& bytes)
{
    return encode(bytes.data(), bytes.size(), UPPER_DIGITS.data());
}

std::string toLowerHex(const void* bytes, size_t size)
{
    return encode(bytes, size, LOWER_DIGITS.data());
}

bool decodeHex(std::string_view hex, uint8_t* out)
{
    const auto* digits = reinterpret_cast<const uint8_t*>(hex.data());
    uint8_t seen = 0;
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const uint8_t high = DIGIT_VALUES[digits[2 * i]];
        const uint8_t low = DIGIT_VALUES[digits[2 * i + 1]];
        seen |= high | low;
        out[i] = (high | low) & NOT_A_DIGIT ? 0 : static_cast<uint8_t>(high << 4 | low);
    }
    return !(seen & NOT_A_DIGIT);
}

bool equalInConstantTime(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    volatile uint8_t difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference = difference | static_cast<uint8_t>(a[i] ^ b[i]);
    return difference == 0;
}
