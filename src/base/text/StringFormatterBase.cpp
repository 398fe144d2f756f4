/*
 * Cuts a text into plain runs and bracketed tokens, swaps known tokens for their values and
 * remembers a colour for each run. `replace` builds both the shown string and the segments, and
 * `setLetterFormat` later walks those segments to colour the letters of a node. The node must
 * therefore show the result of the latest `replace`, or the colours land on the wrong letters.
 * Values are asked for during `replace`, not when they are added.
 */
#include "base/text/StringFormatterBase.h"

#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/services/Utf.h"
#include "engine/text/Label.h"
#include "engine/widgets/Text.h"

#include <cstdlib>

using engine::Rgb;
namespace utf = engine::utf;

namespace {

// Neither has its closing bracket, so that a number may follow. The slash keeps the first from
// matching inside the second.
constexpr std::u16string_view COLOR_BEGIN = u"[color";
constexpr std::u16string_view COLOR_END = u"[/color";

/// Plain runs and bracketed tokens. A bracket that is never closed begins a plain run.
std::vector<std::u16string> cutIntoPieces(std::u16string_view text)
{
    std::vector<std::u16string> pieces;
    while (!text.empty()) {
        // "ab[x]c" becomes "ab", "[x]" and "c". When no bracket is found, the length is npos and
        // the rest is one piece. No piece is ever empty, so the loop always moves on.
        size_t length = text.find(u'[');
        if (length == 0) {
            const size_t close = text.find(u']');
            length = close == text.npos ? close : close + 1;
        }
        text.remove_prefix(pieces.emplace_back(text.substr(0, length)).size());
    }
    return pieces;
}

bool isToken(const std::u16string& piece)
{
    return piece.starts_with(u'[') && piece.ends_with(u']');
}

/// White for a tag without a number.
Rgb colorOfTag(std::u16string_view tag)
{
    const std::string rest = utf::toUtf8(tag.substr(COLOR_BEGIN.size()));
    char* end = nullptr;
    // For "[color FF0000]" this parses " FF0000]": strtoull skips the space and stops at the
    // bracket.
    const auto number = static_cast<uint32_t>(std::strtoull(rest.c_str(), &end, 16));
    if (end == rest.c_str())
        return engine::colors::white;
    // The closing bracket counts here, so three digits are already read as the long form.
    if (rest.size() < 4)
        return {(number >> 8 & 0xF) * 17, (number >> 4 & 0xF) * 17, (number & 0xF) * 17};
    // Only the last six digits count, so FF112233 gives 112233.
    return Rgb::hex(number & 0xFFFFFF);
}

// A text widget draws through a label of its own, which is the one that has the letters. Null for
// a null node or one of another kind.
engine::Label* labelOf(engine::Node* node)
{
    auto* widget = dynamic_cast<engine::Text*>(node);
    return widget ? widget->getRenderer() : dynamic_cast<engine::Label*>(node);
}

}  // namespace

void StringFormatterBase::init()
{
    _placeholders.clear();
    _segments.clear();
    // The set methods of the derived formatter call `init`, so a font colour has to be set after
    // them.
    _isFontColorSet = false;
}

void StringFormatterBase::add(const std::string& key, ValueSource value)
{
    add(utf::toUtf16(key), std::move(value));
}

void StringFormatterBase::add(const std::u16string& key, ValueSource value)
{
    // Adding a key again replaces its value. The pronoun is looked up here and only pointed to, so
    // the constant data must be loaded by now and outlive this entry.
    _placeholders[key] = {std::move(value), ConstData::getInstance()->getPronounInfoFromKeyStringU16(key)};
}

void StringFormatterBase::add(int32_t pronounId, ValueSource value)
{
    // An unknown id adds nothing.
    if (const PronounInfo* pronoun = ConstData::getInstance()->getPronounInfoFromID(pronounId))
        add(pronoun->textU16, std::move(value));
}

std::string StringFormatterBase::replace(const std::string& text)
{
    if (text.empty())
        return {};

    _segments.clear();
    // A stack, so that closing an inner colour brings back the outer one. A closing tag with
    // nothing open is ignored.
    std::vector<Rgb> openColors;
    for (const auto& piece : cutIntoPieces(utf::toUtf16(text))) {
        if (!isToken(piece))
            _segments.push_back({piece, openColors.empty() ? std::nullopt : std::optional(openColors.back())});
        else if (piece.find(COLOR_BEGIN) != piece.npos)
            openColors.push_back(colorOfTag(piece));
        else if (piece.find(COLOR_END) == piece.npos)
            _segments.push_back(_substitute(piece));
        else if (!openColors.empty())
            openColors.pop_back();
    }

    // Colour tags made no segment, so the joined text holds just what the segments hold and their
    // lengths add up to letter positions.
    std::u16string shown;
    for (const auto& segment : _segments)
        shown += segment.text;
    return utf::toUtf8(shown);
}

StringFormatterBase::SplitData StringFormatterBase::_substitute(const std::u16string& token) const
{
    const auto found = _placeholders.find(token);
    // An unknown token is shown as written, brackets included.
    if (found == _placeholders.end())
        return {token};

    const auto& [value, pronoun] = found->second;
    SplitData segment{utf::toUtf16(value())};
    if (pronoun)
        segment.color = Rgb(pronoun->color_r, pronoun->color_g, pronoun->color_b);
    return segment;
}

void StringFormatterBase::setLetterFormat(engine::Node* node)
{
    engine::Label* label = labelOf(node);
    if (!label)
        return;
    if (_isFontColorSet)
        label->setTextColor(engine::colors::white);  // or it would tint the letters' own colours

    const auto paint = [label](size_t first, size_t count, Rgb color) {
        for (size_t index = first; index < first + count; ++index) {
            if (auto* letter = label->getLetter(static_cast<int32_t>(index)))
                letter->setColor(color);
        }
    };
    // Every letter is painted first, which also wipes colours left from an earlier text; the
    // coloured segments then go on top.
    paint(0, label->getStringLength(), _isFontColorSet ? _fontColor : engine::colors::white);
    size_t first = 0;
    // Segments "Deals " and "120" put the second colour on letters 6 to 8. The position moves on
    // for uncoloured segments too, and counts UTF-16 units.
    for (const auto& [text, color] : _segments) {
        if (color)
            paint(first, text.size(), *color);
        first += text.size();
    }
}

void StringFormatterBase::replaceAndSetLetterFormat(engine::Node* node, const std::string& text)
{
    if (auto* widget = dynamic_cast<engine::Text*>(node))
        widget->setString(replace(text));
    else if (auto* label = dynamic_cast<engine::Label*>(node))
        label->setString(replace(text));
    // Must follow `replace`, which fills the segments used here.
    setLetterFormat(node);
}

void StringFormatterBase::setFontColor(engine::Rgba color)
{
    // The alpha is dropped.
    _fontColor = color.rgb();
    _isFontColorSet = true;
}

std::string intToStringWithSign(int32_t value)
{
    return (value > 0 ? "+" : "") + std::to_string(value);
}

std::string intToStringWithUnsign(int32_t value)
{
    // Widened first, so that -2147483648 gives "2147483648".
    return std::to_string(std::abs(int64_t{value}));
}
