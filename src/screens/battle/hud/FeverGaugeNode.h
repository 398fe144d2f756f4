#pragma once

#include "engine/scene/Node.h"
#include "screens/battle/hud/StageReadout.h"

class StageController;
namespace engine {
class LoadingBar;
}

/// The fever gauge: the points gathered toward a fever, and during it the time that is left; it blinks when full.
class FeverGaugeNode : public engine::Node {
public:
    static constexpr const char* LAYOUT = "stage/ui_05_stage_ui_fever.csb";
    static constexpr engine::Rgb RESTING{238, 112, 6};

    static FeverGaugeNode* create() { return engine::create<FeverGaugeNode>(); }

    void setup(StageController* controller) { setup(StageReadout::of(controller)); }
    void setup(StageReadout* readout);
    void update(float dt) override;
    /// The position of "gauge_fever" in the layout, where gains fly to.
    engine::Vec2 getGaugePosition() const;
    /// The gauge has no effect of its own for a gain or a loss.
    void playEffect(bool) {}

    /// What the gauge is filled to, from 0 to 1.
    static float fillOf(const StageReadout& readout);
    engine::LoadingBar* getGauge() const { return mGauge; }
    bool isBlinking() const;

private:
    engine::Ref<StageReadout> mController;
    engine::Node* mLayout = nullptr;       // a child
    engine::LoadingBar* mGauge = nullptr;  // in the layout
    engine::Vec2 mGaugeWorldPos;
};
