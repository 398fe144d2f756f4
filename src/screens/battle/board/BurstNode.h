#pragma once

#include "screens/battle/board/BurstNodeBase.h"

/// The round explosion of a broken target.
class BurstNode : public BurstNodeBase {
public:
    enum class Status { None, Waiting, Playing, Ending, Removed };

    static constexpr const char* CSB_SHOOTER = "stage/shooter_ef.csb";

    static BurstNode* create() { return engine::create<BurstNode>(); }
    bool init() override;
    /// `chained` is for a target that another explosion broke. With a remaining time of 0 it hits in exactly one pass,
    /// the first after its delay; with -1 it is only for show.
    void setup(engine::Node* parent, const engine::Vec2& position, eBurstLevel level, bool chained, float remainTime,
               float delayTime);
    void update(float dt) override;

    bool isAlive() const override { return _isOnBoard() && mRemainTime >= 0; }
    bool canHitTest() const override { return mDelayTime <= 0 && _isBeforeEnding() && mRemainTime >= 0; }
    bool checkHitTestCircle(const engine::Vec2& center, float radius) const override;
    /// Before the bonus of abilities and buffs.
    float getHitTestRadius() const;

protected:
    virtual void setupGraphics(const std::string& layout);
    virtual void setStatus(Status status, bool force);

    bool _isBeforeEnding() const { return mStatus == Status::Waiting || mStatus == Status::Playing; }
    bool _isOnBoard() const { return _isBeforeEnding() || mStatus == Status::Ending; }
    float _getReach() const { return mRadiusAdd + getHitTestRadius() * mRadiusRate; }
    /// Sits out the delay and then plays the animation. True once it is under way.
    bool _start(float dt, const char* animation);

    Status mStatus = Status::None;
    engine::Vec2 mPosition;

private:
    float mDelayTime = 0;
    float mRadiusRate = 1;
    float mRadiusAdd = 0;
};
