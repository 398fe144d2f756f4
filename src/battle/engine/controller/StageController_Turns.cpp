/*
 * Moves a battle through the phases of its turns, runs the turn timer, counts the turns of each
 * part and puts all this back from a snapshot. _stepNextTurn decides when a phase is over and
 * picks the next one with setNextTurn; _changeTurn then enters whatever _turn.next holds, does the
 * entry work and tells the listeners. The chart is kept in step throughout: it is given the song
 * time, the remaining turn time, the part and the fever state, and it answers with the targets of
 * the turn. A resume must restore the record, then the part, then the position within the part.
 */
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/records/DropListManager.h"
#include "battle/engine/script/CScriptManager.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "session/NetworkLogic.h"

#include <numeric>

namespace {

/// A resumed turn restarts a little short, for the time that the player had already seen of it.
constexpr double RESUMED_TURN_SHORTENING = -3.0;

const StageSaveData* heldSnapshot()
{
    const SuspendDataManager* storage = SuspendDataManager::getInstance();
    return storage ? storage->getData() : nullptr;
}

}  // namespace

bool StageController::_stepNextTurn()
{
    // Nothing is decided while a chosen phase has yet to be entered or while a script runs, so a
    // script started by a trigger below holds back the following step until it ends.
    if (_turn.next != _turn.current || isScriptActive())
        return false;
    const int32_t turnNumber = getCurrentTurnCount();
    switch (_turn.current) {
    case eStageTurn::Start:
        setNextTurn(eStageTurn::Player);
        _syncChartTime(true);
        return true;
    case eStageTurn::Player:
        if (!_isTurnTimeUp())
            return false;
        // Player and Fever last until the time is up, while the other phases handled here move on
        // at the next permitted call. A full gauge puts Fever between Player and Attack.
        if (_isFeverGaugeFull()) {
            _script->onTrigger(SCRIPT_TRIGGER_FEVER_START, turnNumber);
            setNextTurn(eStageTurn::Fever);
        } else {
            _script->onTrigger(SCRIPT_TRIGGER_ATTACK_START, turnNumber);
            setNextTurn(eStageTurn::Attack);
            updateCurrentBGMLevel(0);
        }
        return true;
    case eStageTurn::Fever:
        if (!_isTurnTimeUp())
            return false;
        setNextTurn(eStageTurn::Attack);
        return true;
    case eStageTurn::Attack:
        _script->onTrigger(SCRIPT_TRIGGER_ENEMY_START, turnNumber);
        setNextTurn(eStageTurn::Enemy);
        return true;
    case eStageTurn::Enemy: setNextTurn(eStageTurn::End); return true;
    case eStageTurn::End: setNextTurn(eStageTurn::Player); return true;
    default: return true;
    }
}

bool StageController::_changeTurn()
{
    if (_turn.next == _turn.current)
        return false;
    // Both fields must be written before the switch, because _beginPlayerTurn reads the previous
    // phase to decide about the timer.
    _turn.previous = _turn.current;
    _turn.current = _turn.next;
    switch (_turn.current) {
    case eStageTurn::Start: updateTurnRemainTime(false, true); break;
    case eStageTurn::Player: _beginPlayerTurn(); break;
    case eStageTurn::Fever: _chart->setBossSkillWaitFlag(false); break;
    case eStageTurn::Attack:
        // The timer for the coming player turn is already set here, which is why _beginPlayerTurn
        // leaves it alone when it follows End.
        updateTurnRemainTime(false, true);
        _chart->setBossSkillWaitFlag(true);
        break;
    case eStageTurn::Enemy: _chart->setBossSkillWaitFlag(true); break;
    case eStageTurn::End:
        // The event goes out before the count is raised and before the next player turn clears the
        // record, so listeners still find the data of the turn that ends.
        StageEvent::sendEvent_saveTurnInfo();
        ++getCurrentTurnCountRef();
        _chart->prepareBossRandom();
        break;
    default: break;
    }
    // Sent after the entry work, so listeners see the timer, counts and targets of the new phase.
    StageEvent::sendEvent_changeTurn(_turn.current, _turn.previous);
    return true;
}

