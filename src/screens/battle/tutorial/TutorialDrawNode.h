#pragma once

#include "screens/battle/tutorial/TutorialCommandObject.h"
#include "screens/battle/tutorial/TutorialControlNode.h"

#include <array>
#include <deque>

class EnemySpeechNode;
class StageController;
class TutorialStageHost;

/// Carries out the script's drawing, sound and presentation commands in the tutorial battle, one after another, and
/// tells the script as each ends. It owns the seven layers that the script draws on.
class TutorialDrawNode : public TutorialControlNode {
public:
    static constexpr int32_t DRAW_LAYERS = 7;
    static constexpr std::array<int32_t, DRAW_LAYERS> LAYER_Z{600, 64000, 63000, 62000, 61000, 60000, 300};

    static TutorialDrawNode* create() { return engine::create<TutorialDrawNode>(); }
    bool init() override;
    void onEnterTransitionFinished() override;

    void setStageController(StageController* controller);
    /// Layer 0 for one outside 0 to 6.
    engine::Node* getDrawRoot(int32_t layer);
    /// False when the node is in a running scene already.
    bool jointDrawNode(engine::Node* node, int32_t layer);
    void addManagedNode(engine::Node* node);
    void removeManagedNode(engine::Node* node);
    engine::Node* getManagedNode(const std::string& name) const;
    void addQuakeAction(engine::Action* action);
    void stopQuakeActions();
    void purgeAllObject() override;
    void update(float dt) override;

    /// Plays a command as if the script had sent it.
    void receive(const ScriptCommandData& command);
    size_t getQueueLength() const { return mQueue.size(); }

    static int32_t _getScriptCommandDataValue(const ScriptCommandData& data, size_t n) { return data.getValue(n); }

private:
    void onCommand_SCRIPT_CMD_MOVE_HOME(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_DISP_GRAPHIC(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_HIDE_GRAPHIC(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_BOSS_MSG(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_TUTORIAL_MSG(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_TUTORIAL_MSG_OFF(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_CENTER_MSG(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_CENTER_MSG_OFF(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_EFFECT(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_EFFECT_OFF(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_QUAKE(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_SETUP_BG(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_SET_FEVER_GAUGE(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_CALL_SKILL_PLAYER(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_CALL_SKILL_ENEMY(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_SET_TURN_TIME(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_SET_SKILL_GAUGE(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_SOUND(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_SET_MUSIC_LEVEL(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_SET_VOLUME(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_SET_MUSIC_BLOCK(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_PLAY_VOICE(const ScriptCommandData& data);
    void onCommand_SCRIPT_CMD_PLAY_SYS_BGM(const ScriptCommandData& data);

    TutorialCommandObject& _push(const ScriptCommandData& data);
    /// An object that does its one thing as it starts, and is done the next frame.
    void _pushStart(const ScriptCommandData& data, std::function<void(const ScriptCommandData&)> start);
    TutorialStageHost* _host() const;
    /// A boss speech of the chart: its lose speech, or its prologue and card.
    EnemySpeechNode* _makeBossSpeech(bool losing) const;
    void _onSpeech(const ScriptCommandData& data, bool center);
    void _onSpeechOff(const ScriptCommandData& data, const char* name);

    engine::Ref<StageController> mController;
    std::array<engine::Ref<engine::Node>, DRAW_LAYERS> mDrawRoots;
    std::deque<engine::Ref<TutorialCommandObject>> mQueue;
    std::vector<engine::Ref<engine::Node>> mManagedNodes;
    std::vector<engine::Ref<engine::Action>> mQuakeActions;
};
