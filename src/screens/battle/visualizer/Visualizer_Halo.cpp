/*
 * Draws a slowly turning wheel of thin spokes whose colour bands run outward. Each colour set
 * holds two lists of stops, placed by their fraction of the spoke's length. Every frame updateTime
 * advances rotation and phase, has precalc shift both lists by the phase, and passes them to
 * drawTriangles for alternating spokes. Colours are blended between stops, so the lists must be in
 * rising order.
 */
#include "screens/battle/visualizer/Visualizer_Halo.h"

#include "ui/nodes/CustomDrawNode.h"

#include <array>
#include <cmath>

using engine::Rgba;
using engine::Vec2;

namespace {

struct HaloColors {
    Rgba first, second;
    Visualizer_Halo::LineSet a, b;
};

const std::array<HaloColors, 4> PALETTE{{
    {{0, 125, 200, 255},
     {0, 46, 116, 255},
     {{0, {255, 240, 0, 255}},
      {0.2019f, {255, 240, 0, 0}},
      {0.4599f, {0, 157, 230, 252}},
      {0.7232f, {142, 193, 71, 247}},
      {1, {255, 240, 0, 255}}},
     {{0, {0, 157, 230, 252}},
      {0.2019f, {255, 255, 255, 0}},
      {0.4599f, {142, 193, 71, 247}},
      {0.7218f, {255, 240, 0, 255}},
      {1, {0, 157, 230, 252}}}},
    {{30, 170, 57, 255},
     {0, 86, 15, 255},
     {{0, {255, 200, 0, 255}},
      {0.2019f, {240, 244, 251, 0}},
      {0.4218f, {0, 155, 200, 252}},
      {0.7493f, {142, 193, 71, 247}},
      {1, {255, 200, 0, 255}}},
     {{0, {0, 155, 200, 252}},
      {0.2019f, {240, 244, 251, 0}},
      {0.4195f, {142, 193, 71, 247}},
      {0.685f, {255, 200, 0, 255}},
      {1, {0, 155, 200, 252}}}},
    {{228, 66, 144, 255},
     {210, 0, 14, 255},
     {{0, {255, 210, 0, 255}},
      {0.2019f, {255, 255, 255, 0}},
      {0.4214f, {247, 83, 220, 247}},
      {0.6683f, {255, 131, 0, 252}},
      {1, {255, 210, 0, 255}}},
     {{0, {247, 83, 220, 247}},
      {0.2019f, {255, 255, 255, 0}},
      {0.4416f, {255, 131, 0, 252}},
      {0.6929f, {255, 210, 0, 255}},
      {1, {0, 155, 200, 247}}}},
    {{222, 207, 0, 255},
     {195, 88, 0, 255},
     {{0, {255, 255, 0, 255}},
      {0.2019f, {255, 240, 0, 0}},
      {0.4643f, {255, 145, 56, 252}},
      {0.7277f, {255, 248, 140, 247}},
      {1, {255, 255, 0, 255}}},
     {{0, {255, 104, 140, 247}},
      {0.2019f, {255, 240, 0, 0}},
      {0.4599f, {255, 145, 56, 252}},
      {0.7219f, {255, 255, 0, 255}},
      {1, {255, 104, 140, 247}}}},
}};

constexpr float HEIGHT_SHARE = 0.3059f;
// Eighteen spokes from each list stand 20 degrees apart, and the second list is offset by 10. With
// wedges of 5 degrees, that leaves gaps of 5.
constexpr int32_t SPOKES = 18;
constexpr float WEDGE = 0.08726647f;  // five degrees
constexpr float DEGREES = 3.14159265f / 180;

// Blends between the two stops round the fraction. In the first list, 0.1 lies about 0.495 of the
// way from 0 to 0.2019, so alpha drops from 255 to 129. Past the last stop its colour holds, and
// an empty list gives a default colour.
Rgba colorAt(const Visualizer_Halo::LineSet& stops, float fraction)
{
    for (size_t i = 1; i < stops.size(); ++i) {
        if (stops[i].fraction < fraction)
            continue;
        const float span = stops[i].fraction - stops[i - 1].fraction;
        // Two stops at the same fraction would otherwise divide by zero.
        const float t = span > 0 ? (fraction - stops[i - 1].fraction) / span : 0;
        const auto lerp = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
        const Rgba& a = stops[i - 1].color;
        const Rgba& b = stops[i].color;
        return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
    }
    return stops.empty() ? Rgba{} : stops.back().color;
}

}  // namespace