void StageController::_beginPlayerTurn()
{
    // Only a player turn that no Attack phase preceded needs its timer set here.
    if (_turn.previous == eStageTurn::Start || _turn.previous == eStageTurn::WaitBeforePlayer)
        updateTurnRemainTime(false, true);
    _record.turn.init();
    _record.attacks.clear();
    _chart->prepareChangeTurn();
    // Saving comes after the turn's record is cleared but before the count goes from 0 to 1 and
    // the chart steps on. Saved later, those steps would already be in the state from which a
    // resumed part enters this turn.
    saveStorageData();
    updateBossActionCondition();
    if (_chart->isExistFirstStrikeCurrent() && _chart->getCurrentBossActionTurnNo() == 0)
        _chart->changeBossActionTurn(1, 1);
    // A count of 0 means that the part has not had its first player turn. isEnemyFirstStrike
    // relies on this and answers false from here on.
    if (int32_t& turns = getCurrentTurnCountRef(); turns == 0)
        turns = 1;
    _chart->setBossSkillWaitFlag(false);
    _chart->changeNextTurn(eProcBossAction::Step);
    _countTurnTargets();
    _targets.feverNoises = 0;
    // The requirements are read after changeNextTurn, so they belong to the turn that begins.
    _targets.chainRequirement = _chart->getCurrentChainRequirement();
    _targets.chainCountWithoutSubset = _chart->getChainCountWithoutSubsetInCurrentTurn();
    updateUnitLotteryValue();
    resetComboCount();
}

void StageController::_syncChartTime(bool skip)
{
    _chart->setTime(static_cast<float>(_song.elapsed), static_cast<float>(_song.quarterBeat), skip);
}

void StageController::updateTurnRemainTime(bool fever, bool reset)
{
    turnClock.length = fever ? _calcSecPerFeverTurn() : _calcSecPerOneTurn();
    // With a length of 10, a pending extra of -3 and 2 seconds left, a reset gives 7 and no reset
    // gives 9. The length itself stays 10, and the extra is used up either way.
    double remaining = turnClock.length;
    if (turnClock.pendingExtra != 0) {
        remaining += turnClock.pendingExtra;
        turnClock.pendingExtra = 0;
    }
    if (!reset)
        remaining += turnClock.remaining;
    turnClock.remaining = remaining;
}

void StageController::_updateTurnTime(float dt)
{
    // A clock that has run out stays at 0: time waiting in pendingAdded is not taken in until the
    // remaining time is set above 0 again.
    if (isScriptActive() || turnClock.remaining <= 0)
        return;
    if (turnClock.pendingAdded != 0) {
        turnClock.remaining += turnClock.pendingAdded;
        turnClock.pendingAdded = 0;
    }
    // The last tick is usually longer than what is left, so the result is held at 0.
    turnClock.remaining = std::max(0.0, turnClock.remaining - dt);
    _chart->setTurnRemainDelta(static_cast<float>(_bpm.secToQuarterBeat(turnClock.remaining)));
}

int32_t StageController::getCurrentTurnCount() const
{
    // A part that has no entry yet reads as 0; unlike getCurrentTurnCountRef, this does not create
    // one.
    if (_part < 0 || _part >= static_cast<int32_t>(_turnCounts.size()))
        return 0;
    return _turnCounts[_part];
}

int32_t& StageController::getCurrentTurnCountRef()
{
    // Part 2 needs three entries, and the missing ones are filled with 0. A negative part uses the
    // first entry. Growing the vector invalidates references taken earlier, so fetch a new one
    // after the part changes.
    const auto needed = static_cast<size_t>(std::max(_part, 0)) + 1;
    if (_turnCounts.size() < needed)
        _turnCounts.resize(needed, 0);
    return _turnCounts[std::max(_part, 0)];
}

int32_t StageController::getTotalTurnCount() const
{
    // Each part counts for at least one turn, so a part just entered is already in the total:
    // counts of 3 and 0 give 4.
    return std::accumulate(_turnCounts.begin(), _turnCounts.end(), 0,
                           [](int32_t total, int32_t turns) { return total + std::max(turns, 1); });
}

