/*
 * Runs a skill's explosion on the board: "in", then "loop" until the time is up, then "out", whose
 * end removes the node.
 */
#include "screens/battle/board/BomberNode.h"

#include "engine/Engine.h"

void BomberNode::setup(const std::string& layout, float remainTime)
{
    setCsb(layout);
    mRemainTime = remainTime;
    mBurstLevel = eBurstLevel::Bomber;
    // Only its animations end a bomber, and its action waits for that.
    if (!mLayout.play("in"))
        runAction(act::removeSelf());
}

bool BomberNode::setCsb(const std::string& layout)
{
    _attach(BoardLayout::create(layout, BoardLayout::LASTING));
    mLayout.chainAnimations(this, {"out"});
    if (mLayout.timeline) {
        // The time is checked only as a pass ends, so a pass under way is played out before "out"
        // starts.
        mLayout.timeline->setOnEnd("loop", engine::guarded(this, [this] {
                                       if (mRemainTime < 0)
                                           mLayout.play("out");
                                   }));
    }
    return mLayout.root != nullptr;
}

bool BomberNode::checkHitTestCircle(const engine::Vec2& center, float radius) const
{
    const engine::Node* areas = tryFind("//pq_collision");
    // The circle's centre is made relative to the bomber: one at (130, 50) is tested at (30, 0)
    // when the bomber is at (100, 50).
    return areas && std::ranges::any_of(areas->getChildren(), [&](const engine::Node* area) {
               return area->isVisible() && _touches(area->getBoundingBox(), center - getPosition(), radius);
           });
}
