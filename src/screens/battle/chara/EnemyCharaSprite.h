#pragma once

#include "battle/engine/chart/ChartTypes.h"
#include "screens/battle/chara/StageCharaSpriteBase.h"
#include "ui/nodes/Element.h"

/// The enemy in its booth, between two speakers.
class EnemyCharaSprite : public TNodeObject<EnemyCharaSprite, StageCharaSpriteBase> {
public:
    /// What shakes for as long as its bit is set.
    enum DamageEffect : int32_t { SHAKE_LEFT_SPEAKER = 1, SHAKE_RIGHT_SPEAKER = 2, SHAKE_BOOTH = 4 };

    bool init() override;
    using CharaSprite::setup;
    void setup(StageController* controller, int32_t unitId, eColorIndex boothColor,
               const std::string& layout = CSB_FILE_NAME);

    /// The speed is taken as it is, whatever the music's tempo.
    bool playAnime(const std::string& motion, bool loop, float speed = 1) override;

    /// The four motions below wait for this, which the scene switches on as the enemy enters.
    void setMotionEnabled(bool enabled) { mMotionEnabled = enabled; }
    void setIdleMotion();
    void startSkillMotion();
    void endSkillMotion();
    /// Reels by the share of its health that was lost, unless it is casting or reeling from more.
    void setDamageMotion(int64_t damage);

    int32_t getDamageEffectFlag() const { return mDamageEffect; }
    void setDamageEffectFlag(int32_t bits) { mDamageEffect = bits; }

    void update(float dt) override;

private:
    enum class MotionState { Initial, Other, Idle, Damage, Skill };

    static MotionState _getStateOf(const std::string& motion);
    void _prepareBooth(eColorIndex color);
    void _chainMotions();
    void _updateShakes();

    bool mMotionEnabled = false;
    MotionState mMotionState = MotionState::Initial;
    bool mHoldsSkillPose = false;
    int32_t mDamageLevel = 0;
    eColorIndex mColorIndex = eColorIndex::Red;
    ui::Element mBackSprite, mCharaTop, mSpeakerL, mSpeakerR, mBooth;
    /// Where the layout put the speakers and the booth, to which they come back after a shake.
    engine::Vec2 mSpeakerLHome, mSpeakerRHome, mBoothHome;
    int32_t mShownDamageEffect = 0;
    int32_t mDamageEffect = 0;
};