void StageController::setStagePart(int32_t part, bool resumed)
{
    _part = part;
    _drops->setBossIndex(part);
    _chart->changePart(part, ePartType::Stage);
    _chart->setBossSkillWaitFlag(true);
    _countTurnTargets();
    _targets.feverNoises = 0;
    // A resumed part has started before, so its start trigger is not fired again.
    if (!resumed)
        _script->onTrigger(SCRIPT_TRIGGER_PART_START, part);
    if (const StageTeamData* team = getPlayerTeam())
        for (StageUnitData* unit : team->units)
            unit->pendingAttack = {};
    resetComboCount();
    setupEnemyTeam();
}

void StageController::stepStagePart()
{
    // The part being left counts as at least one turn. After setStagePart the same call refers to
    // the new part, whose count is then set to 0.
    if (int32_t& turns = getCurrentTurnCountRef(); turns == 0)
        turns = 1;
    setStagePart(_part + 1, false);
    getCurrentTurnCountRef() = 0;
}

bool StageController::checkTransitionNextPart() const
{
    if (_part >= getStagePartAll() - 1)
        return false;
    // The limit itself is still allowed: with a limit of 10, a total of 10 goes on and 11 does
    // not.
    if (checkLimitTotalTurnIsEnabledMode() && turnClock.totalTurnLimit < getTotalTurnCount())
        return false;
    if (!checkEncoreChallangeIsEnabledMode())
        return true;
    // Where encore applies, the next part opens only if this one took no more turns than its
    // encore turn.
    return getCurrentEncoreChallangeTurn() >= getCurrentTurnCount();
}

bool StageController::isSpeedClearSuccessed() const
{
    const int32_t turn = getCurrentSpeedClearTurn();
    // A negative turn means no speed clear, whatever the count.
    return turn >= 0 && turn >= getCurrentTurnCount();
}

bool StageController::isEncoreChallangeSuccessed() const
{
    if (isLastBattle())
        return false;
    const int32_t turn = getCurrentEncoreChallangeTurn();
    return turn >= 0 && turn >= getCurrentTurnCount();
}

bool StageController::isEnemyFirstStrike() const
{
    return getCurrentTurnCount() == 0 && _chart->isExistFirstStrikeCurrent();
}

void StageController::setFeverLevel(FeverLevel level)
{
    // Setting the same level again does nothing, so one fever is recorded and sent to the room
    // only once.
    if (level == _feverLevel)
        return;
    _feverLevel = level;
    if (level != FeverLevel::Fever) {
        _chart->setRestoreFromFeverFlgOn();
        return;
    }
    _enterFever();
}

void StageController::_enterFever()
{
    addRecord_Fever(1);
    StageTeamData* team = getPlayerTeam();
    if (team) {
        // Keeps the damage each unit had pending when fever began, apart from what it adds later.
        for (StageUnitData* unit : team->units)
            unit->pendingDamageAtFeverStart = unit->pendingAttack.damage;
        team->removeBuffFromCategories(eSkillCategory::ChangeColor, eSkillCategory::RandomColor,
                                       eSkillCategory::Monochrome);
    }
    _feverPoint = 0;
    if (NetworkLogic* session = NetworkLogic::getInstance(); session && isMultiPlayConnecting())
        session->sendFeverEvent();
    _chart->setChangeToFeverFlgOn();
    _syncChartTime(false);
    // The targets are counted only after the chart has been told of the fever and given the
    // current time.
    _targets.inspirations = _chart->getCurrentTurnInspirationCount(eInspCountType::Inspiration, 0, false);
    _targets.feverNoises = _chart->getCurrentTurnInspirationCount(eInspCountType::NoiseAndSoul, 0, false);
}

void StageController::updateBossActionCondition()
{
    CBossActionReferenceInfo info;
    const auto describe = [](const StageTeamData* team, CBossActionReferenceInfo::Side& side) {
        if (!team)
            return;
        // 45 percent becomes 0.45. A missing team leaves its side at the default values.
        side.hpRate = static_cast<float>(team->getHPPercent() / 100.0);
        for (const auto& buff : team->buffs)
            side.buffs.push_back(
                {static_cast<int32_t>(buff->getSkillCategory()), truncateToInt(buff->getSkillValue())});
    };
    describe(getPlayerTeam(), info.player);
    describe(getEnemyTeam(), info.enemy);
    _chart->setBossActionReferenceInfo(&info);
}

