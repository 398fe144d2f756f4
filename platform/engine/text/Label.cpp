/*
 * Holds a label's text, font and effects and fetches the atlas that suits them. Size and outline
 * are part of the atlas key, so changing them leads to _loadAtlas, while the remaining effects
 * only change the label's own fields. Size, line count and letters are read from the layout
 * through _arranged. Bold is tied to the letter spacing, and glow and outline share one colour and
 * exclude each other, so change them through these methods rather than by their fields.
 */
#include "engine/text/Label.h"

#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "engine/text/FontAtlasCache.h"
#include "engine/text/FontSizes.h"

#include <algorithm>
#include <cmath>

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize)
{
    Label* label = create();
    label->setFont(fontName, fontSize);
    label->setString(text);
    return label;
}

Label::Label() : Label(FontAtlasCache::shared()) {}

Label::Label(FontAtlasCache& cache) : _cache(cache)
{
    setAnchorPoint(anchor::center);
    setCascadeColor(true);
    setCascadeOpacity(true);
}

Label::~Label() = default;

void Label::reset()
{
    _atlas = nullptr;
    _config = {};
    _fontName.clear();
    _usesSystemFont = true;
    _dimensions = {};
    _maxLineWidth = _lineHeight = _lineSpacing = _letterSpacing = 0;
    _overflow = Overflow::None;
    _wrapMode = WrapMode::Word;
    _wraps = true;
    _textColor = {};
    _glows = false;
    _shadow.reset();
    // Needed besides setString, which returns early when the text is already empty, although the
    // fields above have changed.
    _invalidate();
    setString({});
}

void Label::setString(const std::string& text)
{
    // A longer text is cut to LONGEST_TEXT and the miss is recorded under the label's name.
    const std::string_view kept = utf::prefix(text, LONGEST_TEXT);
    if (kept.size() < text.size())
        Misses::record("text", getName());
    if (kept == _text)
        return;
    _arrange(_text, std::string(kept));
    // Letter nodes outlive the text they were made for, so whatever a caller did to them is undone
    // for the new one. An unchanged text returns above and leaves them as they are.
    for (const auto& [index, letter] : _letters) {
        letter->setVisible(true);
        letter->setColor(colors::white);
        letter->setOpacity(255);
        letter->setScale(1);
        letter->setRotation(0);
    }
}

int32_t Label::getStringLength() const
{
    // Counts UTF-16 units, so a character above U+FFFF counts as two.
    return static_cast<int32_t>(utf::toUtf16(_text).size());
}

int32_t Label::getLineCount() const
{
    return _arranged().lineCount;
}

bool Label::setFontConfig(const FontConfig& config)
{
    const bool bold = config.bold;
    const bool wasBold = _config.bold;
    _config = config;
    _config.size = shownFontSize(config.size);
    _config.outlineSize = shownOutlineSize(config.outlineSize);
    // The old flag stays for now, so that enableEffect or disableEffect below sees a real change
    // and adjusts the letter spacing once. A bold label given another bold configuration keeps a
    // spacing of 1 instead of going to 2.
    _config.bold = wasBold;
    _fontName = _config.file;
    _usesSystemFont = false;
    if (!_loadAtlas()) {
        reset();
        return false;
    }
    // An outline switches the glow off; without one the glow stays as it was.
    _glows &= _config.outlineSize < 1;
    bold ? enableEffect(TextEffect::Bold) : disableEffect(TextEffect::Bold);
    return true;
}

void Label::setFont(const std::string& name, float size)
{
    _usesSystemFont = name.empty() || !Files::exists(name);
    _config.file = _usesSystemFont ? defaultFontFile() : name;
    _config.size = shownFontSize(size);
    // Keeps the name that was asked for, even when the default file stands in for it.
    _fontName = name;
    _loadAtlas();
}

void Label::setFontSize(float size)
{
    // Limited before the comparison, so asking for 600 on a label already at 512 changes nothing.
    size = shownFontSize(size);
    if (size == _config.size)
        return;
    _config.size = size;
    // Without an atlas the size is only stored, for the next load to use.
    if (_atlas)
        _loadAtlas();
}

void Label::_invalidate()
{
    _isStale = true;
    // The new size moves the anchor, so the node must work its transform out again.
    setAnchorPoint(getAnchorPoint());
}

bool Label::_loadAtlas()
{
    // After a reset the file is empty, so the default is filled in here.
    if (_config.file.empty() && _usesSystemFont)
        _config.file = defaultFontFile();
    // The atlas may be null when the font is unusable; the result tells the caller.
    _arrange(_atlas, _cache.acquire(_config));
    return _atlas;
}

void Label::setAlignment(HAlign horizontal, VAlign vertical)
{
    setAlignment(horizontal);
    setAlignment(vertical);
}

