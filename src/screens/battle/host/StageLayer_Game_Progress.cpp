// How a battle moves from its curtain to its end: the steps between progress values, what each one starts, and the
// checks for a win, a loss and the end.

#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "engine/events/EventDispatcher.h"
#include "net/call/ServerAPICall.h"
#include "rooms/Room.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "session/NetworkLogic.h"

namespace {

// Compared with the sum of dt in updateLoseProcess, and used only while others in the room may
// still be fighting.
constexpr float COOP_CONTINUE_WAIT = 30;

// A missing team is neither down nor alive, so isDown and isAlive aren't opposites.
bool isDown(const StageTeamData* team)
{
    return team && team->hp <= 0;
}

bool isAlive(const StageTeamData* team)
{
    return team && team->hp > 0;
}

}  // namespace

StageProgress StageLayer_Game::getStageProgress() const
{
    // Before there is a controller the battle counts as not started, so this can be called early.
    return _controller ? _controller->progress.current : StageProgress::Start;
}

// Only leaves a request; updateStageProgress carries it out. A later request replaces one that
// hasn't been taken yet. Start stands for no request, so it can't be asked for.
void StageLayer_Game::setNextStageProgress(StageProgress progress)
{
    _controller->progress.pending = progress;
}

// True for the values that don't wait for play or for the closing server call. It includes Lost,
// for which nextStageProgress gives no follower.
bool StageLayer_Game::isStageProgressEnded() const
{
    const StageProgress current = getStageProgress();
    return current != StageProgress::Playing && current != StageProgress::Finished;
}

// Moves on by itself only when nothing is being presented and nothing is requested. The pending
// test keeps a request such as GameOver from being replaced by the default successor.
void StageLayer_Game::stepStageProgress(StageProgress current)
{
    if ((_controller->progress.updateFlags & UpdateFlags::Presenting) != 0)
        return;
    if (_controller->progress.pending != StageProgress::Start || !isStageProgressEnded())
        return;
    if (const std::optional<StageProgress> next = nextStageProgress(current))
        setNextStageProgress(*next);
}

// The usual path is Start, Setting, Opening, StageEnter, EnemyEnter, Playing. EnemyDefeated then
// leads to NextPart and back to EnemyEnter, or to StageClear and Finished. Playing and Lost give
// no value, since the win and loss checks and the menus decide how they end.
std::optional<StageProgress> StageLayer_Game::nextStageProgress(StageProgress current)
{
    switch (current) {
    case StageProgress::Start: return StageProgress::Setting;
    case StageProgress::Setting: return StageProgress::Opening;
    case StageProgress::Opening: return StageProgress::StageEnter;
    case StageProgress::StageEnter:
    case StageProgress::NextPart: return StageProgress::EnemyEnter;
    case StageProgress::EnemyEnter: return StageProgress::Playing;
    case StageProgress::StageClear:
    case StageProgress::GameOver: return StageProgress::Finished;
    case StageProgress::EnemyDefeated:
        // Asking for the successor has an effect here: it sends the turn information. Call this
        // once per transition and not just to look ahead.
        StageEvent::sendEvent_saveTurnInfo();
        return _controller->checkTransitionNextPart() ? StageProgress::NextPart : StageProgress::StageClear;
    default: return std::nullopt;
    }
}

void StageLayer_Game::_pushProduct(int32_t type, int32_t permission, bool withPart, int32_t value)
{
    ProductQueueData* step = createDirectionQueueWithPermission(type, permission);
    // With withPart set, the value argument is ignored. The part is read now and not when the step
    // runs, so it must be up to date before the push.
    step->value = withPart ? _controller->getStagePart() : value;
    pushDirectionQueue(step, ChannelStage);
}

void StageLayer_Game::_removeBoard()
{
    removeAllInspiration();
    removeAllPhraseLight();
    touchParamCancelAll();
}

