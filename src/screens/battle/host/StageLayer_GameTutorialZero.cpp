/*
 * Runs a battle that a script steers, slotting script phases between the ordinary ones and leaving
 * the rest to StageLayer_Game. Commands arrive through one listener and pass from onScriptEvent to
 * onScriptCommand; outcomes go back to the script as triggers. Progress moves by request: a phase
 * is made pending, updateStageProgress takes it up, and entering a script phase fires the trigger
 * for it. The frame update then advances script time in place of the ordinary game until the
 * script falls idle. Finishing clears the board, drops the listener and replaces the scene.
 */
#include "screens/battle/host/StageLayer_GameTutorialZero.h"

#include "base/platform/AppsFlyer.h"
#include "battle/engine/chart/records/CInspEnemyActionInfo.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageTeamData.h"
#include "battle/engine/script/CScriptManager.h"
#include "engine/events/EventDispatcher.h"
#include "net/call/ServerAPICall.h"
#include "parts/title/TitleSettingData.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "screens/battle/tutorial/TutorialDrawNode.h"
#include "shell/guide/TutorialOutGame.h"

namespace {

/// The draw node's layer that hosts the loading overlay and error dialog of tutorial steps.
constexpr int32_t SERVER_CALL_LAYER = 1;
constexpr uint32_t SCRIPT_HELD_FLAGS = UpdateFlags::BeatClock | UpdateFlags::SkillClock;
/// The value that the enemy's entrance sends with its script trigger.
constexpr int32_t ENEMY_ENTER_TRIGGER_VALUE = 1;

/// Neither side of the tutorial can fall: a team at 0 comes back to 1 at every check.
void holdAtOneHP(StageTeamData* team)
{
    // Heavy damage can leave hp below zero, so anything under 1 is lifted: -30 becomes 1, while 5
    // stays 5. A missing team is passed over.
    if (team && team->hp < 1)
        team->hp = 1;
}

/// Reports a step of the opening tutorial that the script has reached. The script hears how it went, even when the
/// step cannot be sent.
void reportTutorialStep(ServerAPICall* call, const ScriptCommandData& command)
{
    // Value 0 is the step. Value 1 tells which end of it is meant: 0 for its beginning, anything
    // else for its end.
    const int32_t step = command.getValue(0);
    const bool isBeginning = command.getValue(1) == 0;
    // Everything is captured by value, because the answer may come from the HTTP callback after
    // the command itself is gone.
    const auto answer = [step, isBeginning, sender = command.senderId](bool succeeded) {
        CScriptManager::sendScriptTrigger(SCRIPT_TRIGGER_TUTORIAL_STEP, {step, sender, isBeginning, succeeded});
    };
    const auto id = static_cast<TutorialOutGame::eOPENING_TUTORIAL>(step);
    // A step whose flag is already set is answered as a success without a request, so a script
    // that repeats it goes on as usual.
    if (TutorialOutGame::getOpeningTutorialFlag(id)) {
        answer(true);
        return;
    }
    // The response pointer converts to the trigger's success value, so a null response tells the
    // script that the step failed.
    const bool started = TutorialOutGame::callOpeningTutorialStepAPI(
        call, 0, isBeginning, id, [answer](engine::HttpClient*, engine::HttpResponse* response) { answer(response); },
        false);
    if (!started)
        answer(false);
}

bool isDown(const StageTeamData* team)
{
    return team && team->hp < 1;
}

}  // namespace

StageLayer_GameTutorialZero::~StageLayer_GameTutorialZero()
{
    // The listener's callback holds a bare pointer to this layer, so it must be removed before the
    // layer goes.
    _releaseScriptListener();
}

// Set-up

void StageLayer_GameTutorialZero::setupEventListener()
{
    StageLayer_Game::setupEventListener();
    // A second call must not register a second listener, or each command would be carried out
    // twice.
    if (_scriptListener)
        return;
    _scriptListener =
        listenTo(ScriptEvent::COMMAND_TO_LAYER, [this](engine::CustomEvent& event) { onScriptEvent(event); });
}

