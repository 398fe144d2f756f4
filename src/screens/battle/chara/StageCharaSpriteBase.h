#pragma once

#include "parts/dancers/CharaSprite.h"

#include <cmath>

class StageController;

/// What dancers and enemies share on the battle's stage: the beat, an outline and a debuff mark.
class StageCharaSpriteBase : public CharaSprite {
public:
    enum Effect : int32_t {
        EFFECT_BRIGHT_PULSE = 1,
        EFFECT_RED_PULSE = 2,
        EFFECT_PLAYING = 4,  ///< Idles with the instrument raised.
        EFFECT_OUTLINE = 8,
        EFFECT_DEBUFF = 0x10,
    };

    bool init() override;
    virtual void enableEffect(int32_t bits) { mEffect |= bits; }
    virtual void disableEffect(int32_t bits) { mEffect &= ~bits; }
    int32_t getEffect() const { return mEffect; }
    const std::string& getMotionName() const { return mMotionName; }

protected:
    /// The tint at which the characters' shader leaves a picture as it is.
    static constexpr uint8_t NEUTRAL_TINT = 127;

    /// Gives a new layout its shader and debuff mark.
    void prepareEffects();
    /// Shows the effects that were asked for, with an outline of that width.
    void showEffects(float outlineWidth);
    void setOutlineColor(engine::ColorF color);
    bool isShown(Effect effect) const { return (mShownEffect & effect) != 0; }

    /// From 0 to 1 within each beat.
    float getBeatFraction() const;
    /// From 0 to 2 within each pair of beats.
    float getPulsePhase() const;
    /// From 0 to 1 and back within each pair of beats.
    float getPulse() const { return 1 - std::abs(getPulsePhase() - 1); }
    void bounce(engine::Node* node) const;

    int32_t mEffect = 0;
    int32_t mShownEffect = 0;
    engine::Ref<StageController> mController;
    std::string mMotionName;

private:
    engine::Weak<engine::Sprite> mStatusIcon;
};
