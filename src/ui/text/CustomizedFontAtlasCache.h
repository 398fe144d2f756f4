#pragma once

#include "engine/text/FontAtlasCache.h"
#include "ui/text/CustomizedFontAtlas.h"

/// The atlases of customised labels. Their glyphs differ from the engine's, so the two never share one.
/// It serves TrueType fonts only.
class CustomizedFontAtlasCache {
public:
    /// With a reference for the caller, to be given back through releaseFontAtlas; null when the font is unusable.
    static CustomizedFontAtlas* getFontAtlasTTF(const engine::FontConfig& config);
    /// The last reference takes the entry with it. Tells whether the atlas was cached.
    static bool releaseFontAtlas(engine::FontAtlas* atlas);
    static void purgeCachedData();
    /// Forgets the atlases whose key contains the name; their holders keep them until they let go.
    static void unloadFontAtlasTTF(const std::string& fontFileName);

    /// For labels, which hold their references themselves.
    static engine::FontAtlasCache& atlases();
};
