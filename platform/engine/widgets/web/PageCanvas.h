#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct GlyphBitmap;

/// Pixels of a picture on a web page: RGBA, premultiplied, rows from the top.
struct PagePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// An opaque strip of a web page, painted by the processor. Coordinates start at its top left corner.
class PageCanvas {
public:
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        Box intersection(const Box& other) const;
    };

    struct Paint {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        uint8_t alpha = 255;
    };

    /// Starts white.
    PageCanvas(int width, int height);

    void pushClip(const Box& box);
    void popClip();

    void fill(const Box& box, Paint paint, int cornerRadius = 0);
    void drawGlyph(const GlyphBitmap& glyph, int penX, int baseline, Paint paint, float slant);
    void drawPicture(const PagePicture& picture, const Box& box);

    const PagePicture& picture() const { return _picture; }

private:
    void _blend(int x, int y, Paint paint, int coverage);

    PagePicture _picture;
    std::vector<Box> _clips;
};

}  // namespace engine
