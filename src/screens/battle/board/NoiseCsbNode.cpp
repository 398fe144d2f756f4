/*
 * Turns a target's draw parameters into a board layout and keeps picture, gauge, colour and scale
 * in step with them. createFor picks the class, setup loads the layout and marks nearly everything
 * dirty, and update then reacts to the dirty bits. The parameter block is shared state: this code
 * reads hit points from it, sets dirty bits in it and writes the scale back to it. setup has to
 * run before the other methods do anything useful, since they work on the parameters and layout it
 * stores.
 */
#include "screens/battle/board/NoiseCsbNode.h"

#include "battle/engine/chart/TargetKinds.h"
#include "engine/Engine.h"
#include "engine/widgets/LoadingBar.h"

#include <fmt/format.h>

#include <charconv>

using enum eInspirationType;

namespace {

constexpr float NOISE_FLASH_SECONDS = 1;
constexpr float SOUL_FLASH_SECONDS = 0.5f;
// Pictures are numbered 0 to 2, so a normal noise with three or more hit points shows the last
// one.
constexpr int32_t TOUGHEST_PICTURE = 2;
/// A rhythm noise changes size in the last tenth of a beat.
constexpr double SWELL_START = 0.9;
// Over the last tenth of a beat the change runs from 0 to 0.1 * 20 = 2.
constexpr double SWELL_PER_BEAT = 20;

const char* layoutOf(eInspirationType type)
{
    switch (type) {
    case NoiseNormal: return "stage/noise.csb";
    case NoisePerfect: return "stage/noise_perfect.csb";
    case NoiseMother: return "stage/noise_mother.csb";
    case NoiseTreasure: return "stage/noise_platina_01.csb";
    case NoiseBig: return "stage/noise_big.csb";
    case NoiseRhythm: return "stage/noise_rhythm.csb";
    case SoulNormal: return "stage/soul.csb";
    case SoulMother: return "stage/soul_mother.csb";
    case SoulTreasure: return "stage/soul_platina_01.csb";
    default: return "stage/shooter.csb";
    }
}

}  // namespace

NoiseCsbNode* NoiseCsbNode::createFor(eInspirationType type)
{
    // Souls are sorted out first because the switch knows noises only; a type it does not list
    // becomes a normal noise.
    if (checkTypeIsSoul(type))
        return engine::create<SoulCsbNode>();
    switch (type) {
    case NoisePerfect: return engine::create<PerfectNoiseNode>();
    case NoiseMother: return engine::create<MotherNoiseNode>();
    case NoiseTreasure: return engine::create<TreasureNoiseNode>();
    case NoiseBig: return engine::create<BigNoiseNode>();
    case NoiseRhythm: return engine::create<RhythmNoiseNode>();
    default: return engine::create<NormalNoiseNode>();
    }
}

void NoiseCsbNode::setup(InspirationDrawParam* param)
{
    mParam = param;
    if (!param || !checkTypeIsNoise(param->mInspirationType))
        return;
    // The red flash is set on this node, so the colour has to pass down to the layout.
    setCascadeColor(true);
    mLayout = BoardLayout::recycle(layoutOf(param->mInspirationType), BoardLayout::LASTING);
    if (!mLayout.root)
        return;
    if (mLayout.timeline && _hasFrameVariants())
        mLayout.timeline->setOnEvent(
            engine::guarded(this, [this](const engine::FrameEvent& event) { _onFrameEvent(event); }));
    // Recorded before updateTexture below, which sees the Hp bit set: equal values mean that a new
    // noise does not flash.
    mLastHp = param->mHp;
    mSprite = mLayout.root->tryFind<engine::Sprite>("//pq_sprite");
    mGauge = mLayout.root->tryFind<engine::LoadingBar>("//pq_bar");
    // Every bit but Type is set, so the first updateTexture fills in both gauge and picture.
    param->mDirtyFlags = ~InspirationDirty::Type;
    updateTexture();
    _showLayout();
}

bool NoiseCsbNode::_hasFrameVariants() const
{
    const eInspirationType type = mParam->mInspirationType;
    return type == NoiseNormal || type == NoiseBig || type == NoiseRhythm;
}

void NoiseCsbNode::_onFrameEvent(const engine::FrameEvent& event)
{
    if (event.name.empty() || !dynamic_cast<engine::Sprite*>(mLayout.timeline->getNode(event.nodeId)))
        return;
    // from_chars leaves its target alone when it finds no number, so an event named "2" gives
    // variant 2 and one that does not begin with a number gives 0.
    mFrameVariant = 0;
    std::from_chars(event.name.data(), event.name.data() + event.name.size(), mFrameVariant);
    mParam->mDirtyFlags |= InspirationDirty::Color;
}

