#pragma once

#include "battle/scene/host/StageLayer_Game.h"

/// A tower stage plays as an ordinary one.
class StageLayer_GameTower : public StageLayer_Game {
public:
    ~StageLayer_GameTower() override;
};

/// A descent event's stage, alone or in a room.
// TODO(StageLayer_GameMulti): derive from it, once rooms play battles
class StageLayer_GameAdvent : public StageLayer_Game {
public:
    ~StageLayer_GameAdvent() override;
};
