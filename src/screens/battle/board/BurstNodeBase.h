#pragma once

#include "battle/engine/controller/IBoardHost.h"
#include "battle/engine/controller/StageTypes.h"
#include "screens/battle/board/BoardLayout.h"

/// An explosion on the board. Each frame the scene tests it against the targets and then calls its `update`.
class BurstNodeBase : public engine::Node {
public:
    bool init() override;
    /// Call before `setup`. The explosion id is that of the action it belongs to, 0 for none.
    void setCommonParameter(IBoardHost* controller, uint32_t objectID, uint32_t explosionID);
    void update(float dt) override;

    /// Whether its action must still wait for it.
    virtual bool isAlive() const = 0;
    virtual bool canHitTest() const = 0;
    virtual bool checkHitTestCircle(const engine::Vec2& center, float radius) const = 0;

    /// Ends the time in which it can hit.
    void eraseRemainTime() { mRemainTime = -1; }
    bool isCsbNodeRunning() const { return mLayout.root && mLayout.root->isRunning(); }
    uint32_t getObjectID() const { return mObjectID; }
    uint32_t getExplosionID() const { return mExplosionID; }
    eBurstLevel getBurstLevel() const { return mBurstLevel; }

protected:
    /// Adds the layout, tagged as a passing effect.
    void _attach(BoardLayout layout);
    static bool _touches(const engine::Rect& box, engine::Vec2 center, float radius);

    BoardLayout mLayout;
    uint32_t mObjectID = 0;
    uint32_t mExplosionID = 0;
    float mRemainTime = 0;  // it can hit while this is 0 or more
    engine::Ref<IBoardHost> mController;
    eBurstLevel mBurstLevel = eBurstLevel::None;
};
