/*
 * Computes where each glyph of a label goes, lazily, when _arranged() finds the last result out of
 * date. _layOut() runs the steps in a fixed order: prepare the atlas, measure the advances at the
 * configured size, break the lines while settling the scale, then place the glyphs at that scale.
 * The result replaces _arrangement, which drawing and the letter nodes rely on. Coordinates start
 * at the bottom left, with y pointing up.
 */
#include "engine/services/Utf.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

/// The height of a capital letter, as a share of the font size. Lines centre it, whatever the font's ascender says,
/// so that a centred caption looks centred.
constexpr float CAPITAL_HEIGHT = 0.72f;
constexpr float SMALLEST_FONT_SIZE = 4;

float shareBefore(HAlign alignment)
{
    return alignment == HAlign::Left ? 0 : alignment == HAlign::Center ? 0.5f : 1;
}

float shareAbove(VAlign alignment)
{
    return alignment == VAlign::Top ? 0 : alignment == VAlign::Center ? 0.5f : 1;
}

// Needs at least one line, which breakLines() gives even for an empty text.
float widest(std::span<const TextLine> lines)
{
    return std::ranges::max(lines, {}, &TextLine::width).width;
}

}  // namespace

const Label::Arrangement& Label::_arranged() const
{
    // Glyphs hold positions on atlas pages, so a new atlas generation outdates them as much as a
    // change to the label does.
    if (_isStale || (_atlas && _atlas->getGeneration() != _arrangement.atlasGeneration))
        const_cast<Label*>(this)->_layOut();
    return _arrangement;
}

void Label::_layOut()
{
    if (!_atlas && !_text.empty() && _usesSystemFont)
        _loadAtlas();
    _isStale = false;
    _runs.clear();
    // An empty text or a missing atlas leaves it at this: no glyphs, no lines, and the set
    // dimensions as the size.
    _arrangement = {.size = _dimensions, .atlasGeneration = _atlas ? _atlas->getGeneration() : 0};

    if (_atlas && !_text.empty()) {
        const std::u32string text = utf::toUtf32(_text);
        _atlas->prepare(text);
        const std::vector<float> advances = _measure(text);
        _placeGlyphs(text, advances, _breakToFit(text, advances));
    }
    Node::setContentSize(_arrangement.size);
    // A letter whose glyph was cut or is gone from the text is passed null.
    for (const auto& [index, letter] : _letters)
        _placeLetter(letter, _findGlyph(index));
}

std::vector<float> Label::_measure(std::u32string_view text) const
{
    std::vector<float> advances(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const LetterDefinition* letter = _atlas->find(text[i]);
        if (!letter)
            continue;
        // The kerning of a pair goes to its first letter: an advance of 10, a kerning of -1 and a
        // letter spacing of 2 make 11. Characters the atlas lacks stay at 0.
        const int kerning = i + 1 < text.size() ? _atlas->getFont().getKerning(text[i], text[i + 1]) : 0;
        advances[i] = static_cast<float>(letter->advance + kerning) + _letterSpacing;
    }
    return advances;
}

/// Also settles the scale.
std::vector<TextLine> Label::_breakToFit(std::u32string_view text, std::span<const float> advances)
{
    const float room = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    // Font sizes are bounded, so that a step of 1 always makes the size smaller.
    for (float size = _config.size;; --size) {
        const float scale = _arrangement.scale = size / _config.size;
        // Advances are for the full size, so the room is scaled up instead: at size 16 of 20, a
        // room of 100 breaks at 125.
        const auto lines = breakLines(text, advances, _wraps ? room / scale : 0, _wrapMode);
        // Only shrinking goes past the first round. It ends at the first size of 4 or less,
        // whether the text fits or not: 20.5 steps down to 3.5 at the lowest.
        if (_overflow != Overflow::Shrink || size <= SMALLEST_FONT_SIZE)
            return lines;

        // The air above the first line and below the last may stick out.
        const float height = (lines.size() - 1) * (getLineHeight() + _lineSpacing) * scale + size;
        // A split word counts as a misfit only above half the size and with a set height: from 40
        // the text shrinks as far as 20 to keep its words whole, then accepts the split.
        const bool splitsWord = size > _config.size / 2 && std::ranges::any_of(lines, &TextLine::splitsWord);
        const bool tooWide = room > 0 && widest(lines) * scale > room;
        const bool tooHigh = _dimensions.height > 0 && (splitsWord || height > _dimensions.height);
        if (!tooWide && !tooHigh)
            return lines;
    }
}

void Label::_placeGlyphs(std::u32string_view text, std::span<const float> advances, std::span<const TextLine> lines)
{
    const float scale = _arrangement.scale;
    const float lineHeight = getLineHeight() * scale;
    const float pitch = lineHeight + _lineSpacing * scale;
    const Size block(widest(lines) * scale, (lines.size() - 1) * pitch + lineHeight);
    const Size size(_dimensions.width > 0 ? _dimensions.width : block.width,
                    _dimensions.height > 0 && _overflow != Overflow::Grow ? _dimensions.height : block.height);
    _arrangement.size = size;
    _arrangement.lineCount = static_cast<int32_t>(lines.size());

    // A block that shrinking let through is centred on its box, since only air sticks out.
    const float spare = size.height - block.height;
    // In a box 100 high, a centred block of two lines of 30 leaves 20 above it. The first middle
    // is then 65, and at size 20 the baseline is 58.
    const float above = spare < 0 && _overflow == Overflow::Shrink ? spare / 2 : spare * shareAbove(_vertical);
    float middle = size.height - above - lineHeight / 2;
    size_t character = 0;
    int32_t index = 0;
    for (const TextLine& line : lines) {
        const float baseline = std::round(middle - _config.size * scale * CAPITAL_HEIGHT / 2);
        const float top = baseline + _atlas->getFont().getAscender() * scale;
        float pen = std::round((size.width - line.width * scale) * shareBefore(_horizontal));
        const bool lineIsCut = _overflow == Overflow::Clamp && (baseline < 0 || middle > size.height);
        if (!lineIsCut)
            _arrangement.lines.emplace_back(pen, baseline, line.width * scale, _config.size * scale);

        // Also steps over the blanks and line feeds between lines, without placing them, so that
        // index stays true to the whole text. A character above 0xFFFF takes two UTF-16 units.
        for (; character<line.end; index += text[character++]> 0xFFFF ? 2 : 1) {
            const LetterDefinition* letter = character >= line.begin ? _atlas->find(text[character]) : nullptr;
            if (!letter)
                continue;
            const Size shown = letter->source.size * scale;
            const Rect box({pen + letter->offset.x * scale, top - letter->offset.y * scale - shown.height}, shown);
            // Clamping never shrinks, so the scale is 1 here and the plain advance can be
            // compared.
            const bool isCut =
                lineIsCut || (_overflow == Overflow::Clamp && (pen < 0 || pen + letter->advance > size.width));
            if (!shown.isEmpty() && !isCut)
                _arrangement.glyphs.push_back({index, box, letter->source, letter->page, baseline});
            // Blank and cut letters move the pen too, so the others keep their places.
            pen += advances[character] * scale;
        }
        middle -= pitch;
    }
}

}  // namespace engine
