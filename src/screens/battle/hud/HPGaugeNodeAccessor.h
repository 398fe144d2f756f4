#pragma once

#include "engine/base/Geometry.h"

class StageUserDataSet;
namespace engine {
class Action;
class LoadingBar;
class Node;
class Text;
}  // namespace engine

/// Drives the HP gauge of one side, whose layout the scene owns: the shown HP follows the real one after a pause, a
/// red trail shows what was lost, and the background throbs while half or less is left.
class HPGaugeNodeAccessor {
public:
    static constexpr double STEP_SHARE = 0.004;  // of the most HP, a frame
    static constexpr double HIT_PAUSE = 0.3;
    static constexpr engine::Rgb BAR_COLOR{127, 127, 127};

    HPGaugeNodeAccessor(StageUserDataSet* dataSet, engine::Node* layout, engine::Node* effectParent, bool showsNumber);
    virtual ~HPGaugeNodeAccessor() = default;
    HPGaugeNodeAccessor(const HPGaugeNodeAccessor&) = delete;
    HPGaugeNodeAccessor& operator=(const HPGaugeNodeAccessor&) = delete;

    virtual void init(StageUserDataSet* dataSet, engine::Node* layout, engine::Node* effectParent, bool showsNumber);
    /// `bar` is the song's position in bars; `immediate` shows the real HP at once.
    virtual void update(float dt, double bar, bool immediate);

    void setDeltaScale(double scale) { mDeltaScale = scale; }
    void showLeaderSkillPopup(bool shows);
    void showLeaderSkillIcon(bool shows);

    /// For the scene to run on a hit.
    engine::Action* createActionDamage();
    engine::Action* createActionHeal();
    engine::Action* createActionPoison();
    void createDamageEffect();
    void createPoisonEffect();

    /// A bar's percentage of the most HP: never 0 while anything is left.
    static float rateOf(double value, double max);
    double getShownHp() const { return mShownHp; }
    double getWaitTime() const { return mWaitTime; }

protected:
    /// For a derived gauge whose constructor runs its own init.
    HPGaugeNodeAccessor() = default;

    struct HP {
        double hp = 0;
        double max = 0;
    };
    HP _readHp() const;

    StageUserDataSet* mDataSet = nullptr;
    engine::Node* mLayout = nullptr;
    engine::Node* mEffectParent = nullptr;
    double mShownHp = 0;
    double mWaitTime = 0;
    double mDeltaScale = 1.0;
    engine::Node* mRoot = nullptr;
    engine::LoadingBar* mFrontBar = nullptr;
    engine::LoadingBar* mBackBar = nullptr;
    engine::Node* mHpBg = nullptr;
    engine::Text* mHpNumber = nullptr;
    engine::Node* mDescription = nullptr;
    engine::Node* mLeaderIcon = nullptr;
};

/// The gauge of another member of a cooperative room: with the member's face and name, and grey once they are away.
class MultiHPGaugeNodeAccessor : public HPGaugeNodeAccessor {
public:
    MultiHPGaugeNodeAccessor(StageUserDataSet* dataSet, engine::Node* layout, engine::Node* effectParent,
                             bool showsNumber, const class StageReadout* readout);

    void init(StageUserDataSet* dataSet, engine::Node* layout, engine::Node* effectParent, bool showsNumber) override;
    void update(float dt, double bar, bool immediate) override;

private:
    const StageReadout* mReadout;  // outlives the gauge
};
