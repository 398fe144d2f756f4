#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

#include <vector>

namespace engine {
class Sprite;
}

/// The yellow fever: a five-petalled flower whose layers open outward every half beat while it slowly turns.
class Visualizer_Flower : public IVisualizer {
public:
    static constexpr engine::Vec2 CENTER{320, 674};
    static constexpr const char* CENTER_PICTURE = "stage/visualizer/flower_center.png";

    static Visualizer_Flower* create();

    bool updateTime(float dt) override;
    bool initVisualizer() override;
    bool setColorType(eColorIndex) override { return true; }
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override;

    /// How far the centre swells at a beat phase.
    static float _getCenterMoveRate(float beatPhase);
    /// Eases the half-beat phase: slow at first, then a leap outward.
    static float _getMoveRate(float x);
    int32_t getColorIndex() const { return mColorIndex; }
    /// Degrees; counts down a whole turn every twelve beats.
    float getAngle() const;

private:
    std::vector<engine::Vec2> _calcOneFlowerLayerPos(int32_t k, float h, float centerRate) const;
    std::vector<engine::Vec2> _calcCenterLayerPos(float centerRate) const;
    void _drawBG();
    void _drawFlower(float h, float centerRate);
    void _drawCenterLayer(float centerRate);
    void _drawOneFlowerLayer(const std::vector<engine::Vec2>& inner, const std::vector<engine::Vec2>& outer,
                             engine::Rgba color);

    engine::Sprite* mCenterSprite = nullptr;  // a child of the draw node
    float mBeatPhase = 0;
    float mHalfPhase = 0;
    float mTurnPhase = 0;
    int32_t mColorIndex = 0;
};
