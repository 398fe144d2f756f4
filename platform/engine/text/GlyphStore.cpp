/*
 * Draws glyphs ahead of need and hands each one over once. prepare fills _glyphs under the atlas
 * key, and take moves a glyph out under the same key, so both sides must build it with
 * FontAtlasCache::keyOf. One mutex guards the maps, the library and the byte count.
 */
#include "engine/text/GlyphStore.h"

#include "engine/text/FontAtlasCache.h"

namespace engine {

GlyphStore& GlyphStore::shared()
{
    static GlyphStore store;
    return store;
}

void GlyphStore::prepare(const FontConfig& config, std::u32string_view text)
{
    if (text.empty())
        return;
    const std::string key = FontAtlasCache::keyOf(config);
    // Held until the whole text is drawn, so a take on another thread waits that long.
    const std::scoped_lock lock(_mutex);
    if (!_library)
        _library = std::make_shared<FontLibrary>();
    // A font that cannot be opened is tried once; the atlas that would use it reports the miss.
    const auto [font, isNew] = _fonts.try_emplace(key);
    if (isNew)
        font->second = Font::create(config, _library, false);
    if (!font->second)
        return;
    std::unordered_map<char32_t, GlyphBitmap>& glyphs = _glyphs[key];
    for (const char32_t character : text) {
        if (character < U' ' || glyphs.contains(character))
            continue;
        // The atlases draw the rest themselves, if their pages have room.
        if (_bytes >= MOST_BYTES)
            return;
        GlyphBitmap glyph = FontAtlas::drawGlyph(*font->second, character);
        // Counted before the move below, which empties the pixels.
        _bytes += glyph.pixels.size();
        glyphs.emplace(character, std::move(glyph));
    }
}

std::optional<GlyphBitmap> GlyphStore::take(const std::string& atlasKey, char32_t character)
{
    const std::scoped_lock lock(_mutex);
    const auto glyphs = _glyphs.find(atlasKey);
    if (glyphs == _glyphs.end())
        return std::nullopt;
    const auto glyph = glyphs->second.find(character);
    if (glyph == glyphs->second.end())
        return std::nullopt;
    // The entry goes with its glyph, so a later prepare with this character draws it again.
    std::optional<GlyphBitmap> taken = std::move(glyph->second);
    glyphs->second.erase(glyph);
    _bytes -= taken->pixels.size();
    return taken;
}

size_t GlyphStore::size()
{
    const std::scoped_lock lock(_mutex);
    size_t count = 0;
    for (const auto& [key, glyphs] : _glyphs)
        count += glyphs.size();
    return count;
}

size_t GlyphStore::getBytes()
{
    const std::scoped_lock lock(_mutex);
    return _bytes;
}

void GlyphStore::closeFonts()
{
    const std::scoped_lock lock(_mutex);
    // This also forgets which fonts failed to open, so the next prepare tries them again with a
    // new library.
    _fonts.clear();
    _library.reset();
}

void GlyphStore::clear()
{
    // Called before the lock is taken, because closeFonts locks the same mutex, which is not
    // recursive.
    closeFonts();
    const std::scoped_lock lock(_mutex);
    _glyphs.clear();
    _bytes = 0;
}

}  // namespace engine
