#pragma once

#include "screens/battle/board/BurstNodeBase.h"

/// A skill's explosion. It hits what touches the visible children of its layout's "pq_collision".
class BomberNode : public BurstNodeBase {
public:
    static BomberNode* create() { return engine::create<BomberNode>(); }
    /// It leaves after the first pass of "loop" that ends when the time has run out.
    void setup(const std::string& layout, float remainTime);
    bool setCsb(const std::string& layout);

    bool isAlive() const override { return canHitTest(); }
    bool canHitTest() const override { return isRunning(); }
    bool checkHitTestCircle(const engine::Vec2& center, float radius) const override;
};
