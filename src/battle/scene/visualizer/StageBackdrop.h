#pragma once

#include "battle/engine/chart/ChartTypes.h"

#include <string>

namespace engine {
class Node;
}

/// What lies round the visualiser: the tile over it, the edge over everything, and the two spot lights. The scene
/// keeps them under the names below; the stage's background record may name other tiles and edges.
struct StageBackdrop {
    static constexpr const char* kTileName = "name_bg_tile";
    static constexpr const char* kEdgeName = "name_bg_edge";
    static constexpr const char* kSpotlightName = "name_bg_spotlight";
    static constexpr const char* kTalkSpotlightName = "name_bg_spotlight_talk";
    static constexpr int32_t kVisualizerZ = 200;
    static constexpr int32_t kTileZ = 400;
    static constexpr int32_t kSpotlightZ = 1200;
    static constexpr int32_t kEdgeZ = 50020;
    static constexpr const char* kEdgeLayout = "stage/ui_05_stage_ui_edge.csb";
    static constexpr const char* kSpotlightLayout = "stage/ui_05_stage_ui_spotlight.csb";
    static constexpr float kTileFade = 0.3f;

    /// The colour of the backdrop for the enemy leader's attribute: blue unless it is one of the four.
    static eColorIndex colorOf(int32_t attribute);
    /// The stage's own tile when it has no background record.
    static std::string tileLayoutOf(eColorIndex color);
    /// Stops what the tile was doing and fades it in, or out (during a fever, or when asked).
    static void fadeTile(engine::Node* tile, bool fadeIn);
};
