/*
 * Draws a pattern of light spots that shrink over each beat and change places on the next.
 * initVisualizer prepares several random sets in advance; updateTime moves the phase on, switches
 * to another set when it wraps, and redraws the current one with sprites from a pool that is
 * reused every frame. Nothing is drawn until initVisualizer has succeeded.
 */
#include "battle/scene/visualizer/Visualizer_Strobe.h"

#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "ui/nodes/CustomDrawNode.h"

#include <cstdlib>

namespace {

struct StrobeKind {
    int32_t frameA, frameB;  // 0 is none
    int32_t colorA, colorB;  // 0 the set's tint, 1 white
    float scale;
    int32_t radius;
    int32_t count;
};

constexpr std::array<StrobeKind, 4> kKinds{{
    {2, 1, 0, 1, 1.0f, 4, 4},
    {1, 0, 1, 0, 0.75f, 3, 4},
    {4, 0, 0, 0, 1.0f, 3, 5},
    {3, 0, 1, 0, 1.0f, 2, 5},
}};

constexpr std::array<const char*, 5> kFrames{
    "",
    "stage/visualizer/Strobe_a1.png",
    "stage/visualizer/Strobe_a2.png",
    "stage/visualizer/Strobe_b1.png",
    "stage/visualizer/Strobe_b2.png",
};

constexpr std::array<engine::Rgb, 4> kTints{{{162, 213, 243}, {165, 212, 173}, {243, 168, 187}, {255, 232, 158}}};
// Low enough that an untouched cell passes the test of level plus radius below 1 for every radius
// in the table.
constexpr int32_t kFreeLevel = -100;

}  // namespace

Visualizer_Strobe* Visualizer_Strobe::create()
{
    return engine::create<Visualizer_Strobe>();
}

bool Visualizer_Strobe::init()
{
    return Node::init() && engine::spriteFrames().loadSheet(kSheet);
}

// Each placed strobe leaves its radius minus the distance in the cells around it, distance being
// the larger of the row and column gaps. A new one fits where that level plus its own radius is
// below 1, so radii 4 and 3 need a gap of at least 7 cells: -3 + 3 = 0 passes, while -2 + 3 = 1 at
// 6 cells does not.
std::vector<Visualizer_Strobe::Strobe> Visualizer_Strobe::makeStrobeSet()
{
    std::array<int32_t, kColumns * kRows> levels;
    levels.fill(kFreeLevel);
    std::vector<Strobe> strobes;
    std::vector<int32_t> candidates;
    for (size_t kind = 0; kind < kKinds.size(); ++kind) {
        const StrobeKind& k = kKinds[kind];
        for (int32_t n = 0; n < k.count; ++n) {
            candidates.clear();
            for (int32_t cell = 0; cell < kColumns * kRows; ++cell)
                if (levels[static_cast<size_t>(cell)] + k.radius < 1)
                    candidates.push_back(cell);
            // A full grid ends the set early with fewer strobes. The table lists the largest
            // radius first, while there is still room for it.
            if (candidates.empty())
                return strobes;
            const int32_t chosen = candidates[engine::Random::shared().below(static_cast<uint32_t>(candidates.size()))];
            const int32_t column = chosen % kColumns;
            const int32_t row = chosen / kColumns;
            // Column 3, row 2 lies at x 100, y 440.
            strobes.push_back({static_cast<int32_t>(kind), {40.f + 20.f * column, 400.f + 20.f * row}});
            for (int32_t cell = 0; cell < kColumns * kRows; ++cell) {
                const int32_t block =
                    std::min(k.radius - std::abs(cell / kColumns - row), k.radius - std::abs(cell % kColumns - column));
                int32_t& level = levels[static_cast<size_t>(cell)];
                level = std::max(level, block);
            }
        }
    }
    return strobes;
}

bool Visualizer_Strobe::initVisualizer()
{
    if (!_createDrawNode())
        return false;
    for (int32_t set = 0; set < kSetCount; ++set)
        _initStrobeSet(set);
    _storeBpm(kDefaultBpm);
    setColorType(eColorIndex::Blue);
    mInitialized = true;
    return true;
}

bool Visualizer_Strobe::setColorType(eColorIndex colorType)
{
    const int32_t set = visualizerColorSet(colorType);
    if (set < 0)
        return false;
    mTint = kTints[static_cast<size_t>(set)];
    return true;
}

bool Visualizer_Strobe::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    for (engine::Sprite* sprite : mPool)
        sprite->setVisible(false);
    // Rewinding the index makes the sprites hidden above available again for this frame.
    mPoolIndex = 0;
    mDrawNode->clear();
    const int32_t wraps = advancePhase(mPhase, dt, _beat(), true);
    mCurrentSet = (mCurrentSet + wraps) % kSetCount;
    for (const Strobe& strobe : mSets[static_cast<size_t>(mCurrentSet)])
        _drawStrobe(strobe);
    return true;
}

void Visualizer_Strobe::_drawStrobe(const Strobe& strobe)
{
    const StrobeKind& kind = kKinds[static_cast<size_t>(strobe.kind)];
    const std::array<std::pair<int32_t, int32_t>, 2> layers{{{kind.frameA, kind.colorA}, {kind.frameB, kind.colorB}}};
    for (const auto& [frame, color] : layers) {
        if (frame == 0)
            continue;
        engine::Sprite* sprite = _nextSprite();
        const char* picture = kFrames[static_cast<size_t>(frame)];
        if (sprite->getPictureName() != picture)
            sprite->setPicture(picture);
        sprite->setPosition(strobe.position);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setColor(color == 0 ? mTint : engine::colors::white);
        // Full size at phase 0, shrinking to nothing towards 1: a scale of 0.75 at phase 0.25
        // gives 0.5625.
        sprite->setScale((1 - mPhase) * kind.scale);
        sprite->setVisible(true);
    }
}

engine::Sprite* Visualizer_Strobe::_nextSprite()
{
    // The pool grows only when all its sprites are in use this frame. A complete set takes 22:
    // eight for the first kind, with two layers each, and 14 for the others.
    if (mPoolIndex == mPool.size()) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setBlend(engine::Blend::Additive);
        addChild(sprite, 1);
        mPool.push_back(sprite);
    }
    return mPool[mPoolIndex++];
}