// Applies a request and runs its entry work once; asking for the value already current doesn't run
// it again.
void StageLayer_Game::updateStageProgress()
{
    StageProgressState& state = _controller->progress;
    if (state.pending == StageProgress::Start || state.pending == state.current)
        return;
    state.current = state.pending;
    // Cleared before the entry work, so that a request made during it survives for the next call.
    state.pending = StageProgress::Start;

    switch (state.current) {
    case StageProgress::Setting: onStageProgressSetting(); return;
    case StageProgress::Opening: return _pushProduct(ProductFrontFadeIn, PermitVisualizers);
    case StageProgress::StageEnter:
        _pushProduct(ProductStageOnEnter, PermitIdle, true);
        return _pushProduct(ProductPlayerOnEnter, PermitIdle);
    case StageProgress::EnemyEnter: {
        _pushProduct(ProductEnemyOnEnter, PermitIdle, true);
        TurnDataManager& chart = _controller->getTurnDataManager();
        // A first strike is queued between the enemy's entry and the versus step. All go to the
        // same channel, so they play in that order. The chart is set to the opening action and
        // recalculated before its actions are read.
        if (_controller->getCurrentTurnCount() == 0 && chart.isExistFirstStrikeCurrent()) {
            chart.changeBossActionTurn(0, 0);
            _controller->recalcBossAction();
            std::vector<const st_enemy_action*> actions;
            for (int32_t n = 0; n < chart.getCurrentEnemyActionCount(); ++n)
                actions.push_back(chart.getCurrentEnemyAction(n));
            pushDirectionEnemySkill(actions);
        }
        return _pushProduct(ProductBattleVS, PermitIdle, true);
    }
    case StageProgress::NextPart:
        _removeBoard();
        // The part moves on before the sprite is set up and before the interlude is queued,
        // because _pushProduct reads the part number at once. Saving comes last, when the part and
        // the turn are already the new ones.
        _controller->stepStagePart();
        _setupEnemySprite();
        _setHPGaugeIcon(false);
        _clearEnemySpriteEffects();
        _resetEnemyDamageEffect();
        _controller->setNextTurn(eStageTurn::Start);
        _pushProduct(ProductStageInterlude, PermitIdle, true);
        _controller->saveStorageData();
        return;
    case StageProgress::EnemyDefeated:
        _removeBoard();
        onStageProgressBossExit();
        return;
    case StageProgress::StageClear:
        _clearSkillDuration(true);
        _removeBoard();
        _pushProduct(ProductStageClear, PermitVisualizers);
        _nextSceneId = SCENE_RESULT;
        // updateFinishedProcess reads this to choose its server call; Cleared and Failed both
        // report the end of the stage.
        state.result = eStageResult::Cleared;
        return;
    case StageProgress::GameOver:
        _dropSnapshot();
        _pushProduct(ProductGameover, PermitVisualizers);
        _nextSceneId = SCENE_RESULT;
        state.result = eStageResult::Failed;
        return;
    case StageProgress::Finished: onStageProgressFinished(); return;
    default: return;
    }
}

// The three steps share a channel, so the slash, the speech and the exit play one after the other.
// Both later steps carry the part number as it is now, before NextPart raises it.
bool StageLayer_Game::onStageProgressBossExit()
{
    _clearSkillDuration(false);
    setAudienceAction(1);
    _controller->playSeInGame(SoundUtils::SE_INDEX2NAME(SE_GAME_CHEER_L));
    _setupBG(false, true);
    _pushProduct(ProductEnemyFinishSlash, PermitIdle);
    _pushProduct(ProductEnemyExitSpeech, PermitIdle, true);
    _pushProduct(ProductEnemyOnExit, PermitIdle, true);
    return true;
}

// Only requests the defeat; the entry work follows in updateStageProgress. In single play the
// request waits until the fever level is Normal, which _onChangeTurn sets when the fever turn
// ends.
void StageLayer_Game::updateWinProcess(float)
{
    if (getStageProgress() != StageProgress::Playing)
        return;
    if (!isDown(_controller->getEnemyTeam()))
        return;
    // A fever in single play runs to its end before the enemy falls.
    if (_controller->isMultiPlayConnecting() || _controller->getFeverLevel() == FeverLevel::Normal)
        setNextStageProgress(StageProgress::EnemyDefeated);
}

// Called repeatedly, it works in stages kept in two flags: queue the lose step, then offer the
// continue, then wait for the others in a room. Each stage returns, so one call does at most one
// of them.
void StageLayer_Game::updateLoseProcess(float dt)
{
    const StageProgress progress = getStageProgress();
    if (progress == StageProgress::StageClear || progress == StageProgress::Finished)
        return closeMenu(false, false);
    const bool inPlay = progress == StageProgress::Playing;
    // The enemy's fall is tested first, so if both teams go down together the battle counts as
    // won. Open menus are closed only when no further part follows.
    if (inPlay && isDown(_controller->getEnemyTeam())) {
        if (!_controller->checkTransitionNextPart())
            closeMenu(false, false);
        return;
    }
    const bool playingOrLost = inPlay || progress == StageProgress::Lost;
    // The limit ends the battle even with health left: with a limit of 20, a total of 20 is
    // already enough.
    const bool turnLimitReached = _controller->checkLimitTotalTurnIsEnabledMode() &&
                                  _controller->getTotalTurnCount() >= _controller->turnClock.totalTurnLimit &&
                                  playingOrLost;
    if (!(playingOrLost && isDown(_controller->getPlayerTeam())) && !turnLimitReached)
        return;

    if (!_isLoseDirection) {
        _isLoseDirection = true;
        _controller->saveStorageData();
        _clearSkillDuration(true);
        touchParamCancelAll();
        // Connected play stays in Playing, which the room check further down requires; single play
        // moves to Lost.
        if (_controller->isMultiPlayConnecting())
            return _pushProduct(ProductLose, PermitAll);
        setNextStageProgress(StageProgress::Lost);
        return _pushProduct(ProductLose, PermitVisualizers);
    }

    if (!_isContinueMenuShown) {
        // Lets the lose step play out before the menu or the game over comes.
        if ((_controller->progress.updateFlags & UpdateFlags::Presenting) != 0)
            return;
        if (!_controller->canContinue())
            return setNextStageProgress(StageProgress::GameOver);
        // One hold more than the one showMenu takes, so the shade outlasts the menu and stays
        // until onProductContinue drops it.
        showMenuBG();
        showMenu(eStageMenuType::Continue);
        _isContinueMenuShown = true;
        return;
    }

    if (!_controller->isMultiPlayMode() || !inPlay)
        return;
    if (!NetworkLogic::getIsInRoom())
        return setNextStageProgress(StageProgress::Lost);
    // Stays false without a session or a room, which leads to the game over below.
    bool someoneFights = false;
    if (const NetworkLogic* session = NetworkLogic::getInstance())
        if (const rooms::Room* room = session->getCurrentRoomPtr())
            for (const auto& [number, player] : room->players) {
                const rooms::Value* hp = player.properties.find("H");
                const int32_t* left = hp ? hp->asInt() : nullptr;
                // A player counts as fighting only if active and with a whole number above 0 under
                // "H"; a missing or differently typed value counts as not fighting.
                if (!player.isInactive && left && *left > 0) {
                    someoneFights = true;
                    break;
                }
            }
    const ServerAPICall* call = _serverCall;
    // The clock stands still while a server call or a continue is under way, so that time isn't
    // taken from the player's 30 seconds.
    if (!(call && call->isConnecting()) && !_isContinueConnecting)
        _controller->progress.continueWaitTime += dt;
    if (_controller->progress.continueWaitTime >= COOP_CONTINUE_WAIT || !someoneFights) {
        closeMenu(false, false);
        setNextStageProgress(StageProgress::GameOver);
    }
}

