#pragma once

#include "screens/battle/host/StageLayer_GameMulti.h"

/// A tower stage plays as an ordinary one.
class StageLayer_GameTower : public StageLayer_Game {
public:
    ~StageLayer_GameTower() override;
};

/// A descent event's stage, alone or in a room.
class StageLayer_GameAdvent : public StageLayer_GameMulti {
public:
    ~StageLayer_GameAdvent() override;
};
