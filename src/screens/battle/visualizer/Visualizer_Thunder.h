#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

#include <array>

/// The blue fever: a wheel of eight lightning bolts that throbs on the beat, and little bolts that fall across it.
class Visualizer_Thunder : public IVisualizer {
public:
    static constexpr engine::Vec2 CENTER{320, 669};

    bool updateTime(float dt) override;
    bool initVisualizer() override;
    bool setColorType(eColorIndex) override { return true; }
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override { mBeatPhase = mTurnPhase = mLittlePhase = fractionOf(phase); }

    /// The size of the big bolts at a beat phase, before their own 1.2.
    static float bigScaleAt(float beatPhase);
    int32_t getBeatParity() const { return mParity; }

private:
    void _resetLittleThunderPos();
    void _drawThunder(float x, float y, float angle, float scale, engine::Rgba color, bool little);

    float mBeatPhase = 0;
    float mTurnPhase = 0;
    float mLittlePhase = 0;
    float mRotation = 0;  // radians
    int32_t mParity = 0;
    struct Little {
        float slot = 0;
        float offset = 0;
    };
    std::array<Little, 7> mLittle{};
};
