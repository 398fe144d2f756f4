#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// Labels keep their font sizes to what a screen can show, from 1 to this. Layouts come in downloaded packs, and a
/// size far too large would take a device's memory for its glyphs.
inline constexpr float LARGEST_LABEL_FONT_SIZE = 512;

/// The size at which a label that is asked for this one draws; a NaN is 1.
inline float shownFontSize(float size)
{
    return std::isnan(size) ? 1 : std::clamp<float>(size, 1, LARGEST_LABEL_FONT_SIZE);
}

/// Outlines are kept to this many pixels around each glyph. The game's own are 2 to 5 pixels; this is an eighth of the
/// largest font, and an outline grows every glyph's bitmap by twice its size each way.
inline constexpr int32_t LARGEST_OUTLINE_SIZE = 64;

/// The outline that a label that is asked for this one draws: none for a size below 0.
inline int32_t shownOutlineSize(int32_t size)
{
    return std::clamp<int32_t>(size, 0, LARGEST_OUTLINE_SIZE);
}

}  // namespace engine
