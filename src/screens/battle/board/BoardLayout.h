#pragma once

#include "engine/layout/Timeline.h"

/// A layout on the board, with its timeline. Both are null when the layout cannot be loaded.
struct BoardLayout {
    /// Layout cache priorities.
    static constexpr int32_t LASTING = 10000;
    static constexpr int32_t SHORT_LIVED = 1234;

    static BoardLayout create(const std::string& file, int32_t priority);
    /// May be one that was used before; it comes back at full size, white and visible, but otherwise as it was left.
    static BoardLayout recycle(const std::string& file, int32_t priority);

    /// False without a timeline or that animation.
    bool play(std::string_view animation, bool loop = false) const
    {
        return timeline && timeline->play(animation, loop);
    }
    bool isPlaying() const { return timeline && timeline->isPlaying(); }
    /// Lets "loop" follow "in", and takes the owner out of the scene after each of the final animations.
    void chainAnimations(engine::Node* owner, std::initializer_list<const char*> finalAnimations) const;

    engine::Ref<engine::Node> root;
    engine::Ref<engine::Timeline> timeline;
};
