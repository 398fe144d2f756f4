/*
 * Turns script commands into TutorialCommandObjects on a queue and plays them one at a time. A
 * handler runs as its command arrives and fills in the object's start, update and end functions;
 * update runs these when the object reaches the front, sends its trigger and moves on. Nodes that
 * the commands show are held in mManagedNodes and hang under the draw roots, which are siblings of
 * this node, not its children. The parent doubles as the stage host, and some handlers look for it
 * or for the stage controller on arrival, so both must be in place before such commands come.
 */
#include "screens/battle/tutorial/TutorialDrawNode.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/chart/records/CInspEnemyActionInfo.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "data/master/ConstData.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "screens/battle/tutorial/TutorialSpeechNode.h"
#include "screens/battle/tutorial/TutorialStageHost.h"
#include "screens/battle/view/EnemySpeechNode.h"
#include "shell/scene/Leave.h"
#include "ui/actions/ShakeAction.h"
#include "ui/nodes/LayoutCache.h"

namespace act = engine::act;

namespace {

constexpr const char* LOWER_SPEECH = "USpeech";
constexpr const char* CENTER_SPEECH = "CSpeech";
constexpr eSceneID HOME_SCENE = SCENE_HOME;
// LAYER_Z puts layer 3 at 62000: speeches lie over layers 0, 4, 5 and 6, and under layers 1
// (64000) and 2 (63000).
constexpr int32_t SPEECH_LAYER = 3;
// Seconds in one pass of the endless quake, which act::forever repeats.
constexpr float FOREVER_QUAKE = 1;

/// Finished the frame after it started.
bool nextFrame(TutorialCommandObject&, float)
{
    return true;
}

}  // namespace

bool TutorialDrawNode::init()
{
    if (!TutorialControlNode::init())
        return false;
    // The roots are only prepared here. They get a parent in onEnterTransitionFinished, which
    // passes on the z-order set in this loop.
    const engine::Vec2 origin = GameApp::getDesignRect().origin;
    for (size_t layer = 0; layer < mDrawRoots.size(); ++layer) {
        mDrawRoots[layer] = engine::Node::create();
        mDrawRoots[layer]->setPosition(origin);
        mDrawRoots[layer]->setLocalZOrder(LAYER_Z[layer]);
    }
    using Handler = void (TutorialDrawNode::*)(const ScriptCommandData&);
    const std::pair<eScriptCommandType, Handler> handlers[] = {
        {SCRIPT_CMD_MOVE_HOME, &TutorialDrawNode::onCommand_SCRIPT_CMD_MOVE_HOME},
        {SCRIPT_CMD_DISP_GRAPHIC, &TutorialDrawNode::onCommand_SCRIPT_CMD_DISP_GRAPHIC},
        {SCRIPT_CMD_HIDE_GRAPHIC, &TutorialDrawNode::onCommand_SCRIPT_CMD_HIDE_GRAPHIC},
        {SCRIPT_CMD_BOSS_MSG, &TutorialDrawNode::onCommand_SCRIPT_CMD_BOSS_MSG},
        {SCRIPT_CMD_TUTORIAL_MSG, &TutorialDrawNode::onCommand_SCRIPT_CMD_TUTORIAL_MSG},
        {SCRIPT_CMD_TUTORIAL_MSG_OFF, &TutorialDrawNode::onCommand_SCRIPT_CMD_TUTORIAL_MSG_OFF},
        {SCRIPT_CMD_CENTER_MSG, &TutorialDrawNode::onCommand_SCRIPT_CMD_CENTER_MSG},
        {SCRIPT_CMD_CENTER_MSG_OFF, &TutorialDrawNode::onCommand_SCRIPT_CMD_CENTER_MSG_OFF},
        {SCRIPT_CMD_EFFECT, &TutorialDrawNode::onCommand_SCRIPT_CMD_EFFECT},
        {SCRIPT_CMD_EFFECT_OFF, &TutorialDrawNode::onCommand_SCRIPT_CMD_EFFECT_OFF},
        {SCRIPT_CMD_QUAKE, &TutorialDrawNode::onCommand_SCRIPT_CMD_QUAKE},
        {SCRIPT_CMD_SETUP_BG, &TutorialDrawNode::onCommand_SCRIPT_CMD_SETUP_BG},
        {SCRIPT_CMD_SET_FEVER_GAUGE, &TutorialDrawNode::onCommand_SCRIPT_CMD_SET_FEVER_GAUGE},
        {SCRIPT_CMD_CALL_SKILL_PLAYER, &TutorialDrawNode::onCommand_SCRIPT_CMD_CALL_SKILL_PLAYER},
        {SCRIPT_CMD_CALL_SKILL_ENEMY, &TutorialDrawNode::onCommand_SCRIPT_CMD_CALL_SKILL_ENEMY},
        {SCRIPT_CMD_SET_TURN_TIME, &TutorialDrawNode::onCommand_SCRIPT_CMD_SET_TURN_TIME},
        {SCRIPT_CMD_SET_SKILL_GAUGE, &TutorialDrawNode::onCommand_SCRIPT_CMD_SET_SKILL_GAUGE},
        {SCRIPT_CMD_SOUND, &TutorialDrawNode::onCommand_SCRIPT_CMD_SOUND},
        {SCRIPT_CMD_SET_MUSIC_LEVEL, &TutorialDrawNode::onCommand_SCRIPT_CMD_SET_MUSIC_LEVEL},
        {SCRIPT_CMD_SET_VOLUME, &TutorialDrawNode::onCommand_SCRIPT_CMD_SET_VOLUME},
        {SCRIPT_CMD_SET_MUSIC_BLOCK, &TutorialDrawNode::onCommand_SCRIPT_CMD_SET_MUSIC_BLOCK},
        {SCRIPT_CMD_PLAY_VOICE, &TutorialDrawNode::onCommand_SCRIPT_CMD_PLAY_VOICE},
        {SCRIPT_CMD_PLAY_SYS_BGM, &TutorialDrawNode::onCommand_SCRIPT_CMD_PLAY_SYS_BGM},
    };
    // Each member pointer is wrapped with this, so that the base class can call it with the
    // command alone. If a type stood twice in the table, its later entry would win.
    for (const auto& [type, handler] : handlers)
        mHandlers[type] = [this, handler](const ScriptCommandData& data) { (this->*handler)(data); };
    return true;
}

