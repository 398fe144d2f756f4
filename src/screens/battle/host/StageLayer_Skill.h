#pragma once

#include "engine/scene/Scene.h"

class StageController;
class StageUnitData;

/// The skill of a unit, shown while a finger rests on its booth in the pause menu.
class StageLayer_Skill : public engine::Layer {
public:
    static StageLayer_Skill* create(StageController* controller);

    bool setup(StageController* controller);
    void updateShowParameter(const StageUnitData* unit, bool multi);

private:
    engine::Ref<StageController> _controller;
    engine::Node* _layout = nullptr;  // a child
};
