#pragma once

#include "engine/text/FontAtlas.h"

#include <functional>

namespace engine {

/// Lets labels of the same font, size and outline share an atlas, and the atlases of one font file share their pages,
/// so that texts of several sizes are drawn together. An atlas lasts for as long as a label holds it, or, in a cache
/// that keeps its atlases, until it is forgotten or purged: the pages that it shares outlive it, and an atlas made anew
/// would put its glyphs on them a second time each time a screen comes back.
class FontAtlasCache {
public:
    /// Makes the atlas for a configuration, on the pages given; null when the font is unusable.
    using Factory = std::function<Ref<FontAtlas>(const FontConfig&, Ref<GlyphPages>)>;

    /// The cache of the engine's own labels.
    static FontAtlasCache& shared();

    explicit FontAtlasCache(Factory factory, bool keepsAtlases = false)
        : _factory(std::move(factory)), _keepsAtlases(keepsAtlases)
    {}

    /// The key of a configuration's atlas: its size, outline and file, and whether it draws distance fields.
    static std::string keyOf(const FontConfig& config);

    Ref<FontAtlas> acquire(const FontConfig& config);
    bool contains(const FontAtlas* atlas) const;
    /// Forgets the atlases whose key contains the text. Whoever holds one may go on using it.
    void forget(const std::string& keyPart);
    /// Purges every atlas and forgets them all.
    void purge();

private:
    Factory _factory;
    bool _keepsAtlases = false;
    std::unordered_map<std::string, Weak<FontAtlas>> _atlases;
    /// The atlases that a keeping cache holds itself.
    std::unordered_map<std::string, Ref<FontAtlas>> _kept;
    /// By file and whether the glyphs are outlined, which gives the pages another format.
    std::unordered_map<std::string, Weak<GlyphPages>> _pages;
};

}  // namespace engine
