#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

#include <vector>

/// Spokes of light round a point high on the stage, with bands of colour that travel outward every two beats.
class Visualizer_Halo : public IVisualizer {
public:
    static constexpr engine::Vec2 CENTER{320, 926};
    static constexpr float SPOKE_LENGTH = 1000;

    /// A colour at a fraction along a spoke.
    struct Stop {
        float fraction = 0;
        engine::Rgba color;
    };
    using LineSet = std::vector<Stop>;

    bool updateTime(float dt) override;
    bool initVisualizer() override;
    bool setColorType(eColorIndex colorType) override;
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override { mPhase = fractionOf(phase); }

    /// The stops moved outward by the phase: what passes the end comes back in at the centre.
    static LineSet precalc(const LineSet& stops, float phase);
    float getRotation() const { return mRotation; }

private:
    void drawTriangles(const LineSet& stops, float degrees);

    float mPhase = 0;
    float mRotation = 0;  // degrees
    int32_t mColorSet = 0;
};
