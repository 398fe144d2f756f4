#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// Labels keep their font sizes to what a screen can show, from 1 to this. Layouts come in downloaded packs, and a
/// size far too large would take a device's memory for its glyphs.
inline constexpr float LARGEST_LABEL_FONT_SIZE = 512;

/// The size at which a label that is asked for this one draws; a NaN is 1.
inline float shownFontSize(float size)
{
    return std::isnan(size) ? 1 : std::clamp<float>(size, 1, LARGEST_LABEL_FONT_SIZE);
}

}  // namespace engine
