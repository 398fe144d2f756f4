/*
 * Keeps the letters of one font ready to draw: prepare() takes or draws each new character once,
 * packs it into glyph pages and notes its place, which find() then looks up. Pages can be shared
 * between atlases, so an atlas joins those it uses and leaves them when it changes pages or ends.
 * Scaling or forgetting the letters raises the generation.
 */
#include "engine/text/FontAtlas.h"

#include "engine/events/EventDispatcher.h"
#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "engine/text/DistanceField.h"
#include "engine/text/GlyphStore.h"

namespace engine {
namespace {

/// Clear pixels on each side of a glyph, so that smoothing fades its edges out.
constexpr int32_t MARGIN = 1;
// A page keeps its first column and row clear (see GlyphPages::place).
static_assert(FontAtlas::LARGEST_GLYPH_SIDE + 2 * MARGIN < FontAtlas::PAGE_SIZE);

PixelFormat pageFormatFor(const Font* font)
{
    return font && font->getOutlineSize() > 0 ? PixelFormat::TwoChannel : PixelFormat::Alpha;
}

}  // namespace

FontAtlas::FontAtlas()
{
    _usePages(make<GlyphPages>(PixelFormat::Alpha));
}

FontAtlas::FontAtlas(std::unique_ptr<Font> font, Ref<GlyphPages> pages)
    : _font(std::move(font)), _lineHeight(static_cast<float>(_font->getLineHeight() + 2 * _font->getOutlineSize()))
{
    const PixelFormat format = pageFormatFor(_font.get());
    // Pages of another format are not used, since outlined glyphs have two channels and plain ones
    // have one; the atlas then gets pages of its own.
    _usePages(pages && pages->getFormat() == format ? std::move(pages) : Ref<GlyphPages>(make<GlyphPages>(format)));
}

FontAtlas::~FontAtlas()
{
    // The pages were given a bare pointer to this atlas, which must not outlast it.
    _pages->leave(this);
}

void FontAtlas::_usePages(Ref<GlyphPages> pages)
{
    if (_pages)
        _pages->leave(this);
    _pages = std::move(pages);
    _pages->join(this);
}

GlyphBitmap FontAtlas::drawGlyph(const Font& font, char32_t character)
{
    if (!font.usesDistanceField())
        return font.renderGlyph(character, LARGEST_GLYPH_SIDE);
    // The field adds the spread on both sides, so the glyph is held to that much less and the
    // finished field still fits.
    const GlyphBitmap glyph = font.renderGlyph(character, LARGEST_GLYPH_SIDE - 2 * DISTANCE_FIELD_SPREAD);
    return glyph.empty() ? glyph : makeDistanceField(glyph);
}

void FontAtlas::prepare(std::u32string_view text)
{
    for (const char32_t character : text) {
        if (!_font || _letters.contains(character))
            continue;
        if (character < U' ') {
            // The entry keeps a control character from being drawn or considered again.
            _letters[character] = {};
            continue;
        }
        std::optional<GlyphBitmap> drawn =
            _drawnAheadKey.empty() ? std::nullopt : GlyphStore::shared().take(_drawnAheadKey, character);
        // Once the pages are full, only the advance is worked out, so that text keeps its spacing.
        if (_pages->isFull()) {
            _letters[character] = _blank(drawn ? drawn->advance : _font->getAdvance(character));
            continue;
        }
        _letters[character] = _pack(drawn ? *drawn : drawGlyph(*_font, character));
    }
}

void FontAtlas::prepare(GlyphSet glyphs, const std::string& customGlyphs)
{
    prepare(utf::toUtf32(getGlyphsOf(glyphs, customGlyphs)));
}

LetterDefinition FontAtlas::_blank(int32_t advance)
{
    if (_pages->isFull())
        Misses::record("glyph pages", _font->getFile());
    // A space has no pixels but an advance, so find() still returns it; without an advance it
    // returns null.
    return {.advance = advance, .valid = advance != 0};
}

LetterDefinition FontAtlas::_pack(const GlyphBitmap& glyph)
{
    const int32_t width = glyph.width + 2 * MARGIN;
    const int32_t height = glyph.height + 2 * MARGIN;
    if (glyph.empty() || glyph.width > LARGEST_GLYPH_SIDE || glyph.height > LARGEST_GLYPH_SIDE)
        return _blank(glyph.advance);
    const std::optional<GlyphPages::Place> place = _pages->place(width, height);
    if (!place)
        return _blank(glyph.advance);
    // The pixels go inside the margin, while the source includes it and the offset moves back by
    // it: a 10 by 12 glyph takes 12 by 14.
    _pages->getPage(place->page)->update(place->x + MARGIN, place->y + MARGIN, glyph.width, glyph.height, glyph.pixels);
    const Rect source(place->x, place->y, width, height);
    return {source, {glyph.left - MARGIN, _font->getAscender() - glyph.top - MARGIN}, place->page, glyph.advance, true};
}

const LetterDefinition* FontAtlas::find(char32_t character) const
{
    const auto found = _letters.find(character);
    return found != _letters.end() && found->second.valid ? &found->second : nullptr;
}

void FontAtlas::scaleLetters(float factor)
{
    for (auto& [character, letter] : _letters) {
        letter.source.size = letter.source.size * factor;
        letter.offset *= factor;
        letter.advance = static_cast<int32_t>(letter.advance * factor);
    }
    ++_generation;
}

void FontAtlas::clear()
{
    // Other atlases still have letters on shared pages, so this one moves to new pages instead of
    // wiping them.
    if (_pages->isShared())
        _usePages(make<GlyphPages>(_pages->getFormat()));
    else
        _pages->clear();
    forgetLetters();
}

void FontAtlas::purge()
{
    _pages->purge();
}

void FontAtlas::forgetLetters()
{
    _letters.clear();
    ++_generation;
}

void FontAtlas::announcePurge()
{
    // Keeps the atlas alive until both events are out, even if a listener drops the last other
    // reference.
    const Ref<FontAtlas> held = this;
    events().dispatch(PURGE_EVENT, this);
    events().dispatch(RESET_EVENT, this);
}

}  // namespace engine
