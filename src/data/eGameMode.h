#pragma once

#include <cstdint>

/// How a stage is played.
enum class eGameMode : int32_t {
    Normal = 0,
    HiRate = 1,
    Plain = 2,  ///< has no rules of its own
    Advent = 3,
    Tower = 4,
    Live = 5,
    EndContents = 6,  ///< the ranked battle
    Tutorial = 7,
};

/// Whether a stage is played alone or in a room.
enum class eGameConnectType : int32_t { Single = 0, Multi = 1 };