void StageLayer_GameTutorialZero::setupGraphicsData()
{
    StageLayer_Game::setupGraphicsData();
    TutorialDrawNode* draw = TutorialDrawNode::create();
    if (!draw)
        return;
    // The draw node gets its controller before it joins the tree. addChild then keeps it alive,
    // which is why _drawNode can be a plain pointer. If creation fails, both _drawNode and
    // _serverCallRoot stay null, and the tutorial step command checks for that.
    draw->setStageController(_controller.get());
    addChild(draw);
    _drawNode = draw;
    _serverCallRoot = draw->getDrawRoot(SERVER_CALL_LAYER);
}

void StageLayer_GameTutorialZero::_releaseScriptListener()
{
    // Both _finishTutorial and the destructor come here. Clearing the reference makes the second
    // call do nothing.
    if (!_scriptListener)
        return;
    engine::events().remove(_scriptListener);
    _scriptListener = nullptr;
}

// The script's commands to the layer

void StageLayer_GameTutorialZero::onScriptEvent(engine::CustomEvent& event)
{
    // Stopped before the data is looked at, so the event goes no further even when it carries no
    // command.
    event.stopPropagation();
    if (const auto* command = event.get<const ScriptCommandData>())
        onScriptCommand(*command);
}

void StageLayer_GameTutorialZero::onScriptCommand(const ScriptCommandData& command)
{
    switch (command.type) {
    // This only asks for the last phase. The clearing and the scene change happen in
    // _finishTutorial, once updateStageProgress enters ScriptFinished.
    case SCRIPT_CMD_MOVE_HOME: return setNextStageProgress(StageProgress::ScriptFinished);
    case SCRIPT_CMD_PLAYER_EXIT:
        if (const StageTeamData* team = _controller->getPlayerTeam())
            for (StageUnitData* unit : team->units)
                if (checkPlayMotionReturn_PlayerExit(unit))
                    playMotion_PlayerExit(unit);
        return;
    case SCRIPT_CMD_REMOVE_INSPIRATION: return removeAllInspiration();
    case SCRIPT_CMD_TUTORIAL_STEP:
        // The parent is set before the step is sent, so that whatever the call shows already has
        // its place in the draw node.
        if (_serverCall && _serverCallRoot)
            _serverCall->setParentNode(_serverCallRoot, 0);
        reportTutorialStep(_serverCall, command);
        return;
    default: return;
    }
}

// The frame

uint32_t StageLayer_GameTutorialZero::getUpdateFlags() const
{
    uint32_t flags = StageLayer_Game::getUpdateFlags();
    // While the script talks, the beat and the skills wait for it.
    if (_controller && _controller->isScriptPauseInspirationOn())
        flags &= ~SCRIPT_HELD_FLAGS;
    return flags;
}

bool StageLayer_GameTutorialZero::_isScriptProgress(StageProgress progress)
{
    // This relies on the script phases standing together in the enum. A value added between
    // ScriptSetting and ScriptFinished would count as a script phase too.
    return progress >= StageProgress::ScriptSetting && progress <= StageProgress::ScriptFinished;
}

void StageLayer_GameTutorialZero::updateGame(float dt)
{
    const StageProgress progress = getStageProgress();
    if (!_isScriptProgress(progress))
        return StageLayer_Game::updateGame(dt);
    // The last pass ends the pause, the scheduled updates and this layer's events, yet still runs
    // the visual updates below once more.
    if (progress == StageProgress::ScriptFinished) {
        _gamePause(false);
        unscheduleUpdate();
        engine::events().removeAll(this);
    } else {
        // During a script phase the base update is skipped altogether, so script time has to be
        // advanced here or the script would stand still.
        _controller->updateScriptTime(dt);
    }
    updateVisualizerTime(dt);
    updateRemixLightTime();
    _updateCounterNode(dt);
    updateUINode(0, false);
    updateDirectionQueue(dt);
}

