/*
 * Runs one explosion from placement to removal. `setup` hangs the layout in the parent and leaves
 * it waiting; `update` then sits out the delay, starts the animation, uses up the remaining time
 * and removes the node once that time is negative and the animation is over. The hit tests read
 * the same two timers, so changing when they count down also changes when it can hit.
 * `setCommonParameter` has to come before `setup`, which reads the radius bonus from the
 * controller.
 */
#include "screens/battle/board/BurstNode.h"

#include <fmt/format.h>

namespace {

constexpr float CHAIN_RADIUS = 55;
constexpr float CHAIN_RADIUS_PER_LEVEL = 5;
constexpr float SHOOTER_RADIUS = 20;

std::string layoutOf(eBurstLevel level, bool chained)
{
    if (level == eBurstLevel::Shooter)
        return BurstNode::CSB_SHOOTER;
    // Level 3 of a chained explosion gives "stage/burst05_03.csb".
    return fmt::format("stage/{}_{:02}.csb", chained ? "burst05" : "burst04", static_cast<int32_t>(level));
}

}  // namespace

bool BurstNode::init()
{
    mStatus = Status::None;
    return BurstNodeBase::init();
}

void BurstNode::setup(engine::Node* parent, const engine::Vec2& position, eBurstLevel level, bool chained,
                      float remainTime, float delayTime)
{
    setupGraphics(layoutOf(level, chained));
    // Without a layout the status stays None, so `isAlive` is false and no action waits for it.
    if (!mLayout.root)
        return;
    mBurstLevel = level;
    mRemainTime = remainTime;
    mDelayTime = delayTime;
    mPosition = position;
    if (!parent)
        return;
    mLayout.root->setPosition(position);
    setStatus(Status::Waiting, true);
    parent->addChild(this);
    const auto bonus = mController ? mController->getBurstRadiusBonus() : IBoardHost::RadiusBonus{};
    mRadiusRate = bonus.percent / 100;
    mRadiusAdd = bonus.add;
    mLayout.root->setScale(mRadiusRate);
}

void BurstNode::setupGraphics(const std::string& layout)
{
    _attach(BoardLayout::recycle(layout, BoardLayout::SHORT_LIVED));
    if (mLayout.timeline)
        mLayout.timeline->pauseAt(0);
}

void BurstNode::setStatus(Status status, bool force)
{
    const bool changed = std::exchange(mStatus, status) != status;
    if (status == Status::Removed && (changed || force))
        removeFromParent();
}

bool BurstNode::_start(float dt, const char* animation)
{
    if (!isRunning())
        return false;
    // A negative remaining time skips the delay. The frame that ends the delay still returns here,
    // so with 0 left the next hit test finds the timer untouched, and only the update after it
    // turns it negative.
    if (mRemainTime >= 0 && mDelayTime > 0) {
        mDelayTime -= dt;
        return false;
    }
    if (mStatus == Status::Waiting) {
        setStatus(Status::Playing, false);
        mLayout.play(animation);
    }
    return true;
}

void BurstNode::update(float dt)
{
    if (!_start(dt, "play"))
        return;
    if (mRemainTime >= 0)
        mRemainTime -= dt;
    else if (!mLayout.isPlaying())
        setStatus(Status::Removed, true);
}

float BurstNode::getHitTestRadius() const
{
    // The level's own number counts: a chain level of value 3 gives 55 + 5 * 3 = 70.
    if (mBurstLevel >= eBurstLevel::Chain1 && mBurstLevel <= eBurstLevel::Chain4)
        return CHAIN_RADIUS + CHAIN_RADIUS_PER_LEVEL * static_cast<float>(mBurstLevel);
    return mBurstLevel == eBurstLevel::Shooter ? SHOOTER_RADIUS : 0;
}

bool BurstNode::checkHitTestCircle(const engine::Vec2& center, float radius) const
{
    const float reach = _getReach();
    if (!mLayout.root || reach <= 0 || radius <= 0)
        return false;
    // Squares spare the root. With a reach of 20 and a radius of 30, centres 49 apart hit and
    // centres 50 apart do not.
    return (center - mLayout.root->getPosition()).lengthSquared() < (reach + radius) * (reach + radius);
}
