#pragma once

#include <cstdint>

/// The dancer who walks the maps: the leader of the current team.
struct MapLeader {
    /// The leader's master unit; 0 without a team or a leader.
    static int32_t unitId();
};
