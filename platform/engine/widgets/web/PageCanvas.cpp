/*
 * Paints boxes, glyphs and pictures into an image in memory. All three go pixel by pixel through
 * _blend, which drops what lies outside the current clip and mixes the colour in by its opacity
 * and coverage. The clips form a stack that starts with the whole canvas, and each new one is cut
 * to the one below, so a test against the last keeps writes inside the pixels.
 */
#include "engine/widgets/web/PageCanvas.h"

#include "engine/text/GlyphBitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int CHANNELS = 4;
constexpr int FULL = 255;

int roundedCoverage(const PageCanvas::Box& box, int radius, int x, int y)
{
    // How far the pixel's centre lies past the centre of the nearest corner circle. With radius 10
    // and the box at 0, 0, pixel 2, 3 is 7.5 and 6.5 past it, 9.92 away, and gets 0.58 of full
    // coverage, 146.
    const float beyondX = std::max({box.x + radius - x - 0.5f, x + 0.5f - (box.x + box.width - radius), 0.0f});
    const float beyondY = std::max({box.y + radius - y - 0.5f, y + 0.5f - (box.y + box.height - radius), 0.0f});
    // Past the circle's centre on one axis at most, the pixel lies by a straight edge.
    if (beyondX == 0 || beyondY == 0)
        return FULL;
    return static_cast<int>(FULL * std::clamp(radius - std::hypot(beyondX, beyondY) + 0.5f, 0.0f, 1.0f));
}

}  // namespace

PageCanvas::Box PageCanvas::Box::intersection(const Box& other) const
{
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    // Boxes that do not meet give a size of 0, never a negative one.
    return {left, top, std::max(0, std::min(x + width, other.x + other.width) - left),
            std::max(0, std::min(y + height, other.y + other.height) - top)};
}

PageCanvas::PageCanvas(int width, int height)
    : _picture{width, height, std::vector<uint8_t>(width * height * CHANNELS, FULL)}, _clips{{0, 0, width, height}}
{}

void PageCanvas::pushClip(const Box& box)
{
    _clips.push_back(_clips.back().intersection(box));
}

void PageCanvas::popClip()
{
    // The first clip stays, since _blend and getBounds need it.
    if (_clips.size() > 1)
        _clips.pop_back();
}

void PageCanvas::_blend(int x, int y, Rgba paint, int coverage)
{
    const Box& clip = _clips.back();
    if (x < clip.x || y < clip.y || x >= clip.x + clip.width || y >= clip.y + clip.height)
        return;
    uint8_t* pixel = &_picture.pixels[(y * _picture.width + x) * CHANNELS];
    // Opacity and coverage multiply: 128 of each gives a share of 64.
    const int share = paint.a * coverage / FULL;
    // Only the three colours are mixed; the fourth byte stays at FULL, which keeps the strip
    // opaque.
    for (const uint8_t level : {paint.r, paint.g, paint.b}) {
        *pixel = static_cast<uint8_t>((level * share + *pixel * (FULL - share)) / FULL);
        ++pixel;
    }
}

void PageCanvas::fill(const Box& box, Rgba paint, int cornerRadius)
{
    if (paint.a == 0)
        return;
    // At most half the shorter side: a square of 10 that asks for 10 gets 5 and comes out as a
    // disc.
    const int radius = std::min({cornerRadius, box.width / 2, box.height / 2});
    const Box shown = box.intersection(_clips.back());
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        // The coverage is worked out from the whole box, so that clipping does not move the
        // corners.
        for (int x = shown.x; x < shown.x + shown.width; ++x)
            _blend(x, y, paint, radius > 0 ? roundedCoverage(box, radius, x, y) : FULL);
    }
}

void PageCanvas::drawGlyph(const GlyphBitmap& glyph, int penX, int baseline, Rgba paint, float slant)
{
    for (int row = 0; row < glyph.height; ++row) {
        // Rows above the baseline lean right and rows below it left: at a slant of 0.2, a row 10
        // above moves by 2.
        const int left = penX + glyph.left + static_cast<int>(std::lround((glyph.top - row) * slant));
        for (int column = 0; column < glyph.width; ++column)
            _blend(left + column, baseline - glyph.top + row, paint, glyph.pixels[row * glyph.width + column]);
    }
}

void PageCanvas::drawPicture(const Image& picture, const Box& box)
{
    if (picture.pixels.empty())
        return;
    // A box without width or height comes out empty here, so the divisions by its sides below are
    // not reached.
    const Box shown = box.intersection(_clips.back());
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        // Takes the nearest row: for a picture 100 high in a box of 50, row 10 of the box shows
        // row 20. The product is 64 bits wide, so large sides do not overflow it.
        const int64_t row = int64_t{y - box.y} * picture.height / box.height;
        for (int x = shown.x; x < shown.x + shown.width; ++x) {
            const int64_t column = int64_t{x - box.x} * picture.width / box.width;
            _blend(x, y, picture.at(static_cast<int32_t>(column), static_cast<int32_t>(row)), FULL);
        }
    }
}

}  // namespace engine
