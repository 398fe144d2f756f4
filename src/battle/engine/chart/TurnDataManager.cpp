/*
 * Moves the charts on with the music and decides which part, turn and call set plays next. Music
 * progress becomes chart time in setTime, and updateTime scales it before it reaches the player.
 * Stage turns start through _changeTurnSub, turns of a fever chart through changeFeverTurn. A part
 * has to be chosen with changePart first, because turns are taken from it and the state of play is
 * reset there, while the tempo carries on. Fever and boss phases are requested by flags, which
 * later calls act on.
 */
#include "battle/engine/chart/TurnDataManager.h"

#include "battle/engine/records/DropListManager.h"
#include "battle/engine/script/CScriptManager.h"
#include "data/master/records/StageRecords.h"

#include <algorithm>
#include <utility>

namespace {

/// What a turn may take until the controller says how much is really left.
constexpr float TURN_SECONDS = 24;
constexpr float FEVER_SECONDS = 16;
constexpr int64_t SLOWEST_TEMPO = 5;
constexpr int64_t FASTEST_TEMPO = 2000;
constexpr float PERCENT_OF_PERCENT = 10000;
constexpr int32_t DEFAULT_FEVER_COUNT = 200;

template <size_t Count>
bool copyWeights(const std::array<int32_t, Count>& from, std::vector<int32_t>* to)
{
    if (to)
        to->assign(from.begin(), from.end());
    return to != nullptr;
}

}  // namespace

void TurnDataManager::setMusicBpm(int32_t bpm)
{
    // The tempo is a divisor in setTime and setTurnRemainDelta, so zero and negative values leave
    // the old one in place.
    if (bpm > 0)
        _musicBpm = bpm;
}

void TurnDataManager::setTime(float seconds, float quarterBeats, bool skip)
{
    // Both marks move even when the call then returns early; otherwise the skipped or frozen
    // stretch would be played in one leap by the next call.
    const float passedSeconds = seconds - std::exchange(_clock.lastSeconds, seconds);
    const float passedQuarterBeats = quarterBeats - std::exchange(_clock.lastQuarterBeats, quarterBeats);
    if (skip || _clock.timeScale < 0)
        return;
    // With a base of 128 and music at 64, 4 quarter beats of music become 8 of chart time, so the
    // chart keeps its real speed. The milliseconds are not scaled, so hearts run on real time even
    // at a time scale of 0.
    updateTime(passedQuarterBeats * _clock.timeScale * static_cast<float>(_chart.info.baseBpm) /
                   static_cast<float>(_musicBpm),
               passedSeconds * 1000);
}

void TurnDataManager::updateTime(float chartDelta, float milliseconds)
{
    if (chartDelta < 0 || (_script && _script->isPauseInspirationOn()))
        return;
    // Both factors are percentages, hence the division by 10000: a tempo of 120 and a speed of 150
    // give 1.8.
    float dt = chartDelta * static_cast<float>(_clock.tempo) * static_cast<float>(_chart.info.speedPercent) /
               PERCENT_OF_PERCENT;
    if (_play.fever)
        dt *= getFeverSpeedPercent();
    _updateHeart(milliseconds);
    _player.updateTime(dt);
}

float TurnDataManager::_sec2Delta(float seconds) const
{
    // Four quarter beats to a beat: 24 seconds at 128 beats a minute make 204.8.
    return seconds / 60 * static_cast<float>(_musicBpm) * 4;
}

void TurnDataManager::setTurnRemainDelta(float quarterBeats)
{
    _clock.allowance = quarterBeats * static_cast<float>(_chart.info.baseBpm) / static_cast<float>(_musicBpm);
}

