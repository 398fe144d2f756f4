#pragma once

#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/tutorial/TutorialStageHost.h"

class TutorialDrawNode;
struct ScriptCommandData;

/// The opening tutorial's battle. Its script speaks before the battle sets up, after the curtain and before each
/// enemy, and ends the battle itself; meanwhile neither side can fall, nothing pauses and nothing is saved.
class StageLayer_GameTutorialZero : public StageLayer_Game, public TutorialStageHost {
public:
    ~StageLayer_GameTutorialZero() override;

    void setupEventListener() override;
    void setupGraphicsData() override;
    uint32_t getUpdateFlags() const override;
    void updateGame(float dt) override;

    bool isStageProgressEnded() const override;
    std::optional<StageProgress> nextStageProgress(StageProgress current) override;
    void updateStageProgress() override;
    void updateWinProcess(float dt) override;
    void updateLoseProcess(float dt) override;
    void _onChangeTurn(eStageTurn current, eStageTurn previous) override;

    void _showLeaderSkillPopup(bool shows) override;
    void _onPauseButtonAction() override {}
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void callServerAPI_saveTurnInfo(const std::function<bool()>& completion, bool withCurrentTurn, bool force) override;
    bool toReplaceScene(eSceneID id, const Intent* intent, engine::Object* setting) override;

    /// What the script asks of the layer itself: ending, the team's exit, clearing the board, a tutorial step.
    void onScriptEvent(engine::CustomEvent& event);
    void onScriptCommand(const ScriptCommandData& command);

    TutorialDrawNode* getDrawNode() const { return _drawNode; }

    void tutorialSetupBG(bool rebuild, bool fadeIn) override { _setupBG(rebuild, fadeIn); }
    void tutorialPushPlayerSkill(StageUnitData* unit, const SkillDataBase* skill) override;
    void tutorialPushEnemySkill(const st_enemy_action& action) override;

private:
    static bool _isScriptProgress(StageProgress progress);
    void _enterScriptProgress(StageProgress progress);
    void _finishTutorial();
    void _releaseScriptListener();

    engine::Ref<engine::CustomListener> _scriptListener;
    TutorialDrawNode* _drawNode = nullptr;      // a child
    engine::Ref<engine::Node> _serverCallRoot;  // the draw node's layer 1, over every overlay of the script
};
