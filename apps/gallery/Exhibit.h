#pragma once

#include "engine/Engine.h"

namespace gallery {

/// The moment of a layout that is drawn.
struct Pose {
    /// Empty means the layout's opening animation.
    std::string animation;
    /// Counted from the animation's start when one is named; without a frame, the animation's end.
    std::optional<int32_t> frame;
};

/// A layout, played up to its pose.
struct Exhibit {
    /// Nothing when the layout cannot be loaded.
    static std::optional<Exhibit> load(const std::string& file, const Pose& pose);

    std::string caption;
    engine::Ref<engine::Node> root;
    /// What is visible of it, in the space of the root's parent.
    engine::Rect bounds;
};

}  // namespace gallery