// Progress

bool StageLayer_GameTutorialZero::isStageProgressEnded() const
{
    // A script phase has no length of its own: it is over as soon as the script is idle.
    // ScriptFinished is left to the base class.
    switch (getStageProgress()) {
    case StageProgress::ScriptSetting:
    case StageProgress::ScriptOpening:
    case StageProgress::ScriptEnemyEnter: return !_controller->isScriptActive();
    default: return StageLayer_Game::isStageProgressEnded();
    }
}

std::optional<StageProgress> StageLayer_GameTutorialZero::nextStageProgress(StageProgress current)
{
    // Each script phase is hung behind an ordinary one and leads back to the ordinary order:
    // Setting, ScriptSetting, Opening, ScriptOpening, StageEnter; later EnemyEnter,
    // ScriptEnemyEnter, Playing.
    switch (current) {
    case StageProgress::Setting: return StageProgress::ScriptSetting;
    case StageProgress::Opening: return StageProgress::ScriptOpening;
    case StageProgress::EnemyEnter: return StageProgress::ScriptEnemyEnter;
    case StageProgress::ScriptSetting: return StageProgress::Opening;
    case StageProgress::ScriptOpening: return StageProgress::StageEnter;
    case StageProgress::ScriptEnemyEnter: return StageProgress::Playing;
    default: return StageLayer_Game::nextStageProgress(current);
    }
}

void StageLayer_GameTutorialZero::updateStageProgress()
{
    StageProgressState& state = _controller->progress;
    // Start doubles as the mark for nothing pending, so it cannot be requested as a phase here.
    if (state.pending == StageProgress::Start || state.pending == state.current)
        return;
    if (!_isScriptProgress(state.pending))
        return StageLayer_Game::updateStageProgress();
    // The state is settled before the phase is entered. Entering fires a trigger, and a phase
    // requested from inside it would be wiped if pending were cleared afterwards.
    state.current = state.pending;
    state.pending = StageProgress::Start;
    _enterScriptProgress(state.current);
}

void StageLayer_GameTutorialZero::_enterScriptProgress(StageProgress progress)
{
    CScriptManager& script = _controller->getScriptManager();
    switch (progress) {
    case StageProgress::ScriptSetting: script.onTrigger(SCRIPT_TRIGGER_SETTING_END, 0); return;
    case StageProgress::ScriptOpening: script.onTrigger(SCRIPT_TRIGGER_OPENING_END, 0); return;
    case StageProgress::ScriptEnemyEnter:
        script.onTrigger(SCRIPT_TRIGGER_BEFORE_TURN, ENEMY_ENTER_TRIGGER_VALUE);
        return;
    case StageProgress::ScriptFinished: return _finishTutorial();
    default: return;
    }
}

void StageLayer_GameTutorialZero::_finishTutorial()
{
    // Skills, targets and the touch are cleared while the battle still stands, and the listener
    // goes before the scene change so that no late command reaches a layer that is leaving.
    _clearSkillDuration(true);
    removeAllInspiration();
    touchParamCancelAll();
    _releaseScriptListener();
    // The title then offers the download of everything else.
    toReplaceScene(SCENE_TITLE, nullptr, TitleSettingData::create(true));
}

void StageLayer_GameTutorialZero::updateWinProcess(float dt)
{
    if (getStageProgress() != StageProgress::Playing)
        return;
    // The enemy is lifted before the base check reads its hp, so a blow down to 0 never counts as
    // a win. Outside Playing the base check is skipped as well.
    holdAtOneHP(_controller->getEnemyTeam());
    StageLayer_Game::updateWinProcess(dt);
}

void StageLayer_GameTutorialZero::updateLoseProcess(float dt)
{
    // Unlike the win check, this one holds the player's team in every phase.
    holdAtOneHP(_controller->getPlayerTeam());
    StageLayer_Game::updateLoseProcess(dt);
}

