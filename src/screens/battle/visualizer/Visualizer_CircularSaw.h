#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

/// Rings of saw blades that grow out of a point high on the stage, one ring a beat, each turning against the next.
class Visualizer_CircularSaw : public IVisualizer {
public:
    static constexpr engine::Vec2 CENTER{320, 926};

    bool updateTime(float dt) override;
    bool initVisualizer() override;
    bool setColorType(eColorIndex colorType) override;
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override { mPhaseP = mPhaseQ = fractionOf(phase); }

    /// The radius of ring k at the two phases; the rings beyond the first give a little as each beat lands.
    static float ringRadius(int32_t k, float p, float q);

    int32_t getColorStep() const { return mColorStep; }
    int32_t getTwelveStep() const { return mTwelveStep; }

private:
    void _onBeat();
    /// 25 blades round the centre; `sign` turns them one way or the other.
    void _drawBlades(float radius, float length, float sign, const std::function<engine::Rgba(int32_t)>& colorOf);

    float mPhaseP = 0;
    float mPhaseQ = 0;
    int32_t mColorSet = 0;
    int32_t mColorStep = 0;
    int32_t mBeatCounter = 0;  // 0 and 1
    int32_t mInnerIndex = 0;
    int32_t mTwelveStep = 0;
    int32_t mBladeIndex = 0;
};
