#pragma once

#include "engine/scene/Node.h"

struct StageInfo;

/// Fills the three mission slots "pq_Mission_00" to "pq_Mission_02" and the complete bonus of a layout with a
/// stage's missions, stamps the cleared ones, and plays "get_complete" or "not_complete" on the layout. A mission
/// that the master data lacks hides its slot and does not count against completeness.
namespace StageMissionList {

/// Whether the icons draw into the slots' own "pq_IconNode" sprites.
enum class Icons { Added, DrawnIntoSlot };

/// True when every mission that exists is cleared. The slots are looked for in `content`, and the animation is
/// played on `layout`, which may be the same node.
bool fill(engine::Node* content, engine::Node* layout, const StageInfo& stage, Icons icons);

/// Whether the stage names any mission that the master data has.
bool hasMission(const StageInfo& stage);

}  // namespace StageMissionList
