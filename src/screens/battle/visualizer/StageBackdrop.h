#pragma once

#include "battle/engine/chart/ChartTypes.h"

#include <string>

namespace engine {
class Node;
}

/// What lies round the visualiser: the tile over it, the edge over everything, and the two spot lights. The scene
/// keeps them under the names below; the stage's background record may name other tiles and edges.
struct StageBackdrop {
    static constexpr const char* TILE_NAME = "name_bg_tile";
    static constexpr const char* EDGE_NAME = "name_bg_edge";
    static constexpr const char* SPOTLIGHT_NAME = "name_bg_spotlight";
    static constexpr const char* TALK_SPOTLIGHT_NAME = "name_bg_spotlight_talk";
    static constexpr int32_t VISUALIZER_Z = 200;
    static constexpr int32_t TILE_Z = 400;
    static constexpr int32_t SPOTLIGHT_Z = 1200;
    static constexpr int32_t EDGE_Z = 50020;
    static constexpr const char* EDGE_LAYOUT = "stage/ui_05_stage_ui_edge.csb";
    static constexpr const char* SPOTLIGHT_LAYOUT = "stage/ui_05_stage_ui_spotlight.csb";
    static constexpr float TILE_FADE = 0.3f;

    /// The colour of the backdrop for the enemy leader's attribute: blue unless it is one of the four.
    static eColorIndex colorOf(int32_t attribute);
    /// The stage's own tile when it has no background record.
    static std::string tileLayoutOf(eColorIndex color);
    /// Stops what the tile was doing and fades it in, or out (during a fever, or when asked).
    static void fadeTile(engine::Node* tile, bool fadeIn);
};
