#pragma once

#include "engine/layout/TimelineData.h"
#include "engine/scene/Node.h"

namespace engine {

/// Applies one track to its node, and remembers enough to leave the node alone while the value stays the same.
class TrackPlayer {
public:
    explicit TrackPlayer(Node* node) : _node(node) {}

    /// `afresh` follows a jump: the value is applied even if it has not changed.
    void show(const Track& track, double position, bool afresh);

private:
    void _commandNested(Node* node, const Track& track, double position, bool afresh);

    Weak<Node> _node;
    /// The last key at or before the position that was shown; -1 before the first.
    int32_t _key = -1;
    std::array<float, 3> _value{};
};

}  // namespace engine
