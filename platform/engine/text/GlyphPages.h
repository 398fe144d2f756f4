#pragma once

#include "engine/events/Listeners.h"
#include "engine/graphics/Texture.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class FontAtlas;

/// Texture pages that glyphs are packed onto as texts come to need them. The atlases of one font file at several
/// sizes share one set, so that their texts reach the screen in one draw call.
///
/// Texts come in downloaded layouts, dramas and answers, so the pages are on a budget: a set holds MOST_PAGES at most,
/// and all sets together MOST_BYTES. A set that would pass either is full: it takes no further glyph until it is
/// cleared or purged, and its atlases show the glyphs that found no room as blank advances. The game's own screens
/// fill two pages of a set at most.
class GlyphPages : public Object {
public:
    static constexpr int32_t PAGE_SIZE = 512;
    static constexpr size_t MOST_PAGES = 16;
    static constexpr int64_t MOST_BYTES = int64_t{32} << 20;

    /// Where a box went: its top left corner on a page.
    struct Place {
        int32_t page = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    explicit GlyphPages(PixelFormat format);
    ~GlyphPages() override;

    /// Room for a box of at most PAGE_SIZE on each side, on the current page or a new one; none, and the set is full
    /// from then on, when a new page would pass the budget.
    std::optional<Place> place(int32_t width, int32_t height);
    bool isFull() const { return _isFull; }
    size_t getPageCount() const { return _pages.size(); }
    /// The bytes of the pages of every set that exists.
    static int64_t getBytesInAll() { return _bytesInAll; }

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
    /// Drops every page, without telling anyone.
    void _dropPages();

    static inline int64_t _bytesInAll = 0;  // on the main thread, as every set is

    PixelFormat _format;
    std::unordered_map<int32_t, Ref<Texture>> _pages;
    std::vector<FontAtlas*> _atlases;
    bool _smooth = true;
    int32_t _page = 0;
    int32_t _penX = 0;
    int32_t _penY = 0;
    int32_t _rowHeight = 0;
    bool _isFull = false;
    Subscription _rendererRecreated;
};

}  // namespace engine