bool TurnDataManager::changePart(int32_t index, ePartType kind)
{
    _clock.lastSeconds = _clock.lastQuarterBeats = 0;
    removeAllEmitterAndAccessor();
    if (getPartCount() == 0)
        return false;
    int32_t toSkip = std::clamp(index, 0, getPartCount() - 1);
    // Has to come before the search, which counts toSkip down.
    _boss.setNextBattleByIndex(toSkip);

    const auto& parts = _chart.stage.parts;
    auto found = std::ranges::find_if(parts, [&](const auto& part) {
        // Only parts of the wanted kind use up the count. With the kinds Setting, Stage, Fever,
        // Stage, index 1 of kind Stage finds the last one. If too few match, the first part is
        // taken.
        return (kind == ePartType::Any || part->getPart().kind == kind) && toSkip-- == 0;
    });
    if (found == parts.end())
        found = parts.begin();

    // Fields not named here fall back to their defaults, which ends fever and boss phase and
    // clears the loop count. The old turn is kept because its name goes into the choice of the
    // next one, and index -1 marks that no turn of this part has started.
    _play = {.part = found->get(),
             .turn = _play.turn,
             .partIndex = static_cast<int32_t>(found - parts.begin()),
             .turnIndex = -1};
    _play.part->onPartChange();
    if (const int32_t limit = _play.part->getPart().groupDispLimit; limit >= 1)
        _play.groupDispLimit = limit;
    _hearts.set = nullptr;
    _hearts.turn = 0;
    return true;
}

bool TurnDataManager::changeNextTurn(eProcBossAction action)
{
    // After changeTurn the turn is already in place, so this call uses up the mark and at most
    // moves the boss. False does not mean failure here.
    if (std::exchange(_play.externalTurnChange, false)) {
        if (action == eProcBossAction::Step)
            _boss.changeNextTurn();
        return false;
    }
    if (getTurnCountInCurrentPart() == 0)
        return false;
    _play.calledBossSkills.clear();
    const int32_t next = _getNextTurnIdx(0, false);
    // Staying on the same turn counts as a loop too, as in a part with a single turn. A start from
    // -1 to turn 0 does not.
    if (_play.turnIndex >= next)
        _onPartLooped();
    return _changeTurnSub(next, true, action);
}

bool TurnDataManager::changeTurn(int32_t turnIndex, int32_t bossPattern, int32_t bossTurn, int32_t heartTurn)
{
    _play.externalTurnChange = true;
    _boss.changeTurn(bossPattern, bossTurn);
    _onHeartTurnChanged(heartTurn);
    return _changeTurnSub(turnIndex, true, eProcBossAction::Leave);
}

int32_t TurnDataManager::_getNextTurnIdx(float time, bool feverMode) const
{
    const char* name = _play.turn ? _play.turn->getTurn().name.c_str() : nullptr;
    return _play.part->getNextTurnIdx(name, _play.turnIndex, time, feverMode, _play.loopCount);
}

void TurnDataManager::_onPartLooped()
{
    ++_play.loopCount;
    callEventFunc(InspirationDataEvent::PartLooped, nullptr);
}

bool TurnDataManager::_changeTurnSub(int32_t turnIndex, bool resetAllowance, eProcBossAction action)
{
    // A requested end of fever takes effect here, before the turn is looked up, and so even if the
    // index turns out not to exist.
    if (isWaitFeverRestore()) {
        _play.fever = false;
        _play.feverSwitch = FeverSwitch::None;
    }
    const bool exists = turnIndex >= 0 && turnIndex < getTurnCountInCurrentPart();
    _play.turnIndex = exists ? turnIndex : 0;
    _play.turn = _play.part ? _play.part->getInspTurnInfo(_play.turnIndex) : nullptr;
    _hearts.stopped = false;
    if (!exists)
        return false;

    _play.turn->onTurnStart();
    _player.onTurnChange();
    _play.turn->fixTreasure(_getTreasureLimit());
    _play.turn->calcGroupFlgsOnPlay();
    _play.nextColorDealUnit = 0;
    _colorDealer.init(_play.turn);
    _colorDealer.collectColorDealInfo();
    _colorDealer.dealColor();
    if (!_startFirstCallSet())
        return false;

    // The boss moves and the tempo changes only once a first set has started, so a turn without
    // sets leaves both as they were.
    if (action == eProcBossAction::Step)
        _boss.changeNextTurn();
    _applyTempoChange();
    // False when fever runs on into a following turn: the time left and the turn to remember from
    // before fever must then survive the change.
    if (resetAllowance) {
        _clock.allowance = _sec2Delta(TURN_SECONDS);
        _play.turnIndexBeforeFever = turnIndex;
    }
    return true;
}

