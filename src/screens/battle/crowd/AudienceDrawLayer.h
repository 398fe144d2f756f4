#pragma once

#include "engine/scene/Scene.h"
#include "screens/battle/hud/StageReadout.h"

#include <vector>

class AudienceNode;
class StageController;

/// The crowd: twenty spectators shared between the player's side, at the front, and the enemy's, at the back, by the
/// damage that the enemy has taken. They bounce on the beat, run over when the balance moves, and cheer at the end.
class AudienceDrawLayer : public engine::Layer {
public:
    static constexpr int32_t AUDIENCE = 20;
    enum Action : int32_t { Normal = 0, EnemyDown = 1 };

    static AudienceDrawLayer* create() { return engine::create<AudienceDrawLayer>(); }

    void setup(StageController* controller) { setup(StageReadout::of(controller)); }
    void setup(StageReadout* readout);
    void setAction(int32_t action) { mAction = action; }
    int32_t getAction() const { return mAction; }
    void resetAudience();
    /// Once a game frame.
    void update(float dt) override;

    size_t getPlayerAudienceCount() const { return mPlayerAudience.size(); }
    size_t getEnemyAudienceCount() const { return mEnemyAudience.size(); }
    const std::vector<engine::Ref<AudienceNode>>& getPlayerAudience() const { return mPlayerAudience; }

    /// How many stand on the player's side for a share of the enemy's hit points left.
    static int32_t playerShareOf(double enemyHpRate);

private:
    void _moveAudienceAction(int32_t player, int32_t enemy);
    AudienceNode* _createAudienceNode();
    engine::Vec2 _choiceAudiencePosition(bool playerSide) const;
    void _setPlayerAudienceAction(int32_t count, bool animate) { _setSide(true, count, animate); }
    void _setEnemyAudienceAction(int32_t count, bool animate) { _setSide(false, count, animate); }
    void _setSide(bool playerSide, int32_t count, bool animate);
    void _updateAudience();
    void _updateIdleAudience();
    float _beat() const;

    int32_t mAction = Normal;
    std::vector<engine::Ref<AudienceNode>> mPlayerAudience;
    std::vector<engine::Ref<AudienceNode>> mEnemyAudience;
    engine::Ref<StageReadout> mController;
    engine::Rect mDesignRect;
};
