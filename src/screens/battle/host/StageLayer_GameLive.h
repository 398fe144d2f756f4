#pragma once

#include "screens/battle/host/StageLayer_Game.h"

/// The live event: its own VS, and an encore in place of the next consecutive battle.
class StageLayer_GameLive : public StageLayer_Game {
public:
    engine::Node* __createNode_BattleVS() override;
    engine::Node* _createNode_Rensen() override;
    engine::Node* _createNode_RensenCutin() override;
};
