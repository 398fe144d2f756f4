#pragma once

#include "screens/battle/visualizer/TVisualizerGroup.h"

enum class eVisualizerType : int32_t { None = 0, Strobe, Wave, CircularSaw, Halo, Fever, Skill };

/// The picture behind the battle: by the music's level, the fever picture during a fever, or the skill picture.
class VisualizerNode : public TVisualizerGroup<eVisualizerType> {
public:
    static VisualizerNode* create() { return engine::create<VisualizerNode>(); }
    VisualizerNode() : TVisualizerGroup(0) {}

    IVisualizer* genNode(eVisualizerType type) override;

    /// What the scene shows for a fever or a music level: the fever picture, none at level 0, and levels 1 to 4 as
    /// strobe, wave, circular saw and halo, each starting at the top of its loop when it comes in. Other levels change
    /// nothing. Answers whether the picture changed.
    bool showFor(bool fever, int32_t musicLevel);
};
