#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

/// Columns of zigzag stripes that crawl up and down in turn, squeezed on every second beat, over a deep lower band.
class Visualizer_Wave : public IVisualizer {
public:
    bool updateTime(float dt) override;
    bool initVisualizer() override;
    bool setColorType(eColorIndex colorType) override;
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override { mPhase = fractionOf(phase); }

    float getPhase() const { return mPhase; }
    /// The height of a row of the zigzag at a phase: squeezed round the turn of the two beats.
    static int32_t rowHeightAt(float phase);

private:
    void _drawWaves(int32_t rowHeight);
    void _drawLowerBand();

    float mPhase = 0;
    int32_t mColorSet = 0;
};
