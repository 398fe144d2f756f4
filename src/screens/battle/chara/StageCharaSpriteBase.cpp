/*
 * Gives a stage character its beat-driven look: a shader on its picture, a debuff icon beside it
 * and a squash that follows the music. prepareEffects attaches the shader and icon to the layout's
 * picture; showEffects then compares the requested effect bits with those last shown and updates
 * what differs. The pulse and bounce helpers work from the controller's current beat, which they
 * take as 0 while there is no controller.
 */
#include "screens/battle/chara/StageCharaSpriteBase.h"

#include "battle/engine/controller/StageController.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr const char* SHADER = "unitSprite";
constexpr const char* STATUS_ICON = "stage/parts/05_statusicon_01.png";
constexpr const char* STATUS_ICON_PARENT = "pq_effect";
constexpr float BEATS_PER_PULSE = 2;
constexpr float BOUNCE_WIDTH = 0.05f;
constexpr float BOUNCE_HEIGHT = 0.1f;

}  // namespace

bool StageCharaSpriteBase::init()
{
    mEffect = mShownEffect = 0;
    mController.reset();
    mMotionName.clear();
    mStatusIcon = nullptr;
    mFrameChangeRate = DEFAULT_FRAME_CHANGE_RATE;
    return CharaSprite::init();
}

void StageCharaSpriteBase::prepareEffects()
{
    // Cleared first, so an early return below cannot leave the icon of a previous layout in use.
    mStatusIcon = nullptr;
    if (!mCharaSprite)
        return;
    if (Shader* shader = Shader::create(SHADER)) {
        const Size size = mCharaSprite->getTexture() ? mCharaSprite->getTexture()->getSize() : Size();
        shader->set("u_texSize", Vec2{size.width, size.height});
        shader->set("u_outlineColor", ColorF{1, 1, 1, 1});
        shader->set("u_outline", 0.f);
        shader->set("u_grayRate", 0.f);
        mCharaSprite->setShader(shader);
    }
    mCharaSprite->setColor({NEUTRAL_TINT, NEUTRAL_TINT, NEUTRAL_TINT});

    // The mark stands on the node beside the picture that the layout keeps for effects.
    Node* holder = mCharaSprite->getParent() ? mCharaSprite->getParent()->getChildByName(STATUS_ICON_PARENT) : nullptr;
    if (!holder)
        return;
    Sprite* icon = Sprite::create(STATUS_ICON);
    if (!icon)
        return;
    icon->setAnchorPoint({0.5f, 0});
    icon->setVisible(false);
    holder->addChild(icon);
    mStatusIcon = icon;
}

void StageCharaSpriteBase::showEffects(float outlineWidth)
{
    // XOR leaves the bits that flipped: with 0x18 requested and 0x08 shown it is 0x10, so the icon
    // changes and the outline is left alone. A new outlineWidth therefore reaches the shader only
    // when the outline bit flips.
    const int32_t changed = mEffect ^ mShownEffect;
    mShownEffect = mEffect;

    if ((changed & EFFECT_OUTLINE) && mCharaSprite)
        if (Shader* shader = mCharaSprite->getShader())
            shader->set("u_outline", isShown(EFFECT_OUTLINE) ? outlineWidth : 0.f);

    if (!mStatusIcon)
        return;
    if (changed & EFFECT_DEBUFF)
        mStatusIcon->setVisible(isShown(EFFECT_DEBUFF));
    if (isShown(EFFECT_DEBUFF) && mStatusIcon->isVisible())
        mStatusIcon->setOpacity(static_cast<uint8_t>(getPulse() * 255));
}

void StageCharaSpriteBase::setOutlineColor(ColorF color)
{
    if (Shader* shader = mCharaSprite ? mCharaSprite->getShader() : nullptr)
        shader->set("u_outlineColor", color);
}

float StageCharaSpriteBase::getBeatFraction() const
{
    if (!mController)
        return 0;
    const double beat = mController->getCurrentBeat();
    return static_cast<float>(beat - std::floor(beat));
}

float StageCharaSpriteBase::getPulsePhase() const
{
    if (!mController)
        return 0;
    const double phase = std::fmod(mController->getCurrentBeat(), BEATS_PER_PULSE);
    // fmod keeps the sign of the beat, so beat -0.5 gives -0.5 and is lifted to 1.5.
    return static_cast<float>(phase < 0 ? phase + BEATS_PER_PULSE : phase);
}

void StageCharaSpriteBase::bounce(Node* node) const
{
    if (!node)
        return;
    const float f = getBeatFraction();
    // The squash grows through the beat and snaps back at the next one: at f 0.5 the scale is
    // 1.025 by 0.95.
    node->setScale(1 + BOUNCE_WIDTH * f, 1 - BOUNCE_HEIGHT * f);
}