// Turns

void StageLayer_GameTutorialZero::_onChangeTurn(eStageTurn current, eStageTurn previous)
{
    switch (current) {
    case eStageTurn::WaitBeforePlayer:
        if (previous == eStageTurn::Fever)
            setFeverLevel(FeverLevel::Normal);
        return _setupBG(false, true);
    case eStageTurn::Player: {
        if (previous == eStageTurn::Fever)
            setFeverLevel(FeverLevel::Normal);
        if (_layerBomb)
            _layerBomb->setVisible(true);
        _setupBG(false, true);
        // The turn's banner only when the enemy has just acted, or when the script asks for it.
        CScriptManager& script = _controller->getScriptManager();
        // The script's request is used up here, so it brings one banner and not one for each later
        // turn.
        if (previous == eStageTurn::Enemy || script.isTurnStartDirectionRequest()) {
            script.setTurnStartDirectionRequest(false);
            _pushProduct(ProductInspirationTurn, PermitAll);
        }
        updateSkillTurn(true);
        onAbilityActionFromTurn(0);
        updateEnemyNotice(true);
        return;
    }
    case eStageTurn::Fever: StageLayer_Game::_onChangeTurn(current, previous); return removeAllPhraseLight();
    case eStageTurn::Attack: {
        if (previous == eStageTurn::Fever)
            setFeverLevel(FeverLevel::Normal);
        if (_layerBomb)
            _layerBomb->setVisible(false);
        removeBombBuffs();
        _setupBG(false, false);
        // A chain still held when the turn changes is released at once. This has to come before
        // removeAllInspiration, which would take its targets off the board.
        createActionQueue_BurstSelectTarget(_controller->checkIsFever());
        removeAllInspiration();
        // A team can still stand below 1 here until the next win or lose check lifts it. In that
        // case no turn direction is pushed.
        if (isDown(_controller->getPlayerTeam()) || isDown(_controller->getEnemyTeam()))
            return;
        _pushProduct(ProductORVBattleTurn, PermitChart);
        _pushProduct(ProductPlayerTurn, PermitChart);
        _controller->progress.updateFlags = getUpdateFlags();
        return;
    }
    default: return StageLayer_Game::_onChangeTurn(current, previous);
    }
}

// What the tutorial leaves out

void StageLayer_GameTutorialZero::_showLeaderSkillPopup(bool)
{
    // The opening battle never opens the leader's popup, whatever the direction asks.
    if (HPGaugeNodeAccessor* accessor = getHPGaugeNodeAccessor(TeamIndex::Player))
        accessor->showLeaderSkillPopup(false);
}

void StageLayer_GameTutorialZero::applicationDidEnterBackground()
{
    setResumeMode(true, 0);
}

void StageLayer_GameTutorialZero::applicationWillEnterForeground()
{
    setResumeMode(false, 0);
}

void StageLayer_GameTutorialZero::callServerAPI_saveTurnInfo(const std::function<bool()>& completion, bool, bool)
{
    // Nothing is sent, but the completion still runs at once so that whatever waits for the save
    // can go on. Its result is ignored.
    if (completion)
        completion();
}

bool StageLayer_GameTutorialZero::toReplaceScene(eSceneID id, const Intent* intent, engine::Object* setting)
{
    // Reported for each scene change that passes through here, before the base class says whether
    // it goes ahead.
    AppsFlyer::sendTutorialEnd();
    return StageLayer_Game::toReplaceScene(id, intent, setting);
}

// What the script's drawing asks of the battle

void StageLayer_GameTutorialZero::tutorialPushPlayerSkill(StageUnitData* unit, const SkillDataBase* skill)
{
    pushDirectionPlayerSkill(unit, skill);
}

void StageLayer_GameTutorialZero::tutorialPushEnemySkill(const st_enemy_action& action)
{
    // The list holds a pointer to the caller's action, so the action has to outlive the call.
    pushDirectionEnemySkill({&action});
}