// Releases the pause, then stops updates and event listening before the server is called, so the
// closing work isn't started again by the next update. Any result other than Failed or Cleared,
// such as Retired, is sent as giving up.
void StageLayer_Game::updateFinishedProcess(float)
{
    _gamePause(false);
    unscheduleUpdate();
    engine::events().removeAll(this);
    const eStageResult result = _controller->progress.result;
    if (result == eStageResult::Failed || result == eStageResult::Cleared)
        callServerAPI_endStage();
    else
        callServerAPI_giveUp();
}

void StageLayer_Game::_onChangeTurn(eStageTurn current, eStageTurn previous)
{
    // The level is reset first whichever turn comes next; until then updateWinProcess holds back a
    // single-play win.
    if (previous == eStageTurn::Fever)
        setFeverLevel(FeverLevel::Normal);
    StageTeamData* player = _controller->getPlayerTeam();
    StageTeamData* enemy = _controller->getEnemyTeam();
    // Tested once for both sides. The attack turn uses it to set its damage to 0 and leave out the
    // player's step, the enemy's turn to queue nothing.
    const bool bothAlive = isAlive(player) && isAlive(enemy);
    switch (current) {
    case eStageTurn::Player:
        if (_layerBomb)
            _layerBomb->setVisible(true);
        _setupBG(false, true);
        _pushProduct(ProductInspirationTurn, PermitAll, true);
        updateSkillTurn(true);
        onAbilityActionFromTurn(0);
        updateEnemyNotice(true);
        return;
    case eStageTurn::Fever:
        SoundUtils::changeStageBgmBlock(SoundBlock::Fever);
        return _pushProduct(ProductFeverTurn, PermitAll);
    case eStageTurn::Attack: {
        if (_layerBomb)
            _layerBomb->setVisible(false);
        removeBombBuffs();
        _setupBG(false, false);
        createActionQueue_BurstSelectTarget(_controller->checkIsFever());
        removeAllInspiration();
        // Worked out once and given to both steps, so they show the same number: 1200 pending
        // appears as 1200 in each.
        const int32_t damage = bothAlive ? calcPendingAttackDamage() : 0;
        _pushProduct(ProductORVBattleTurn, PermitChart, false, damage);
        if (bothAlive)
            _pushProduct(ProductPlayerTurn, PermitChart, false, damage);
        // Refreshed after the steps are queued, so code that reads the flags next gets a value
        // computed with those steps in place.
        _controller->progress.updateFlags = getUpdateFlags();
        return;
    }
    case eStageTurn::Enemy: {
        updateEnemyNotice(false);
        if (!bothAlive)
            return;
        if (_layerBomb)
            _layerBomb->setVisible(false);
        removeBombBuffs();
        // Must come before the actions are read, just as for the first strike, so that the list
        // belongs to the current turn.
        _controller->recalcBossAction();
        TurnDataManager& chart = _controller->getTurnDataManager();
        std::vector<const st_enemy_action*> actions;
        for (int32_t n = 0; n < chart.getCurrentEnemyActionCount(); ++n)
            actions.push_back(chart.getCurrentEnemyAction(n));
        pushDirectionEnemySkill(actions);
        return;
    }
    default: return;
    }
}
