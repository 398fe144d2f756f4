/*
 * Picks a picture from the fever flag, which wins over the level, and the music level; changeType
 * in the base group calls genNode only for keys it has not cached yet.
 */
#include "screens/battle/visualizer/VisualizerNode.h"

#include "screens/battle/visualizer/Visualizer_CircularSaw.h"
#include "screens/battle/visualizer/Visualizer_Fever.h"
#include "screens/battle/visualizer/Visualizer_Halo.h"
#include "screens/battle/visualizer/Visualizer_Skill.h"
#include "screens/battle/visualizer/Visualizer_Strobe.h"
#include "screens/battle/visualizer/Visualizer_Wave.h"

IVisualizer* VisualizerNode::genNode(eVisualizerType type)
{
    switch (type) {
    case eVisualizerType::Strobe: return Visualizer_Strobe::create();
    case eVisualizerType::Wave: return engine::create<Visualizer_Wave>();
    case eVisualizerType::CircularSaw: return engine::create<Visualizer_CircularSaw>();
    case eVisualizerType::Halo: return engine::create<Visualizer_Halo>();
    case eVisualizerType::Fever: return Visualizer_Fever::create();
    case eVisualizerType::Skill: return Visualizer_Skill::create();
    default: return nullptr;
    }
}

bool VisualizerNode::showFor(bool fever, int32_t musicLevel)
{
    if (fever)
        return changeType(eVisualizerType::Fever);
    if (musicLevel == 0)
        return changeType(eVisualizerType::None);
    // Levels 5 and 6 would otherwise cast to Fever and Skill, and other values would clear the
    // picture shown.
    if (musicLevel < 1 || musicLevel > 4)
        return false;
    if (!changeType(static_cast<eVisualizerType>(musicLevel)))
        return false;
    // Reached only after a real switch, so repeated calls at one level leave the running loop
    // alone.
    resetLoopRate(0);
    return true;
}
