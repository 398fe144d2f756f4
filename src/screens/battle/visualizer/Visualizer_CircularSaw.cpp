/*
 * Draws coloured discs and rings of triangular blades that move outward by one ring a beat.
 * updateTime advances the two phases, calls _onBeat once for each beat passed, then paints from
 * the largest ring inward so that nearer shapes cover farther ones. The phases give the movement
 * within a beat, while the counters shift colours and blades by one ring as the phase wraps, so
 * the picture runs on without a jump.
 */
#include "screens/battle/visualizer/Visualizer_CircularSaw.h"

#include "ui/nodes/CustomDrawNode.h"

#include <array>
#include <cmath>

using engine::Rgba;
using engine::Vec2;

namespace {

// The array sizes 4, 6 and 3 are also the moduli in _onBeat and in the wrap calls, so they must
// change together.
struct SawColors {
    Rgba base;
    std::array<Rgba, 4> inner;
    std::array<Rgba, 6> rings;
    std::array<Rgba, 3> blades;
};

constexpr Rgba rgb(int32_t r, int32_t g, int32_t b)
{
    return {r, g, b, 255};
}

const std::array<SawColors, 4> PALETTE{{
    {rgb(0, 46, 116),
     {rgb(209, 17, 124), rgb(241, 185, 211), rgb(243, 170, 0), rgb(244, 173, 0)},
     {rgb(0, 66, 153), rgb(141, 194, 31), rgb(0, 190, 238), rgb(0, 98, 141), rgb(0, 166, 60), rgb(141, 194, 31)},
     {rgb(0, 116, 192), rgb(255, 238, 0), rgb(192, 213, 0)}},
    {rgb(0, 86, 15),
     {rgb(246, 119, 0), rgb(253, 208, 0), rgb(241, 185, 211), rgb(226, 105, 0)},
     {rgb(0, 99, 0), rgb(0, 193, 255), rgb(192, 213, 0), rgb(0, 166, 60), rgb(141, 194, 31), rgb(0, 150, 255)},
     {rgb(0, 123, 0), rgb(152, 213, 245), rgb(255, 238, 0)}},
    {rgb(210, 0, 14),
     {rgb(255, 238, 0), rgb(141, 194, 31), rgb(152, 213, 245), rgb(0, 169, 234)},
     {rgb(210, 0, 118), rgb(244, 173, 0), rgb(231, 82, 151), rgb(255, 240, 0), rgb(210, 0, 118), rgb(255, 238, 0)},
     {rgb(210, 0, 118), rgb(244, 173, 0), rgb(190, 211, 66)}},
    {rgb(195, 88, 0),
     {rgb(0, 166, 60), rgb(0, 139, 43), rgb(210, 236, 250), rgb(152, 213, 245)},
     {rgb(226, 105, 0), rgb(242, 145, 0), rgb(244, 173, 0), rgb(255, 241, 0), rgb(226, 105, 0), rgb(255, 241, 0)},
     {rgb(244, 255, 0), rgb(170, 204, 3), rgb(238, 135, 180)}},
}};

constexpr int32_t BLADES = 25;
constexpr float BLADE_STEP = 0.25132743f;  // a 25th of a turn
constexpr float BLADE_LENGTH = 65;
// At 150 degrees from the outward direction the two back corners leave 60 degrees at the tip,
// which makes each blade an equilateral triangle with sides of the given length.
constexpr float BLADE_SPREAD = 150 * 3.14159265f / 180;
constexpr float RING_STEP = 50;

// Brings an index into 0 to modulus - 1 even when it is negative, where % alone would keep the
// sign: wrap(-1, 6) is 5.
int32_t wrap(int32_t value, int32_t modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

}  // namespace

// At p = 1 ring k stands where ring k + 1 starts. The squeeze by q falls from 1 to 0.9 by 0.5,
// holds until 0.8 and is back at 1 at the end, so it joins up too. Ring 2 at p = q = 0.5 gives 225
// * 0.9 = 202.5.
float Visualizer_CircularSaw::ringRadius(int32_t k, float p, float q)
{
    float radius = static_cast<float>(k) * RING_STEP + 100 + p * RING_STEP;
    if (k > 0) {
        if (q < 0.5f)
            radius *= 1 - q / 5;
        else if (q >= 0.8f)
            radius *= 0.9f + (q - 0.8f) * 0.5f;
        else
            radius *= 0.9f;
    }
    return radius;
}

bool Visualizer_CircularSaw::initVisualizer()
{
    return _initWithColor(eColorIndex::Blue);
}

bool Visualizer_CircularSaw::setColorType(eColorIndex colorType)
{
    return _pickColorSet(colorType, mColorSet);
}

// The steps match the ring index used in drawing: ring k takes colour mColorStep - k, so after one
// beat ring k + 1 shows what ring k showed. The blade index moves every second beat because k / 2
// grows at that pace.
void Visualizer_CircularSaw::_onBeat()
{
    mColorStep = (mColorStep + 1) % 6;
    mBeatCounter = (mBeatCounter + 1) % 2;
    if (mBeatCounter == 0)
        mInnerIndex = (mInnerIndex + 1) % 4;
    mTwelveStep = (mTwelveStep + 1) % 12;
    if (mTwelveStep % 2 == 0)
        mBladeIndex = (mBladeIndex + 1) % 3;
}

void Visualizer_CircularSaw::_drawBlades(float radius, float length, float sign,
                                         const std::function<Rgba(int32_t)>& colorOf)
{
    // A beat turns the ring by three whole blade steps, after which it looks the same as at the
    // start, so the return of the phase to 0 does not show.
    const float turn = sign * 3 * mPhaseP * BLADE_STEP;
    const Rgba color = colorOf(mBladeIndex);
    for (int32_t n = 0; n < BLADES; ++n) {
        const float angle = static_cast<float>(n) * BLADE_STEP + turn;
        const Vec2 tip{CENTER.x + radius * std::cos(angle), CENTER.y + radius * std::sin(angle)};
        const Vec2 left{tip.x + length * std::cos(angle + BLADE_SPREAD),
                        tip.y + length * std::sin(angle + BLADE_SPREAD)};
        const Vec2 right{tip.x + length * std::cos(angle - BLADE_SPREAD),
                         tip.y + length * std::sin(angle - BLADE_SPREAD)};
        _triangle(tip, left, right, color);
    }
}

bool Visualizer_CircularSaw::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    const int32_t beats = advancePhase(mPhaseP, dt, _beat());
    advancePhase(mPhaseQ, dt, _beat());
    // A long frame may span several beats; counting each one keeps colours and ring parity in
    // step.
    for (int32_t i = 0; i < beats; ++i)
        _onBeat();

