#pragma once

#include "ui/nodes/TNodeObject.h"

namespace engine {
class ParticleSystem;
}

/// The sparkle that follows the finger, on every screen.
class TouchEffectNode : public TNodeObject<TouchEffectNode> {
public:
    bool init() override;

private:
    void _listen();

    engine::ParticleSystem* _sparkle = nullptr;
};
