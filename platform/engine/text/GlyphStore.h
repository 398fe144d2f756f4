#pragma once

#include "engine/text/Font.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

/// Glyphs drawn ahead on a worker, for the atlases that will ask for them: an atlas of the same configuration takes a
/// glyph from here before it draws one itself. The worker draws with faces of its own, since FreeType's library is
/// not for two threads at once, of the same files at the same sizes, which gives the same pixels. It holds glyphs of
/// MOST_BYTES at most, and one glyph beyond; the atlases draw what it leaves out.
class GlyphStore {
public:
    static constexpr size_t MOST_BYTES = size_t{32} << 20;

    /// The store of the engine's own atlases.
    static GlyphStore& shared();

    /// On any thread but the main one: draws the characters of the text that are not drawn yet, as an atlas of the
    /// configuration would pack them.
    void prepare(const FontConfig& config, std::u32string_view text);
    /// On the main thread: hands over a glyph drawn ahead for the atlas of that key, once.
    std::optional<GlyphBitmap> take(const std::string& atlasKey, char32_t character);
    /// How many glyphs are drawn and not taken, and their bytes.
    size_t size();
    size_t getBytes();
    /// Lets the worker's faces go, once it has drawn all that it will; what it drew stays.
    void closeFonts();
    /// Forgets what no atlas took, and the faces.
    void clear();

private:
    std::mutex _mutex;
    std::shared_ptr<FontLibrary> _library;
    std::unordered_map<std::string, std::unique_ptr<Font>> _fonts;  ///< by atlas key
    std::unordered_map<std::string, std::unordered_map<char32_t, GlyphBitmap>> _glyphs;
    size_t _bytes = 0;  ///< of the glyphs held
};

}  // namespace engine