    const SawColors& colors = PALETTE[static_cast<size_t>(mColorSet)];
    const float p = mPhaseP;
    // The two cases meet at radius 50, where 50 * 1.3 = 65.
    const auto bladeLength = [](float radius) { return radius < RING_STEP ? radius * 1.3f : BLADE_LENGTH; };
    mDrawNode->clear();
    _rect(0, 0, WIDTH, 300, colors.base);

    for (int32_t k = 12; k >= 0; --k) {
        // Rings up to 6 keep a fade of 1; beyond them it falls evenly to 0 as ring 12 ends its
        // beat. Ring 10 at p = 0.5 gives 1 - 3.5 / 6, about 0.42.
        const float fade = k < 7 ? 1.f : 1 - (static_cast<float>(k - 7) + p) / 6;
        _dot(CENTER, 100 + (static_cast<float>(k) + p) * RING_STEP,
             mix(colors.rings[static_cast<size_t>(wrap(mColorStep - k + 13, 6))], colors.base, fade));
        // Blades sit on every other ring, and the parity flips each beat so that they travel
        // outward with their ring.
        if ((k + mTwelveStep) % 2 != 0)
            continue;
        const float radius = ringRadius(k, p, mPhaseQ);
        _drawBlades(radius, bladeLength(radius), k % 2 == 0 ? 1.f : -1.f, [&](int32_t blade) {
            return mix(colors.blades[static_cast<size_t>(wrap(k / 2 + 3 - blade, 3))], colors.base, fade);
        });
    }

    for (int32_t k = 2; k >= 0; --k) {
        // With the counter at 1 and p = 0.5, k = 0 reaches 75 and is drawn, while k = 1 reaches
        // 175 and is skipped.
        const float reach = (static_cast<float>(mBeatCounter + 2 * k) + p) * RING_STEP;
        if (reach >= 0 && reach <= 150)
            _drawBlades(reach, bladeLength(reach), k % 2 == 0 ? 1.f : -1.f,
                        [&](int32_t) { return colors.inner[static_cast<size_t>(wrap(k - 1 + 8 - mInnerIndex, 4))]; });
        const float dot = std::min(100.f, (static_cast<float>(mBeatCounter + 2 * k - 1) + p) * RING_STEP);
        if (dot > 0)
            _dot(CENTER, dot, colors.inner[static_cast<size_t>(wrap(k + 8 - mInnerIndex, 4))]);
    }

    // Ring 0's blades are drawn again because the inner discs and blades were painted over them.
    // The factor 1.155 is side over height of an equilateral triangle, so the base rests on the
    // circle of radius 100: radius 125 gives a blade 25 high.
    if (mTwelveStep % 2 == 0) {
        const float radius = ringRadius(0, p, mPhaseQ);
        _drawBlades(radius, (radius - 100) * 1.155f, 1.f,
                    [&](int32_t blade) { return colors.blades[static_cast<size_t>(wrap(3 - blade, 3))]; });
    }
    return true;
}
