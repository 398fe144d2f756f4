#include "engine/text/Font.h"

#include "engine/services/Misses.h"
#include "engine/text/FontSizes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_STROKER_H

namespace engine {
namespace {

constexpr int UNITS_PER_PIXEL = 64;
constexpr int DOTS_PER_INCH = 72;

/// A glyph's bitmap of more bytes than this is none: far beyond the largest font with the widest outline, whose
/// glyphs take some megabytes.
constexpr int64_t MOST_GLYPH_BYTES = int64_t{1} << 26;

/// The bytes of a bitmap of that size, or 0 when it is empty or too large. In 64 bits, where sides that FreeType or an
/// outline make cannot overflow.
size_t glyphBytes(int64_t width, int64_t height, int64_t channels)
{
    if (width <= 0 || height <= 0 || width > MOST_GLYPH_BYTES || height > MOST_GLYPH_BYTES)
        return 0;
    const int64_t bytes = width * height * channels;
    return bytes <= MOST_GLYPH_BYTES ? static_cast<size_t>(bytes) : 0;
}

GlyphBitmap copyBitmap(const FT_Bitmap& source, int left, int top)
{
    const size_t bytes = glyphBytes(source.width, source.rows, 1);
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY || bytes == 0)
        return {};
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), left, top};
    bitmap.pixels.resize(bytes);
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(source.buffer + ptrdiff_t{y} * source.pitch, bitmap.width,
                    bitmap.pixels.data() + size_t(y) * size_t(bitmap.width));
    return bitmap;
}

void paintChannel(GlyphBitmap& target, int channel, const GlyphBitmap& source)
{
    const int64_t offsetX = int64_t{source.left} - target.left;
    const int64_t offsetY = int64_t{target.top} - source.top;
    for (int64_t y = 0; y < source.height; ++y) {
        for (int64_t x = 0; x < source.width; ++x) {
            const int64_t pixel = (y + offsetY) * target.width + x + offsetX;
            target.pixels[static_cast<size_t>(pixel * target.channels + channel)] =
                source.pixels[static_cast<size_t>(y * source.width + x)];
        }
    }
}

/// The glyph with its outline behind it; only the glyph's advance when the two would make too large a bitmap.
GlyphBitmap mergeWithOutline(const GlyphBitmap& glyph, const GlyphBitmap& outline)
{
    const int64_t left = std::min<int64_t>(glyph.left, outline.left);
    const int64_t top = std::max<int64_t>(glyph.top, outline.top);
    const int64_t right = std::max(int64_t{glyph.left} + glyph.width, int64_t{outline.left} + outline.width);
    const int64_t bottom = std::min(int64_t{glyph.top} - glyph.height, int64_t{outline.top} - outline.height);
    constexpr int channels = 2;
    const size_t bytes = glyphBytes(right - left, top - bottom, channels);
    GlyphBitmap merged;
    merged.advance = glyph.advance;
    if (bytes == 0)
        return merged;
    merged.left = static_cast<int>(left);
    merged.top = static_cast<int>(top);
    merged.width = static_cast<int>(right - left);
    merged.height = static_cast<int>(top - bottom);
    merged.channels = channels;
    merged.pixels.resize(bytes);
    paintChannel(merged, 0, outline);
    paintChannel(merged, 1, glyph);
    return merged;
}

/// The widest and tallest that a glyph of a font of that size may be, in 26.6 units.
int64_t boundOf(float size)
{
    return static_cast<int64_t>(std::ceil(std::clamp<float>(size, 1, LARGEST_LABEL_FONT_SIZE) * WIDEST_GLYPH_EMS)) *
           UNITS_PER_PIXEL;
}

int64_t floorPixels(int64_t units)
{
    return units >= 0 ? units / UNITS_PER_PIXEL : -((-units + UNITS_PER_PIXEL - 1) / UNITS_PER_PIXEL);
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
    : _library(std::move(library)), _distanceField(distanceField), _outlineSize(shownOutlineSize(outlineSize))
{
    // The radius is in 26.6 fixed point, in a type that is 32 bits wide on the phones.
    const auto radius = static_cast<FT_Fixed>(int64_t{_outlineSize} * UNITS_PER_PIXEL);
    if (_outlineSize > 0 && FT_Stroker_New(_library->handle(), &_stroker) == 0)
        FT_Stroker_Set(_stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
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
    _file = file;
    _pixels = size;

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

bool Font::_loadWithinBound(char32_t character) const
{
    // Unhinted, because the window scales every glyph anyway.
    if (!_load(character, FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT))
        return false;
    const FT_GlyphSlot slot = _face->glyph;
    int64_t width = int64_t{slot->bitmap.width} * UNITS_PER_PIXEL;
    int64_t height = int64_t{slot->bitmap.rows} * UNITS_PER_PIXEL;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        width = int64_t{box.xMax} - box.xMin;
        height = int64_t{box.yMax} - box.yMin;
    }
    const int64_t bound = boundOf(_pixels);
    if (width <= bound && height <= bound && std::abs(int64_t{slot->metrics.horiAdvance}) <= bound)
        return true;
    Misses::record("glyph", _file);
    return false;
}

int Font::_loadedAdvance() const
{
    return static_cast<int>((_face->glyph->metrics.horiAdvance + UNITS_PER_PIXEL / 2) / UNITS_PER_PIXEL);
}

GlyphBitmap Font::renderGlyph(char32_t character, int32_t mostSide) const
{
    if (!_loadWithinBound(character))
        return {};
    const FT_GlyphSlot slot = _face->glyph;
    const int advance = _loadedAdvance();
    if (mostSide > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The sides that the bitmap will have, as FreeType rounds the box outwards, and the stroke around them.
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        const int64_t stroke = _outlineSize > 0 ? 2 * (int64_t{_outlineSize} + 1) : 0;
        if (-floorPixels(-box.xMax) - floorPixels(box.xMin) + stroke > mostSide ||
            -floorPixels(-box.yMax) - floorPixels(box.yMin) + stroke > mostSide)
            return {.advance = advance};
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return {};

    GlyphBitmap glyph = copyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
    glyph.advance = advance;
    if (glyph.empty() || _outlineSize == 0)
        return glyph;
    return mergeWithOutline(glyph, renderOutline(character));
}

int Font::getAdvance(char32_t character) const
{
    return _loadWithinBound(character) ? _loadedAdvance() : 0;
}

GlyphBitmap Font::renderOutline(char32_t character) const
{
    FT_Glyph glyph = nullptr;
    if (!_stroker || !_load(character, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) ||
        _face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || FT_Get_Glyph(_face->glyph, &glyph) != 0)
        return {};

    // The stroke reaches its radius beyond the glyph, whose box is bounded as every glyph's is.
    const int64_t bound = boundOf(_pixels) + 2 * (int64_t{_outlineSize} + 1) * UNITS_PER_PIXEL;
    const auto keepsWithin = [bound](FT_Glyph stroked) {
        FT_BBox box{};
        FT_Glyph_Get_CBox(stroked, FT_GLYPH_BBOX_SUBPIXELS, &box);
        return int64_t{box.xMax} - box.xMin <= bound && int64_t{box.yMax} - box.yMin <= bound;
    };
    GlyphBitmap outline;
    if (FT_Glyph_Stroke(&glyph, _stroker, true) == 0 && keepsWithin(glyph) &&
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
