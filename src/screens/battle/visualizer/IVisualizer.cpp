/*
 * Gives the battle's background pictures their common parts: phase counting in beats, set-up,
 * colour mixing and basic shapes. The shapes all go into one CustomDrawNode, which _createDrawNode
 * must have made before anything is drawn.
 */
#include "screens/battle/visualizer/IVisualizer.h"

#include "ui/nodes/CustomDrawNode.h"

#include <cmath>

using engine::Rgba;
using engine::Vec2;

// With phase 0.9, dt 0.5 and period 0.4 the phase reaches 2.15, which gives 2 wraps and leaves
// 0.15. A period of 0 or less leaves the phase alone.
int32_t IVisualizer::advancePhase(float& phase, float dt, float period, bool wrapsAtOne)
{
    if (period <= 0)
        return 0;
    phase += dt / period;
    int32_t wraps = 0;
    while (wrapsAtOne ? phase >= 1 : phase > 1) {
        phase -= 1;
        ++wraps;
    }
    return wraps;
}

float IVisualizer::fractionOf(float value)
{
    // Rounding down keeps the result from going negative: -0.25 gives 0.75.
    return value - std::floor(value);
}

bool IVisualizer::_initWithColor(eColorIndex color)
{
    if (!_createDrawNode())
        return false;
    _storeBpm(DEFAULT_BPM);
    setColorType(color);
    mInitialized = true;
    return true;
}

bool IVisualizer::_pickColorSet(eColorIndex colorType, int32_t& set)
{
    const int32_t picked = visualizerColorSet(colorType);
    if (picked < 0)
        return false;
    set = picked;
    return true;
}

// Creates the node once; later calls keep the one there is.
bool IVisualizer::_createDrawNode()
{
    if (mDrawNode)
        return true;
    mDrawNode = CustomDrawNode::create();
    if (!mDrawNode)
        return false;
    mDrawNode->setPosition(0, 0);
    addChild(mDrawNode);
    return true;
}

void IVisualizer::_triangle(Vec2 a, Vec2 b, Vec2 c, Rgba ca, Rgba cb, Rgba cc, float low, float high)
{
    const auto inside = [low, high](Vec2 p) { return p.x >= 0 && p.x <= WIDTH && p.y >= low && p.y <= high; };
    if (!inside(a) && !inside(b) && !inside(c))
        return;
    mDrawNode->drawTriangleEx(a, b, c, ca, cb, cc);
}

void IVisualizer::_rect(float left, float bottom, float right, float top, Rgba color)
{
    _gradientV(left, bottom, right, top, color, color);
}

void IVisualizer::_gradientV(float left, float bottom, float right, float top, Rgba bottomColor, Rgba topColor)
{
    // Empty bands are dropped here, so the backdrops may pass a split at the very edge of the
    // screen.
    if (top <= bottom || right <= left)
        return;
    mDrawNode->drawTriangleEx({left, bottom}, {right, bottom}, {right, top}, bottomColor, bottomColor, topColor);
    mDrawNode->drawTriangleEx({left, bottom}, {right, top}, {left, top}, bottomColor, topColor, topColor);
}

void IVisualizer::_dot(Vec2 center, float radius, Rgba color)
{
    if (radius <= 0)
        return;
    // Large dots get more segments: radius 30 gets 16, 300 gets 50 and 600 gets 96.
    const auto segments = static_cast<int32_t>(std::clamp(radius / 6, 16.f, 96.f));
    mDrawNode->drawCircle(center, radius, color, segments);
}

void IVisualizer::_drawTwoStepBackground(Rgba top, Rgba bottom, float a, float b)
{
    // With a and b both 0.5, e is 568 and m is 852: solid up to 568, then gradients meeting at
    // 852.
    const float e = (1 - a) * HEIGHT;
    const float m = HEIGHT - (HEIGHT - e) * b;
    const Rgba middle = mean(top, bottom);
    _gradientV(0, m, WIDTH, HEIGHT, middle, top);
    _gradientV(0, e, WIDTH, m, bottom, middle);
    _rect(0, 0, WIDTH, e, bottom);
}

void IVisualizer::_drawHaloBackground(Rgba top, Rgba bottom, float h)
{
    const float split = HEIGHT - h * HEIGHT;
    _rect(0, 0, WIDTH, split, bottom);
    _gradientV(0, split, WIDTH, HEIGHT, bottom, top);
}

Rgba IVisualizer::mix(Rgba a, Rgba b, float shareOfA)
{
    const auto channel = [shareOfA](uint8_t x, uint8_t y) {
        // Rounds instead of truncating, alpha included: 200 and 100 with a share of 0.25 give 125.
        return static_cast<uint8_t>(std::lround(std::clamp(x * shareOfA + y * (1 - shareOfA), 0.f, 255.f)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

int32_t visualizerColorSet(eColorIndex colorType)
{
    switch (static_cast<int32_t>(colorType)) {
    case 0:
    case 1:
    case 5: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return -1;
    }
}
