#pragma once

#include <cstdint>

/// The area that every screen is laid out for.
inline constexpr int32_t DESIGN_WIDTH = 640;
inline constexpr int32_t DESIGN_HEIGHT = 1136;

/// How far backgrounds reach around it; anything beyond is covered by the letter-box.
inline constexpr int32_t DESIGN_LIMIT_WIDTH = 852;
inline constexpr int32_t DESIGN_LIMIT_HEIGHT = 1386;
