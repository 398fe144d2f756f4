/*
 * Runs the opening battle as a state machine over _turn. _stepNextTurn looks at the current phase,
 * fires the script trigger that belongs to the next step, and asks for either that phase or a wait
 * phase when a script has started; the wait phase leads on once the script is no longer active.
 * When the player's time is up without any action, turn 1 is set up afresh and turn 2 is restored
 * from a snapshot, while later turns go on regardless.
 */
#include "battle/engine/variants/StageControllerTutorialZero.h"

#include "base/logic/GameLogic.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/script/CScriptManager.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"

namespace {

/// The characters that the opening tutorial lends the player, by position.
constexpr int32_t TEAM_UNIT_IDS[] = {106, 81, 50};
constexpr int32_t DEFAULT_TITLE = 1;

}  // namespace

void StageControllerTutorialZero::setupPlayerTeam(int32_t /*luckItemId*/, bool fullSetup)
{
    StageUserDataSet* set = getUserDataSet(TeamIndex::Player);
    if (!set)
        set = allocPlayerDataSet();
    if (!set)
        return;
    StageTeamData* team = set->allocTeamData();
    team->init();
    team->teamSetNo = 0;
    team->side = TeamIndex::Player;
    if (const AccountData* account = AccountData::getInstance())
        team->userName = account->getUserName();
    if (const ConstData* master = ConstData::getInstance())
        team->setTitle(master->getPlayerTitle(DEFAULT_TITLE));

    for (int32_t position = 0; position < static_cast<int32_t>(std::size(TEAM_UNIT_IDS)); ++position) {
        StageUnitData* unit = set->allocStageUnitData(position);
        unit->init();
        unit->teamIndex = TeamIndex::Player;
        UnitData record;
        record.init();
        record.m_unit_id = TEAM_UNIT_IDS[position];
        record.unit_level = 1;
        record.skill_level = 1;
        GameLogic::calcUnitData(&record, false, false);
        // The set keeps its own copy, and the stage unit points at that one because the local
        // record goes out of scope with each pass of the loop.
        UnitData* copy = set->addUnitCopy(record);
        unit->position = position;
        unit->unitData = copy;
        unit->skill = copy->skillBase;
        unit->skillPoint = 0;
        unit->coolTime = 0;
        team->units.push_back(unit);
    }
    if (fullSetup)
        _setupTeamParameter(set, true);
}

bool StageControllerTutorialZero::_isPlayerActionEnable() const
{
    const TurnDataManager& chart = getTurnDataManager();
    for (int32_t position = 0; position < UNITS_PER_TEAM; ++position) {
        const StageUnitData* unit = getUnitData(TeamIndex::Player, position);
        if (!unit)
            continue;
        if (unit->pendingAttack.damage > 0)
            return true;
        // Inspirations count only in the colours of the team's own characters; one of any other
        // colour does not spare the player a replay of the first turns.
        const auto color = static_cast<eColorIndex>(unit->getAttribute());
        if (chart.countSelectedInspiration(color) >= 1 || chart.getTakenInspirationCount(color) >= 1)
            return true;
    }
    return false;
}

// The offset is for triggers fired before the turn count has moved on: with a count of 0 and an
// offset of 1 the script is asked about turn 1.
bool StageControllerTutorialZero::_trigger(eScriptTriggerType type, int32_t turnOffset)
{
    return getScriptManager().onTrigger(type, getCurrentTurnCount() + turnOffset);
}

void StageControllerTutorialZero::_requestAttack(bool updatesMusic)
{
    _trigger(SCRIPT_TRIGGER_ATTACK_START);
    setNextTurn(eStageTurn::Attack);
    if (updatesMusic)
        updateCurrentBGMLevel(0);
}

void StageControllerTutorialZero::_requestFeverTurn()
{
    if (_trigger(SCRIPT_TRIGGER_BEFORE_FEVER)) {
        setNextTurn(eStageTurn::WaitBeforeFever);
        return;
    }
    _trigger(SCRIPT_TRIGGER_FEVER_START);
    setNextTurn(eStageTurn::Fever);
}

void StageControllerTutorialZero::_requestPlayerTurn()
{
    // When a script starts, the turn-start trigger is left to the WaitBeforePlayer step, so it
    // fires once on either path.
    if (_trigger(SCRIPT_TRIGGER_BEFORE_TURN)) {
        setNextTurn(eStageTurn::WaitBeforePlayer);
        return;
    }
    _trigger(SCRIPT_TRIGGER_TURN_START, 1);
    setNextTurn(eStageTurn::Player);
}

void StageControllerTutorialZero::_endPlayerTurn()
{
    const bool full = getFeverPoint() >= getFeverPointMax();
    if (full && !getScriptManager().isFeverLock())
        return _requestFeverTurn();
    // While the script holds the fever back, the gauge stays full and the turn goes on to the attack.
    if (full)
        setFeverPoint(getFeverPointMax());
    if (_trigger(SCRIPT_TRIGGER_BEFORE_ATTACK)) {
        setNextTurn(eStageTurn::WaitBeforeAttack);
        return;
    }
    _requestAttack(true);
}

