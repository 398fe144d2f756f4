/*
 * Gives target pictures their common behaviour: entering, pulsing with the music and taking turns
 * with skill icons. A derived `setup` must store `mParam` and fill `mLayout` before it calls
 * `_showLayout`, which reads the controller through the parameter. After that, `_setBpmAction` is
 * the per-frame step that sets the scale and picks the icon.
 */
#include "screens/battle/board/IInspirationDrawNode.h"

#include "engine/Engine.h"
#include "ui/nodes/NodeUtils.h"

#include <cmath>

namespace {

/// How much a target shrinks from one beat to the next.
constexpr float PULSE_DEPTH = 0.2f;

/// The icons take turns, a second each.
int32_t skillIconNow(const InspirationDrawParam& param)
{
    // With a change icon 7 and buff icons 3 and 5 there are three turns. At 4.6 seconds the turn
    // is 4 % 3 = 1, which shows icon 3.
    const size_t leading = param.mSkillIconChange > 0 ? 1 : 0;
    const size_t count = leading + param.mSkillIconBuffs.size();
    if (count == 0)
        return 0;
    // The clock is held at 0 or above, because a negative one cannot be converted to an unsigned
    // turn.
    const size_t turn = static_cast<size_t>(std::max(param.mController->getElapsedTime(), 0.0)) % count;
    return turn < leading ? param.mSkillIconChange : param.mSkillIconBuffs[turn - leading];
}

}  // namespace

void IInspirationDrawNode::pauseTimeline(bool pause)
{
    if (!mLayout.timeline)
        return;
    if (pause)
        mLayout.timeline->pause();
    else
        mLayout.timeline->resume();
}

bool IInspirationDrawNode::playTimeline(const std::string& animation, bool loop, std::function<void()> onEnd)
{
    // The handler is set before playing starts. Without a timeline it is dropped and not called.
    if (mLayout.timeline)
        mLayout.timeline->setOnEnd(animation, std::move(onEnd));
    return playTimeline(animation, loop);
}

void IInspirationDrawNode::_showLayout()
{
    if (!mLayout.root)
        return;
    mSkillIcon = mLayout.root->tryFind<engine::Sprite>("//pq_icon");
    mLayout.chainAnimations(this, {"out", "break"});
    if (mLayout.timeline)
        mLayout.timeline->setSpeed(static_cast<float>(mParam->mController->getTempoRatio()));
    mLayout.play("in");
    addChild(mLayout.root);
    _updateSkillIcon();
}

void IInspirationDrawNode::_setBpmAction()
{
    if (!mParam || !mLayout.root)
        return;
    const double beat = mParam->mController->getCurrentBeat();
    // At scale 1 and beat 12.75 this gives 1 - 0.2 * 0.75 = 0.85, and the next whole beat jumps
    // back to 1.
    mLayout.root->setScale(mParam->mScale - PULSE_DEPTH * static_cast<float>(beat - std::trunc(beat)));
    _updateSkillIcon();
}

void IInspirationDrawNode::_updateSkillIcon()
{
    if (!mSkillIcon)
        return;
    const int32_t id = skillIconNow(*mParam);
    mSkillIcon->setVisible(id > 0);
    // This runs every frame, so the frame is looked up again only for another icon or a set flag.
    if (id == mSkillIconID && !_isDirty(InspirationDirty::SkillIcon))
        return;
    mSkillIconID = id;
    if (id > 0)
        mSkillIcon->setFrame(NodeUtils::loadSkillIconFrame(id));
}

void IInspirationDrawNode::_setFrame(engine::Sprite* sprite, const std::string& frameName)
{
    if (engine::SpriteFrame* frame = sprite ? engine::spriteFrames().find(frameName) : nullptr)
        sprite->setFrame(frame);
}
