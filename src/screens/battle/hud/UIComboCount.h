#pragma once

#include "engine/scene/Node.h"
#include "screens/battle/hud/StageReadout.h"

#include <vector>

class StageController;
namespace engine {
class Action;
class Text;
class Timeline;
}  // namespace engine

/// The combo counter, and the popups round it: chains, praise, the combo bonus and the marks that fly into it.
class UIComboCount : public engine::Node {
public:
    static constexpr const char* LAYOUT = "stage/ui_05_stage_ui_combo.csb";
    static constexpr const char* BONUS_LAYOUT = "stage/ui_05_burst_combo_bonus.csb";
    static constexpr const char* PRAISE_LAYOUT = "stage/ui_05_stage_ui_compliment.csb";
    static constexpr const char* CHAIN_LAYOUT = "stage/ui_05_burst_chain.csb";
    static constexpr const char* FEVER_CHAIN_LAYOUT = "stage/ui_05_burst_fever.csb";
    static constexpr const char* MARK_LAYOUT = "stage/ui_05_bust_combo.csb";
    static constexpr int32_t MAX_COMBO = 999;

    static UIComboCount* create() { return engine::create<UIComboCount>(); }

    void setup(StageController* controller) { setup(StageReadout::of(controller)); }
    void setup(StageReadout* readout);
    void update(float dt) override;

    void resetComboCount();
    /// Marks that fly from `from` into the counter, each adding one to it as it lands.
    void registComboEffect(engine::Node* parent, int32_t zOrder, engine::Vec2 from, int32_t count);
    void playPlayerTurnMissAction();
    /// A copy of the counter that shows the bonus that the combo earned, and goes.
    void playPlayerTurnComboBonusAction(engine::Node* parent, int32_t zOrder);
    void showPraisePopup(engine::Vec2 position, const std::string& frameName, engine::Node* parent, int32_t zOrder);

    static void showComboBonusPopup(engine::Vec2 position, engine::Node* parent, int32_t zOrder);
    /// Nothing below 2. In fever the count is a percentage.
    static void showChainPopup(engine::Vec2 position, int32_t count, bool fever, engine::Node* parent, int32_t zOrder);
    /// Where a chain popup goes: kept clear of the screen's edges.
    static engine::Vec2 clampPopupPosition(engine::Vec2 position);
    /// The counter's size for a combo: small below the turn's requirement, full from its total on.
    static float tierScale(int32_t combo, int32_t requirement, int32_t total);

    int32_t getCombo() const { return mCombo; }
    int32_t getPraiseLevel() const { return mPraiseLevel; }
    size_t getFlyingMarks() const { return mFlyActions.size(); }
    engine::Node* getPraisePopup() const { return mPraisePopup; }

private:
    void _writeBonus(const std::vector<engine::Text*>& texts, int32_t combo) const;

    engine::Ref<StageReadout> mController;
    engine::Ref<engine::Timeline> mTimeline;
    engine::Node* mLayout = nullptr;  // a child
    std::vector<engine::Text*> mCountTexts;
    engine::Ref<engine::Text> mBonusText;
    engine::Ref<engine::Node> mChainCountNodes;
    int32_t mCombo = 0;
    int32_t mPraiseLevel = 0;
    std::vector<engine::Ref<engine::Action>> mFlyActions;
    engine::Vec2 mFlyTarget;
    engine::Node* mFlyTargetParent = nullptr;  // of the layout
    engine::Ref<engine::Node> mPraisePopup;
};
