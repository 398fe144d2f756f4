/*
 * Gives the team sources a shared rest position, two sprite paths and two node helpers that take a
 * null node quietly, so callers can chain lookups without checks.
 */
#pragma once

// What the sources of TeamSelectParts share.

#include "engine/scene/Node.h"

#include <string_view>

namespace team_parts {

inline const engine::Vec2 CHARA_POSITION(0, 55);
inline constexpr const char* FEELDOWN_SPRITE = "Node/pq_feeldown_ef";
inline constexpr const char* FEELDOWN_PICTURE = "stage/parts/05_statusicon_01.png";

inline engine::Node* findIn(engine::Node* node, std::string_view path)
{
    return node ? node->tryFind(path) : nullptr;
}

inline void setVisible(engine::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

}  // namespace team_parts
