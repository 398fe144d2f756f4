#pragma once

#include "engine/text/FontAtlas.h"

#include <functional>

namespace engine {

/// Lets labels of the same font, size and outline share an atlas for as long as one of them holds it, and the atlases
/// of one font file share their pages, so that texts of several sizes are drawn together.
class FontAtlasCache {
public:
    /// Makes the atlas for a configuration, on the pages given; null when the font is unusable.
    using Factory = std::function<Ref<FontAtlas>(const FontConfig&, Ref<GlyphPages>)>;

    /// The cache of the engine's own labels.
    static FontAtlasCache& shared();

    explicit FontAtlasCache(Factory factory) : _factory(std::move(factory)) {}

    Ref<FontAtlas> acquire(const FontConfig& config);
    bool contains(const FontAtlas* atlas) const;
    /// Forgets the atlases whose key contains the text. Whoever holds one may go on using it.
    void forget(const std::string& keyPart);
    /// Purges every atlas and forgets them all.
    void purge();

private:
    Factory _factory;
    std::unordered_map<std::string, Weak<FontAtlas>> _atlases;
    /// By file and whether the glyphs are outlined, which gives the pages another format.
    std::unordered_map<std::string, Weak<GlyphPages>> _pages;
};

}  // namespace engine
