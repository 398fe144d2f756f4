/*
 * Looks up or makes the atlas for a font configuration. A miss in _atlases calls the factory with
 * the pages recorded for the same file, so that atlases of several sizes can pack together. The
 * entries in _atlases and _pages are weak; a cache that keeps its atlases also holds them in
 * _kept.
 */
#include "engine/text/FontAtlasCache.h"

#include <fmt/format.h>

namespace engine {
namespace {

Ref<FontAtlas> makeAtlas(const FontConfig& config, Ref<GlyphPages> pages)
{
    auto font = Font::create(config);
    if (!font)
        return nullptr;
    const Ref<FontAtlas> atlas = make<FontAtlas>(std::move(font), std::move(pages));
    // Comes before prepare, so that the first glyphs too can be taken from GlyphStore.
    atlas->takeGlyphsDrawnAhead(FontAtlasCache::keyOf(config));
    atlas->prepare(config.glyphs, config.customGlyphs);
    return atlas;
}

}  // namespace

FontAtlasCache& FontAtlasCache::shared()
{
    static FontAtlasCache cache(makeAtlas, true);
    return cache;
}

std::string FontAtlasCache::keyOf(const FontConfig& config)
{
    // Size 24 with outline 2 and file a.ttf gives "24.00 2 a.ttf". Sizes that round to the same
    // two decimals share an atlas.
    return fmt::format("{}{:.2f} {} {}", config.usesDistanceField() ? "df " : "", config.size, config.outlineSize,
                       config.file);
}

Ref<FontAtlas> FontAtlasCache::acquire(const FontConfig& config)
{
    const std::string key = keyOf(config);
    if (const auto found = _atlases.find(key); found != _atlases.end() && found->second)
        return found->second.get();

    // Dead entries go before the reference into _pages is taken, since erasing its entry would
    // leave it dangling.
    std::erase_if(_atlases, [](const auto& entry) { return !entry.second; });
    std::erase_if(_pages, [](const auto& entry) { return !entry.second; });
    Weak<GlyphPages>& pages = _pages[fmt::format("{} {}", config.outlineSize > 0 ? "outlined" : "plain", config.file)];
    const Ref<FontAtlas> atlas = _factory(config, pages.get());
    // A null atlas is not recorded, so the next call tries the factory again.
    if (atlas) {
        _atlases[key] = atlas.get();
        pages = atlas->getPages();
        if (_keepsAtlases)
            _kept[key] = atlas;
    }
    return atlas;
}

bool FontAtlasCache::contains(const FontAtlas* atlas) const
{
    return atlas && std::ranges::any_of(_atlases, [&](const auto& entry) { return entry.second.get() == atlas; });
}

void FontAtlasCache::forget(const std::string& keyPart)
{
    std::erase_if(_atlases, [&](const auto& entry) { return entry.first.find(keyPart) != std::string::npos; });
    std::erase_if(_kept, [&](const auto& entry) { return entry.first.find(keyPart) != std::string::npos; });
    std::erase_if(_pages, [&](const auto& entry) { return entry.first.find(keyPart) != std::string::npos; });
}

void FontAtlasCache::purge()
{
    _pages.clear();
    _kept.clear();
    // The map is emptied first, so that an atlas acquired during an announcement does not disturb
    // the loop. Entries whose atlas only _kept held are null by now.
    for (const auto& [key, atlas] : std::exchange(_atlases, {})) {
        if (atlas)
            atlas->purge();
    }
}

}  // namespace engine
