#include "engine/text/GlyphPages.h"

#include "engine/events/EventDispatcher.h"
#include "engine/text/FontAtlas.h"

namespace engine {
namespace {

/// Clear pixels between boxes, and before the first of a row or a page, so that no letter has a coordinate of 0: a
/// letter that shares a call with a sheet's pictures is told from them by its mirrored coordinates.
constexpr int32_t GAP = 1;

int64_t depthOf(PixelFormat format)
{
    return format == PixelFormat::Rgba ? 4 : format == PixelFormat::TwoChannel ? 2 : 1;
}

int64_t bytesOf(const Texture& page)
{
    const Size size = page.getSize();
    return static_cast<int64_t>(size.width) * static_cast<int64_t>(size.height) * depthOf(page.getFormat());
}

}  // namespace

GlyphPages::GlyphPages(PixelFormat format)
    : _format(format), _penX(GAP), _penY(GAP),
      _rendererRecreated(events().subscribe(eventNames::rendererRecreated, [this](CustomEvent&) { purge(); }))
{}

GlyphPages::~GlyphPages()
{
    _dropPages();
}

std::optional<GlyphPages::Place> GlyphPages::place(int32_t width, int32_t height)
{
    Place place{_page, _penX, _penY};
    int32_t rowHeight = _rowHeight;
    if (place.x + width > PAGE_SIZE) {
        place.y += rowHeight;
        place.x = GAP;
        rowHeight = 0;
    }
    if (place.y + height > PAGE_SIZE) {
        ++place.page;
        place.x = place.y = GAP;
        rowHeight = 0;
    }
    if (!_isFull && !getPage(place.page)) {
        const int64_t bytes = int64_t{PAGE_SIZE} * PAGE_SIZE * depthOf(_format);
        _isFull = _pages.size() >= MOST_PAGES || _bytesInAll + bytes > MOST_BYTES;
        if (!_isFull)
            setPage(place.page, Texture::createBlank(PAGE_SIZE, PAGE_SIZE, _format));
    }
    if (_isFull)
        return std::nullopt;
    _page = place.page;
    _penX = place.x + width + GAP;
    _penY = place.y;
    _rowHeight = std::max(rowHeight, height);
    return place;
}

Texture* GlyphPages::getPage(int32_t page) const
{
    const auto found = _pages.find(page);
    return found == _pages.end() ? nullptr : found->second.get();
}

void GlyphPages::setPage(int32_t page, Texture* texture)
{
    texture->setSmooth(_smooth);
    Ref<Texture>& kept = _pages[page];
    _bytesInAll += bytesOf(*texture) - (kept ? bytesOf(*kept) : 0);
    kept = texture;
}

void GlyphPages::setSmooth(bool smooth)
{
    _smooth = smooth;
    for (const auto& [page, texture] : _pages)
        texture->setSmooth(smooth);
}

void GlyphPages::_dropPages()
{
    for (const auto& [page, texture] : _pages)
        _bytesInAll -= bytesOf(*texture);
    _pages.clear();
}

void GlyphPages::clear()
{
    _dropPages();
    _page = _rowHeight = 0;
    _penX = _penY = GAP;
    _isFull = false;
}

void GlyphPages::purge()
{
    const Ref<GlyphPages> held = this;
    clear();
    // Every atlas forgets its letters before any is announced, so that what is prepared again stays.
    const std::vector<Ref<FontAtlas>> atlases(_atlases.begin(), _atlases.end());
    for (const Ref<FontAtlas>& atlas : atlases)
        atlas->forgetLetters();
    for (const Ref<FontAtlas>& atlas : atlases)
        atlas->announcePurge();
}

}  // namespace engine
