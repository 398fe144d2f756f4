#pragma once

#include "shell/guide/DramaTriggers.h"

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}  // namespace engine

/// What the guide and the bars round every screen need of the floors above them: the dramas, which are a part of
/// their own. The application fills it as it starts (`top/`); until then the guide plays no drama, and no drama is
/// playing.
struct GuideSeams {
    /// A drama's layer, made but not yet loaded or added.
    std::function<engine::Node*()> createDrama;
    /// Loads the scenario into a layer that `createDrama` made, and so starts it.
    std::function<void(engine::Node* drama, int32_t scenario)> loadDrama;
    /// What the drama tells its host, up to its end (`nsCharaGeki::TriggerType::Finished`).
    std::function<void(engine::Node* drama, nsCharaGeki::TriggerCallback trigger)> setDramaTrigger;
    /// A drama is playing, on any screen.
    std::function<bool()> isDramaPlaying;
};

/// The one table, of the whole process.
GuideSeams& guideSeams();
