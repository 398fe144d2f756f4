#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

#include <vector>

/// The red fever: nested frames that rush out of the middle thirty times a second, their gold rows flashing on the
/// beat.
class Visualizer_Square : public IVisualizer {
public:
    static constexpr float SEQUENCE_PERIOD = 1.f / 30;
    static constexpr int32_t FRAMES = 20;

    bool updateTime(float dt) override;
    bool initVisualizer() override;
    /// Builds the sequence of rows; there is one set of colours, so it always answers true.
    bool setColorType(eColorIndex colorType) override;
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override { mSequencePhase = mBeatPhase = fractionOf(phase); }

    const std::vector<int32_t>& getSequence() const { return mSequence; }
    int32_t getSequenceIndex() const { return mSequenceIndex; }
    /// A row's colour: gold rows blend in from the first colour round each beat.
    engine::Rgba _getFrameColor(int32_t row, float alpha) const;

private:
    void _drawBg();
    void _drawGradationSquareV(float x, float top, float width, float height, engine::Rgba topColor,
                               engine::Rgba bottomColor);
    void _drawSquare();
    void _drawSquareFrame(float left, float top, float right, float bottom, float thicknessX, float thicknessY,
                          engine::Rgba color);

    std::vector<int32_t> mSequence;  // rows
    int32_t mSequenceIndex = 0;
    float mSequencePhase = 0;
    float mBeatPhase = 0;
};
