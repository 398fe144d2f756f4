#pragma once

#include "engine/scene/Node.h"

#include <map>
#include <memory>

class MultiHPGaugeNodeAccessor;
class StageController;
class StageReadout;
struct PhotonCustomEventData;

/// The HP panels of the other players of a room, beside the player's own gauge: one panel for each guest team.
class UIMultiHpNode : public engine::Node {
public:
    static UIMultiHpNode* create();
    ~UIMultiHpNode() override;

    /// Shows a panel for each guest team that the battle has, and hides the others.
    void setup(StageController* controller);
    void updateUI(float dt, double time);
    /// The panel of that player; null for the local player or one without a panel.
    engine::Node* getRootNodeFromPlayerNr(int32_t playerNr) const;
    void onRaiseEvent(const PhotonCustomEventData&) {}

private:
    engine::Node* _layout = nullptr;
    StageController* _controller = nullptr;  // the battle's, which outlives the panels
    engine::Ref<StageReadout> _readout;      ///< what the panels read whether a player is away
    std::map<int32_t, std::unique_ptr<MultiHPGaugeNodeAccessor>> _gauges;
};
