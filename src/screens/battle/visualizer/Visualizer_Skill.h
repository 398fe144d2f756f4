#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

#include <array>

/// Behind a skill's cut-in: flickering blue strips and light bars that race up the screen. It fades in at the start
/// and out in the last half second before its callback.
class Visualizer_Skill : public IVisualizer {
public:
    static constexpr int32_t STRIPS = 46;
    static constexpr int32_t LINE_COUNT = 14;
    static constexpr int32_t LANES = 38;
    static constexpr int32_t NO_LINE = -1;

    static Visualizer_Skill* create();

    bool updateTime(float dt) override;
    bool initVisualizer() override;
    bool setColorType(eColorIndex) override { return true; }
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override;
    bool setCallbackDelay(float seconds, std::function<void()> function) override;

    /// The opacity of the strips now.
    uint8_t getStripAlpha() const;
    /// The lane of line n among lanes that hold lines (NO_LINE when free), or NO_LINE when none may take it: no line
    /// that comes within four of it, counted round the fourteen, may lie within two lanes.
    static int32_t _getLineIdx(const std::array<int32_t, LANES>& lanes, int32_t line, int32_t laneCount);

private:
    void _resetBg();
    void _resetMoveLine();
    void _drawBgLine();
    void _drawMoveLine();

    float mBgPhase = 0;
    float mLinePhase = 0;
    float mRunningTime = 0;
    float mDelay = 0;
    std::function<void()> mCallback;
    std::array<int32_t, STRIPS> mStripColors{};
    struct Line {
        bool used = false;
        float x = 0;
        float startY = 0;
    };
    std::array<Line, LINE_COUNT> mLines{};
};
