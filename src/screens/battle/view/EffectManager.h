#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Timeline;
}  // namespace engine

/// Plays layouts that show one animation and then go.
class EffectManager {
public:
    /// The effect removes itself. Null without an animation's name, a layout or its timeline.
    static engine::Node* playDisposable(const std::string& layout, const char* animation, engine::Node* parent,
                                        int32_t zOrder = 0);

    EffectManager() = default;
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;
    ~EffectManager() { finalize(); }

    /// Has `update` called every frame, until `finalize`.
    void init();
    void finalize();
    /// The effect goes at the first `update` after its timeline has stopped. Null when there is no such layout.
    engine::Node* play(const std::string& layout, const char* animation, engine::Node* parent, engine::Vec2 position);
    void update(float dt);

private:
    struct Effect {
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Timeline> timeline;
    };

    std::vector<Effect> _running;
};
