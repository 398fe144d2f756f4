#include "engine/text/Font.h"

#include "engine/services/Misses.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_STROKER_H

namespace engine {
namespace {

constexpr int UNITS_PER_PIXEL = 64;
constexpr int DOTS_PER_INCH = 72;

GlyphBitmap copyBitmap(const FT_Bitmap& source, int left, int top)
{
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY)
        return {};
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), left, top};
    bitmap.pixels.resize(bitmap.width * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(source.buffer + y * source.pitch, bitmap.width, bitmap.pixels.data() + y * bitmap.width);
    return bitmap;
}

void paintChannel(GlyphBitmap& target, int channel, const GlyphBitmap& source)
{
    const int offsetX = source.left - target.left;
    const int offsetY = target.top - source.top;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const int pixel = (y + offsetY) * target.width + x + offsetX;
            target.pixels[pixel * target.channels + channel] = source.pixels[y * source.width + x];
        }
    }
}

GlyphBitmap mergeWithOutline(const GlyphBitmap& glyph, const GlyphBitmap& outline)
{
    GlyphBitmap merged;
    merged.left = std::min(glyph.left, outline.left);
    merged.top = std::max(glyph.top, outline.top);
    merged.width = std::max(glyph.left + glyph.width, outline.left + outline.width) - merged.left;
    merged.height = merged.top - std::min(glyph.top - glyph.height, outline.top - outline.height);
    merged.advance = glyph.advance;
    merged.channels = 2;
    merged.pixels.resize(merged.width * merged.height * merged.channels);
    paintChannel(merged, 0, outline);
    paintChannel(merged, 1, glyph);
    return merged;
}

}  // namespace

std::unique_ptr<Font> Font::create(const FontConfig& config)
{
    return create(config, FontLibrary::shared(), true);
}

std::unique_ptr<Font> Font::create(const FontConfig& config, std::shared_ptr<FontLibrary> library, bool reportsMiss)
{
    std::unique_ptr<Font> font(new Font(std::move(library), config.usesDistanceField(), config.outlineSize));
    return font->open(config.file, config.size, reportsMiss) ? std::move(font) : nullptr;
}

Font::Font(std::shared_ptr<FontLibrary> library, bool distanceField, int outlineSize)
    : _library(std::move(library)), _distanceField(distanceField), _outlineSize(std::max(outlineSize, 0))
{
    if (_outlineSize > 0 && FT_Stroker_New(_library->handle(), &_stroker) == 0)
        FT_Stroker_Set(_stroker, _outlineSize * UNITS_PER_PIXEL, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
}

Font::~Font()
{
    if (_stroker)
        FT_Stroker_Done(_stroker);
    if (_size)
        FT_Done_Size(_size);
}

bool Font::open(const std::string& file, float size, bool reportsMiss)
{
    if (_size)
        FT_Done_Size(std::exchange(_size, nullptr));
    _face = _library->openFace(file);

    const auto units = static_cast<FT_F26Dot6>(size * UNITS_PER_PIXEL);
    const bool opened = _face && FT_New_Size(_face.get(), &_size) == 0 && FT_Activate_Size(_size) == 0 &&
                        FT_Set_Char_Size(_face.get(), units, units, DOTS_PER_INCH, DOTS_PER_INCH) == 0;
    if (!opened && reportsMiss)
        Misses::record("font", file);
    return opened;
}

FT_Face Font::_sized() const
{
    FT_Activate_Size(_size);
    return _face.get();
}

namespace {

/// The full-width form of a half-width katakana or its punctuation, the triangle that points as an up or down arrow
/// does, or the character itself.
char32_t standIn(char32_t character)
{
    static constexpr char32_t FIRST = 0xFF61;
    static constexpr std::u32string_view FORMS = U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツ"
                                                 U"テトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
    if (character == U'↑')
        return U'▲';
    if (character == U'↓')
        return U'▼';
    return character >= FIRST && character - FIRST < FORMS.size() ? FORMS[character - FIRST] : character;
}

}  // namespace

uint32_t Font::glyphIndex(char32_t character) const
{
    const uint32_t index = FT_Get_Char_Index(_face.get(), character);
    // A face without half-width katakana or arrows draws them with its full-width forms or triangles.
    if (index == 0 && standIn(character) != character)
        return FT_Get_Char_Index(_face.get(), standIn(character));
    return index;
}

/// A replacement that the face does not have leaves the character's own glyph.
bool Font::_load(char32_t character, int32_t flags) const
{
    FT_Face face = _sized();
    return FT_Load_Glyph(face, glyphIndex(character), flags) == 0 || FT_Load_Char(face, character, flags) == 0;
}

GlyphBitmap Font::renderGlyph(char32_t character) const
{
    // Unhinted, because the window scales every glyph anyway.
    if (!_load(character, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT))
        return {};

    const FT_GlyphSlot slot = _face->glyph;
    GlyphBitmap glyph = copyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
    glyph.advance = static_cast<int>((slot->metrics.horiAdvance + UNITS_PER_PIXEL / 2) / UNITS_PER_PIXEL);
    if (glyph.empty() || _outlineSize == 0)
        return glyph;
    return mergeWithOutline(glyph, renderOutline(character));
}

GlyphBitmap Font::renderOutline(char32_t character) const
{
    FT_Glyph glyph = nullptr;
    if (!_stroker || !_load(character, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) ||
        _face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || FT_Get_Glyph(_face->glyph, &glyph) != 0)
        return {};

    GlyphBitmap outline;
    if (FT_Glyph_Stroke(&glyph, _stroker, true) == 0 &&
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* stroked = reinterpret_cast<FT_BitmapGlyph>(glyph);
        outline = copyBitmap(stroked->bitmap, stroked->left, stroked->top);
    }
    FT_Done_Glyph(glyph);
    return outline;
}

int Font::getKerning(char32_t first, char32_t second) const
{
    FT_Vector kerning{};
    FT_Face face = _sized();
    if (!FT_HAS_KERNING(face) || FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second),
                                                FT_KERNING_DEFAULT, &kerning) != 0)
        return 0;
    return static_cast<int>(kerning.x / UNITS_PER_PIXEL);
}

int Font::getAscender() const
{
    return static_cast<int>(_size->metrics.ascender / UNITS_PER_PIXEL);
}

int Font::getLineHeight() const
{
    return static_cast<int>(_size->metrics.height / UNITS_PER_PIXEL);
}

std::string Font::getFamily() const
{
    return _face->family_name ? _face->family_name : "";
}

}  // namespace engine
