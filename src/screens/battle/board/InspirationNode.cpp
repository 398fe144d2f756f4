/*
 * Keeps one target in step with three parties: the chart it came from, the scene that touches and
 * breaks it, and the node that draws it. Setters change the shared `InspirationDrawParam` and mark
 * dirty flags, and `updateTexture` passes these to the draw node and clears them. The chart is
 * held weakly through `mAccessor`; events come in by `onInspirationEvent`, and selection and the
 * end go out by `sendNotificationToAccessor`. Taking or finishing the target cuts that link, after
 * which it only plays out its last animation.
 */
#include "screens/battle/board/InspirationNode.h"

#include "battle/engine/chart/CComboInfo.h"
#include "battle/engine/chart/TargetKinds.h"
#include "battle/engine/chart/player/TurnDataAccessor.h"
#include "data/saves/OptionSetting.h"
#include "engine/Engine.h"
#include "screens/battle/board/InspirationCsbNode.h"
#include "screens/battle/board/NoiseCsbNode.h"

using engine::Vec2;
using Notification = InspirationDataNotification;

namespace {

constexpr const char* CSB_TOUCH_RING = "stage/inspiration_touch.csb";
// The orbs' program. On the ring's white picture, in its own white, it draws just what the standard one would, and
// so the ring joins the orbs' batch: a traced chain then costs no draw calls of its own.
constexpr const char* RING_PROGRAM = "color2";

bool isBreak(Notification notification)
{
    return notification == Notification::BrokenByChain || notification == Notification::BrokenByExplosion;
}

}  // namespace

void InspirationNode::setup(IBoardHost* controller, TurnDataAccessor* accessor)
{
    // Without a controller `mDrawParam` stays null. The two update methods check for that, but the
    // getters and setters use it directly.
    if (!controller)
        return;
    mDrawParam = engine::create<InspirationDrawParam>();
    mDrawParam->mController = controller;
    mID = controller->genInspirationID();
    mAccessor = accessor ? accessor->weak_from_this() : decltype(mAccessor){};
}

void InspirationNode::update(float dt)
{
    if (!mDrawParam)
        return;
    // The position follows the chart before the target is alive too. Once the link is cut, the
    // target stays where it was last put.
    if (const auto accessor = mAccessor.lock())
        setPosition(accessor->motion.position);
    if (!isAliveStatus())
        return;
    // This comes before the draw node's update, which then works on a node of the right type. A
    // grey change found by `_showEffect` below is marked after the flags were cleared, so it is
    // drawn in the next frame.
    updateTexture();
    if (mDrawNode)
        mDrawNode->update(dt);
    _countDown(dt);
    _showEffect();
}

void InspirationNode::_countDown(float dt)
{
    for (auto& [id, seconds] : mExplosionIDs)
        seconds -= dt;
    // An immunity that lands exactly on 0 still holds until the next countdown.
    std::erase_if(mExplosionIDs, [](const auto& immunity) { return immunity.second < 0; });
    // Returning here means the bit is cleared once, in the frame where the ban runs out, and not
    // in every frame without a ban.
    if (mBanTime <= 0)
        return;
    mBanTime -= dt;
    if (mBanTime <= 0)
        _switchEffect(InspirationEffect::Banned, false);
}

void InspirationNode::_showEffect()
{
    // The bits that differ from those last shown. Going from selected (1) to banned (2) gives 3,
    // so the ring hides and the grey is redrawn. A selection undone between two updates leaves no
    // difference and plays nothing.
    const uint32_t changed = getEffect() ^ std::exchange(mDrawParam->mShownEffect, getEffect());
    if (changed & InspirationEffect::Selected)
        mTouchRing.play(isSelected() ? "show" : "hide");
    if (changed & InspirationEffect::Greyed)
        mDrawParam->mDirtyFlags |= InspirationDirty::Effect;
}

void InspirationNode::updateTexture()
{
    if (!mDrawParam)
        return;
    // The node is replaced first, so the refresh below fills in the new one.
    if (mDrawParam->mDirtyFlags & InspirationDirty::Type)
        setNoiseDrawNode();
    if (mDrawNode)
        mDrawNode->updateTexture();
    mDrawParam->mDirtyFlags = 0;
}