void StageController::recalcBossAction()
{
    updateBossActionCondition();
    _chart->recalcBossAction();
}

void StageController::updateUnitLotteryValue()
{
    if (const StageTeamData* team = getPlayerTeam())
        for (StageUnitData* unit : team->units)
            unit->lotteryValue = getLotteryValue();
}

bool StageController::isScriptPauseInspirationOn() const
{
    return _script->isPauseInspirationOn();
}

bool StageController::isScriptActive() const
{
    return _script->isScriptActive();
}

bool StageController::isScriptEnd() const
{
    return _script->isScriptEnd();
}

void StageController::updateScriptTime(float dt)
{
    _script->update(dt);
}

void StageController::updateExplosionFlag(bool exploding)
{
    _chart->updateExplosionFlag(exploding);
}

// What a snapshot keeps of the chart

int32_t StageController::getCurrentStepTurn() const
{
    return _chart->getCurrentTurnIndexForSave();
}

int32_t StageController::getCurrentStepBossAction() const
{
    return _chart->getCurrentBossActionTurnNo();
}

int32_t StageController::getCurrentStepBossBattleMsg() const
{
    return _chart->getCurrentBossBattleMsgTurnNo();
}

void StageController::restoreRecordDataFromSuspendData()
{
    const StageSaveData* snapshot = heldSnapshot();
    if (!snapshot)
        return;
    const suspend::_StageData& stage = snapshot->mStage;
    _beginNonce = stage.mBeginNonce;
    _stageId = stage.mNo;
    _gameMode = stage.mGameMode;
    _connectType = stage.mConnectType;
    // The counts and the part must be in place before the last line of this method, which reads
    // the current turn count through both.
    _turnCounts = stage.mTurn;
    _part = stage.mPart;
    _score = stage.mScore;
    _chips = stage.mChip;
    _feverPoint = stage.mFeverPoint;

    // The snapshot leaves out the total of bursts and the attacks of the turn.
    const StageRecordData& saved = stage.record;
    _record.treasureDrops = saved.treasureDrops;
    _record.skillUses = saved.skillUses;
    _record.continues = saved.continues;
    _record.fevers = saved.fevers;
    _record.maxChain = saved.maxChain;
    _record.maxCombo = saved.maxCombo;
    _record.maxBurst = saved.maxBurst;
    _record.noiseTouches = saved.noiseTouches;
    _record.noiseDamage = saved.noiseDamage;
    _record.inspirationBursts = saved.inspirationBursts;
    _record.noiseBursts = saved.noiseBursts;
    _record.turn = saved.turn;
    turnLog = stage.turnLog;
    *_drops = snapshot->mDropList;

    // Takes effect at the next updateTurnRemainTime: a resumed turn of 10 seconds starts with 7. A
    // part whose count is still 0 gets its full time.
    turnClock.pendingExtra = getCurrentTurnCount() >= 1 ? RESUMED_TURN_SHORTENING : 0;
}

void StageController::restoreTurnDataFromSuspendData()
{
    const StageSaveData* snapshot = heldSnapshot();
    if (!snapshot)
        return;
    const suspend::_StageData& stage = snapshot->mStage;
    // A resumed part plays its turns from the first loop again.
    _chart->restoreCurrentTurnIndexFromSave(stage.mStepTurn, 0);
    _chart->restoreBossRandom(stage.mBossActionRandom);
    _chart->restoreCurrentBossActionTurnNoFromSave(stage.mStepAction, stage.mStepBattleMsg);
    _chart->restoreHeartInfo(stage.mHeartTurn, stage.mHeartAppearPattern);
    // The chart is told again of each boss skill that had been called by name.
    for (const std::string& name : stage.mCalledBossSkillName)
        _chart->callBossSkillByName(name.c_str(), 1);
}

void StageController::restoreFromSuspendDataForLoop()
{
    // The order matters: setStagePart needs the restored part number, and the position within the
    // part is restored last, after changePart has moved the chart. The gauge's maximum comes from
    // the chart, not from the snapshot.
    restoreRecordDataFromSuspendData();
    _feverPointMax = _chart->getFeverCount();
    setStagePart(_part, true);
    restoreTurnDataFromSuspendData();
}