bool StageControllerTutorialZero::_stepNextTurn()
{
    // A differing next means a change of phase is still pending, and stepping again would
    // overwrite it. A running or finished script also holds everything here.
    if (_turn.next != _turn.current || isScriptActive() || isScriptEnd())
        return false;
    switch (_turn.current) {
    case eStageTurn::Start:
        _syncChartTime(true);
        setNextTurn(eStageTurn::WaitBeforePlayer);
        return true;
    case eStageTurn::WaitBeforePlayer:
        _trigger(SCRIPT_TRIGGER_TURN_START, 1);
        setNextTurn(eStageTurn::Player);
        return true;
    case eStageTurn::Player:
        if (!_isTurnTimeUp())
            return false;
        // Idle play is judged only after the turn's time has run out. From turn 3 on, an idle
        // player no longer causes a replay.
        if (!_isPlayerActionEnable() && getCurrentTurnCount() == 1)
            return loopPlayTurnZero();
        if (!_isPlayerActionEnable() && getCurrentTurnCount() == 2)
            return loopPlayTurnPrev();
        _endPlayerTurn();
        return true;
    case eStageTurn::WaitBeforeFever:
        _trigger(SCRIPT_TRIGGER_FEVER_START);
        setNextTurn(eStageTurn::Fever);
        return true;
    case eStageTurn::Fever:
        if (!_isTurnTimeUp())
            return false;
        if (_trigger(SCRIPT_TRIGGER_BEFORE_ATTACK))
            setNextTurn(eStageTurn::WaitBeforeAttack);
        else
            _requestAttack(false);
        return true;
    case eStageTurn::WaitBeforeAttack: _requestAttack(true); return true;
    case eStageTurn::Attack:
        setNextTurn(_trigger(SCRIPT_TRIGGER_BEFORE_ENEMY) ? eStageTurn::WaitBeforeEnemy : eStageTurn::Enemy);
        return true;
    case eStageTurn::WaitBeforeEnemy:
        _trigger(SCRIPT_TRIGGER_ENEMY_START);
        setNextTurn(eStageTurn::Enemy);
        return true;
    case eStageTurn::Enemy:
        _trigger(SCRIPT_TRIGGER_BEFORE_TURN_END);
        setNextTurn(eStageTurn::End);
        return true;
    case eStageTurn::End: _requestPlayerTurn(); return true;
    }
    return false;
}

void StageControllerTutorialZero::_clearBoard()
{
    CScriptManager::sendScriptCommand(SCRIPT_CMD_REMOVE_INSPIRATION);
    getTurnDataManager().setBossSkillWaitFlag(false);
}

bool StageControllerTutorialZero::loopPlayTurnZero()
{
    // Here next differs from current, so _stepNextTurn holds still until the change to
    // WaitBeforePlayer is carried out.
    _turn = {.current = eStageTurn::Player, .previous = eStageTurn::Start, .next = eStageTurn::WaitBeforePlayer};
    turnClock.length = _calcSecPerOneTurn();
    // The clock starts one beat into the turn: with a length of 8 seconds and a beat of 0.5, 7.5
    // remain.
    turnClock.remaining = turnClock.length - getSecPerBeat();
    setFeverPoint(0);
    _clearBoard();
    getTurnDataManager().changePart(0, ePartType::Stage);
    // Zero, because the step out of WaitBeforePlayer fires its trigger for the count plus one,
    // which makes this turn 1 again.
    getCurrentTurnCountRef() = 0;
    progress.pending = StageProgress::ScriptEnemyEnter;
    resetComboCount();
    StageEvent::sendEvent_changeTurn(eStageTurn::WaitBeforePlayer, eStageTurn::Player);
    return true;
}

bool StageControllerTutorialZero::loopPlayTurnPrev()
{
    _turn = {.current = eStageTurn::End, .previous = eStageTurn::Start, .next = eStageTurn::WaitBeforePlayer};
    _clearBoard();
    getTurnDataManager().removeAllEmitterAndAccessor();
    CScriptManager& script = getScriptManager();
    // What the script wants to keep has to be saved before the snapshot overwrites the battle, and
    // put back after the teams are restored; in any other order the snapshot's values would win.
    script.backupPlayerParamForTurnLoop();
    script.backupEnemyParamForTurnLoop();
    // The snapshot is the one taken when this second turn began.
    restoreFromSuspendDataForLoop();
    restoreTeamsFromSuspendData();
    turnClock.pendingExtra = 0;
    script.restorePlayerParamForTurnLoop();
    script.restoreEnemyParamForTurnLoop();
    _syncChartTime(true);
    // The same fork as in _requestPlayerTurn, but written straight into _turn. Without a script,
    // current is moved on to WaitBeforePlayer, as though that wait had already passed and its
    // trigger had fired.
    if (_trigger(SCRIPT_TRIGGER_BEFORE_TURN)) {
        _turn.next = eStageTurn::WaitBeforePlayer;
        return true;
    }
    _trigger(SCRIPT_TRIGGER_TURN_START, 1);
    _turn.current = eStageTurn::WaitBeforePlayer;
    _turn.next = eStageTurn::Player;
    return true;
}