bool TurnDataManager::_startFirstCallSet()
{
    CInspCallSetInfo* first = _play.turn->getCallSetInfo(0);
    if (!first)
        return false;
    _player.setCallSet(first, true);
    _play.callSetIndex = 0;
    return true;
}

void TurnDataManager::_applyTempoChange()
{
    // Changes add up over turns, so +20 twice takes 100 to 140. The sum is made in 64 bits so that
    // an extreme value reaches the clamp without overflow.
    const int64_t tempo = int64_t{_clock.tempo} + _play.turn->getTurn().tempoChange;
    _clock.tempo = static_cast<int32_t>(std::clamp(tempo, SLOWEST_TEMPO, FASTEST_TEMPO));
}

int32_t TurnDataManager::_getTreasureLimit() const
{
    return _drops ? _drops->getTreasureNoiseRemain() : 0;
}

void TurnDataManager::setBossActionReferenceInfo(const CBossActionReferenceInfo* info)
{
    if (info)
        _bossReference = *info;
}

bool TurnDataManager::isExistBossDirectionOn(eBossDirectionType type) const
{
    for (int32_t i = 0; i < getBattleCount(); ++i)
        if (getBossDirectionType(i, type) == 1)
            return true;
    return false;
}

bool TurnDataManager::changeNextSet()
{
    float rate = static_cast<float>(_clock.tempo * _chart.info.speedPercent) / PERCENT_OF_PERCENT * _clock.timeScale;
    if (_play.fever)
        rate *= getFeverSpeedPercent();
    const bool runsOnStageTurns = _play.fever && !_isFeverTurnPlaying();
    const bool found =
        _play.turn && (runsOnStageTurns ? _changeNextSetSubOnFeverOld(rate)
                                        : _play.turn->getNextSetIndex(&_play.callSetIndex, _clock.allowance, rate));
    if (!found && !_play.fever)
        _hearts.stopped = true;
    callEventFunc(InspirationDataEvent::CallSetChanged, nullptr);
    if (!found)
        return false;
    _player.setCallSet(_play.turn->getCallSetInfo(_play.callSetIndex), true);
    _play.nextColorDealUnit = _play.turn->getGroupIdxForColorDealAtCallSetTop(_play.callSetIndex);
    return true;
}

/// A fever without a chart of its own runs on through the main sets of the following turns, and takes a filler last.
bool TurnDataManager::_changeNextSetSubOnFeverOld(float rate)
{
    // Works on a copy, so the current set index stays untouched if nothing is found.
    int32_t index = _play.callSetIndex;
    const bool foundInTurn = _play.turn->getNextSetIndex(&index, _clock.allowance, rate);
    if (!foundInTurn || _play.turn->getCallSetInfo(index)->isCallSubSet()) {
        // Chart time that can still be played at this rate: an allowance of 60 at 1.5 leaves 90,
        // so an opening set of 80 fits.
        const float timeLeft = _clock.allowance * rate;
        const int32_t previous = _play.turnIndex;
        const int32_t next = _getNextTurnIdx(timeLeft, true);
        const CInspTurnInfo* nextTurn = next != previous ? _play.part->getInspTurnInfo(next) : nullptr;
        int32_t opening = 0;
        const float openingDelta = nextTurn ? nextTurn->getFirstFixSetDelta(&opening) : 0;
        if (openingDelta > 0 && openingDelta < timeLeft) {
            _changeTurnSub(next, false, eProcBossAction::Leave);
            if (next < previous)
                _onPartLooped();
            // Replaces the first set that the turn change has just started; changeNextSet then
            // hands this one to the player.
            index = opening;
        } else if (!foundInTurn) {
            return false;
        }
    }
    _play.callSetIndex = index;
    return true;
}

CInspTurnInfo* TurnDataManager::getCurrentTurnInfo() const
{
    // A fever turn does not belong to the current part, so it cannot be found by turn index.
    if (_isFeverTurnPlaying())
        return _play.turn;
    return _play.part ? _play.part->getInspTurnInfo(std::max(_play.turnIndex, 0)) : nullptr;
}

