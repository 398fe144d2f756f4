/*
 * Plays a stage character's motions at the music's tempo and tints, outlines and bounces it.
 * playAnime and playMotionToIdle both go through _play, which records the motion's name; that name
 * stops playAnime from restarting a motion and tells update when to bounce. Effect flags choose
 * the idle motion and the pulses.
 */
#include "screens/battle/chara/StageCharaSprite.h"

#include "battle/engine/controller/StageController.h"
#include "ui/nodes/LayoutCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr int32_t CACHE_PRIORITY = 10000;
constexpr float OUTLINE_WIDTH = 2;
constexpr float PULSE_DEPTH = 30;
constexpr const char* JUMP_MOTION = "jump_1";
/// The jump's silhouette.
constexpr Rgb JUMP_COLOR{0, 0, 0};

}  // namespace

void StageCharaSprite::setup(StageController* controller, int32_t unitId, const std::string& layout)
{
    mController = controller;
    // playAnime refuses the motion already recorded, so a new layout could not start the same one
    // if the name were kept.
    mMotionName.clear();
    CharaSprite::setup(unitId, layout);
    prepareEffects();
}

Node* StageCharaSprite::_createNodeAndTimeline(const std::string& layout)
{
    LayoutCache::loadData(layout, CACHE_PRIORITY);
    return LayoutCache::createNodeAndTimeline(layout);
}

bool StageCharaSprite::_hasMotion(const std::string& motion) const
{
    const Timeline* timeline = getTimeline();
    return timeline && timeline->hasAnimation(motion);
}

void StageCharaSprite::_play(const std::string& motion, bool loop, float speed, std::function<void()> onEnd)
{
    Timeline* timeline = getTimeline();
    mMotionName = motion;
    timeline->setOnEnd(motion, std::move(onEnd));
    // A speed of 1 at a tempo ratio of 1.5 plays at 1.5. The ratio is read once, when the motion
    // starts.
    const double tempo = mController ? mController->getTempoRatio() : 1.0;
    timeline->setSpeed(static_cast<float>(speed * tempo));
    timeline->play(motion, loop);
}

bool StageCharaSprite::playAnime(const std::string& motion, bool loop, float speed)
{
    // False can also mean that the motion is the current one. Repeated calls thus do not restart a
    // loop, but a finished motion cannot be replayed this way either.
    if (!_hasMotion(motion) || motion == mMotionName)
        return false;
    _play(motion, loop, speed, {});
    if (mCsbNode)
        mCsbNode->setColor(motion == JUMP_MOTION ? JUMP_COLOR : colors::white);
    mFrameChangeRate = DEFAULT_FRAME_CHANGE_RATE;
    return true;
}

bool StageCharaSprite::playMotionToIdle(const std::string& motion, float speed)
{
    // The current motion is not refused here, so the same one can be started again from its
    // beginning.
    if (!_hasMotion(motion))
        return false;
    _play(motion, false, speed, guarded(this, [this] { playIdleMotion(); }));
    return true;
}

bool StageCharaSprite::playIdleMotion()
{
    return playAnime(isShown(EFFECT_PLAYING) ? "idle_play" : "idle", true);
}

bool StageCharaSprite::intersectsCircle(Vec2 point, float radius) const
{
    if (!mCharaSprite)
        return false;
    const Vec2 local = mCharaSprite->toLocal(point);
    const Rect box({}, mCharaSprite->getContentSize());
    if (radius < 0.01f)
        return box.contains(local);
    // Clamping gives the point of the box nearest to the centre. For a box of 100 by 200 and a
    // centre at (103, 204) that is (100, 200), and 9 + 16 = 25 just touches a radius of 5.
    const Vec2 nearest{std::clamp(local.x, box.minX(), box.maxX()), std::clamp(local.y, box.minY(), box.maxY())};
    const float dx = local.x - nearest.x, dy = local.y - nearest.y;
    return dx * dx + dy * dy <= radius * radius;
}

Rgb StageCharaSprite::_getPulsedTint() const
{
    const float phase = getPulsePhase() * std::numbers::pi_v<float>;
    const float bright = isShown(EFFECT_BRIGHT_PULSE) ? PULSE_DEPTH + PULSE_DEPTH * std::sin(phase) : 0;
    // Sine and cosine set the two pulses a quarter turn apart: at phase 0 red adds 60 and bright
    // 30, at phase 0.5 the reverse. With the red pulse off, red follows bright and the tint stays
    // grey.
    const float red = isShown(EFFECT_RED_PULSE) ? PULSE_DEPTH + PULSE_DEPTH * std::cos(phase) : bright;
    return {NEUTRAL_TINT + red, NEUTRAL_TINT + bright, NEUTRAL_TINT + bright};
}

void StageCharaSprite::update(float dt)
{
    CharaSprite::update(dt);
    showEffects(OUTLINE_WIDTH);
    if (isShown(EFFECT_OUTLINE))
        setOutlineColor({1, 1, 0, getPulse()});
    if (mCharaSprite)
        mCharaSprite->setColor(_getPulsedTint());

    // Other motions reset the scale, which would otherwise stay where the last bounce left it.
    if (mMotionName == "idle" || mMotionName == "idle_play")
        bounce(this);
    else
        setScale(1, 1);
}
