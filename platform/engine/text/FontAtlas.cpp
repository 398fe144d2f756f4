#include "engine/text/FontAtlas.h"

#include "engine/events/EventDispatcher.h"
#include "engine/services/Utf.h"
#include "engine/text/DistanceField.h"

namespace engine {
namespace {

/// Clear pixels on each side of a glyph, so that smoothing fades its edges out.
constexpr int32_t MARGIN = 1;
constexpr int32_t GAP = 1;

}  // namespace

FontAtlas::FontAtlas(std::unique_ptr<Font> font)
    : _font(std::move(font)), _lineHeight(static_cast<float>(_font->getLineHeight() + 2 * _font->getOutlineSize())),
      _rendererRecreated(events().subscribe(eventNames::rendererRecreated, [this](CustomEvent&) { purge(); }))
{}

void FontAtlas::prepare(std::u32string_view text)
{
    for (const char32_t character : text) {
        if (!_font || _letters.contains(character))
            continue;
        const GlyphBitmap glyph = character < U' ' ? GlyphBitmap() : _font->renderGlyph(character);
        _letters[character] = _pack(_font->usesDistanceField() && !glyph.empty() ? makeDistanceField(glyph) : glyph);
    }
}

void FontAtlas::prepare(GlyphSet glyphs, const std::string& customGlyphs)
{
    prepare(utf::toUtf32(getGlyphsOf(glyphs, customGlyphs)));
}

LetterDefinition FontAtlas::_pack(const GlyphBitmap& glyph)
{
    const int32_t width = glyph.width + 2 * MARGIN;
    const int32_t height = glyph.height + 2 * MARGIN;
    if (glyph.empty() || width > PAGE_SIZE || height > PAGE_SIZE)
        return {.advance = glyph.advance, .valid = glyph.advance != 0};

    _makeRoom(width, height);
    _pages[_page]->update(_penX + MARGIN, _penY + MARGIN, glyph.width, glyph.height, glyph.pixels);
    const Rect source(_penX, _penY, width, height);
    _penX += width + GAP;
    _rowHeight = std::max(_rowHeight, height);
    return {source, {glyph.left - MARGIN, _font->getAscender() - glyph.top - MARGIN}, _page, glyph.advance, true};
}

void FontAtlas::_makeRoom(int32_t width, int32_t height)
{
    if (_penX + width > PAGE_SIZE) {
        _penY += _rowHeight;
        _penX = _rowHeight = 0;
    }
    if (_penY + height > PAGE_SIZE) {
        ++_page;
        _penX = _penY = _rowHeight = 0;
    }
    if (!getPage(_page)) {
        const PixelFormat format = _font->getOutlineSize() > 0 ? PixelFormat::TwoChannel : PixelFormat::Alpha;
        setPage(_page, Texture::createBlank(PAGE_SIZE, PAGE_SIZE, format));
    }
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

Texture* FontAtlas::getPage(int32_t page) const
{
    const auto found = _pages.find(page);
    return found == _pages.end() ? nullptr : found->second.get();
}

void FontAtlas::setPage(int32_t page, Texture* texture)
{
    texture->setSmooth(_smooth);
    _pages[page] = texture;
}

void FontAtlas::setSmooth(bool smooth)
{
    _smooth = smooth;
    for (const auto& [page, texture] : _pages)
        texture->setSmooth(smooth);
}

void FontAtlas::clear()
{
    _letters.clear();
    _pages.clear();
    _page = _penX = _penY = _rowHeight = 0;
    ++_generation;
}

void FontAtlas::purge()
{
    const Ref<FontAtlas> held = this;
    clear();
    events().dispatch(PURGE_EVENT, this);
    events().dispatch(RESET_EVENT, this);
}

}  // namespace engine
