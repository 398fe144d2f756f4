/*
 * Draws a gradient, a turning wheel of big bolts and seven little bolts, in that order, so that
 * the little ones pass in front. All the bolts come from one outline, which _drawThunder turns,
 * scales and moves into place. The beat phase drives the throb of both sizes, and slower phases
 * drive the turning and the fall.
 */
#include "screens/battle/visualizer/Visualizer_Thunder.h"

#include "engine/services/Random.h"
#include "ui/nodes/CustomDrawNode.h"

#include <cmath>

using engine::Rgba;
using engine::Vec2;

namespace {

constexpr std::array<Rgba, 5> PALETTE{
    {{156, 216, 246, 163}, {0, 186, 239, 255}, {194, 230, 250, 255}, {0, 125, 200, 255}, {0, 46, 116, 255}}};
constexpr float RATIO_A = 0.3059f;
constexpr float RATIO_B = 0.4955f;
constexpr float PI_F = 3.14159265f;
constexpr float LITTLE_ANGLE = 5.550147f;
constexpr std::array<Vec2, 11> BOLT{{{0, 0},
                                     {-34, 158},
                                     {-157, 228},
                                     {71, 179},
                                     {-77, 242},
                                     {-27, 311},
                                     {-182, 391},
                                     {47, 321},
                                     {-107, 398},
                                     {-10, 574},
                                     {-195, 574}}};

}  // namespace

// Shrinks from 1 to 0.75 in the first half of the beat, rests, and grows back from 0.8 on, so it
// meets the next beat at 1 without a jump; at 0.9 it is 0.875.
float Visualizer_Thunder::bigScaleAt(float p)
{
    if (p < 0.5f)
        return 1 - 0.5f * p;
    if (p >= 0.8f)
        return 0.75f + (p - 0.8f) / 0.2f * 0.25f;
    return 0.75f;
}

bool Visualizer_Thunder::initVisualizer()
{
    if (!_createDrawNode())
        return false;
    _storeBpm(DEFAULT_BPM);
    _resetLittleThunderPos();
    mInitialized = true;
    return true;
}

void Visualizer_Thunder::_resetLittleThunderPos()
{
    float offset = 0;
    for (size_t i = 0; i < mLittle.size(); ++i) {
        // Each bolt starts at least a tenth of a cycle after the one before it. The sum is folded
        // back to at most 0.5: 0.4 plus a step of 0.5 gives 0.9, which becomes -0.1.
        offset += 0.1f + 0.8f * engine::Random::shared().real();
        while (offset > 0.5f)
            offset -= 1;
        mLittle[i] = {static_cast<float>(i) / 7, offset};
    }
}

bool Visualizer_Thunder::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    const float beat = _beat();
    // Two beats within one frame cancel out, so only an odd number swaps the two colours of the
    // wheel.
    if (advancePhase(mBeatPhase, dt, beat) % 2 != 0)
        mParity = 1 - mParity;
    // A sixth of a turn every two beats; fmod keeps the angle small so that it doesn't lose
    // precision over time.
    mRotation = std::fmod(mRotation - PI_F / 3 * dt / (2 * beat), 2 * PI_F);
    advancePhase(mTurnPhase, dt, 2 * beat);
    advancePhase(mLittlePhase, dt, 3 * beat);

    mDrawNode->clear();
    _drawTwoStepBackground(PALETTE[3], PALETTE[4], RATIO_A, RATIO_B);
    const float big = 1.2f * bigScaleAt(mBeatPhase);
    for (int32_t k = 0; k < 8; ++k)
        _drawThunder(CENTER.x, CENTER.y, mRotation + static_cast<float>(k) * PI_F / 4, big,
                     (k + mParity) % 2 == 0 ? PALETTE[0] : PALETTE[1], false);

    const float p = mBeatPhase;
    const float t = p < 0.5f ? 1 - p : (p >= 0.8f ? 0.5f + (p - 0.8f) / 0.2f * 0.5f : 0.5f);
    for (const Little& little : mLittle) {
        float c = little.offset + mLittlePhase;
        if (c > 1)
            c -= 1;
        // As c goes from 0 to 1, the bolt moves from x 720 to -80 and falls by 612.
        _drawThunder(720 - static_cast<float>(static_cast<int32_t>(c * 800)), 669 + 406 - c * 612 + little.slot * 936,
                     LITTLE_ANGLE, 0.2f * t, PALETTE[2], true);
    }
    return true;
}

void Visualizer_Thunder::_drawThunder(float x, float y, float angle, float scale, Rgba color, bool little)
{
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    std::array<Vec2, BOLT.size()> points;
    for (size_t i = 0; i < BOLT.size(); ++i) {
        Vec2 p = BOLT[i];
        if (little)
            p.y -= 287;
        p = {p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
        if (scale != 1)
            p = {p.x * scale, p.y * scale};
        points[i] = {p.x + x, p.y + y};
    }
    // Every three successive points make a triangle, so the eleven points give nine that share
    // edges.
    for (size_t k = 0; k + 2 < points.size(); ++k)
        _triangle(points[k], points[k + 1], points[k + 2], color);
}
