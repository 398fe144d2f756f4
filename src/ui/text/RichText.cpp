/*
 * Turns colour markup into plain text with tinted letters. splitRuns cuts the markup into runs of
 * one colour each; setRichString joins their text for the widget, then walks the runs again to
 * colour the letters in the same order.
 */
#include "ui/text/RichText.h"

#include "engine/services/Utf.h"

#include <cstdlib>

namespace {

constexpr std::string_view OPENING_TAG = "[color ";
constexpr std::string_view CLOSING_TAG = "[/color]";

struct Run {
    std::string text;
    engine::Rgba color;
};

std::vector<Run> splitRuns(const std::string& markup, engine::Rgba defaultColor)
{
    std::vector<Run> runs;
    size_t from = 0;
    for (size_t opening; (opening = markup.find(OPENING_TAG, from)) != markup.npos;) {
        const size_t code = opening + OPENING_TAG.size();
        const size_t bracket = markup.find(']', code);
        // Without a closing bracket this search starts at npos and finds nothing, so a
        // half-written opening tag ends the loop just as a missing closing tag does.
        const size_t closing = markup.find(CLOSING_TAG, bracket);
        if (closing == markup.npos)
            break;
        runs.push_back({markup.substr(from, opening - from), defaultColor});
        runs.push_back({markup.substr(bracket + 1, closing - bracket - 1),
                        RichText::extractColor(markup.substr(code, bracket - code))});
        from = closing + CLOSING_TAG.size();
    }
    runs.push_back({markup.substr(from), defaultColor});
    return runs;
}

engine::Rgb fromNibbles(uint32_t value)
{
    // Multiplying by 0x11 doubles a hex digit, so 0xF80 gives 255, 136 and 0.
    return {(value >> 8 & 0xF) * 0x11, (value >> 4 & 0xF) * 0x11, (value & 0xF) * 0x11};
}

}  // namespace

void RichText::setRichString(const std::string& markup)
{
    const std::vector<Run> runs = splitRuns(markup, _defaultColor);
    std::string plain;
    for (const Run& run : runs)
        plain += run.text;
    _text->setTextColor(engine::colors::white);
    _text->setString(plain);

    int32_t index = 0;
    for (const Run& run : runs) {
        // The index counts UTF-16 units across all runs and moves on even where there is no
        // letter, which keeps later runs in line. Only the colour is applied; alpha is dropped.
        for (size_t left = engine::utf::toUtf16(run.text).size(); left > 0; --left) {
            if (engine::Node* letter = _text->getLetter(index++))
                letter->setColor(run.color.rgb());
        }
    }
}

engine::Rgba RichText::extractColor(const std::string& hex)
{
    const auto value = static_cast<uint32_t>(std::strtoull(hex.c_str(), nullptr, 16));
    if (hex.size() < 4)
        return fromNibbles(value);
    // For "F80C" the upper three digits give the colour and the last, C, gives alpha 0xCC, which
    // is 204.
    if (hex.size() < 6)
        return {fromNibbles(value >> 4), static_cast<uint8_t>((value & 0xF) * 0x11)};
    if (hex.size() < 8)
        return engine::Rgb::hex(value);
    return {engine::Rgb::hex(value >> 8), static_cast<uint8_t>(value)};
}
