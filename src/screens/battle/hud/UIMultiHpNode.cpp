/*
 * Gives each guest team's panel a gauge of its own and drives them all from updateUI. setup comes
 * first: it fills the map of gauges, which stays empty without a layout or controller, so updateUI
 * then does nothing.
 */
#include "screens/battle/hud/UIMultiHpNode.h"

#include "battle/engine/controller/StageController.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "screens/battle/hud/StageReadout.h"
#include "ui/nodes/LayoutCache.h"

#include <string>

namespace {

constexpr const char* LAYOUT = "stage/ui_05_stage_ui_player_multi2.csb";
/// Panels "1" to "3" stand for the guest teams, in order.
constexpr int32_t PANELS = 3;

}  // namespace

UIMultiHpNode* UIMultiHpNode::create()
{
    return engine::create<UIMultiHpNode>();
}

// Defined here, where the gauge type is complete, because the header only declares it and
// unique_ptr must be able to delete it.
UIMultiHpNode::~UIMultiHpNode() = default;

void UIMultiHpNode::setup(StageController* controller)
{
    _controller = controller;
    _layout = LayoutCache::createNode(LAYOUT);
    if (!_layout || !controller)
        return;
    addChild(_layout);
    _readout = StageReadout::of(controller);
    for (int32_t panel = 1; panel <= PANELS; ++panel) {
        engine::Node* child = _layout->tryFind(std::to_string(panel));
        if (!child)
            continue;
        // Panel "1" is the first guest team, "2" the one after it.
        const int32_t teamIndex = TeamIndex::FirstGuest + panel - 1;
        StageUserDataSet* set = controller->getUserDataSet(teamIndex);
        child->setVisible(set != nullptr);
        if (set)
            _gauges[teamIndex] = std::make_unique<MultiHPGaugeNodeAccessor>(set, child, nullptr, true, _readout.get());
    }
}

void UIMultiHpNode::updateUI(float dt, double time)
{
    for (auto& [teamIndex, gauge] : _gauges)
        gauge->update(dt, time, false);
}

engine::Node* UIMultiHpNode::getRootNodeFromPlayerNr(int32_t playerNr) const
{
    const StageUserDataSet* set = _controller ? _controller->getUserDataSetFromPlayerNr(playerNr) : nullptr;
    if (!set || !_layout)
        return nullptr;
    // Goes by child order, not by name as setup does, so the panels have to be the layout's first
    // children, in order.
    const int32_t index = set->teamIndex - TeamIndex::FirstGuest;
    const auto& children = _layout->getChildren();
    if (index < 0 || index >= PANELS || index >= static_cast<int32_t>(children.size()))
        return nullptr;
    return children[static_cast<size_t>(index)];
}
