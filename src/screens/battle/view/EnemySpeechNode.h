#pragma once

#include "battle/engine/boss/BossTypes.h"
#include "engine/scene/Node.h"

class StageController;
class StageUnitData;

/// One step of a boss's speech.
struct EnemySpeechCommand {
    enum class Type : int32_t { FaceEnter = 1, FaceChange, Message, Hide, CardEnter, CardExit, ActionWait, TapWait };
    using Handler = std::function<bool(const EnemySpeechCommand&)>;

    /// Null when out of range.
    const std::string* getMessage(size_t index) const { return index < mMessages.size() ? &mMessages[index] : nullptr; }

    Type mType = Type::ActionWait;
    int32_t mParam = 0;  ///< a face, or a kind of sound
    std::vector<std::string> mMessages;
    std::string mSound;
    Handler mStartFunc;
    Handler mCheckEndFunc;
    std::function<void()> mStartCallback;
};

/// Shows what a boss says: its face, a stack of balloons and its card, a tap apart. It removes itself when all is said.
class EnemySpeechNode : public engine::Node {
public:
    static EnemySpeechNode* create() { return engine::create<EnemySpeechNode>(); }
    static void initNextCursor(engine::Node* balloon);
    static void setNextCursorVisible(engine::Node* balloon, bool visible);

    /// The controller must outlive the speech.
    void setup(StageController* controller, bool swallowsTouches);
    /// False when the boss has nothing of that kind to say.
    bool pushMessage(eBossMessageType type, const st_boss_msg* message);
    /// Runs as the last line queued so far appears. False when there is none.
    bool setLastMessageCallback(std::function<void()> callback);
    /// Goes on without taps.
    void setAutoAdvance(bool advances) { mAutoAdvance = advances; }
    /// How long a line stays at least. `setup` resets it.
    void setWaitTime(float seconds) { mWaitTime = seconds; }

    void update(float dt) override;

private:
    enum class Phase { Waiting, Started };

    EnemySpeechCommand& _push(EnemySpeechCommand::Type type, int32_t param = 0);
    bool _onTap();
    const StageUnitData* _getEnemyLeader() const;
    engine::Node* _addLayout(const std::string& file, const char* exitAnimation);
    void _playPending(engine::Node* node, const char* animation);
    void _dismiss(engine::Ref<engine::Node>& node, const char* animation);
    void _showFace(int32_t face);
    void _playSound(const EnemySpeechCommand& command) const;

    bool _commandStart_onFaceEnter(const EnemySpeechCommand& command);
    bool _commandStart_onFaceChange(const EnemySpeechCommand& command);
    bool _commandStart_onMessage(const EnemySpeechCommand& command);
    bool _commandStart_onHide(const EnemySpeechCommand& command);
    bool _commandStart_onCardEnter(const EnemySpeechCommand& command);
    bool _commandStart_onCardExit(const EnemySpeechCommand& command);
    bool _commandStart_onTapWait(const EnemySpeechCommand& command);
    bool _commandCheckEnd_onActionWait(const EnemySpeechCommand& command);
    bool _commandCheckEnd_onTapWait(const EnemySpeechCommand& command);

    StageController* mController = nullptr;
    size_t mCommandIndex = 0;
    Phase mCommandPhase = Phase::Waiting;
    bool mTapped = false;
    bool mTapArmed = false;
    bool mAutoAdvance = false;
    float mWaitTime = 0;
    float mWaitElapsed = 0;
    engine::Node* mTouchLayout = nullptr;
    engine::Ref<engine::Node> mFaceNode;
    engine::Ref<engine::Node> mMessageNode;
    engine::Ref<engine::Node> mPrevMessageNode;
    engine::Ref<engine::Node> mCardNode;
    std::vector<engine::Ref<engine::Node>> mPendingNodes;  // still moving; the queue waits for them
    std::vector<std::unique_ptr<EnemySpeechCommand>> mCommands;
};
