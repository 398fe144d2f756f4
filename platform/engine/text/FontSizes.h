#pragma once

namespace engine {

/// Labels keep their font sizes to what a screen can show, from 1 to this. Layouts come in downloaded packs, and a
/// size far too large would take a device's memory for its glyphs.
inline constexpr float LARGEST_LABEL_FONT_SIZE = 512;

}  // namespace engine
