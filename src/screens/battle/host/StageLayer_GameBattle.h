#pragma once

#include "screens/battle/host/StageLayer_Game.h"

/// The ranked battle: its own HUD with the battle and turn numbers, its own VS and defeat, and no game-over banner.
class StageLayer_GameBattle : public StageLayer_Game {
public:
    void _createNode_UIBase() override;
    engine::Node* __createNode_BattleVS() override;
    engine::Node* _createNode_Lose() override;
    void updateUINode(float dt, bool force) override;
    bool onProductGameover(ProductQueueData* step) override;
    void _setupNodePtrs() override;
    void _playVoiceLose() override;
};
