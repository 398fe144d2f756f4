/*
 * Holds what explosions share: their ids, the controller, the layout and the timer that says how
 * long they can hit. `init` clears all of it, and derived classes attach their picture through
 * `_attach`.
 */
#include "screens/battle/board/BurstNodeBase.h"

namespace {

constexpr int32_t EFFECT_TAG = 10000;

}  // namespace

bool BurstNodeBase::init()
{
    removeAllChildren();
    unscheduleAll();
    mLayout = {};
    setCommonParameter(nullptr, 0, 0);
    mRemainTime = 0;
    mBurstLevel = eBurstLevel::None;
    return Node::init();
}

void BurstNodeBase::setCommonParameter(IBoardHost* controller, uint32_t objectID, uint32_t explosionID)
{
    mController = controller;
    mObjectID = objectID;
    mExplosionID = explosionID;
}

void BurstNodeBase::update(float dt)
{
    // Stops once negative, so the -1 of `eraseRemainTime` stays as it is.
    if (mRemainTime >= 0)
        mRemainTime -= dt;
}

void BurstNodeBase::_attach(BoardLayout layout)
{
    mLayout = std::move(layout);
    // The empty layout is kept, so callers can check `mLayout.root` afterwards.
    if (!mLayout.root)
        return;
    mLayout.root->setTag(EFFECT_TAG);
    addChild(mLayout.root);
}

bool BurstNodeBase::_touches(const engine::Rect& box, engine::Vec2 center, float radius)
{
    // Clamps the centre into the box. For x from 0 to 10, a centre 3 to the right clamps to 10,
    // and a radius of 3 just touches.
    const engine::Vec2 nearest{std::max(box.minX(), std::min(center.x, box.maxX())),
                               std::max(box.minY(), std::min(center.y, box.maxY()))};
    return (center - nearest).lengthSquared() <= radius * radius;
}
