/*
 * Hands the board's targets to a visitor, passing over empty slots, and drops its references to
 * targets and bursts.
 */
#include "screens/battle/board/StageBoard.h"

void StageBoard::forEachTarget(const std::function<void(const IBoardTarget&)>& visit) const
{
    for (const engine::Ref<InspirationNode>& node : inspirations)
        if (node)
            visit(*node);
}

void StageBoard::clear()
{
    inspirations.clear();
    bursts.clear();
}
