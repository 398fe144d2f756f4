#pragma once

#include "screens/battle/board/IInspirationDrawNode.h"

namespace engine {
class LoadingBar;
}

/// Draws a noise: its picture or gauge follows its hit points, and it flashes red when it loses some.
class NoiseCsbNode : public IInspirationDrawNode {
public:
    /// The draw node for a kind of noise or soul.
    static NoiseCsbNode* createFor(eInspirationType type);

    void setup(InspirationDrawParam* param) override;
    void updateTexture() override;
    void update(float dt) override;

protected:
    void _flashOnDamage(float seconds);

private:
    bool _hasFrameVariants() const;
    void _onFrameEvent(const engine::FrameEvent& event);
    /// Empty for a kind whose picture never changes.
    std::string _getFrameName() const;

    engine::Sprite* mSprite = nullptr;  // both owned by the layout
    engine::LoadingBar* mGauge = nullptr;
    int32_t mLastHp = 0;
    int32_t mFrameVariant = 1;  // chosen by the animation's events
};

class NormalNoiseNode : public NoiseCsbNode {};
class PerfectNoiseNode : public NoiseCsbNode {};
class MotherNoiseNode : public NoiseCsbNode {};
class TreasureNoiseNode : public NoiseCsbNode {};

/// Larger than the others, to the eye and to the finger.
class BigNoiseNode : public NoiseCsbNode {
public:
    void setup(InspirationDrawParam* param) override;
};

/// Swells for every other beat.
class RhythmNoiseNode : public NoiseCsbNode {
public:
    void update(float dt) override;
};

/// Draws a soul, or a shooter turned in its direction.
class SoulCsbNode : public NoiseCsbNode {
public:
    void setup(InspirationDrawParam* param) override;
    void update(float dt) override;
};
