#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// What the stage show asks of the music and of its layouts, shared by the steps that show a battle.
struct StageDirectionMusic {
    /// What a block-transition callback wants: whether it is done, and the block it asks for next (-1: none).
    struct Answer {
        bool done = false;
        int32_t request = -1;

        bool operator==(const Answer&) const = default;
    };

    /// After an enemy falls, the music must reach its closing break (block 9) before the next part or the clear. At
    /// each transition the callback waits through the turn blocks (5 to 7) and asks for the break from any other block.
    static Answer exitTransition(int32_t entered);
    /// The callback that follows `exitTransition`, asking the sound kit for what it wants.
    static std::function<bool(int32_t previous, int32_t entered)> makeExitCallback();

    /// Plays an animation once, with what comes at its end. False without a timeline or without that animation.
    static bool playThen(engine::Node* node, const std::string& animation, std::function<void()> onEnd);
    /// The node leaves its parent when that animation of its timeline ends.
    static void removeWhenEnds(engine::Node* node, const std::string& animation);
    /// Every sprite at the path shows the character in that pose (empty: its first one).
    static void setCharaFrames(engine::Node* root, const std::string& path, int32_t unitId, const std::string& pose);
    /// Whether a node is still shown: it has a parent, up to a running scene.
    static bool isOnStage(const engine::Node* node);
};
