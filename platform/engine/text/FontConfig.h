#pragma once

#include <string>

namespace engine {

/// The glyphs that an atlas draws ahead of need. Any other glyph is added when a text first uses it.
enum class GlyphSet { Dynamic, Ascii, Custom };

/// The characters of a set, in UTF-8.
std::string getGlyphsOf(GlyphSet glyphs, const std::string& customGlyphs);

/// A font file at one size, with the effects that a label starts with.
struct FontConfig {
    std::string file;
    float size = 24;
    int outlineSize = 0;
    bool distanceField = false;  ///< stays sharp when enlarged; an outline switches it off
    GlyphSet glyphs = GlyphSet::Dynamic;
    std::string customGlyphs;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool usesDistanceField() const { return distanceField && outlineSize < 1; }
    bool operator==(const FontConfig&) const = default;
};

/// The font file that stands in for every name that is not a file: the setting "text.font".
std::string defaultFontFile();

}  // namespace engine
