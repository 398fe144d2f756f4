/*
 * Draws a turning flower from nested outlines, each with five corners, that grow by one layer
 * every half beat. updateTime advances three phases: the beat phase swells the centre, the
 * half-beat phase opens the layers and steps the colours, and the turn phase rotates everything.
 * Background, petals and centre are then painted in that order, so the centre covers the hole
 * inside the innermost layer. The outlines share one point order, which lets neighbouring layers
 * be joined index by index.
 */
#include "screens/battle/visualizer/Visualizer_Flower.h"

#include "engine/scene/Sprite.h"
#include "ui/nodes/CustomDrawNode.h"

#include <array>
#include <cmath>

using engine::Rgba;
using engine::Vec2;

namespace {

constexpr std::array<Rgba, 8> PALETTE{{{255, 177, 0, 255},
                                       {255, 217, 0, 255},
                                       {255, 155, 0, 255},
                                       {253, 205, 0, 255},
                                       {255, 128, 0, 255},
                                       {255, 196, 0, 255},
                                       {255, 169, 0, 255},
                                       {255, 128, 0, 255}}};
constexpr Rgba BACKGROUND_TOP{222, 207, 0, 255};
constexpr Rgba BACKGROUND_BOTTOM{235, 145, 0, 255};
constexpr Rgba CENTER_COLOR{250, 190, 0, 255};
constexpr float RATIO_A = 0.3059f;
constexpr float RATIO_B = 0.4955f;
constexpr float BULGE = 696;
constexpr int32_t EDGE_STEPS = 20;
constexpr float PI_F = 3.14159265f;

// A corner in polar form about CENTER; the shapes list their corners by rising angle.
struct Corner {
    float radius, degrees;
};
constexpr std::array<Corner, 5> SHAPE_A{
    {{553.42f, 24.18f}, {577.04f, 106.73f}, {616.78f, 178.28f}, {592.35f, 243.77f}, {604.27f, 309.24f}}};
constexpr std::array<Corner, 5> SHAPE_B{
    {{596.16f, 23.7f}, {619.02f, 106.17f}, {660.51f, 179.72f}, {635.31f, 244.09f}, {591.16f, 310.17f}}};

/// The outline of a shape: each edge in twenty steps, bulging toward the rim between the corners.
std::vector<Vec2> outline(const std::array<Corner, 5>& corners, float scale, float lift, float rotation)
{
    std::vector<Vec2> points;
    points.reserve(corners.size() * EDGE_STEPS);
    for (size_t j = 0; j < corners.size(); ++j) {
        const Corner& from = corners[j];
        Corner to = corners[(j + 1) % corners.size()];
        // The closing edge goes back to the first corner, so in SHAPE_A it runs from 309.24 to
        // 24.18 + 360 = 384.18 instead of sweeping backwards round the flower.
        if (to.degrees < from.degrees)
            to.degrees += 360;
        // The end corner is left out because the next edge starts with it, which gives 5 * 20 =
        // 100 points without repeats.
        for (int32_t s = 0; s < EDGE_STEPS; ++s) {
            const float t = static_cast<float>(s) / EDGE_STEPS;
            const float along = scale * (from.radius + (to.radius - from.radius) * t);
            const float bulge = std::sin(PI_F * t);
            // The sine is 0 at a corner and 1 halfway, so corners keep their own radius and each
            // edge's middle lies at scale * 696 + lift, whatever its two corners are.
            const float radius = along + (scale * BULGE - along) * bulge + lift;
            const float angle = (from.degrees + (to.degrees - from.degrees) * t + rotation) * PI_F / 180;
            points.push_back({Visualizer_Flower::CENTER.x + radius * std::cos(angle),
                              Visualizer_Flower::CENTER.y + radius * std::sin(angle)});
        }
    }
    return points;
}

}  // namespace

Visualizer_Flower* Visualizer_Flower::create()
{
    return engine::create<Visualizer_Flower>();
}

// Falls from 1 to 0.9 in the first half, rests there, then follows p back to 1. The pieces meet at
// 0.5 and 0.9, and the end matches the start of the next beat; 0.25 gives 0.95.
float Visualizer_Flower::_getCenterMoveRate(float p)
{
    if (p < 0.5f)
        return 1 - 0.2f * p;
    if (p >= 0.9f)
        return p;
    return 0.9f;
}

// Both pieces give 0.4 at 0.8, and the result reaches 1 at the end of the half beat, so a layer
// arrives where the next one began. An input of 0.9 gives 0.7.
float Visualizer_Flower::_getMoveRate(float x)
{
    return x < 0.8f ? x / 2 : 0.4f + (x - 0.8f) * 3;
}

float Visualizer_Flower::getAngle() const
{
    return 360 * (1 - mTurnPhase);
}

void Visualizer_Flower::resetLoopRate(float phase)
{
    mBeatPhase = mHalfPhase = mTurnPhase = fractionOf(phase);
}

