#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// A rasterised glyph. Rows run from the top; distances are in pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  ///< from the pen to the left edge
    int top = 0;   ///< from the baseline up to the top edge
    int advance = 0;
    int channels = 1;  ///< 2 with an outline: the outline's coverage, then the glyph's
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
