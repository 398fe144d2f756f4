#pragma once

#include "engine/layout/Timeline.h"
#include "ui/nodes/TNodeObject.h"

class StageUnitData;

/// The booth that a dancer of the player's stands on: its colour, its skill's icon and name, and the skill gauge.
class PlayerBoothNode : public TNodeObject<PlayerBoothNode> {
public:
    static constexpr const char* LEADER_LAYOUT = "stage/ui_05_pbooth_leader.csb";
    static constexpr const char* SKILL_LAYOUT = "stage/ui_05_pbooth.csb";
    static constexpr const char* PLAIN_LAYOUT = "stage/ui_05_pbooth_orvj.csb";
    static constexpr const char* SKILL_NAME_NODE = "pq_skill_name";

    /// The leader's booth when it leads with an ability, the skill booth, or the plain one.
    static const char* getLayoutName(const StageUnitData* unit);

    using Node::init;
    /// False without unit or layout.
    bool init(const StageUnitData* unit);

    engine::Node* getLayout() const { return mLayout; }
    engine::Timeline* getBoothTimeline() const { return mBoothTimeline.get(); }
    /// Of the gauge's own layout, "//node/max".
    engine::Timeline* getGaugeTimeline() const { return mGaugeTimeline.get(); }

private:
    void _dressSkill(const StageUnitData& unit, int32_t color);

    engine::Node* mLayout = nullptr;  // a child
    engine::Ref<engine::Timeline> mBoothTimeline;
    engine::Ref<engine::Timeline> mGaugeTimeline;
};
