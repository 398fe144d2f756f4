#pragma once

#include "engine/layout/KeyEasing.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Both frames are included.
struct FrameRange {
    int32_t start = 0;
    int32_t end = 0;

    int32_t length() const { return end - start; }
    float seconds() const { return static_cast<float>(length()) / 60; }
    bool contains(int32_t frame) const { return frame >= start && frame <= end; }
    bool operator==(const FrameRange&) const = default;
};

struct KeyFrame {
    int32_t frame = 0;
    /// x and y, a number, or red, green and blue. For Play: whether it loops, then the frame to rest on.
    std::array<float, 3> value{};
    /// A picture, or for Play an animation.
    std::string name;
    KeyEasing easing;
};

/// The keys of one property of one node.
struct Track {
    enum class Property {
        Position,
        Scale,
        Skew,
        Anchor,
        Size,
        Rotation,
        Opacity,
        Percent,
        Color,
        Visible,
        Picture,
        Play
    };

    int32_t nodeId = 0;
    Property property = Property::Position;
    std::vector<KeyFrame> keys;  ///< by rising frame
};

struct FrameEvent {
    int32_t frame = 0;
    std::string name;
    int32_t nodeId = -1;
};

/// What a layout file says about its timeline; shared by every timeline made from it.
struct TimelineData {
    std::string file;
    int32_t duration = 0;
    float speed = 1;
    std::map<std::string, FrameRange, std::less<>> animations;
    std::vector<FrameEvent> events;  ///< by rising frame
    std::vector<Track> tracks;
};

}  // namespace engine
