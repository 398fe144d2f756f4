#pragma once

#include "screens/battle/visualizer/TVisualizerGroup.h"

/// The fever picture, by the enemy's colour: thunder for blue, bubbles for green, squares for red, a flower for yellow.
class Visualizer_Fever : public TVisualizerGroup<eColorIndex> {
public:
    static Visualizer_Fever* create() { return engine::create<Visualizer_Fever>(); }
    Visualizer_Fever() : TVisualizerGroup(-1) {}

    /// Also switches to the picture of that colour.
    bool setColorType(eColorIndex colorType) override;
    IVisualizer* genNode(eColorIndex color) override;
};