int32_t TurnDataManager::_getChainValue(eTurnValueKey key) const
{
    const CInspTurnInfo* turn = getCurrentTurnInfo();
    if (_play.fever && _chart.fever.parts.empty() && _play.part)
        turn = _play.part->getInspTurnInfo(std::max(_play.turnIndexBeforeFever - 1, 0));
    return turn ? turn->getValue(key) : 0;
}

float TurnDataManager::getCurrentTurnInspirationCount(eInspCountType type, float time, bool countPerfect) const
{
    const CInspTurnInfo* turn = getCurrentTurnInfo();
    return turn ? turn->getInspirationCount(type, time, countPerfect) : 0;
}

bool TurnDataManager::getColorPercent(std::vector<int32_t>* weights) const
{
    const CInspTurnInfo* turn = getCurrentTurnInfo();
    return copyWeights(turn ? turn->getTurn().colorWeights : defaultChartWeights<COLOR_INDEX_COUNT>(), weights);
}

bool TurnDataManager::getTypePercent(std::vector<int32_t>* weights) const
{
    const CInspTurnInfo* turn = getCurrentTurnInfo();
    return copyWeights(turn ? turn->getTurn().typeWeights : defaultChartWeights<INSPIRATION_TYPE_COUNT>(), weights);
}

void TurnDataManager::restoreCurrentTurnIndexFromSave(int32_t turnIndex, int32_t loopCount)
{
    // Starts no turn; changeNextTurn goes on from here. Call it after changePart, which would
    // reset both values.
    _play.turnIndex = turnIndex;
    _play.loopCount = loopCount;
}

bool TurnDataManager::calcSwitchFever()
{
    const bool isDue = isWaitFeverChange();
    // Fever waits until the player has no emitter left. The answer is true during the wait and
    // also in the call that starts fever.
    if (isDue && !_player.getEmitterPtr(0))
        changeToFever();
    return isDue;
}

void TurnDataManager::changeToFever()
{
    _play.fever = true;
    const int32_t turnIndex = _play.turnIndex;
    if (!changeFeverTurn())
        changeNextTurn(eProcBossAction::Leave);
    // The turn change above may have overwritten this with the new turn, so the index noted
    // beforehand is put back. The allowance below likewise replaces the one for a normal turn.
    if (turnIndex >= 0)
        _play.turnIndexBeforeFever = turnIndex;
    _clock.allowance = _sec2Delta(FEVER_SECONDS);
    if (isWaitFeverChange())
        _play.feverSwitch = FeverSwitch::None;
}

bool TurnDataManager::changeFeverTurn()
{
    if (!_stage)
        return false;
    for (const auto& part : _chart.fever.parts) {
        CInspTurnInfo* turn = part->getTurnInfoByName(_stage->fever_turn_name);
        if (!turn)
            continue;
        // The turn index is left alone, so the place among the stage's turns is not lost.
        _play.turn = turn;
        _play.externalTurnChange = false;
        if (!_startFirstCallSet())
            return false;
        turn->fixTreasure(_getTreasureLimit());
        _applyTempoChange();
        return true;
    }
    return false;
}

int32_t TurnDataManager::getFeverCount() const
{
    return _stage && _stage->fever_req >= 1 ? _stage->fever_req : DEFAULT_FEVER_COUNT;
}

float TurnDataManager::getFeverSpeedPercent() const
{
    return static_cast<float>(_chart.fever.parts.empty() ? _chart.info.feverSpeedPercent : _chart.feverSpeedPercent) /
           100;
}

bool TurnDataManager::calcBossSkillWait()
{
    // The latch remembers that a wait was seen, so that once the phase is over
    // calcBossSkillRestore rewinds the set to its first group exactly once. A phase that begins
    // and ends between two calls leaves no trace.
    _play.bossWaitLatched |= _play.bossPhase;
    return _play.bossPhase;
}

bool TurnDataManager::calcBossSkillRestore()
{
    if (!_play.bossWaitLatched || _play.bossPhase)
        return false;
    _player.setGroupIndex(0, true);
    _play.bossWaitLatched = false;
    return true;
}
