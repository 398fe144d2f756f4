/*
 * Breaks text greedily in one pass: a line takes characters until the next one would exceed the
 * width, then ends at the latest permitted break. mayBreakBetween() judges neighbouring
 * characters, and breakLines() remembers the last place that passed. The result holds at least one
 * line, since the rest of the text is added at the end even when it is empty.
 */
#include "engine/text/LineBreaker.h"

#include <numeric>

namespace engine {
namespace {

constexpr std::u32string_view NEVER_FIRST =
    U"、。，．・：；？！ー～…）］｝」』】〉》〕ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ々,.!?:;)]}";
constexpr std::u32string_view NEVER_LAST = U"（［｛「『【〈《〔([{";

bool isBlank(char32_t character)
{
    return character == U' ' || character == U'\t' || character == U'\u3000';
}

bool isIdeographic(char32_t character)
{
    return (character >= 0x2E80 && character <= 0xD7AF) || (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFFEF) || character >= 0x1F000;
}

bool mayBreakBetween(char32_t before, char32_t after, WrapMode mode)
{
    // Blanks thus stay with the line they follow, where a wrap trims them.
    if (isBlank(after))
        return false;
    if (mode == WrapMode::Character || isBlank(before))
        return true;
    if (NEVER_FIRST.find(after) != NEVER_FIRST.npos || NEVER_LAST.find(before) != NEVER_LAST.npos)
        return false;
    // A hyphen before a digit holds, so "-5" stays whole.
    return isIdeographic(before) || isIdeographic(after) || (before == U'-' && after > U'9');
}

}  // namespace

std::vector<TextLine> breakLines(std::u32string_view text, std::span<const float> advances, float maxWidth,
                                 WrapMode mode)
{
    const auto widthOf = [&](size_t begin, size_t end) {
        return std::accumulate(advances.begin() + begin, advances.begin() + end, 0.0f);
    };

    std::vector<TextLine> lines;
    size_t begin = 0;
    size_t chance = 0;  // the latest place where this line may end; `begin` while there is none
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            lines.push_back({begin, i, width});
            begin = chance = i + 1;
            width = 0;
            continue;
        }
        if (i > begin && mayBreakBetween(text[i - 1], text[i], mode))
            chance = i;
        // It loops because what is carried over may still be too wide, and i > begin lets a
        // character wider than the line stand alone. With advances of 1 and a width of 3, "ab cd"
        // breaks at the c: the line is "ab" with width 2, and c starts the next.
        while (maxWidth > 0 && i > begin && !isBlank(text[i]) && width + advances[i] > maxWidth) {
            const bool splitsWord = chance == begin;
            const size_t next = splitsWord ? i : chance;
            size_t end = next;
            while (end > begin && isBlank(text[end - 1]))
                --end;
            lines.push_back({begin, end, widthOf(begin, end), splitsWord});
            begin = chance = next;
            width = widthOf(begin, i);
        }
        width += advances[i];
    }
    lines.push_back({begin, text.size(), width});
    return lines;
}

}  // namespace engine
