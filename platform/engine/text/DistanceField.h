#pragma once

#include "engine/text/GlyphBitmap.h"

namespace engine {

/// How far a distance field reaches beyond its glyph on every side, in pixels.
inline constexpr int DISTANCE_FIELD_SPREAD = 3;

/// Turns a one-channel glyph into a signed distance map that is larger by the spread on every side: 128 on the edge,
/// 16 more for each pixel inwards and 16 less for each pixel outwards.
GlyphBitmap makeDistanceField(const GlyphBitmap& glyph);

}  // namespace engine
