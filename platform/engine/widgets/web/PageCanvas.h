#pragma once

#include "engine/graphics/Image.h"

namespace engine {

struct GlyphBitmap;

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

    /// Starts white.
    PageCanvas(int width, int height);

    void pushClip(const Box& box);
    void popClip();

    void fill(const Box& box, Rgba paint, int cornerRadius = 0);
    void drawGlyph(const GlyphBitmap& glyph, int penX, int baseline, Rgba paint, float slant);
    void drawPicture(const Image& picture, const Box& box);

    Box getBounds() const { return _clips.front(); }
    Image takePicture() { return std::move(_picture); }

private:
    void _blend(int x, int y, Rgba paint, int coverage);

    Image _picture;
    std::vector<Box> _clips;
};

}  // namespace engine
