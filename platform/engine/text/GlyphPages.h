#pragma once

#include "engine/events/Listeners.h"
#include "engine/graphics/Texture.h"

#include <unordered_map>
#include <vector>

namespace engine {

class FontAtlas;

/// Texture pages that glyphs are packed onto as texts come to need them. The atlases of one font file at several
/// sizes share one set, so that their texts reach the screen in one draw call.
class GlyphPages : public Object {
public:
    static constexpr int32_t PAGE_SIZE = 512;

    /// Where a box went: its top left corner on a page.
    struct Place {
        int32_t page = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    explicit GlyphPages(PixelFormat format);

    /// Room for a box of at most PAGE_SIZE on each side, on the current page or a new one.
    Place place(int32_t width, int32_t height);

    /// Null when there is no such page.
    Texture* getPage(int32_t page) const;
    void setPage(int32_t page, Texture* texture);
    /// For every atlas that shares the pages.
    void setSmooth(bool smooth);
    PixelFormat getFormat() const { return _format; }

    /// Drops every page, and with them the letters of every atlas that shares them, which are told so. This happens
    /// by itself when the renderer is recreated.
    void purge();
    /// Drops every page; the atlas that asks knows that it is the only one on them.
    void clear();

    /// An atlas packs onto the pages from when it joins until it leaves.
    void join(FontAtlas* atlas) { _atlases.push_back(atlas); }
    void leave(FontAtlas* atlas) { std::erase(_atlases, atlas); }
    bool isShared() const { return _atlases.size() > 1; }

private:
    PixelFormat _format;
    std::unordered_map<int32_t, Ref<Texture>> _pages;
    std::vector<FontAtlas*> _atlases;
    bool _smooth = true;
    int32_t _page = 0;
    int32_t _penX = 0;
    int32_t _penY = 0;
    int32_t _rowHeight = 0;
    Subscription _rendererRecreated;
};

}  // namespace engine
