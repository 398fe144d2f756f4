#pragma once

#include <cstdint>

namespace engine {
class Node;
}

/// Builds the node of one stamp, picked, a skill's or a luck item's, and plays it.
namespace UIStampIcon {

/// Whether an id names a stamp that can be shown: one that players pick (1 to 999) or the one automatic stamp that is
/// shown (1003). Rooms hand on whatever id a peer sends, and each other id would only be a picture looked for in vain.
bool isShownStamp(int32_t stampId);
/// "stamp/stamp.csb" showing the stamp's picture; null when either is missing, and for an id that is no shown stamp.
engine::Node* createStampNodeAndTimeline(int32_t stampId);
/// The luck item's icon on "stamp/stamp_item.csb"; null for an item that the tables do not know.
engine::Node* createItemStampNodeAndTimeline(int32_t itemId);
/// The skill's name (with the level below it when one is given) and icon; null for an unknown skill.
engine::Node* createSkillStampNodeAndTimeline(int32_t skillId, int32_t level);
/// Plays "play", holds the stamp up for five seconds (looping "loop" meanwhile when asked and the layout has one),
/// then plays "out", after which the node leaves its parent when asked. False, and nothing runs, unless the node's
/// timeline has "play" and "out".
bool playMotion(engine::Node* node, bool loop, bool removeAtEnd);

}  // namespace UIStampIcon
