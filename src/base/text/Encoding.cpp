/*
 * Converts text to and from URL form encoding and base64. The methods share no state, and each
 * decoder undoes its encoder for any bytes.
 */
#include "base/text/Encoding.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>

namespace {

constexpr std::string_view BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char BASE64_FILL = '=';

bool isUrlSafe(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

}  // namespace

std::string Encoding::URLEncode(std::string_view text)
{
    std::string encoded;
    for (char c : text) {
        // A real plus sign becomes "%2B", so it stays distinct from a space.
        if (c == ' ')
            encoded += '+';
        else if (isUrlSafe(c))
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", static_cast<uint8_t>(c));
    }
    return encoded;
}

std::string Encoding::URLDecode(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        uint8_t byte = 0;
        // Both characters must be hex digits: "%41" gives "A", while "%4G" or a "%" near the end
        // is kept as it stands.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::string Encoding::base64Encode(std::string_view bytes)
{
    std::string text;
    for (size_t start = 0; start < bytes.size(); start += 3) {
        const std::string_view group = bytes.substr(start, 3);
        uint32_t bits = 0;
        for (size_t i = 0; i < 3; ++i)
            bits = bits << 8 | (i < group.size() ? static_cast<uint8_t>(group[i]) : 0);
        // One byte fills two characters, two bytes fill three: "M" becomes "TQ==" and "Ma" becomes
        // "TWE=".
        for (size_t i = 0; i < 4; ++i)
            text += i <= group.size() ? BASE64_ALPHABET[bits >> (18 - 6 * i) & 0x3F] : BASE64_FILL;
    }
    return text;
}

std::string Encoding::base64Decode(std::string_view text)
{
    std::string bytes;
    for (; text.size() >= 4; text.remove_prefix(4)) {
        uint32_t bits = 0;
        // The fill character is not in the alphabet, so find gives npos and its low six bits, 63.
        // The count below leaves out the bytes those bits reach.
        for (char c : text.substr(0, 4))
            bits = bits << 6 | (BASE64_ALPHABET.find(c) & 0x3F);
        const int count = text[2] == BASE64_FILL ? 1 : text[3] == BASE64_FILL ? 2 : 3;
        for (int i = 0; i < count; ++i)
            bytes += static_cast<char>(bits >> (16 - 8 * i));
        if (count < 3)
            break;
    }
    return bytes;
}

// Tab and line feed do not count.
bool Encoding::isHeaderTrimChar(char c)
{
    return c == ' ' || c == ':' || c == '\r';
}
