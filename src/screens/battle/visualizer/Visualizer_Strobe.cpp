/*
 * Shows one prepared set of strobes per beat, with sprites that shrink as the phase goes from 0 to
 * 1. The sheet is loaded in init, and initVisualizer scatters all the sets in advance, so a
 * running frame only picks a set and places its sprites. updateTime hides the whole pool and
 * starts again at its first sprite, then _drawStrobe takes one sprite per layer through
 * _nextSprite. The pool grows on demand and is kept between frames.
 */
#include "screens/battle/visualizer/Visualizer_Strobe.h"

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

constexpr std::array<StrobeKind, 4> KINDS{{
    {2, 1, 0, 1, 1.0f, 4, 4},
    {1, 0, 1, 0, 0.75f, 3, 4},
    {4, 0, 0, 0, 1.0f, 3, 5},
    {3, 0, 1, 0, 1.0f, 2, 5},
}};

constexpr std::array<const char*, 5> FRAMES{
    "",
    "stage/visualizer/Strobe_a1.png",
    "stage/visualizer/Strobe_a2.png",
    "stage/visualizer/Strobe_b1.png",
    "stage/visualizer/Strobe_b2.png",
};

constexpr std::array<engine::Rgb, 4> TINTS{{{162, 213, 243}, {165, 212, 173}, {243, 168, 187}, {255, 232, 158}}};
// Lies below any level a placed strobe can leave on the grid, so an untouched cell is open to
// every kind.
constexpr int32_t FREE_LEVEL = -100;

}  // namespace

Visualizer_Strobe* Visualizer_Strobe::create()
{
    return engine::create<Visualizer_Strobe>();
}

bool Visualizer_Strobe::init()
{
    return Node::init() && engine::spriteFrames().loadSheet(SHEET);
}

// A strobe of radius R leaves the level R - d on a cell d steps away, where d is the larger of the
// row and column distances. A new strobe of radius r needs a level of -r or less, which keeps d at
// R + r or more: radii 4 and 2 stay at least 6 cells apart, or 120 units.
std::vector<Visualizer_Strobe::Strobe> Visualizer_Strobe::makeStrobeSet()
{
    std::array<int32_t, COLUMNS * ROWS> levels;
    levels.fill(FREE_LEVEL);
    std::vector<Strobe> strobes;
    std::vector<int32_t> candidates;
    for (size_t kind = 0; kind < KINDS.size(); ++kind) {
        const StrobeKind& k = KINDS[kind];
        for (int32_t n = 0; n < k.count; ++n) {
            candidates.clear();
            for (int32_t cell = 0; cell < COLUMNS * ROWS; ++cell)
                if (levels[static_cast<size_t>(cell)] + k.radius < 1)
                    candidates.push_back(cell);
            // A full grid ends the scatter early, so a set may hold fewer than the 18 strobes of
            // the table.
            if (candidates.empty())
                return strobes;
            const int32_t chosen = candidates[engine::Random::shared().below(static_cast<uint32_t>(candidates.size()))];
            const int32_t column = chosen % COLUMNS;
            const int32_t row = chosen / COLUMNS;
            // The cells are 20 units apart, so the centres run from 40 to 600 across and from 400
            // to 1080 up.
            strobes.push_back({static_cast<int32_t>(kind), {40.f + 20.f * column, 400.f + 20.f * row}});
            for (int32_t cell = 0; cell < COLUMNS * ROWS; ++cell) {
                const int32_t block =
                    std::min(k.radius - std::abs(cell / COLUMNS - row), k.radius - std::abs(cell % COLUMNS - column));
                int32_t& level = levels[static_cast<size_t>(cell)];
                // The highest level wins, so a cell near several strobes obeys the strictest of
                // them.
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
    for (int32_t set = 0; set < SET_COUNT; ++set)
        _initStrobeSet(set);
    _storeBpm(DEFAULT_BPM);
    setColorType(eColorIndex::Blue);
    mInitialized = true;
    return true;
}

bool Visualizer_Strobe::setColorType(eColorIndex colorType)
{
    const int32_t set = visualizerColorSet(colorType);
    // An unknown colour leaves the present tint in place.
    if (set < 0)
        return false;
    mTint = TINTS[static_cast<size_t>(set)];
    return true;
}

bool Visualizer_Strobe::updateTime(float dt)
{
    if (!mInitialized)
        return false;
    for (engine::Sprite* sprite : mPool)
        sprite->setVisible(false);
    mPoolIndex = 0;
    mDrawNode->clear();
    const int32_t wraps = advancePhase(mPhase, dt, _beat(), true);
    // Beats passed in a long frame are counted too: from set 15, two wraps lead to set 1.
    mCurrentSet = (mCurrentSet + wraps) % SET_COUNT;
    for (const Strobe& strobe : mSets[static_cast<size_t>(mCurrentSet)])
        _drawStrobe(strobe);
    return true;
}

void Visualizer_Strobe::_drawStrobe(const Strobe& strobe)
{
    const StrobeKind& kind = KINDS[static_cast<size_t>(strobe.kind)];
    const std::array<std::pair<int32_t, int32_t>, 2> layers{{{kind.frameA, kind.colorA}, {kind.frameB, kind.colorB}}};
    for (const auto& [frame, color] : layers) {
        if (frame == 0)
            continue;
        engine::Sprite* sprite = _nextSprite();
        const char* picture = FRAMES[static_cast<size_t>(frame)];
        // A pooled sprite may have shown another picture in the last frame; it is set again only
        // when it differs.
        if (sprite->getPictureName() != picture)
            sprite->setPicture(picture);
        sprite->setPosition(strobe.position);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setColor(color == 0 ? mTint : engine::colors::white);
        sprite->setScale((1 - mPhase) * kind.scale);
        sprite->setVisible(true);
    }
}

// Must be preceded by the reset of mPoolIndex in each frame. Only the first kind has two layers,
// so the pool never needs more than 2 * 4 + 4 + 5 + 5 = 22 sprites.
engine::Sprite* Visualizer_Strobe::_nextSprite()
{
    if (mPoolIndex == mPool.size()) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setBlend(engine::Blend::Additive);
        addChild(sprite, 1);
        mPool.push_back(sprite);
    }
    return mPool[mPoolIndex++];
}
