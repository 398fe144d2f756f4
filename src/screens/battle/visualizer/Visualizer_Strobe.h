#pragma once

#include "screens/battle/visualizer/IVisualizer.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
}

/// Flashes of light scattered over the stage that shrink away in one beat; every beat shows another of sixteen sets.
class Visualizer_Strobe : public IVisualizer {
public:
    static constexpr const char* SHEET = "stage/visualizer/Strobe.plist";
    static constexpr int32_t SET_COUNT = 16;
    static constexpr int32_t COLUMNS = 29;
    static constexpr int32_t ROWS = 35;

    struct Strobe {
        int32_t kind = 0;  ///< 0 to 3, a row of the kind table
        engine::Vec2 position;
    };

    static Visualizer_Strobe* create();
    bool init() override;

    bool updateTime(float dt) override;
    bool initVisualizer() override;
    bool setColorType(eColorIndex colorType) override;
    void setBpm(int32_t bpm) override { _storeBpm(bpm); }
    void resetLoopRate(float phase) override { mPhase = fractionOf(phase); }

    int32_t getCurrentSet() const { return mCurrentSet; }
    float getPhase() const { return mPhase; }

    /// Scatters strobes over the grid, the big kinds first, each keeping the others at a distance.
    static std::vector<Strobe> makeStrobeSet();

private:
    void _initStrobeSet(int32_t set) { mSets[static_cast<size_t>(set)] = makeStrobeSet(); }
    void _drawStrobe(const Strobe& strobe);
    engine::Sprite* _nextSprite();

    std::array<std::vector<Strobe>, SET_COUNT> mSets;
    std::vector<engine::Sprite*> mPool;  // children, reused from frame to frame
    size_t mPoolIndex = 0;
    int32_t mCurrentSet = 0;
    float mPhase = 0;
    engine::Rgb mTint;
};
