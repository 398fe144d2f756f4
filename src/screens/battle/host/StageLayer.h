#pragma once

#include "battle/engine/controller/StageEvent.h"
#include "data/eGameMode.h"
#include "shell/scene/SceneBaseLayer.h"

class StageController;
class StageLayer_Game;
struct StageSettingData;

/// The stage scene: it preloads the battle's layouts, makes the battle layer of the game mode and hands it the
/// controller that the setting record made.
class StageLayer : public SceneBaseLayer, public StageEvent {
public:
    ~StageLayer() override;

    void preloadFile(const Intent* intent, engine::Object* setting) override;
    bool preinit(const Intent* intent, engine::Object* setting) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;

    void onStageEvent(engine::CustomEvent&) {}

    StageController* getController() const { return _controller.get(); }
    StageLayer_Game* getGameLayer() const { return _game; }

    /// The layouts that `preloadFile` caches, in order.
    static std::vector<std::string> getPreloadFiles(eGameMode mode, eGameConnectType connection);
    /// The battle layer of the game mode, initialised; null when it cannot be made.
    static StageLayer_Game* createGameLayer(const StageSettingData& setting);

private:
    engine::Ref<StageController> _controller;
    StageLayer_Game* _game = nullptr;  // a child
    engine::Subscription _stageEvents;
};