void InspirationNode::setNoiseDrawNode()
{
    // The old node plays "out" under its own parent while the new one comes in, so for a moment
    // both are visible.
    _endDrawNode("out");
    // The ring is made once and outlives changes of type.
    if (!mTouchRing.root) {
        mTouchRing = BoardLayout::create(CSB_TOUCH_RING, BoardLayout::LASTING);
        if (mTouchRing.timeline)
            mTouchRing.timeline->pauseAt(0);
        if (auto* ring = mTouchRing.root ? mTouchRing.root->find<engine::Sprite>("Ring") : nullptr;
            ring && engine::programs().find(RING_PROGRAM))
            ring->useProgram(RING_PROGRAM);
        addChild(mTouchRing.root);
    }

    const eInspirationType type = getInspirationType();
    if (checkTypeIsNoise(type) || checkTypeIsSoul(type))
        mDrawNode = NoiseCsbNode::createFor(type);
    else
        mDrawNode = InspirationCsbNode::create();
    mDrawNode->setup(mDrawParam);
    setLocalZOrder(calcLocalZOrder(type, getColorIndex()));
    // Hung from the joint, the picture moves with the ring's animation. Without a joint it hangs
    // from the target itself.
    engine::Node* joint = mTouchRing.root ? mTouchRing.root->getChildByName("pq_joint") : nullptr;
    (joint ? joint : this)->addChild(mDrawNode);
}

void InspirationNode::_endDrawNode(const char* animation)
{
    // Without the animation nothing would ever take it away.
    if (mDrawNode && !mDrawNode->playTimeline(animation, false))
        mDrawNode->removeFromParent();
}

void InspirationNode::setInspirationType(eInspirationType type, bool redraw)
{
    InspirationDrawParam& param = *mDrawParam;
    // None is stored as Normal, so a target that has been given a type has one that can be drawn.
    param.mInspirationType = type == eInspirationType::None ? eInspirationType::Normal : type;
    param.mScale = 1;
    // This has to precede the combo count, which reads the maximum. A noise keeps the hit points
    // it was given.
    if (checkTypeIsInspiration(param.mInspirationType) || checkTypeIsSoul(param.mInspirationType))
        param.mHp = param.mMaxHp = 1;
    param.mComboCount = CComboInfo::getComboValue(param.mInspirationType, param.mMaxHp);
    param.mDirtyFlags |= InspirationDirty::Type;
    // Without `redraw` the change waits for the next update, so several setters can share one
    // refresh.
    if (redraw)
        updateTexture();
}

void InspirationNode::setColorIndex(eColorIndex color, bool redraw)
{
    mDrawParam->mColorIndex = color;
    mDrawParam->mDirtyFlags |= InspirationDirty::Color;
    if (redraw)
        updateTexture();
}

void InspirationNode::setHP(int32_t hp)
{
    mDrawParam->mHp = hp;
    mDrawParam->mDirtyFlags |= InspirationDirty::Hp;
}

int32_t InspirationNode::setHPOffset(int32_t delta)
{
    // There is no lower limit: 1 hit point and a delta of -3 answer -2.
    setHP(getHP() + delta);
    return getHP();
}

void InspirationNode::setSkillIconChange(int32_t id)
{
    mDrawParam->mSkillIconChange = id;
    mDrawParam->mDirtyFlags |= InspirationDirty::SkillIcon;
}

void InspirationNode::setSkillIconBuff(const std::vector<int32_t>* ids)
{
    mDrawParam->mSkillIconBuffs = ids ? *ids : std::vector<int32_t>{};
    mDrawParam->mDirtyFlags |= InspirationDirty::SkillIcon;
}

void InspirationNode::onTransFeverAction(bool entering)
{
    if (!entering)
        return;
    if (getColorIndex() != eColorIndex::Pink)
        setColorIndex(eColorIndex::Rainbow, false);
    // The type is set only if it differs, since setting it would call for a new draw node even for
    // the same type.
    if (const eInspirationType soul = changeTypeNoiseToSoul(getInspirationType()); soul != getInspirationType()) {
        setInspirationType(soul, false);
        setHP(1);
    }
    _switchEffect(InspirationEffect::Greyed, false);
}

void InspirationNode::setActionID(int32_t id)
{
    if (mActionID == 0 && id > 0)
        mActionID = id;
}

void InspirationNode::setEffect(uint32_t bits)
{
    // The old bits are still in place here, so `isSelected` tells the state being left: a selected
    // target reports Released. Setting the same state again reports nothing.
    if ((bits ^ getEffect()) & InspirationEffect::Selected)
        sendNotificationToAccessor(isSelected() ? Notification::Released : Notification::Selected);
    mDrawParam->mEffect = bits;
}

void InspirationNode::setBanTime(float seconds)
{
    // A new ban replaces the time left of an earlier one; it is not added to it.
    mBanTime = seconds;
    _switchEffect(InspirationEffect::Banned, true);
}

bool InspirationNode::canTouchTest(bool excludeSelected) const
{
    return isAliveStatus() && !(excludeSelected && isSelected()) && mBanTime <= 0;
}

float InspirationNode::getTouchRadius(int32_t tracedCount) const
{
    // The `::` reaches the free function, which the member of the same name hides.
    return ::getTouchRadius(getInspirationType(), tracedCount) * mDrawParam->mScale;
}

