/*
 * Draws a skill's backdrop from timers that updateTime advances: one phase re-rolls the strip
 * colours, another carries the bars upward, and a countdown ends in a callback. initVisualizer has
 * to succeed first, since it makes the draw node and places the bars; until then updateTime
 * answers false. Each frame is painted afresh, strips before bars so that the bars lie on top. The
 * countdown set by setCallbackDelay also dims the strips, while the bars keep their full colour.
 */
#include "screens/battle/visualizer/Visualizer_Skill.h"

#include "engine/services/Random.h"
#include "ui/nodes/CustomDrawNode.h"

#include <cmath>
#include <cstdlib>

using engine::Rgba;

namespace {

constexpr Rgba LINE_COLOR{207, 216, 228, 255};
constexpr std::array<Rgba, 8> STRIP_COLORS{{{0, 104, 160, 255},
                                            {0, 45, 111, 255},
                                            {0, 65, 135, 255},
                                            {0, 30, 93, 255},
                                            {0, 50, 137, 255},
                                            {0, 75, 150, 255},
                                            {0, 66, 148, 255},
                                            {0, 40, 103, 255}}};
constexpr float STRIP_WIDTH = 14;
constexpr float LOOP_HEIGHT = 1704;
constexpr float LINE_LENGTH = 286;
constexpr float LINE_WIDTH = 16;
constexpr float FADE_IN = 0.25f;
constexpr float FADE_OUT = 0.5f;

}  // namespace

Visualizer_Skill* Visualizer_Skill::create()
{
    return engine::create<Visualizer_Skill>();
}

bool Visualizer_Skill::initVisualizer()
{
    if (!_createDrawNode())
        return false;
    _storeBpm(DEFAULT_BPM);
    _resetBg();
    _resetMoveLine();
    mInitialized = true;
    return true;
}

// A phase beyond the running time moves it forward and a smaller one leaves it, so a resync can
// skip the fade-in but cannot start it again.
void Visualizer_Skill::resetLoopRate(float phase)
{
    mBgPhase = mLinePhase = fractionOf(phase);
    mRunningTime = std::max(mRunningTime, phase);
}

bool Visualizer_Skill::setCallbackDelay(float seconds, std::function<void()> function)
{
    mDelay = seconds;
    mCallback = std::move(function);
    return true;
}

// The fade-out overrides the fade-in: after 0.125 seconds the alpha is 127, but with no delay left
// it is 0 whatever the running time. As mDelay starts at 0, the strips stay invisible until a
// delay is set.
uint8_t Visualizer_Skill::getStripAlpha() const
{
    float alpha = mRunningTime < FADE_IN ? mRunningTime * 4 * 255 : 255;
    if (mDelay < FADE_OUT)
        alpha = std::max(0.f, 2 * mDelay * 255);
    return static_cast<uint8_t>(std::min(alpha, 255.f));
}

bool Visualizer_Skill::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    mRunningTime += dt;
    if (advancePhase(mBgPhase, dt, _beat() / 5) > 0)
        _resetBg();
    advancePhase(mLinePhase, dt, 2 * _beat());
    mDelay -= dt;
    if (mDelay <= 0 && mCallback) {
        // The callback is taken out of the member before the call, so it runs once and may itself
        // set the next delay and callback.
        auto callback = std::move(mCallback);
        mCallback = nullptr;
        callback();
    }
    mDrawNode->clear();
    _drawBgLine();
    _drawMoveLine();
    return true;
}

void Visualizer_Skill::_resetBg()
{
    engine::Random& random = engine::Random::shared();
    int32_t previous = static_cast<int32_t>(random.below(STRIP_COLORS.size()));
    mStripColors[0] = previous;
    for (size_t k = 1; k < mStripColors.size(); ++k) {
        // one of the seven others: skip over the previous colour
        int32_t next = static_cast<int32_t>(random.below(STRIP_COLORS.size() - 1));
        // With previous 3, draws 0 to 2 stand and 3 to 6 become 4 to 7, so neighbouring strips
        // never share a colour.
        if (next >= previous)
            ++next;
        mStripColors[k] = previous = next;
    }
}

int32_t Visualizer_Skill::_getLineIdx(const std::array<int32_t, LANES>& lanes, int32_t line, int32_t laneCount)
{
    std::vector<int32_t> candidates;
    for (int32_t lane = 0; lane < laneCount; ++lane) {
        if (lanes[static_cast<size_t>(lane)] != NO_LINE)
            continue;
        bool crowded = false;
        for (int32_t near = std::max(0, lane - 2); near <= std::min(laneCount - 1, lane + 2) && !crowded; ++near) {
            const int32_t other = lanes[static_cast<size_t>(near)];
            crowded = other != NO_LINE && (line - other <= 4 || other - line + LINE_COUNT <= 4);
        }
        if (!crowded)
            candidates.push_back(lane);
    }
    if (candidates.empty())
        return NO_LINE;
    return candidates[engine::Random::shared().below(static_cast<uint32_t>(candidates.size()))];
}

void Visualizer_Skill::_resetMoveLine()
{
    std::array<int32_t, LANES> lanes;
    lanes.fill(NO_LINE);
    for (int32_t n = 0; n < LINE_COUNT; ++n) {
        Line& line = mLines[static_cast<size_t>(n)];
        const int32_t lane = _getLineIdx(lanes, n, LANES);
        line.used = lane != NO_LINE;
        if (!line.used)
            continue;
        lanes[static_cast<size_t>(lane)] = n;
        line.x = static_cast<float>(lane) * STRIP_WIDTH + 53;
        line.startY = -121.f * static_cast<float>(n);
    }
}

void Visualizer_Skill::_drawBgLine()
{
    const uint8_t alpha = getStripAlpha();
    if (alpha == 0)
        return;
    for (int32_t k = 0; k < STRIPS; ++k) {
        Rgba color = STRIP_COLORS[static_cast<size_t>(mStripColors[static_cast<size_t>(k)])];
        color.a = alpha;
        const float left = -2 + STRIP_WIDTH * static_cast<float>(k);
        _rect(left, 0, left + STRIP_WIDTH, HEIGHT, color);
    }
}

void Visualizer_Skill::_drawMoveLine()
{
    const auto offset = static_cast<float>(static_cast<int32_t>(fractionOf(mLinePhase) * LOOP_HEIGHT));
    for (const Line& line : mLines) {
        if (!line.used)
            continue;
        auto y = static_cast<float>(static_cast<int32_t>(offset + line.startY));
        while (y < 0)
            y += LOOP_HEIGHT;
        _rect(line.x - 1, y - LINE_LENGTH, line.x - 1 + LINE_WIDTH, y, LINE_COLOR);
    }
}
