#pragma once

#include "battle/engine/controller/IBoard.h"
#include "screens/battle/board/BurstNodeBase.h"
#include "screens/battle/board/InspirationNode.h"

#include <vector>

/// What the scene has put on the board: its targets and its bursts. The stage's game layer owns it, and its
/// controller reads the targets through IBoard. Their nodes hold the controller, so the board lets go of them when
/// the layer leaves the screen.
class StageBoard final : public IBoard {
public:
    void forEachTarget(const std::function<void(const IBoardTarget&)>& visit) const override;
    /// Lets go of every target and burst.
    void clear();

    std::vector<engine::Ref<InspirationNode>> inspirations;
    std::vector<engine::Ref<BurstNodeBase>> bursts;
};
