/*
 * Streams bubbles out of a point near CENTER and redraws them all each frame. updateTime turns the
 * time step into beats, adds the bubbles that are due, then moves, drops and sorts them before
 * drawing. Speeds and growth are therefore per beat, and a new tempo changes the motion of bubbles
 * already on screen. Nothing is updated until initVisualizer has made the draw node.
 */
#include "screens/battle/visualizer/Visualizer_Bubble.h"

#include "engine/services/Random.h"
#include "ui/nodes/CustomDrawNode.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Rgba;

namespace {

// The first and last colours stand twice, so an even pick over the six indices gives each of them
// a third of the bubbles.
constexpr std::array<Rgba, 6> BUBBLE_COLORS{{{137, 186, 26, 255},
                                             {137, 186, 26, 255},
                                             {122, 197, 157, 255},
                                             {0, 158, 163, 255},
                                             {0, 177, 216, 255},
                                             {0, 177, 216, 255}}};
constexpr Rgba FIRST_COLOR{30, 170, 57, 255};
constexpr Rgba SECOND_COLOR{0, 86, 15, 255};
constexpr float HEIGHT_SHARE = 0.3059f;
// A sixteenth of a turn in radians, so it has to change together with SECTORS.
constexpr float SECTOR = 0.3926991f;
constexpr int32_t PER_BEAT = 12;
// Each remembered sector blocks itself and its two neighbours, so four block at most 12 of the 16
// and at least four stay free.
constexpr size_t REMEMBERED = 4;

}  // namespace

bool Visualizer_Bubble::initVisualizer()
{
    if (!_createDrawNode())
        return false;
    _storeBpm(DEFAULT_BPM);
    mInitialized = true;
    return true;
}

int32_t Visualizer_Bubble::_chooseSector()
{
    engine::Random& random = engine::Random::shared();
    for (;;) {
        std::vector<int32_t> allowed;
        for (int32_t sector = 0; sector < SECTORS; ++sector) {
            const bool near = std::ranges::any_of(mRecentSectors, [sector](int32_t used) {
                const int32_t apart = std::abs(sector - used);
                // Distance round the circle: sectors 15 and 0 differ by 15, but min(15, 1) makes
                // them neighbours.
                return std::min(apart, SECTORS - apart) <= 1;
            });
            if (!near)
                allowed.push_back(sector);
        }
        if (!allowed.empty()) {
            const int32_t chosen = allowed[random.below(static_cast<uint32_t>(allowed.size()))];
            mRecentSectors.push_back(chosen);
            if (mRecentSectors.size() > REMEMBERED)
                mRecentSectors.pop_front();
            return chosen;
        }
        mRecentSectors.pop_front();
    }
}

void Visualizer_Bubble::_procBubbleAppear(float beats)
{
    engine::Random& random = engine::Random::shared();
    mAccumulator += beats;
    const auto count = static_cast<int32_t>(std::floor(mAccumulator * PER_BEAT));
    // Only the beats spent on whole bubbles are taken off. A step of 0.2 beats from zero gives
    // floor(2.4) = 2 bubbles and carries about 0.033 beats over, so the rate holds at any frame
    // length.
    mAccumulator -= static_cast<float>(count) / PER_BEAT;
    for (int32_t i = 0; i < count; ++i) {
        Bubble bubble;
        bubble.position = {CENTER.x + static_cast<float>(random.integer(-20, 20)),
                           CENTER.y + static_cast<float>(random.integer(-20, 20))};
        bubble.direction = (static_cast<float>(_chooseSector()) + random.real()) * SECTOR;
        bubble.speed = (0.9f + 0.1f * random.real()) * 280;
        bubble.growth = (0.8f + 0.2f * random.real()) * 40;
        bubble.color = static_cast<int32_t>(random.below(BUBBLE_COLORS.size()));
        mBubbles.push_back(bubble);
    }
}

void Visualizer_Bubble::_procBubbleMove(float beats)
{
    for (Bubble& bubble : mBubbles) {
        bubble.position.x += beats * bubble.speed * std::cos(bubble.direction);
        bubble.position.y += beats * bubble.speed * std::sin(bubble.direction);
        bubble.distance += beats * bubble.speed;
        bubble.age += beats;
        bubble.radius = 2 + bubble.age * bubble.growth;
    }
    // A bubble goes only when its whole circle is past an edge. The breathing factor in updateTime
    // does not exceed 1, so the drawn circle is no larger than the one tested here.
    std::erase_if(mBubbles, [](const Bubble& b) {
        return b.position.x + b.radius < 0 || b.position.x - b.radius > WIDTH || b.position.y + b.radius < 0 ||
               b.position.y - b.radius > HEIGHT;
    });
    // Farther bubbles are drawn first and newer ones land on top; the stable sort keeps bubbles at
    // equal distance from swapping places between frames.
    std::stable_sort(mBubbles.begin(), mBubbles.end());
}

bool Visualizer_Bubble::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    const float beats = dt / _beat();
    advancePhase(mBeatPhase, dt, _beat());
    _procBubbleAppear(beats);
    _procBubbleMove(beats);

    mDrawNode->clear();
    _drawHaloBackground(FIRST_COLOR, SECOND_COLOR, HEIGHT_SHARE);
    const float p = mBeatPhase;
    const float breath = p < 0.95f ? 1 - p / 0.95f * 0.4f : 0.8f + (p - 0.95f) * 4;
    for (const Bubble& bubble : mBubbles)
        _dot(bubble.position, bubble.radius * breath, BUBBLE_COLORS[static_cast<size_t>(bubble.color)]);
    return true;
}