float InspirationNode::getCollisionRadius() const
{
    return ::getCollisionRadius(getInspirationType()) * mDrawParam->mScale;
}

bool InspirationNode::canExplosionTest(int32_t id) const
{
    // While the target is immune to action 3, an explosion of action 4 can hit it, but one with id
    // 0 cannot. A selected target is spared by both.
    return isAliveStatus() && !isSelected() && (id == 0 ? mExplosionIDs.empty() : !haveExplosionID(id));
}

bool InspirationNode::isActionFinished() const
{
    // The draw node leaves its parent when "out" or "break" ends, and that is the sign awaited
    // here. A target without a draw node is done at once.
    return mStatus == Status::Finished && !(mDrawNode && mDrawNode->getParent());
}

void InspirationNode::setStatus(Status status)
{
    // Entering the same status twice does nothing, so the chart is not told twice.
    if (std::exchange(mStatus, status) == status)
        return;
    if (status == Status::Taken) {
        if (mDrawNode)
            mDrawNode->pauseTimeline(true);
        _leaveChart(Notification::BrokenByChain);
    } else if (status == Status::Finished) {
        // For a target that was Taken before, the link is already cut and this sends nothing; only
        // the animation is left to play.
        _leaveChart(mFinishNotification);
        setBehaivor(isBreak(mFinishNotification) ? Behaivor::Break : Behaivor::Out, false);
    }
}

void InspirationNode::_leaveChart(Notification notification)
{
    // The touch is released before the end is reported, and the link is cut last, because both
    // messages go through it.
    sendNotificationToAccessor(Notification::Released);
    sendNotificationToAccessor(notification);
    mAccessor.reset();
}

void InspirationNode::setStatusFinished(Notification notification, int32_t actionID)
{
    // The action id and the notification must be in place before the status changes, since
    // `setStatus` sends both. An id of 0 leaves an earlier claim standing.
    setActionID(actionID);
    mFinishNotification = notification;
    setStatus(Status::Finished);
}

void InspirationNode::setBehaivor(Behaivor behaivor, bool force)
{
    // The same behaviour is not restarted unless forced.
    if (std::exchange(mBehaivor, behaivor) == behaivor && !force)
        return;
    switch (behaivor) {
    case Behaivor::None: break;
    case Behaivor::In:
    case Behaivor::Loop:
        if (mDrawNode)
            mDrawNode->playTimeline(behaivor == Behaivor::In ? "in" : "loop", behaivor == Behaivor::Loop);
        break;
    case Behaivor::Out:
    case Behaivor::Break:
        _endDrawNode(behaivor == Behaivor::Out ? "out" : "break");
        mTouchRing.play("hide");
        break;
    case Behaivor::Remove: runAction(act::removeSelf()); break;
    }
}

void InspirationNode::sendNotificationToAccessor(Notification notification)
{
    const auto accessor = mAccessor.lock();
    if (!accessor)
        return;
    // A target that a chain had claimed counts for that chain, even when it leaves unburst.
    if (notification == Notification::Gone && mActionID != 0)
        notification = Notification::BrokenByChain;
    // The parameter lives on the stack, so the pointer is valid only during the call.
    // Notifications other than a break pass null.
    const un_inspiration_data_notification_parameter parameter{mActionID};
    accessor->setNotification(notification, isBreak(notification) ? &parameter : nullptr);
}

bool InspirationNode::onInspirationEvent(InspirationDataEvent event, TurnDataAccessor& accessor)
{
    // After the link is cut the lock gives null, which matches no accessor, so a taken or finished
    // target ignores later events.
    if (mAccessor.lock().get() != &accessor)
        return false;
    if (event == InspirationDataEvent::Appear)
        setStatus(Status::Alive);
    else if (event == InspirationDataEvent::DisappearStart || event == InspirationDataEvent::DisappearEnd)
        setStatusFinished(Notification::Gone, 0);
    return true;
}

float distance_ls_p(const Vec2& from, const Vec2& to, const Vec2& point)
{
    const Vec2 along = to - from;
    // For ends less than 1 apart the segment counts as a point, which also keeps the division
    // below away from zero.
    if (along.lengthSquared() < 1)
        return point.distance(from);
    // The place of the nearest point along the segment, 0 at `from` and 1 at `to`. From (0, 0) to
    // (10, 0), the point (4, 3) gives 0.4 and a distance of 3; (13, 4) gives 1.3, is held at `to`
    // and is 5 away.
    const float t = (point - from).dot(along) / along.lengthSquared();
    return point.distance(t >= 1 ? to : from + along * std::max(t, 0.0f));
}

bool checkOptionShowEffect()
{
    const OptionSetting* options = OptionSetting::getInstance();
    // Without any settings the effects are shown.
    return !options || options->getParam().mEffectCutMode == 0;
}