float Label::getLineHeight() const
{
    // A height set on the label wins over the atlas's; without either, the result is the stored
    // value.
    return _lineHeight > 0 || !_atlas ? _lineHeight : _atlas->getLineHeight();
}

float Label::getShownFontSize() const
{
    // A size of 24 laid out at a scale of 0.5 is shown as 12.
    return _config.size * _arranged().scale;
}

Size Label::getContentSize() const
{
    return _arranged().size;
}

void Label::enableOutline(Rgba color, int32_t size)
{
    _restyle(_effectColor, color);
    _glows = false;
    if (std::exchange(_config.outlineSize, shownOutlineSize(size)) != _config.outlineSize && _atlas)
        _loadAtlas();
}

void Label::enableGlow(Rgba color)
{
    if (_usesSystemFont)
        return;
    // Has to come before the flag is set, since enableOutline clears it. It also stores the colour
    // that both effects use.
    enableOutline(color, 0);
    _glows = true;
}

void Label::enableShadow(Rgba color, Vec2 offset, int32_t blur)
{
    _restyle(_shadow, {{color, offset, blur}});
}

bool* Label::_flagOf(TextEffect effect)
{
    switch (effect) {
    case TextEffect::Glow: return &_glows;
    case TextEffect::Italic: return &_config.italic;
    case TextEffect::Bold: return &_config.bold;
    case TextEffect::Underline: return &_config.underline;
    case TextEffect::Strikethrough: return &_config.strikethrough;
    // Shadow and outline have no flag: one is an optional value, the other a size above 0.
    default: return nullptr;
    }
}

void Label::enableEffect(TextEffect effect)
{
    bool* flag = _flagOf(effect);
    // Effects that need a colour do nothing here; they have methods of their own. One that is
    // already on returns too, so bold widens the spacing only once.
    if (!flag || *flag || effect == TextEffect::Glow)
        return;
    _restyle(*flag, true);
    if (effect == TextEffect::Bold)
        setLetterSpacing(_letterSpacing + 1);
}

void Label::disableEffect(TextEffect effect)
{
    // Keeps the spacing balanced: bold takes 2 to 3 and back to 2, and a second call takes nothing
    // more off.
    if (!hasEffect(effect))
        return;
    if (bool* flag = _flagOf(effect))
        _restyle(*flag, false);
    if (effect == TextEffect::Outline)
        enableOutline(_effectColor, 0);
    if (effect == TextEffect::Bold)
        setLetterSpacing(_letterSpacing - 1);
    // Switching bold off drops the shadow as well.
    if (effect == TextEffect::Shadow || effect == TextEffect::Bold)
        _restyle(_shadow, {});
}

void Label::disableEffects()
{
    using enum TextEffect;
    for (const TextEffect effect : {Shadow, Glow, Outline, Italic, Bold, Underline, Strikethrough})
        disableEffect(effect);
}

bool Label::hasEffect(TextEffect effect) const
{
    if (effect == TextEffect::Outline)
        return _config.outlineSize > 0;
    if (effect == TextEffect::Shadow)
        return _shadow.has_value();
    // The cast only lets _flagOf serve both uses; the flag is read and not changed.
    const bool* flag = const_cast<Label*>(this)->_flagOf(effect);
    return flag && *flag;
}

Node* Label::getLetter(int32_t index)
{
    // A label on the default font gives no letters, nor does an index without a glyph.
    const Glyph* glyph = _usesSystemFont ? nullptr : _findGlyph(index);
    if (!glyph)
        return nullptr;

    // Made on first request and kept by index, so later calls return the same node.
    Ref<Node>& letter = _letters[index];
    if (!letter) {
        letter = Node::create();
        letter->setAnchorPoint(anchor::center);
        _placeLetter(letter, glyph);
        addPart(letter);
    }
    return letter;
}

const Label::Glyph* Label::_findGlyph(int32_t index) const
{
    const std::vector<Glyph>& glyphs = _arranged().glyphs;
    // Relies on the glyphs being sorted by index, which may have gaps: with 0, 1 and 3, a search
    // for 2 lands on 3 and gives null.
    const auto found = std::ranges::lower_bound(glyphs, index, {}, &Glyph::index);
    return found != glyphs.end() && found->index == index ? &*found : nullptr;
}

void Label::_placeLetter(Node* letter, const Glyph* glyph)
{
    letter->setContentSize(glyph ? glyph->box.size : Size());
    // The letter's anchor is its centre, so it goes to the middle of the box: one from 10 to 18
    // puts it at 14. Without a glyph it shrinks to nothing at the origin.
    letter->setPosition(glyph ? glyph->box.center() : Vec2());
}

}  // namespace engine