void TutorialDrawNode::_pushStart(const ScriptCommandData& data, std::function<void(const ScriptCommandData&)> start)
{
    // The command is copied into the function because start runs from update, after the handler
    // has returned and its reference may no longer be valid.
    _push(data).mStartFunc = [start = std::move(start), data](TutorialCommandObject&) { start(data); };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_MOVE_HOME(const ScriptCommandData& data)
{
    // Leaving is the end step, so it runs one update after the object starts, and only once all
    // commands queued earlier are done. With no center speech, removeManagedNode gets null and
    // does nothing.
    _push(data).mEndFunc = [this](TutorialCommandObject&) {
        removeManagedNode(getManagedNode(CENTER_SPEECH));
        ui::leave(HOME_SCENE);
    };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_DISP_GRAPHIC(const ScriptCommandData& data)
{
    // Without a node nothing is queued, so this command takes no turn at all.
    if (!data.node)
        return;
    // Held from arrival, not from display, so that the node stays alive however long the queue
    // ahead of it is.
    addManagedNode(data.node);
    TutorialCommandObject& object = _push(data);
    object.mNodes["sprite"] = data.node;
    object.mInts["layer"] = data.getValue(0);
    // The graphic appears at the object's end, on its second update. The layer is checked there by
    // getDrawRoot, which falls back to layer 0.
    object.mEndFunc = [this](TutorialCommandObject& self) {
        jointDrawNode(self.getNode("sprite"), self.getInt("layer"));
    };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_HIDE_GRAPHIC(const ScriptCommandData& data)
{
    if (!data.node)
        return;
    TutorialCommandObject& object = _push(data);
    object.mNodes["sprite"] = data.node;
    // This lets go of the reference that the display command took, as well as taking the node off
    // the screen.
    object.mEndFunc = [this](TutorialCommandObject& self) { removeManagedNode(self.getNode("sprite")); };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_TUTORIAL_MSG(const ScriptCommandData& data)
{
    _onSpeech(data, false);
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_TUTORIAL_MSG_OFF(const ScriptCommandData& data)
{
    _onSpeechOff(data, LOWER_SPEECH);
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_CENTER_MSG(const ScriptCommandData& data)
{
    _onSpeech(data, true);
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_CENTER_MSG_OFF(const ScriptCommandData& data)
{
    _onSpeechOff(data, CENTER_SPEECH);
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_EFFECT_OFF(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    object.mNodes["csb"] = data.node;
    // Removal happens at the start, one update sooner than for a graphic. A null node still takes
    // its turn in the queue but removes nothing.
    object.mStartFunc = [this](TutorialCommandObject& self) { removeManagedNode(self.getNode("csb")); };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_SETUP_BG(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    object.mInts["skill_id"] = data.getValue(0);
    object.mInts["index"] = data.getValue(1);
    // Without a host the object stays in the queue with no start function, so later commands keep
    // their order and it simply passes on its second update.
    if (!_host())
        return;
    // Only the value 1 fades in. The host is looked up again when the function runs, as the parent
    // may have changed while the command waited.
    object.mStartFunc = [this, fadeIn = data.getValue(0) == 1](TutorialCommandObject&) {
        if (TutorialStageHost* host = _host())
            host->tutorialSetupBG(false, fadeIn);
    };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_SET_FEVER_GAUGE(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    object.mInts["value"] = data.getValue(0);
    object.mEndFunc = [this](TutorialCommandObject& self) {
        // The value is a percentage of the maximum: 25 with a maximum of 2000 gives 500. Dividing
        // by 100.0 keeps the fraction, where a whole-number division would turn 25 / 100 into 0.
        if (mController)
            mController->setFeverPoint(self.getInt("value") / 100.0 * mController->getFeverPointMax());
    };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_CALL_SKILL_PLAYER(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    object.mInts["skill_id"] = data.getValue(0);
    object.mInts["index"] = data.getValue(1);
    if (!_host())
        return;
    object.mStartFunc = [this](TutorialCommandObject& self) {
        TutorialStageHost* host = _host();
        if (!host || !mController)
            return;
        // Without the constant tables the host is still called, with a null skill.
        const ConstData* tables = GameApp::getConstData();
        host->tutorialPushPlayerSkill(mController->getUnitData(TeamIndex::Player, self.getInt("index")),
                                      tables ? tables->getSkillBase(self.getInt("skill_id")) : nullptr);
    };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_CALL_SKILL_ENEMY(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    if (!_host())
        return;
    // The action is built on arrival and captured by value, so it does not depend on the command's
    // data when its turn comes.
    st_enemy_action action;
    action.setText(data.text);
    action.id = data.getValue(0);
    action.level = 0;
    action.param = 0;
    object.mStartFunc = [this, action](TutorialCommandObject&) {
        if (TutorialStageHost* host = _host())
            host->tutorialPushEnemySkill(action);
    };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_SET_TURN_TIME(const ScriptCommandData& data)
{
    // The controller is checked when the command plays, so one that was set after the command
    // arrived is still used.
    _pushStart(data, [this](const ScriptCommandData& command) {
        if (mController)
            mController->turnClock.barsOverride = command.getValue(0);
    });
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_SET_SKILL_GAUGE(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    object.mInts["idx"] = data.getValue(0);
    object.mInts["value"] = data.getValue(1);
    object.mStartFunc = [this](TutorialCommandObject& self) {
        if (mController)
            mController->setSkillPointAsPercent(self.getInt("idx"), self.getInt("value"));
    };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_SOUND(const ScriptCommandData& data)
{
    _pushStart(data, [](const ScriptCommandData& command) {
        // Value 0 plays the sound and any other value stops it. When no player is found for the
        // name, there is nothing to stop.
        if (command.getValue(0) == 0) {
            SoundUtils::playSe(command.text, 0);
        } else if (SoundPlayer* player = SoundUtils::getSePlayer(command.text, false)) {
            player->requestStop();
        }
    });
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_SET_MUSIC_LEVEL(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    object.mInts["lv"] = data.getValue(0);
    object.mStartFunc = [this](TutorialCommandObject& self) {
        if (mController)
            mController->setBGMLevel(self.getInt("lv"));
        // The event goes out even when there is no controller to take the level.
        StageEvent::sendEvent_setBgmLevel(self.getInt("lv"), true);
    };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_SET_VOLUME(const ScriptCommandData& data)
{
    _pushStart(data, [](const ScriptCommandData& command) {
        // The script gives a percentage: 50 becomes 0.5. The cast comes before the division so
        // that values under 100 do not drop to 0.
        SoundUtils::setBgmVolume(static_cast<float>(command.getValue(0)) / 100, true);
    });
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_SET_MUSIC_BLOCK(const ScriptCommandData& data)
{
    _pushStart(data, [](const ScriptCommandData& command) { SoundUtils::changeStageBgmBlock(command.getValue(0)); });
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_PLAY_VOICE(const ScriptCommandData& data)
{
    _pushStart(data,
               [](const ScriptCommandData& command) { SoundUtils::playVoice(command.text, command.getValue(0), 0); });
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_PLAY_SYS_BGM(const ScriptCommandData& data)
{
    _pushStart(data, [](const ScriptCommandData& command) {
        // Same switch as for sound effects: 0 starts the music, anything else asks its player to
        // stop.
        if (command.getValue(0) == 0) {
            SoundUtils::playBgm(command.text, false, false, 0);
        } else if (SoundPlayer* player = SoundUtils::getBgmPlayer(command.text, false)) {
            player->requestStop();
        }
    });
}

void TutorialDrawNode::onEnterTransitionFinished()
{
    TutorialControlNode::onEnterTransitionFinished();
    // The roots are added from an action, not within the enter call itself, and the guard ties the
    // callback to this node. Being children of the parent, they are ordered among its other
    // children and shake with it in a quake.
    runAction(act::call(engine::guarded(this, [this] {
        engine::Node* parent = getParent();
        if (!parent)
            return;
        // A root that already has a parent is skipped, so entering again does not add it twice.
        for (const engine::Ref<engine::Node>& root : mDrawRoots)
            if (root && !root->getParent())
                parent->addChild(root, root->getLocalZOrder());
    })));
}

void TutorialDrawNode::setStageController(StageController* controller)
{
    mController = controller;
}

TutorialStageHost* TutorialDrawNode::_host() const
{
    // Null both when there is no parent and when the parent is not a stage host, so callers must
    // check the result.
    return dynamic_cast<TutorialStageHost*>(getParent());
}

engine::Node* TutorialDrawNode::getDrawRoot(int32_t layer)
{
    // The range is tested before the cast to size_t: -1 would otherwise become a huge index. Both
    // -1 and 7 lead to layer 0.
    if (layer >= 0 && layer < DRAW_LAYERS && mDrawRoots[static_cast<size_t>(layer)])
        return mDrawRoots[static_cast<size_t>(layer)];
    return mDrawRoots[0];
}

bool TutorialDrawNode::jointDrawNode(engine::Node* node, int32_t layer)
{
    // A node already on screen stays where it is, even if another layer is asked for. A speech
    // bubble relies on this: it is reused for the next message and joined again while still
    // showing.
    if (!node || node->isRunning())
        return false;
    engine::Node* root = getDrawRoot(layer);
    if (!root)
        return false;
    // A node can hang under one parent at a time, so it leaves an old one that is not running
    // before it joins the root.
    if (node->getParent())
        node->removeFromParent(false);
    root->addChild(node);
    return true;
}

void TutorialDrawNode::addManagedNode(engine::Node* node)
{
    // Duplicates are not filtered: a node shown twice is listed twice, and removeManagedNode later
    // erases both entries.
    if (node)
        mManagedNodes.emplace_back(node);
}

void TutorialDrawNode::removeManagedNode(engine::Node* node)
{
    if (!node)
        return;
    // Leaving the parent and the list may drop the last other references, so this one keeps the
    // node alive until the function returns.
    const engine::Ref<engine::Node> held = node;
    // A node that is not running is only dropped from the list; it is not taken from its parent.
    if (node->isRunning())
        node->removeFromParent();
    std::erase_if(mManagedNodes, [node](const engine::Ref<engine::Node>& managed) { return managed == node; });
}

engine::Node* TutorialDrawNode::getManagedNode(const std::string& name) const
{
    for (const engine::Ref<engine::Node>& node : mManagedNodes)
        if (node->getName() == name)
            return node;
    return nullptr;
}

void TutorialDrawNode::addQuakeAction(engine::Action* action)
{
    // Finished quakes are cleared on each addition, so the list does not grow with every timed
    // quake of a long battle.
    std::erase_if(mQuakeActions, [](const engine::Ref<engine::Action>& quake) { return quake->isDone(); });
    if (action)
        mQuakeActions.emplace_back(action);
}

void TutorialDrawNode::stopQuakeActions()
{
    // Finished quakes are passed over, as are those without a target. The shakes run on the
    // parent, so they must be stopped through their target and not through this node.
    for (const engine::Ref<engine::Action>& quake : mQuakeActions)
        if (!quake->isDone())
            if (engine::Node* target = quake->getTarget())
                target->stopAction(quake);
    mQuakeActions.clear();
}

void TutorialDrawNode::purgeAllObject()
{
    // Quakes go first, then the shown nodes, then the roots they hung under. mDrawRoots keeps its
    // references, so the roots themselves outlive their removal from the parent.
    stopQuakeActions();
    for (const engine::Ref<engine::Node>& node : mManagedNodes)
        if (node->isRunning())
            node->removeFromParent();
    mManagedNodes.clear();
    for (const engine::Ref<engine::Node>& root : mDrawRoots)
        if (root)
            root->removeFromParent();
}

void TutorialDrawNode::receive(const ScriptCommandData& command)
{
    // Goes straight to the handler without the event dispatcher, so it works even while the
    // listener is not registered. Unknown types are ignored.
    if (const auto handler = mHandlers.find(command.type); handler != mHandlers.end())
        handler->second(command);
}

TutorialCommandObject& TutorialDrawNode::_push(const ScriptCommandData& data)
{
    // The returned reference is to the object, not to its place in the deque, so later pushes do
    // not disturb it. It stays valid while the queue or another Ref holds the object.
    engine::Ref<TutorialCommandObject> object = TutorialCommandObject::create(data.type);
    mQueue.push_back(object);
    // Default for objects without a wait of their own; handlers that must wait replace it after
    // the push.
    object->mUpdateFunc = nextFrame;
    return *object;
}

void TutorialDrawNode::update(float dt)
{
    if (mQueue.empty())
        return;
    // A reference of its own keeps the object alive while its functions and its trigger run,
    // whatever they do to the queue.
    const engine::Ref<TutorialCommandObject> object = mQueue.front();
    bool finished = false;
    // A time of 0 marks an object that has not started. Its update function is first asked on the
    // next call, so a plain command with dt 0.02 starts at time 0 and ends at time 0.02.
    if (object->mTime == 0) {
        if (object->mStartFunc)
            object->mStartFunc(*object);
    } else {
        finished = !object->mUpdateFunc || object->mUpdateFunc(*object, dt);
    }
    object->mTime += dt;
    if (!finished)
        return;
    // The end function runs before the trigger, so the script hears of the end when its effects
    // are already in place.
    if (object->mEndFunc)
        object->mEndFunc(*object);
    // Empty text is sent as null, which leaves the trigger's text unset. Objects that keep
    // SCRIPT_TRIGGER_NONE end silently.
    if (object->mTriggerType != SCRIPT_TRIGGER_NONE)
        sendTrigger(object->mTriggerType, object->mTriggerText.empty() ? nullptr : &object->mTriggerText,
                    &object->mTriggerValues);
    // The trigger goes out while the object is still at the front. Commands that arrive in answer
    // are added behind it, and the check makes sure that only this object is popped.
    if (!mQueue.empty() && mQueue.front() == object)
        mQueue.pop_front();
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_BOSS_MSG(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    object.mTriggerType = SCRIPT_TRIGGER_BOSS_MSG_END;
    // The speech is built on arrival from the controller's chart. Without a controller there is
    // none, and the object then ends on its second update but still sends its trigger, so a script
    // that waits for it can go on.
    if (EnemySpeechNode* speech = _makeBossSpeech(data.getValue(1) == 1)) {
        addManagedNode(speech);
        object.mNodes["speech"] = speech;
    }
    object.mStartFunc = [this](TutorialCommandObject& self) {
        if (engine::Node* speech = self.getNode("speech"))
            jointDrawNode(speech, SPEECH_LAYER);
    };
    // The wait lasts until the speech is no longer running in the scene. It was joined in the
    // start function, one update before this is first asked.
    object.mUpdateFunc = [](TutorialCommandObject& self, float) {
        const engine::Node* speech = self.getNode("speech");
        return !speech || !speech->isRunning();
    };
    object.mEndFunc = [this](TutorialCommandObject& self) { removeManagedNode(self.getNode("speech")); };
}

EnemySpeechNode* TutorialDrawNode::_makeBossSpeech(bool losing) const
{
    if (!mController)
        return nullptr;
    EnemySpeechNode* speech = EnemySpeechNode::create();
    if (!speech)
        return nullptr;
    speech->setup(mController, false);
    const TurnDataManager& chart = mController->getTurnDataManager();
    // A losing boss gets the lose message alone; otherwise the prologue, card and card lines are
    // queued in that order.
    if (losing) {
        speech->pushMessage(eBossMessageType::Lose, chart.getLoseMessageInfo());
        return speech;
    }
    speech->pushMessage(eBossMessageType::Prologue, chart.getPrologueMessageInfo());
    // The card's five texts go to the card, and only then its shouts to the balloons.
    speech->pushMessage(eBossMessageType::Card, chart.getCardInfo());
    speech->pushMessage(eBossMessageType::CardLines, chart.getCardMessageInfo());
    return speech;
}

void TutorialDrawNode::_onSpeech(const ScriptCommandData& data, bool center)
{
    const char* name = center ? CENTER_SPEECH : LOWER_SPEECH;
    // A bubble of this name is reused if it is still managed, so consecutive messages change the
    // text in place instead of stacking bubbles.
    auto* bubble = dynamic_cast<TutorialSpeechNode*>(getManagedNode(name));
    if (!bubble) {
        bubble = center ? TutorialSpeechNodeCenter::create() : TutorialSpeechNode::create();
        if (bubble) {
            bubble->setName(name);
            addManagedNode(bubble);
        }
    }
    // The text is set as the command arrives; only the joining to the layer waits for its turn. A
    // bubble that refuses the message is removed, even if it was showing an earlier line.
    if (bubble && !bubble->setMessage(data.getValue(0), data.getValue(1), data.text)) {
        removeManagedNode(bubble);
        bubble = nullptr;
    }
    TutorialCommandObject& object = _push(data);
    // Set before the early return, so the script is told of the end even when no bubble could be
    // shown.
    object.endWithCommandEnd(data.senderId);
    if (!bubble)
        return;
    object.mNodes["speech"] = bubble;
    object.mStartFunc = [this](TutorialCommandObject& self) { jointDrawNode(self.getNode("speech"), SPEECH_LAYER); };
    object.mUpdateFunc = [](TutorialCommandObject& self, float) {
        const auto* speech = dynamic_cast<const TutorialSpeechNode*>(self.getNode("speech"));
        return !speech || speech->isFinished();
    };
    // The bubble stays on screen with its text after the command ends. Only its touch panel and
    // next icon are hidden; the matching off command removes it.
    object.mEndFunc = [](TutorialCommandObject& self) {
        if (auto* speech = dynamic_cast<TutorialSpeechNode*>(self.getNode("speech"))) {
            speech->setTouchLayoutVisible(false);
            speech->setNextIconVisible(false);
        }
    };
}

void TutorialDrawNode::_onSpeechOff(const ScriptCommandData& data, const char* name)
{
    TutorialCommandObject& object = _push(data);
    object.endWithCommandEnd(data.senderId);
    // The bubble is looked up when the command plays, so one created in the meantime is found. The
    // name is captured as a bare pointer, so callers must pass a string that outlives the queue,
    // as the two constants do.
    object.mStartFunc = [this, name](TutorialCommandObject&) { removeManagedNode(getManagedNode(name)); };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_EFFECT(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    object.endWithCommandEnd(data.senderId);
    engine::Node* layout = data.node;
    const int32_t layer = data.getValue(0);
    const bool loops = data.getValue(1) != 0;
    const bool waits = data.getValue(2) != 0;
    engine::Timeline* timeline = layout ? LayoutCache::getTimelineFromNode(layout) : nullptr;
    if (layout) {
        addManagedNode(layout);
        object.mNodes["csb"] = layout;
        // Only the joining waits for the object's turn; the animation below is started as the
        // command arrives.
        object.mStartFunc = [this, layer](TutorialCommandObject& self) { jointDrawNode(self.getNode("csb"), layer); };
    }
    object.mInts["layer"] = layer;
    object.mInts["oneshot"] = 0;
    const std::string& animation = data.text;
    // Without a timeline or an animation name the default update stays, so the command ends on its
    // second update even if it was asked to wait.
    if (!timeline || animation.empty())
        return;
    timeline->pauseAt(0);
    const engine::Ref<TutorialCommandObject> self = &object;
    const engine::Ref<engine::Timeline> held = timeline;
    // Loop without waiting: the animation repeats from the start, and the command does not depend
    // on it.
    if (loops && !waits) {
        timeline->setOnEnd(animation, nullptr);
        timeline->play(animation, true);
    } else if (loops) {
        // Loop and wait: the first pass is played once so that its end can be noticed. The
        // callback then starts the endless loop and sets oneshot, which releases the command.
        timeline->setOnEnd(animation, [self, held, animation] {
            held->setOnEnd(animation, nullptr);
            held->play(animation, true);
            self->mInts["oneshot"] = 1;
        });
        timeline->play(animation);
    } else if (waits) {
        // Wait without a loop: oneshot turns 1 when the single pass ends, and the last update
        // after that finishes the command.
        timeline->setOnEnd(animation, [self, held, animation] {
            held->setOnEnd(animation, nullptr);
            self->mInts["oneshot"] = 1;
        });
        timeline->play(animation);
    } else {
        timeline->setOnEnd(animation, nullptr);
        timeline->play(animation);
    }
    if (waits)
        object.mUpdateFunc = [](TutorialCommandObject& self, float) { return self.getInt("oneshot") != 0; };
}

void TutorialDrawNode::onCommand_SCRIPT_CMD_QUAKE(const ScriptCommandData& data)
{
    TutorialCommandObject& object = _push(data);
    const int32_t duration = data.getValue(0);
    const auto strength = static_cast<float>(data.getValue(1));
    // An endless quake, with a negative duration, sends no trigger. Its object still leaves the
    // queue on the second update while the shaking goes on.
    if (duration >= 0)
        object.endWithCommandEnd(data.senderId);
    object.mStartFunc = [this, duration, strength](TutorialCommandObject&) {
        engine::Node* parent = getParent();
        if (!parent)
            return;
        // Above 0 is a timed quake in milliseconds, 0 stops all quakes, and below 0 shakes until a
        // later 0 or a purge stops it.
        if (duration > 0) {
            addQuakeAction(
                parent->runAction(ShakeAction::create(static_cast<float>(duration) / 1000, {strength, strength})));
        } else if (duration == 0) {
            stopQuakeActions();
        } else {
            addQuakeAction(parent->runAction(act::forever(ShakeAction::create(FOREVER_QUAKE, {strength, strength}))));
        }
    };
    // The object waits as long as the quake lasts: 1000 becomes 1 second, and with dt 0.25 it ends
    // on the fifth update, when mTime has reached 1. The wait runs even if there was no parent to
    // shake.
    if (duration > 0)
        object.mUpdateFunc = [duration](TutorialCommandObject& self, float) {
            return self.mTime >= static_cast<float>(duration) / 1000;
        };
}
