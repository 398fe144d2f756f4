#include "engine/text/GlyphPages.h"

#include "engine/events/EventDispatcher.h"
#include "engine/text/FontAtlas.h"

namespace engine {
namespace {

/// Clear pixels between boxes, and before the first of a row or a page, so that no letter has a coordinate of 0: a
/// letter that shares a call with a sheet's pictures is told from them by its mirrored coordinates.
constexpr int32_t GAP = 1;

}  // namespace

GlyphPages::GlyphPages(PixelFormat format)
    : _format(format), _penX(GAP), _penY(GAP),
      _rendererRecreated(events().subscribe(eventNames::rendererRecreated, [this](CustomEvent&) { purge(); }))
{}

GlyphPages::Place GlyphPages::place(int32_t width, int32_t height)
{
    if (_penX + width > PAGE_SIZE) {
        _penY += _rowHeight;
        _penX = GAP;
        _rowHeight = 0;
    }
    if (_penY + height > PAGE_SIZE) {
        ++_page;
        _penX = _penY = GAP;
        _rowHeight = 0;
    }
    if (!getPage(_page))
        setPage(_page, Texture::createBlank(PAGE_SIZE, PAGE_SIZE, _format));
    const Place place{_page, _penX, _penY};
    _penX += width + GAP;
    _rowHeight = std::max(_rowHeight, height);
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
    _pages[page] = texture;
}

void GlyphPages::setSmooth(bool smooth)
{
    _smooth = smooth;
    for (const auto& [page, texture] : _pages)
        texture->setSmooth(smooth);
}

void GlyphPages::clear()
{
    _pages.clear();
    _page = _rowHeight = 0;
    _penX = _penY = GAP;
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
