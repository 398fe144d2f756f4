/*
 * Draws an inspiration with two sprites, the coloured picture and its glow. `updateTexture`
 * handles what the dirty flags name, the picture and the shader program, while `update` sets the
 * brightness each frame along with the pulse. Both work on sprites that `setup` found in the
 * layout, and pass over them when it stopped early.
 */
#include "screens/battle/board/InspirationCsbNode.h"

#include "battle/engine/chart/TargetKinds.h"
#include "engine/Engine.h"
#include "screens/battle/board/CommonColor.h"

#include <fmt/format.h>

namespace {

constexpr const char* CSB_INSPIRATION = "stage/inspiration.csb";
// Both programs double the node's colour, so that it can brighten a picture too.
constexpr const char* COLOR_PROGRAM = "color2";
constexpr const char* GREY_PROGRAM = "color2gray";
// Doubled by the program, 127 gives 254, which leaves the picture about as it was drawn; 147
// brightens it.
constexpr int32_t NEUTRAL_LEVEL = 127;
constexpr int32_t SELECTED_LEVEL = 147;

void useProgram(engine::Sprite* sprite, const char* program)
{
    // A sprite keeps its present program when the wanted one is not loaded.
    if (sprite && engine::programs().find(program))
        sprite->useProgram(program);
}

void setLevel(engine::Sprite* sprite, int32_t level)
{
    if (sprite && sprite->getShader())
        sprite->setColor({level, level, level});
}

}  // namespace

void InspirationCsbNode::setup(InspirationDrawParam* param)
{
    mParam = param;
    if (!param || !checkTypeIsInspiration(param->mInspirationType))
        return;
    mLayout = BoardLayout::create(CSB_INSPIRATION, BoardLayout::LASTING);
    if (!mLayout.root)
        return;
    mSprite = mLayout.root->find<engine::Sprite>("//pq_sprite");
    mEffectSprite = mLayout.root->find<engine::Sprite>("//pq_effect");
    for (engine::Sprite* sprite : {mSprite, mEffectSprite}) {
        useProgram(sprite, COLOR_PROGRAM);
        setLevel(sprite, NEUTRAL_LEVEL);
    }
    _showLayout();
    // Everything is due to be drawn on a new node, except the type: that flag asks for a new node,
    // and this is it.
    param->mDirtyFlags = ~InspirationDirty::Type;
}

void InspirationCsbNode::updateTexture()
{
    if (!mParam)
        return;
    if (_isDirty(InspirationDirty::Color)) {
        // The colour's number ends the name: 2 gives "stage/parts/in_012.png".
        _setFrame(mSprite, fmt::format("stage/parts/in_01{}.png", static_cast<int32_t>(mParam->mColorIndex)));
        if (mEffectSprite)
            mEffectSprite->setColor(colorIndexToCommonColor(mParam->mColorIndex));
    }
    if (_isDirty(InspirationDirty::Effect))
        useProgram(mSprite, _isGreyed() ? GREY_PROGRAM : COLOR_PROGRAM);
}

void InspirationCsbNode::update(float)
{
    if (!mParam)
        return;
    _setBpmAction();
    // Selection is read from the current bits and so shows at once. Grey follows `mShownEffect`,
    // so the dimming starts in the same frame as the grey program. Halved, the levels are 63 and
    // 73.
    const int32_t level = mParam->mEffect & InspirationEffect::Selected ? SELECTED_LEVEL : NEUTRAL_LEVEL;
    setLevel(mSprite, _isGreyed() ? level / 2 : level);
}
