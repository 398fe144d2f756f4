/*
 * Defines how playbacks are numbered and which states a player reports.
 */
#pragma once

#include <cstdint>

namespace sound {

using PlaybackId = std::int32_t;
// Ids count up from 1, so this matches no playback.
inline constexpr PlaybackId noPlayback = -1;

enum class Status { Stopped, Preparing, Playing, Ended, Failed };

}  // namespace sound
