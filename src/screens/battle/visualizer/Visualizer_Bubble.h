#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

#include <deque>
#include <vector>

/// The green fever: bubbles that stream out of a point, twelve a beat, grow as they go and breathe with the beat.
class Visualizer_Bubble : public IVisualizer {
public:
    static constexpr engine::Vec2 CENTER{320, 669};
    static constexpr int32_t SECTORS = 16;

    struct Bubble {
        engine::Vec2 position;
        float direction = 0;  // radians
        float speed = 0;      // points a beat
        float growth = 0;     // points of radius a beat
        float distance = 0;
        float age = 0;  // beats
        float radius = 2;
        int32_t color = 0;

        /// Farther first.
        bool operator<(const Bubble& other) const { return distance > other.distance; }
    };

    bool updateTime(float dt) override;
    bool initVisualizer() override;
    bool setColorType(eColorIndex) override { return true; }
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override { mBeatPhase = fractionOf(phase); }

    const std::vector<Bubble>& getBubbles() const { return mBubbles; }
    /// Moves the bubbles by a share of a beat and lets go of those that have left the screen.
    void _procBubbleMove(float beats);
    void addBubble(const Bubble& bubble) { mBubbles.push_back(bubble); }

private:
    void _procBubbleAppear(float beats);
    int32_t _chooseSector();

    std::vector<Bubble> mBubbles;
    std::deque<int32_t> mRecentSectors;  // oldest first
    float mAccumulator = 0;
    float mBeatPhase = 0;
};
