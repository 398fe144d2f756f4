#pragma once

#include "engine/text/FontConfig.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphBitmap.h"

#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_SizeRec_;
struct FT_StrokerRec_;

namespace engine {

/// A glyph's box and advance are kept to this many times the font's size; a glyph past it is refused before it is
/// drawn, since a damaged face (a tiny em, far-flung points) would otherwise make one glyph cost a gigabyte. The widest
/// glyph of the game's own font is a little over 5 em.
inline constexpr int32_t WIDEST_GLYPH_EMS = 8;

/// A FreeType face at one size, which rasterises glyphs plain or with an outline. Distances are in pixels.
class Font {
public:
    /// Null, and a recorded miss, when the file is missing or is no font.
    static std::unique_ptr<Font> create(const FontConfig& config);
    /// The same with faces of another library, such as a worker's; `reportsMiss` false leaves the miss to whoever
    /// opens the font for the screen.
    static std::unique_ptr<Font> create(const FontConfig& config, std::shared_ptr<FontLibrary> library,
                                        bool reportsMiss);

    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// An empty bitmap without advance when the glyph cannot be loaded or its box or advance is past
    /// WIDEST_GLYPH_EMS (a miss of kind "glyph", once a font file). A glyph wider or taller than `mostSide` with its
    /// outline, when that is given, is only its advance and is not drawn.
    GlyphBitmap renderGlyph(char32_t character, int32_t mostSide = 0) const;
    /// The advance alone, without drawing; 0 when renderGlyph would give none.
    int getAdvance(char32_t character) const;

    int getKerning(char32_t first, char32_t second) const;
    int getAscender() const;
    int getLineHeight() const;
    int getOutlineSize() const { return _outlineSize; }
    bool usesDistanceField() const { return _distanceField; }
    std::string getFamily() const;
    const std::string& getFile() const { return _file; }

protected:
    Font(std::shared_ptr<FontLibrary> library, bool distanceField, int outlineSize);

    bool open(const std::string& file, float size, bool reportsMiss = true);

    /// The face's glyph for a character. Kerning always goes by the face's own choice.
    virtual uint32_t glyphIndex(char32_t character) const;

    /// The stroked outline of a character alone.
    GlyphBitmap renderOutline(char32_t character) const;

private:
    bool _load(char32_t character, int32_t flags) const;
    /// Loads the glyph's outline, or its bitmap where the face has only that, without drawing it, and tells whether
    /// its box and advance keep within the bound; a glyph past it is recorded.
    bool _loadWithinBound(char32_t character) const;
    /// The advance of the glyph just loaded.
    int _loadedAdvance() const;
    /// The face that the library shares, at this font's size.
    FT_FaceRec_* _sized() const;

    std::shared_ptr<FontLibrary> _library;
    std::string _file;
    float _pixels = 0;  ///< the size
    std::shared_ptr<FT_FaceRec_> _face;
    FT_SizeRec_* _size = nullptr;  // owned by the face
    FT_StrokerRec_* _stroker = nullptr;
    bool _distanceField;
    int _outlineSize;
};

}  // namespace engine
