/*
 * Paints a two-part gradient and, over it, frames that grow outward from the middle. setColorType
 * spreads the row table into a sequence of twenty entries, and updateTime needs that sequence
 * before it draws. One phase counts steps through the sequence and also slides the frames between
 * two steps, while a second phase follows the beat and tints the gold rows.
 */
#include "screens/battle/visualizer/Visualizer_Square.h"

#include "ui/nodes/CustomDrawNode.h"

#include <array>
#include <cmath>

using engine::Rgba;

namespace {

struct Row {
    Rgba color;
    int32_t repeat;
};

// Gold has to stay at the even indices, because _getFrameColor picks the flashing rows by parity.
// The repeats add up to 20.
constexpr std::array<Row, 8> ROWS{{{{248, 181, 0, 255}, 1},
                                   {{164, 0, 0, 255}, 4},
                                   {{248, 181, 0, 255}, 1},
                                   {{226, 82, 33, 255}, 4},
                                   {{248, 181, 0, 255}, 1},
                                   {{177, 30, 44, 255}, 4},
                                   {{248, 181, 0, 255}, 1},
                                   {{237, 142, 0, 255}, 4}}};
constexpr std::array<Rgba, 4> PALETTE{{{226, 82, 33, 255}, {230, 66, 144, 255}, {203, 0, 13, 255}, {102, 0, 0, 255}}};
constexpr std::array<float, 4> RATIOS{0.434f, 0.434f, 0.2527f, 0.2549f};
constexpr float STEP_X = 18;
constexpr float STEP_Y = 20;
constexpr int32_t SOLID_FRAMES = 15;

}  // namespace

bool Visualizer_Square::initVisualizer()
{
    return _initWithColor(eColorIndex::Green);
}

bool Visualizer_Square::setColorType(eColorIndex)
{
    mSequence.clear();
    // Each row index is entered as often as its repeat says: 0, 1, 1, 1, 1, 2, 3 and so on.
    for (size_t row = 0; row < ROWS.size(); ++row)
        mSequence.insert(mSequence.end(), static_cast<size_t>(ROWS[row].repeat), static_cast<int32_t>(row));
    // Keeps the position when the sequence is rebuilt while running, and within its bounds.
    mSequenceIndex %= static_cast<int32_t>(mSequence.size());
    return true;
}

Rgba Visualizer_Square::_getFrameColor(int32_t row, float alpha) const
{
    Rgba color = ROWS[static_cast<size_t>(row)].color;
    if (row % 2 == 0) {
        const float p = mBeatPhase;
        // The share is 1 within a tenth of a beat on either side of the beat, 0 from 0.1 to 0.7,
        // and climbs in between: phase 0.8 gives 0.5.
        float share = 0;
        if (p > 0.9f || p < 0.1f)
            share = 1;
        else if (p > 0.7f)
            share = (p - 0.7f) * 5;
        color = mix(color, PALETTE[0], share);
    }
    color.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
    return color;
}

bool Visualizer_Square::updateTime(float dt)
{
    if (!mInitialized || mSequence.empty())
        return false;
    // A slow frame can pass several periods at once, and the index then moves on by as many steps.
    const int32_t steps = advancePhase(mSequencePhase, dt, SEQUENCE_PERIOD);
    mSequenceIndex = (mSequenceIndex + steps) % static_cast<int32_t>(mSequence.size());
    advancePhase(mBeatPhase, dt, _beat());
    mDrawNode->clear();
    _drawBg();
    _drawSquare();
    return true;
}

void Visualizer_Square::_drawBg()
{
    // From the top down to the middle, and from the middle down to the bottom: each a pair of gradients that meet
    // at the mean of their colours.
    const float middle = HEIGHT / 2;
    const float upperSplit = HEIGHT - RATIOS[2] * HEIGHT;
    const float lowerSplit = middle - RATIOS[3] * HEIGHT;
    const Rgba upperMean = mean(PALETTE[0], PALETTE[1]);
    const Rgba lowerMean = mean(PALETTE[2], PALETTE[3]);
    _drawGradationSquareV(0, HEIGHT, WIDTH, HEIGHT - upperSplit, PALETTE[1], upperMean);
    _drawGradationSquareV(0, upperSplit, WIDTH, upperSplit - middle, upperMean, PALETTE[0]);
    _drawGradationSquareV(0, middle, WIDTH, middle - lowerSplit, PALETTE[2], lowerMean);
    _drawGradationSquareV(0, lowerSplit, WIDTH, lowerSplit, lowerMean, PALETTE[3]);
}

void Visualizer_Square::_drawGradationSquareV(float x, float top, float width, float height, Rgba topColor,
                                              Rgba bottomColor)
{
    // The order of the colours turns round here: _gradientV takes the lower edge and its colour
    // first.
    _gradientV(x, top - height, x + width, top, bottomColor, topColor);
}

void Visualizer_Square::_drawSquare()
{
    const float p = mSequencePhase;
    // The slide covers one frame step, 18 by 20, per period. When the phase wraps, the index goes
    // up by one and each row moves to the next frame out, so the motion runs on without a jump.
    const auto c = static_cast<float>(static_cast<int32_t>(p * 18));
    const auto d = static_cast<float>(static_cast<int32_t>(p * 20));
    const auto size = static_cast<int32_t>(mSequence.size());
    const auto rowOf = [&](int32_t i) {
        // The index minus i can be negative, and so can its remainder in C++; adding the size
        // before the second remainder brings it back into range.
        return mSequence[static_cast<size_t>(((mSequenceIndex - i) % size + size) % size)];
    };
    int32_t first = 0;
    while (first < FRAMES) {
        // frames of one row lie next to each other: draw them as one; those that fade go one by one
        int32_t last = first;
        if (first <= SOLID_FRAMES)
            while (last + 1 <= SOLID_FRAMES && rowOf(last + 1) == rowOf(first))
                ++last;
        const auto outer = static_cast<float>(last);
        const auto count = static_cast<float>(last - first + 1);
        // Only frames 16 to 19 fade: frame 16 starts a step at 1, and frame 19 goes from 0.25
        // towards 0 as it leaves.
        const float alpha = last > SOLID_FRAMES ? (20 - (outer + p)) * 0.25f : 1.f;
        // A merged group takes the outline of its outermost frame and thickens inward: frames 1 to
        // 4 give outer 4 and a thickness of 72 by 80.
        _drawSquareFrame(316 - c - STEP_X * outer, d + STEP_Y * outer + 870, c + STEP_X * outer + 324,
                         466 - d - STEP_Y * outer, STEP_X * count, STEP_Y * count, _getFrameColor(rowOf(first), alpha));
        first = last + 1;
    }
}

void Visualizer_Square::_drawSquareFrame(float left, float top, float right, float bottom, float thicknessX,
                                         float thicknessY, Rgba color)
{
    // A frame too small for its own thickness is filled whole. This happens to the innermost group
    // while c is below 14: a single frame 0 is then 8 + 2c wide, less than twice 18.
    if (right - left < 2 * thicknessX || top - bottom < 2 * thicknessY) {
        Rgba fill = PALETTE[3];
        fill.a = color.a;
        _rect(left, bottom, right, top, fill);
        return;
    }
    _rect(left, bottom, right, bottom + thicknessY, color);
    _rect(left, top - thicknessY, right, top, color);
    // The sides stop short of the top and bottom bars, so a translucent frame doesn't blend twice
    // at its corners.
    _rect(left, bottom + thicknessY, left + thicknessX, top - thicknessY, color);
    _rect(right - thicknessX, bottom + thicknessY, right, top - thicknessY, color);
}
