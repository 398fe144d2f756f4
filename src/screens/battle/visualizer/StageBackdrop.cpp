/*
 * Turns the leader's attribute into a tile colour and layout name, and fades a tile in or out.
 */
#include "screens/battle/visualizer/StageBackdrop.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

eColorIndex StageBackdrop::colorOf(int32_t attribute)
{
    return attribute >= 1 && attribute <= 4 ? static_cast<eColorIndex>(attribute) : eColorIndex::Blue;
}

std::string StageBackdrop::tileLayoutOf(eColorIndex color)
{
    return fmt::format("stage/ui_05_stage_ui_bgtile{:02d}.csb", static_cast<int32_t>(color));
}

void StageBackdrop::fadeTile(engine::Node* tile, bool fadeIn)
{
    if (!tile)
        return;
    // An earlier fade left running would go on changing the same tile against the new one.
    tile->stopAllActions();
    tile->runAction(fadeIn ? engine::act::fadeIn(TILE_FADE) : engine::act::fadeOut(TILE_FADE));
}
