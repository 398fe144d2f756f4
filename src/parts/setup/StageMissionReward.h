#pragma once

#include "ui/nodes/TNodeObject.h"

#include <string>
#include <vector>

struct MissionRewardInfo;

/// One mission of a stage: its text and up to three rewards with their amounts. It draws into a row layout of its
/// own, or into a node of the caller's layout.
class StageMissionReward : public TNodeObject<StageMissionReward> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/04_map/ui_04_StageMission_Label.csb";
    static constexpr int32_t REWARD_SLOTS = 3;

    void setEditTargetNode(engine::Node* node);
    /// False when no row layout can be made. The flag is not read.
    bool setup(const std::string& text, const std::vector<const MissionRewardInfo*>& rewards, bool flag,
               engine::Node* editTarget = nullptr);

    engine::Node* getLabelNode() const { return labelNode.get(); }

private:
    engine::Ref<engine::Node> labelNode;
    bool hasEditTarget = false;
};
