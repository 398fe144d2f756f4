#pragma once

#include "sound/data/Curve.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

/// The rate of the output, and of every length and position in a cue.
inline constexpr int sampleRate = 44100;
inline constexpr int outputChannels = 2;
inline constexpr int maxTracks = 8;
inline constexpr int noBlock = -1;

/// A named sound: a chain of blocks, played on parallel tracks. An effect has one block that leads nowhere, a loop
/// one that leads to itself.
struct Cue {
    struct Track {
        std::uint32_t wave = 0;
        std::string selector;             ///< empty: the track always sounds
        std::vector<std::string> labels;  ///< those under which it sounds; an empty one stands for "not set"
    };
    /// A stretch of a track's wave, in the wave's own frames. What outlasts the block rings on under the next one.
    struct Clip {
        std::uint32_t start = 0;
        std::uint32_t frames = 0;
    };
    struct Block {
        std::uint32_t frames = 0;
        std::uint32_t audibleFrames = 0;  ///< with the tail of its longest clip
        std::int32_t next = noBlock;
        std::vector<std::uint32_t> events;  ///< positions of the sequence events
        std::vector<Clip> clips;            ///< one for each track
    };

    std::string name;
    std::string userData;
    int category = 0;
    int limit = 0;     ///< most playbacks at once, or 0; the oldest gives way
    int priority = 0;  ///< when voices run out, the oldest playback of the lowest priority gives way
    float volume = 1;
    std::vector<Curve> curves;
    std::vector<Track> tracks;
    std::vector<Block> blocks;
};

}  // namespace sound
