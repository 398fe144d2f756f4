#pragma once

#include "battle/engine/chart/ChartTypes.h"
#include "screens/battle/board/BurstNode.h"

/// The rocket of a broken shooter. It flies until it leaves the board or the scene erases its remaining time.
class ShooterBurstNode : public BurstNode {
public:
    static ShooterBurstNode* create() { return engine::create<ShooterBurstNode>(); }
    void setup(engine::Node* parent, const engine::Vec2& position, eInspirationType type);
    void update(float dt) override;

    bool isAlive() const override { return _isOnBoard(); }
    bool canHitTest() const override { return _isBeforeEnding(); }
    /// Tests the whole stretch of its last step, so that it cannot jump over a target.
    bool checkHitTestCircle(const engine::Vec2& center, float radius) const override;

protected:
    void setupGraphics(const std::string& layout) override;

private:
    engine::Vec2 mHitOffset;
    engine::Vec2 mVelocity;
    engine::Vec2 mPrevPosition;  // (0, 0) before the first step
    float mAngle = 0;            // radians, clockwise from straight up
};
