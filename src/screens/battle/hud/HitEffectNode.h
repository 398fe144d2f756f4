#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Timeline;
}

/// The flash on an enemy that is hit: an attack of a colour, or a plain hit. It goes when its animation ends.
class HitEffectNode : public engine::Node {
public:
    static HitEffectNode* create(int32_t kind, bool critical) { return engine::create<HitEffectNode>(kind, critical); }
    static HitEffectNode* create() { return engine::create<HitEffectNode>(); }

    bool init() override { return init(3, false); }
    bool init(int32_t kind, bool critical);
    /// Once only: false when it has been shown already.
    bool showEffect();

    const std::string& getAnimeName() const { return mAnimeName; }
    /// The layout of a kind: 1 to 4 are the colours' attacks.
    static std::string layoutOf(int32_t kind);

private:
    engine::Node* mCsbNode = nullptr;  // a child
    engine::Ref<engine::Timeline> mTimeline;
    std::string mAnimeName;
    bool mShown = false;
};
