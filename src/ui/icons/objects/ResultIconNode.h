#pragma once

#include "ui/icons/objects/RewardIconNode.h"

/// A reward of a battle. It may come in a chest, which the animation "get" opens, under a band that says why.
class ResultIconNode : public TNodeObject<ResultIconNode, IconNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/csd/ui_06_Icon_result.csb";

    void setExistingNode(engine::Node* layout) { setEditTargetNode(layout); }
    bool setup(int32_t type, int32_t id, int32_t count, bool isNew, bool isRare, bool isBoxed);
    /// The band names luck before host, MVP, speed and the player's number; with none of them it is hidden.
    void setLabelStatus(int32_t playerNumber, bool luck, bool speed, bool host, bool mvp);

    engine::Timeline* getTimeline() const { return _layout.getTimeline(); }
    RewardIconNode* getRewardIcon() const { return _reward; }

private:
    engine::Node* _createIcon(int32_t type, int32_t id, int32_t count, bool isNew);
    static void _setBoxStatus(ui::Element layout, bool isRare, bool isBoxed);

    engine::Weak<RewardIconNode> _reward;
};
