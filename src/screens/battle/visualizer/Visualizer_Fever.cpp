/*
 * Shows one fever picture per colour, building each on first use and keeping it in the group's
 * cache.
 */
#include "screens/battle/visualizer/Visualizer_Fever.h"

#include "screens/battle/visualizer/Visualizer_Bubble.h"
#include "screens/battle/visualizer/Visualizer_Flower.h"
#include "screens/battle/visualizer/Visualizer_Square.h"
#include "screens/battle/visualizer/Visualizer_Thunder.h"

bool Visualizer_Fever::setColorType(eColorIndex colorType)
{
    // Must come before changeType, which hands the stored colour to the picture it brings in; the
    // other way round, that picture would first get the previous colour.
    TVisualizerGroup::setColorType(colorType);
    changeType(colorType);
    return true;
}

IVisualizer* Visualizer_Fever::genNode(eColorIndex color)
{
    switch (color) {
    case eColorIndex::Blue: return engine::create<Visualizer_Thunder>();
    case eColorIndex::Green: return engine::create<Visualizer_Bubble>();
    case eColorIndex::Red: return engine::create<Visualizer_Square>();
    case eColorIndex::Yellow: return Visualizer_Flower::create();
    default: return nullptr;
    }
}
