#pragma once

#include "ui/icons/IconNode.h"
#include "ui/nodes/TNodeObject.h"

/// The badge and name of a class of the ranked battle.
class BattleRankIconNode : public TNodeObject<BattleRankIconNode, IconNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/33_battle/csd/ui_33_RankIcon.csb";

    /// An unknown class leaves the layout as it is. False only without a layout.
    bool setup(int32_t classId, engine::Node* editTarget = nullptr);
};
