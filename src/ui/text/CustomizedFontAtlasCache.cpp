/*
 * Keeps one process-wide cache of customised font atlases and adds manual reference counting for
 * callers that hold raw pointers. Each atlas obtained through getFontAtlasTTF needs one
 * releaseFontAtlas.
 */
#include "ui/text/CustomizedFontAtlasCache.h"

namespace {

engine::Ref<engine::FontAtlas> makeAtlas(const engine::FontConfig& config, engine::Ref<engine::GlyphPages> pages)
{
    auto font = CustomizedFontFreeType::create(config.file, config.size, config.glyphs, config.customGlyphs,
                                               config.usesDistanceField(), config.outlineSize);
    return font ? CustomizedFontFreeType::createFontAtlas(std::move(font), std::move(pages)) : nullptr;
}

}  // namespace

engine::FontAtlasCache& CustomizedFontAtlasCache::atlases()
{
    static engine::FontAtlasCache cache(makeAtlas);
    return cache;
}

CustomizedFontAtlas* CustomizedFontAtlasCache::getFontAtlasTTF(const engine::FontConfig& config)
{
    const engine::Ref<engine::FontAtlas> atlas = atlases().acquire(config);
    // The local reference ends with this function, so the caller needs one of its own.
    if (atlas)
        atlas->retain();
    return static_cast<CustomizedFontAtlas*>(atlas.get());
}

bool CustomizedFontAtlasCache::releaseFontAtlas(engine::FontAtlas* atlas)
{
    // Asked before the release, which may destroy the atlas and remove its entry.
    const bool wasCached = atlases().contains(atlas);
    if (atlas)
        atlas->release();
    return wasCached;
}

void CustomizedFontAtlasCache::purgeCachedData()
{
    atlases().purge();
}

void CustomizedFontAtlasCache::unloadFontAtlasTTF(const std::string& fontFileName)
{
    atlases().forget(fontFileName);
}
