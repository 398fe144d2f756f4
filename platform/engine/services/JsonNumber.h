#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace engine {

namespace json_number {

/// Whether a number that lies outside a double's range lies below it rather than above: whether its first significant
/// digit stands after the point once the exponent has moved it. The text is one that the JSON grammar allows.
inline bool isBelowRange(std::string_view text)
{
    const auto isDigit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    size_t at = text.starts_with('-') ? 1 : 0;
    const size_t integerStart = at;
    while (isDigit(at))
        ++at;
    // The place of the first digit that is not zero: 0 for the units, -1 for the tenths.
    int64_t order = static_cast<int64_t>(at - integerStart) - 1;
    bool isZero = at == integerStart || text[integerStart] == '0';
    if (at < text.size() && text[at] == '.') {
        const size_t fractionStart = ++at;
        for (; isDigit(at); ++at) {
            if (isZero && text[at] != '0') {
                order = -static_cast<int64_t>(at - fractionStart) - 1;
                isZero = false;
            }
        }
    }
    if (isZero)
        return true;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool isNegative = at < text.size() && text[at] == '-';
        at += at < text.size() && (text[at] == '-' || text[at] == '+');
        // Far beyond any double's range, and far from overflowing the sum.
        constexpr int64_t farOut = int64_t{1} << 40;
        int64_t exponent = 0;
        for (; isDigit(at); ++at)
            exponent = std::min(farOut, exponent * 10 + (text[at] - '0'));
        order += isNegative ? -exponent : exponent;
    }
    return order < 0;
}

}  // namespace json_number

/// Reads the text of a JSON number, which the parser has checked against the grammar, and hands it to a SAX handler
/// as the event that its kind calls for: `Uint` or `Int` for an integer that fits 32 bits, `Uint64` or `Int64` for one
/// that fits 64, and `Double` for the rest, rounded to the nearest double. However long the text, the reading is
/// exact and its work bounded. A number too small for a double is a zero of its sign. False, with no event, for a
/// number too large for one, which a handler's false stops the parse at.
template <class Handler>
bool readJsonNumber(std::string_view text, Handler& handler)
{
    const bool isNegative = text.starts_with('-');
    const std::string_view digits = text.substr(isNegative ? 1 : 0);
    // Most numbers are short integers.
    if (constexpr size_t mostDigitsOfInt = 9; digits.size() <= mostDigitsOfInt) {
        uint32_t value = 0;
        bool isInteger = !digits.empty();
        for (const char digit : digits) {
            isInteger &= digit >= '0' && digit <= '9';
            value = value * 10 + static_cast<uint32_t>(digit - '0');
        }
        if (isInteger)
            return isNegative ? handler.Int(-static_cast<int32_t>(value)) : handler.Uint(value);
    }
    const char* const end = text.data() + text.size();
    if (digits.find_first_of(".eE") == digits.npos) {
        uint64_t magnitude = 0;
        const auto [stop, error] = std::from_chars(digits.data(), end, magnitude);
        if (error == std::errc() && stop == end) {
            constexpr uint64_t int32Limit = uint64_t{1} << 31, int64Limit = uint64_t{1} << 63;
            if (!isNegative) {
                return magnitude <= std::numeric_limits<uint32_t>::max()
                           ? handler.Uint(static_cast<uint32_t>(magnitude))
                           : handler.Uint64(magnitude);
            }
            // The negation is done in the unsigned type, which wraps where the signed one would overflow.
            if (magnitude <= int32Limit)
                return handler.Int(static_cast<int32_t>(static_cast<uint32_t>(0U - magnitude)));
            if (magnitude <= int64Limit)
                return handler.Int64(static_cast<int64_t>(0U - magnitude));
        }
        // Beyond 64 bits: a double, as any number with a point or an exponent.
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range && json_number::isBelowRange(text))
        return handler.Double(isNegative ? -0.0 : 0.0);
    if (error != std::errc() || stop != end)
        return false;
    return handler.Double(value);
}

}  // namespace engine