bool Visualizer_Flower::initVisualizer()
{
    if (!_createDrawNode())
        return false;
    mCenterSprite = engine::Sprite::create(CENTER_PICTURE);
    // Without the picture the flower is still drawn; updateTime makes the same check.
    if (mCenterSprite) {
        mCenterSprite->setPosition(CENTER);
        mCenterSprite->setAnchorPoint({0.5f, 0.5f});
        mDrawNode->addChild(mCenterSprite);
    }
    _storeBpm(DEFAULT_BPM);
    mInitialized = true;
    return true;
}

// Scale reaches 1 for k = 11 at h = 1. Through layer 6 the corners are SHAPE_A's; from layer 7
// they blend evenly into SHAPE_B, which is reached at the same outer end. The beat adds a lift of
// up to (1 - 0.9) * 250 = 25 points.
std::vector<Vec2> Visualizer_Flower::_calcOneFlowerLayerPos(int32_t k, float h, float centerRate) const
{
    const float scale = (static_cast<float>(k) + h) / 12;
    const float t = k <= 6 ? 0.f : (static_cast<float>(k - 7) + h) / 5;
    std::array<Corner, 5> corners;
    for (size_t j = 0; j < corners.size(); ++j) {
        corners[j] = {SHAPE_A[j].radius * (1 - t) + SHAPE_B[j].radius * t,
                      SHAPE_A[j].degrees * (1 - t) + SHAPE_B[j].degrees * t};
        if (j > 0 && corners[j].degrees < corners[j - 1].degrees)
            corners[j].degrees += 360;
    }
    return outline(corners, scale, (centerRate - 0.9f) * 250, getAngle());
}

std::vector<Vec2> Visualizer_Flower::_calcCenterLayerPos(float centerRate) const
{
    return outline(SHAPE_A, centerRate * 5 / 12, 0, getAngle());
}

// Needs both outlines to have equal length and point order: each step fills the four-sided gap
// between points i and i + 1 with two triangles.
void Visualizer_Flower::_drawOneFlowerLayer(const std::vector<Vec2>& inner, const std::vector<Vec2>& outer, Rgba color)
{
    for (size_t i = 0; i < inner.size(); ++i) {
        const size_t next = (i + 1) % inner.size();
        mDrawNode->drawTriangleEx(inner[i], outer[i], outer[next], color, color, color);
        mDrawNode->drawTriangleEx(inner[i], outer[next], inner[next], color, color, color);
    }
}

bool Visualizer_Flower::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    const float beat = _beat();
    advancePhase(mBeatPhase, dt, beat);
    // Adds the number of half beats passed, so a long frame skips no colour step.
    mColorIndex = (mColorIndex + advancePhase(mHalfPhase, dt, beat / 2)) % 8;
    advancePhase(mTurnPhase, dt, 12 * beat);

    const float centerRate = _getCenterMoveRate(mBeatPhase);
    mDrawNode->clear();
    _drawBG();
    _drawFlower(_getMoveRate(mHalfPhase), centerRate);
    _drawCenterLayer(centerRate);
    if (mCenterSprite) {
        mCenterSprite->setScale(centerRate);
        // Equals 360 times the turn phase: at 0.25 the outlines' angle is 270 and the sprite gets
        // 90, one counting down while the other counts up.
        mCenterSprite->setRotation(360 - getAngle());
    }
    return true;
}

void Visualizer_Flower::_drawBG()
{
    _drawTwoStepBackground(BACKGROUND_TOP, BACKGROUND_BOTTOM, RATIO_A, RATIO_B);
}

void Visualizer_Flower::_drawFlower(float h, float centerRate)
{
    std::vector<Vec2> outer = _calcOneFlowerLayerPos(11, h, centerRate);
    for (int32_t k = 11; k >= 3; --k) {
        std::vector<Vec2> inner = _calcOneFlowerLayerPos(k - 1, h, centerRate);
        // Layer k + 1 takes over layer k's colour after a half beat. The second modulus handles
        // negative differences: index 0 with k = 11 gives -3 + 8 = 5.
        Rgba color = PALETTE[static_cast<size_t>(((mColorIndex - k) % 8 + 8) % 8)];
        // Outer layers thin out to nothing at k = 11, h = 1; layer 10 at h = 0.5 gets 1.5 * 51,
        // cut to 76.
        if (k > 7)
            color.a = static_cast<uint8_t>(std::clamp((12 - static_cast<float>(k) - h) * 255 / 5, 0.f, 255.f));
        _drawOneFlowerLayer(inner, outer, color);
        // This layer's inner outline is the next one's outer, so each outline is computed once and
        // the layers meet exactly.
        outer = std::move(inner);
    }
}

void Visualizer_Flower::_drawCenterLayer(float centerRate)
{
    const std::vector<Vec2> center = _calcCenterLayerPos(centerRate);
    for (size_t i = 0; i < center.size(); ++i)
        mDrawNode->drawTriangleEx(CENTER, center[i], center[(i + 1) % center.size()], CENTER_COLOR, CENTER_COLOR,
                                  CENTER_COLOR);
}
