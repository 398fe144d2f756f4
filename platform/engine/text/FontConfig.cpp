/*
 * Turns a glyph set into its characters and looks up the default font file.
 */
#include "engine/text/FontConfig.h"

#include "engine/services/Config.h"

namespace engine {

std::string getGlyphsOf(GlyphSet glyphs, const std::string& customGlyphs)
{
    if (glyphs != GlyphSet::Ascii)
        return glyphs == GlyphSet::Custom ? customGlyphs : std::string();
    std::string printable;
    // Runs over the 95 characters from 32 to 126.
    for (char character = ' '; character <= '~'; ++character)
        printable += character;
    return printable;
}

std::string defaultFontFile()
{
    return Config::text("text.font");
}

}  // namespace engine