// Shifts the stops outward by the phase and wraps those that pass the rim back to the centre. At
// phase 0.4 the cut is at 0.6: in the first list 0.7232 moves to 0.1232, 0 to 0.4 and 0.2019 to
// 0.6019. The colour at the cut closes both ends, so the new list again covers 0 to 1.
Visualizer_Halo::LineSet Visualizer_Halo::precalc(const LineSet& stops, float phase)
{
    if (stops.empty())
        return {};
    const float wrapAt = 1 - fractionOf(phase);  // the fraction that comes to lie at the centre
    const Rgba wrapColor = colorAt(stops, wrapAt);
    LineSet moved{{0, wrapColor}};
    // Stops beyond the cut come first and those before it second, which keeps the result in rising
    // order. A stop at 1 is left out, since the one at 0 marks the same place after wrapping.
    for (const Stop& stop : stops)
        if (stop.fraction > wrapAt && stop.fraction < 1)
            moved.push_back({stop.fraction - wrapAt, stop.color});
    for (const Stop& stop : stops)
        if (stop.fraction < wrapAt && stop.fraction >= 0)
            moved.push_back({stop.fraction + 1 - wrapAt, stop.color});
    moved.push_back({1, wrapColor});
    return moved;
}

bool Visualizer_Halo::initVisualizer()
{
    return _initWithColor(eColorIndex::Blue);
}

bool Visualizer_Halo::setColorType(eColorIndex colorType)
{
    return _pickColorSet(colorType, mColorSet);
}

bool Visualizer_Halo::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    const float period = 2 * _beat();
    // Five degrees every two beats, so a full turn takes 144 beats; fmod keeps the angle from
    // growing without end.
    mRotation = std::fmod(mRotation + 5 * dt / period, 360.f);
    advancePhase(mPhase, dt, period);

    const HaloColors& colors = PALETTE[static_cast<size_t>(mColorSet)];
    mDrawNode->clear();
    _drawHaloBackground(colors.first, colors.second, HEIGHT_SHARE);
    const LineSet a = precalc(colors.a, mPhase);
    const LineSet b = precalc(colors.b, mPhase);
    for (int32_t i = 0; i < SPOKES; ++i) {
        drawTriangles(a, static_cast<float>(i * 20) + mRotation);
        drawTriangles(b, static_cast<float>(i * 20) + mRotation + 10);
    }
    return true;
}

// Each pair of neighbouring stops becomes a four-sided band across the wedge, narrow toward the
// centre and wide toward the rim.
void Visualizer_Halo::drawTriangles(const LineSet& stops, float degrees)
{
    const float angle = degrees * DEGREES;
    const Vec2 left{std::cos(angle - WEDGE / 2), std::sin(angle - WEDGE / 2)};
    const Vec2 right{std::cos(angle + WEDGE / 2), std::sin(angle + WEDGE / 2)};
    const auto at = [](Vec2 direction, float fraction) {
        return Vec2{CENTER.x + direction.x * fraction * SPOKE_LENGTH, CENTER.y + direction.y * fraction * SPOKE_LENGTH};
    };
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const Stop& inner = stops[i];
        const Stop& outer = stops[i + 1];
        // At phase 0 precalc puts the stop from 0 right on the added one at 0; such a band has no
        // width.
        if (outer.fraction <= inner.fraction)
            continue;
        const Vec2 a = at(left, inner.fraction), b = at(right, inner.fraction);
        const Vec2 c = at(right, outer.fraction), d = at(left, outer.fraction);
        // Both triangles share the diagonal from a to c and use the same colours there, so the
        // blend has no seam.
        _triangle(a, b, c, inner.color, inner.color, outer.color);
        _triangle(a, c, d, inner.color, outer.color, outer.color);
    }
}
