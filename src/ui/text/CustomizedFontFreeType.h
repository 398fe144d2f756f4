#pragma once

#include "engine/text/FontAtlas.h"

class CustomizedFontAtlas;

/// A face that draws the characters which change shape in vertical writing from fixed glyph numbers. It has a FreeType
/// library of its own, which ends with the director.
class CustomizedFontFreeType : public engine::Font {
public:
    /// Null when the file is no usable font.
    static std::unique_ptr<CustomizedFontFreeType> create(const std::string& fontName, float fontSize,
                                                          engine::GlyphSet glyphs, const std::string& customGlyphs,
                                                          bool distanceField, int32_t outlineSize);
    /// Hands the font over to a new atlas that already holds its glyph collection, on the pages given or on pages of
    /// its own.
    static CustomizedFontAtlas* createFontAtlas(std::unique_ptr<CustomizedFontFreeType> font,
                                                engine::Ref<engine::GlyphPages> pages = nullptr);

    static bool initFreeType();
    /// The next font starts a new library. Fonts that still exist keep the old one until they go.
    static void shutdownFreeType();
    static FT_LibraryRec_* getFTLibrary();
    /// Forgets the bytes of every font file whose name contains the text.
    static void releaseFont(const std::string& fontName);

    bool createFontObject(const std::string& fontName, float fontSize) { return open(fontName, fontSize); }

    engine::GlyphBitmap getGlyphBitmap(char16_t character) const { return renderGlyph(character); }
    engine::GlyphBitmap getGlyphBitmapWithOutline(char16_t character) const { return renderOutline(character); }
    int32_t getHorizontalKerningForChars(char16_t first, char16_t second) const { return getKerning(first, second); }
    /// For each character, its kerning against the one before.
    std::vector<int32_t> getHorizontalKerningForTextUTF16(std::u16string_view text) const;
    int32_t getFontAscender() const { return getAscender(); }
    int32_t getFontMaxHeight() const { return getLineHeight(); }
    std::string getFontFamily() const { return getFamily(); }

    void setGlyphCollection(engine::GlyphSet glyphs, const std::string& customGlyphs);
    std::string getGlyphCollection() const { return engine::getGlyphsOf(_glyphs, _customGlyphs); }

protected:
    uint32_t glyphIndex(char32_t character) const override;

private:
    CustomizedFontFreeType(bool distanceField, int32_t outlineSize);

    engine::GlyphSet _glyphs = engine::GlyphSet::Ascii;
    std::string _customGlyphs;
};
