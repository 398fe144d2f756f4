#pragma once

#include "battle/engine/controller/IBoard.h"
#include "screens/battle/board/IInspirationDrawNode.h"

#include <map>

class InspirationDataAccessor;
class TurnDataAccessor;

/// One target on the board. It keeps the target's game state, follows its place in the chart and reports touches and
/// its end back there. Call `setup` before anything else; the scene calls `update` itself, once a battle frame.
class InspirationNode : public engine::Node, public IBoardTarget {
public:
    enum class Status {
        Made,
        Alive,
        Taken,     ///< its chain was released, and it waits for its burst
        Finished,  ///< broken or gone, and playing its last animation
    };
    enum class Behaivor { None, In, Loop, Out, Break, Remove };

    static InspirationNode* create() { return engine::create<InspirationNode>(); }
    void setup(IBoardHost* controller, TurnDataAccessor* accessor);
    void update(float dt) override;
    /// Shows the changes made since the last refresh.
    void updateTexture();

    uint32_t getID() const { return mID; }
    IInspirationDrawNode* getDrawNode() const { return mDrawNode; }

    // What it is

    eInspirationType getInspirationType() const override { return mDrawParam->mInspirationType; }
    /// Only a noise keeps more than one hit point. Set those first: the combo count depends on them.
    void setInspirationType(eInspirationType type, bool redraw) override;
    eColorIndex getColorIndex() const override { return mDrawParam->mColorIndex; }
    void setColorIndex(eColorIndex color, bool redraw) override;
    bool containsColorIndex(eColorIndex color, bool any) const { return any || getColorIndex() == color; }
    int32_t getHP() const { return mDrawParam->mHp; }
    void setHP(int32_t hp);
    /// Answers the hit points that are left.
    int32_t setHPOffset(int32_t delta);
    void setMaxHP(int32_t hp) { mDrawParam->mMaxHp = hp; }
    int32_t getComboCount() const override { return mDrawParam->mComboCount; }
    int32_t getTreasureID() const { return mDrawParam->mTreasureID; }
    void setTreasureID(int32_t id) { mDrawParam->mTreasureID = id; }
    void setActionRate(float rate) { mDrawParam->mActionRate = rate; }
    void setSkillIconChange(int32_t id) override;
    /// Null removes the icons.
    void setSkillIconBuff(const std::vector<int32_t>* ids);
    /// When fever begins, colours but the heart's turn rainbow, noises turn into souls and bans end.
    void onTransFeverAction(bool entering);

    // Touches

    int32_t getActionID() const { return mActionID; }
    /// The first action to claim the target keeps it.
    void setActionID(int32_t id);
    void resetActionID() { mActionID = 0; }
    /// The bits of `InspirationEffect`.
    uint32_t getEffect() const { return mDrawParam->mEffect; }
    void setEffect(uint32_t bits);
    bool isSelected() const { return getEffect() & InspirationEffect::Selected; }
    void setSelected(bool selected) { _switchEffect(InspirationEffect::Selected, selected); }
    void setBanTime(float seconds);
    void setForceMonoFlag(bool on) override { _switchEffect(InspirationEffect::ForcedMono, on); }
    bool canTouchTest(bool excludeSelected) const;
    float getTouchRadius(int32_t tracedCount) const;

    // Explosions

    float getCollisionRadius() const;
    bool haveExplosionID(int32_t id) const { return mExplosionIDs.contains(id); }
    /// An explosion without an id can only hit a target that is immune to none.
    bool canExplosionTest(int32_t id) const;
    /// Makes it immune to that action's explosions for a while; an immunity that is running is not renewed.
    void addExplosionID(int32_t id, float seconds) { mExplosionIDs.emplace(id, seconds); }

    // Its life

    Status getStatus() const { return mStatus; }
    bool isAliveStatus() const { return mStatus == Status::Alive; }
    /// Whether its last animation is over, so that the scene can remove it.
    bool isActionFinished() const override;
    void setStatus(Status status);
    void setStatusFinished(InspirationDataNotification notification, int32_t actionID);
    void setBehaivor(Behaivor behaivor, bool force);
    void sendNotificationToAccessor(InspirationDataNotification notification);
    /// False when the event is about another target.
    bool onInspirationEvent(InspirationDataEvent event, TurnDataAccessor& accessor);

private:
    void setNoiseDrawNode();
    void _switchEffect(uint32_t bits, bool on) { setEffect(on ? getEffect() | bits : getEffect() & ~bits); }
    void _leaveChart(InspirationDataNotification notification);
    void _endDrawNode(const char* animation);
    void _countDown(float dt);
    void _showEffect();

    uint32_t mID = 0;
    int32_t mActionID = 0;
    engine::Ref<InspirationDrawParam> mDrawParam;
    std::weak_ptr<InspirationDataAccessor> mAccessor;  // until it is taken or finished
    Status mStatus = Status::Made;
    InspirationDataNotification mFinishNotification = InspirationDataNotification::None;
    Behaivor mBehaivor = Behaivor::None;
    float mBanTime = 0;
    std::map<int32_t, float> mExplosionIDs;  // the seconds of immunity left
    engine::Ref<IInspirationDrawNode> mDrawNode;
    BoardLayout mTouchRing;
};

/// The distance from a point to the segment between `from` and `to`.
float distance_ls_p(const engine::Vec2& from, const engine::Vec2& to, const engine::Vec2& point);

/// False when the player has asked for fewer effects.
bool checkOptionShowEffect();
