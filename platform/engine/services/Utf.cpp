/*
 * Converts between encodings by way of single code points: `takeCode` decodes UTF-8, `append`
 * encodes it, and the UTF-16 functions split or join surrogate pairs. Surrogates standing alone
 * and values past the last code point are replaced by `checked`, so no conversion fails.
 */
#include "engine/services/Utf.h"

#include <bit>
#include <cstdint>

namespace engine::utf {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t HIGH_SURROGATES = 0xD800;
constexpr char32_t LOW_SURROGATES = 0xDC00;
constexpr char32_t SURROGATE_COUNT = 0x400;
constexpr char32_t FIRST_PAIRED = 0x10000;
constexpr char32_t LAST_CODE = 0x10FFFF;

bool isIn(char32_t code, char32_t surrogates)
{
    return code >= surrogates && code < surrogates + SURROGATE_COUNT;
}

char32_t checked(char32_t code)
{
    return code > LAST_CODE || isIn(code, HIGH_SURROGATES) || isIn(code, LOW_SURROGATES) ? REPLACEMENT : code;
}

int encodedSize(char32_t code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < FIRST_PAIRED ? 3 : 4;
}

/// Removes one code point from the front of a text that is not empty.
char32_t takeCode(std::string_view& text)
{
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: none for ASCII, two to four for a longer sequence. A
    // single one marks a continuation byte, which cannot lead.
    const int size = std::countl_one(lead);
    if (size == 0)
        return lead;
    if (size == 1 || size > 4)
        return REPLACEMENT;

    char32_t code = lead & (0x7F >> size);
    for (int i = 1; i < size; ++i) {
        // The byte that breaks the sequence stays in the text and is decoded afresh: E2 41 gives
        // U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return REPLACEMENT;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Refuses overlong forms: C0 80 decodes to 0, which needs one byte and not two.
    return encodedSize(code) == size ? checked(code) : REPLACEMENT;
}

// Expects a code that has been through `checked`. U+20AC takes three bytes: E0 | 2 = E2, then 82
// and AC.
void append(std::string& text, char32_t code)
{
    const int size = encodedSize(code);
    // Only the low byte survives the cast: for size 3, 0xFF00 >> 3 is 0x1FE0, which leaves the
    // mark E0.
    const char32_t leadMark = size == 1 ? 0 : 0xFF00 >> size;
    text += static_cast<char>(leadMark | code >> 6 * (size - 1));
    for (int i = size - 2; i >= 0; --i)
        text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

}  // namespace

std::u32string toUtf32(std::string_view text)
{
    std::u32string codes;
    while (!text.empty())
        codes += takeCode(text);
    return codes;
}

std::u32string toUtf32(std::u16string_view text)
{
    std::u32string codes;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // D83D DE00 becomes 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, and the `++i` consumes the
        // second unit. A half without its partner falls through to `checked`.
        if (isIn(unit, HIGH_SURROGATES) && i + 1 < text.size() && isIn(text[i + 1], LOW_SURROGATES))
            codes += FIRST_PAIRED + (unit - HIGH_SURROGATES) * SURROGATE_COUNT + (text[++i] - LOW_SURROGATES);
        else
            codes += checked(unit);
    }
    return codes;
}

std::u16string toUtf16(std::u32string_view text)
{
    std::u16string units;
    for (char32_t code : text) {
        code = checked(code);
        if (code < FIRST_PAIRED) {
            units += static_cast<char16_t>(code);
        } else {
            units += static_cast<char16_t>(HIGH_SURROGATES + (code - FIRST_PAIRED) / SURROGATE_COUNT);
            units += static_cast<char16_t>(LOW_SURROGATES + (code - FIRST_PAIRED) % SURROGATE_COUNT);
        }
    }
    return units;
}

std::u16string toUtf16(std::string_view text)
{
    return toUtf16(toUtf32(text));
}

std::string toUtf8(std::u32string_view text)
{
    std::string bytes;
    for (char32_t code : text)
        append(bytes, checked(code));
    return bytes;
}

std::string toUtf8(std::u16string_view text)
{
    return toUtf8(toUtf32(text));
}

size_t length(std::string_view text)
{
    size_t count = 0;
    // A malformed sequence counts as one, just as `toUtf32` would yield one U+FFFD for it.
    for (; !text.empty(); ++count)
        takeCode(text);
    return count;
}

std::string_view prefix(std::string_view text, size_t count)
{
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count)
        takeCode(rest);
    // The result is a view into the caller's text, and the whole of it when `count` exceeds its
    // length.
    return text.substr(0, text.size() - rest.size());
}

}  // namespace engine::utf