void NoiseCsbNode::updateTexture()
{
    if (!mParam)
        return;
    if (_isDirty(InspirationDirty::Hp)) {
        _flashOnDamage(checkTypeIsSoul(mParam->mInspirationType) ? SOUL_FLASH_SECONDS : NOISE_FLASH_SECONDS);
        // Color is raised before it is tested below, so a change of hit points changes the picture
        // in the same call.
        if (_hasFrameVariants())
            mParam->mDirtyFlags |= InspirationDirty::Color;
        // With 3 of 4 hit points the gauge shows 75; a maximum of 0 gives 0 instead of a division
        // by zero.
        if (mGauge && mParam->mInspirationType == NoiseMother)
            mGauge->setPercent(
                mParam->mMaxHp == 0 ? 0 : static_cast<float>(mParam->mHp) / static_cast<float>(mParam->mMaxHp) * 100);
    }
    if (!_isDirty(InspirationDirty::Color))
        return;
    if (const std::string frame = _getFrameName(); !frame.empty())
        _setFrame(mSprite, frame);
}

std::string NoiseCsbNode::_getFrameName() const
{
    switch (mParam->mInspirationType) {
    case NoiseNormal:
        // Hit points 1, 2 and 3 give pictures 00, 01 and 02; 5 is clamped to 02, and 0 to 00.
        return fmt::format("stage/parts/noise{:02}_{:02}.png", std::clamp(mParam->mHp - 1, 0, TOUGHEST_PICTURE),
                           mFrameVariant);
    // No animation event is hooked up for this kind, so the variant keeps its initial 1 and the
    // name ends in 002.
    case NoisePerfect: return fmt::format("stage/parts/noise04_{:03}.png", mFrameVariant + 1);
    case NoiseBig:
    case NoiseRhythm: return fmt::format("stage/parts/noise_rhythm00_{:02}.png", mFrameVariant);
    default: return {};
    }
}

void NoiseCsbNode::_flashOnDamage(float seconds)
{
    // The exchange stores the new value on every call, even when hit points rose, so the next loss
    // is measured from the latest value.
    if (mParam->mHp >= std::exchange(mLastHp, mParam->mHp))
        return;
    // A flash still running would go on tinting towards white and fight with the new one.
    stopAllActions();
    setColor(engine::colors::red);
    runAction(act::tintTo(seconds, engine::colors::white));
}

void NoiseCsbNode::update(float)
{
    if (!mParam || !mLayout.root)
        return;
    _setBpmAction();
    updateTexture();
}

void BigNoiseNode::setup(InspirationDrawParam* param)
{
    NoiseCsbNode::setup(param);
    if (!mLayout.root)
        return;
    // An action rate of 0 leaves the scale at 1. The value is also stored in the parameters, where
    // code outside this node can read it.
    param->mScale = 1 + getActionScale(NoiseBig) * param->mActionRate;
    mLayout.root->setScale(param->mScale);
}

void RhythmNoiseNode::update(float dt)
{
    if (!mParam)
        return;
    const double beat = mParam->mController->getCurrentBeat();
    const auto wholeBeats = static_cast<int64_t>(beat);
    const double change = std::max(beat - static_cast<double>(wholeBeats) - SWELL_START, 0.0) * SWELL_PER_BEAT;
    // The noise grows at the end of an even beat, stays large through the odd one and shrinks at
    // its end. Beat 4.95 gives a change and swell of 1; beat 5.5 gives a change of 0 and so the
    // full getActionScale(NoiseRhythm).
    const double swell = wholeBeats % 2 == 0 ? change : getActionScale(NoiseRhythm) - change;
    mParam->mScale = 1 + static_cast<float>(swell) * mParam->mActionRate;
    NoiseCsbNode::update(dt);
}

void SoulCsbNode::setup(InspirationDrawParam* param)
{
    // The base setup is not called, so mLastHp is still 0 on a new node; the first Hp update then
    // records the hit points without a flash.
    mParam = param;
    if (!param || !checkTypeIsSoul(param->mInspirationType))
        return;
    setCascadeColor(true);
    mLayout = BoardLayout::create(layoutOf(param->mInspirationType), BoardLayout::LASTING);
    if (mLayout.root)
        mLayout.root->setRotation(getShooterDegrees(param->mInspirationType));
    _showLayout();
}

void SoulCsbNode::update(float)
{
    _setBpmAction();
    if (mParam && _isDirty(InspirationDirty::Hp))
        _flashOnDamage(SOUL_FLASH_SECONDS);
}
