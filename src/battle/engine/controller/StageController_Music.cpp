/*
 * Keeps the battle clock in step with the stage song and picks the song's intensity level.
 * updateDeltaTime handles one frame: it first passes a waiting block notice to _onBlockChanged,
 * which may adjust the frame's length, then advances _song and derives bar and beat from it.
 * setBgmParam sets the tempo that these sums rest on, so it has to run before them. The level in
 * _music is either computed from HP and fever points or held as it was, and setBGMLevel keeps it
 * within 1 to 4.
 */
#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "data/master/records/StageRecords.h"

#include <algorithm>

namespace {

constexpr int32_t BEATS_PER_BAR = 4;
constexpr double BASE_TEMPO = 120;
/// A block change that comes later than this before its computed end is taken as it comes.
constexpr double SNAP_WINDOW = 0.5;
constexpr int32_t MIN_LEVEL = 1;
constexpr int32_t MAX_LEVEL = 4;
constexpr int32_t LOW_HP_PERCENT = 25;

/// Beats of each block of a stage song.
constexpr int32_t BLOCK_BEATS[] = {8, 28, 4, 16, 8, 4, 4, 4, 4, 4, 8, 4, 4};
constexpr int32_t OTHER_BLOCK_BEATS = 4;

}  // namespace

int32_t StageController::soundBlockIndexToBeatCount(int32_t block)
{
    if (block < 0 || block >= static_cast<int32_t>(std::size(BLOCK_BEATS)))
        return OTHER_BLOCK_BEATS;
    return BLOCK_BEATS[block];
}

void StageController::setBgmParam(int64_t bpm)
{
    _bpm.setBpm(static_cast<int32_t>(bpm), BEATS_PER_BAR);
    _chart->setMusicBpm(static_cast<int32_t>(bpm));
    // A song at 180 bpm gives 1.5.
    _song.tempoRatio = static_cast<double>(bpm) / BASE_TEMPO;
    turnClock.remaining = _calcSecPerOneTurn();
    _countTurnTargets();
    _targets.feverNoises = 0;
}

int32_t StageController::getBarPerOneTurn() const
{
    if (turnClock.barsOverride >= 1)
        return turnClock.barsOverride;
    return _stage ? _stage->bar_per_turn : 0;
}

double StageController::_calcSecPerFeverTurn() const
{
    return (soundBlockIndexToBeatCount(SoundBlock::Fever) + soundBlockIndexToBeatCount(SoundBlock::FeverEnd)) *
           getSecPerBeat();
}

void StageController::_countTurnTargets()
{
    _targets.inspirations = _chart->getCurrentTurnInspirationCount(eInspCountType::Inspiration, 0, false);
    _targets.noises = _chart->getCurrentTurnInspirationCount(eInspCountType::NoiseAndSoul, 0, false);
}

void StageController::updateDeltaTime(float& dt)
{
    BgmBlockTransitionData* notice = SoundUtils::getBgmBlockTransitionData();
    // Comes before the clock check below, so that a block change still counts while the beat clock
    // stands. Clearing the flags keeps one notice from being handled twice.
    if (notice && (notice->flags & BgmBlockTransitionData::FLAG_TRANSITION) != 0) {
        _onBlockChanged(notice->prevBlockIndex, notice->blockIndex, static_cast<double>(notice->playedOfBlock) / 1000,
                        dt);
        notice->flags = 0;
    }
    if ((progress.updateFlags & UpdateFlags::BeatClock) == 0 && !isTutorialZero())
        return;

    _song.frameTime = dt;
    _song.elapsed += dt;
    float beats = static_cast<float>(_bpm.secToBeat(_song.elapsed - _song.blockChangeTime));
    // Holds the beat at the block's end until the next notice arrives: a 4-beat block that has run
    // for 4.3 beats still counts 4.
    if (_song.blockStartBeat + beats > _song.blockEndBeat)
        beats = static_cast<float>(_song.blockEndBeat - _song.blockStartBeat);
    const auto songTime = static_cast<float>((_song.blockStartBeat + beats) * getSecPerBeat());
    _song.bar = _bpm.secToBar(songTime);
    _song.beat = _bpm.secToBeat(songTime);
    _song.quarterBeat = _bpm.secToQuarterBeat(songTime);
}

void StageController::_onBlockChanged(int32_t previous, int32_t entered, double playedOfBlock, float& dt)
{
    // Moves the end of the frame onto the computed block end. If a 2 s block began at 10.0 and
    // 11.98 has elapsed, 0.02 is left, so a dt of 0.033 becomes 0.02. A blockChangeTime of 0
    // leaves nothing to measure from.
    if (_song.blockChangeTime != 0 && dt > 0) {
        const double expected =
            _song.blockChangeTime + soundBlockIndexToBeatCount(previous) * getSecPerBeat() - _song.elapsed;
        if (expected > 0 && expected < SNAP_WINDOW)
            dt = static_cast<float>(expected);
    }
    _song.block = entered;
    // Positions add up table beats, not time heard, so small timing errors do not pile up. From
    // beat 0, going from block 0 to block 1 gives 8 to 36.
    _song.blockStartBeat += soundBlockIndexToBeatCount(previous);
    _song.blockEndBeat = _song.blockStartBeat + soundBlockIndexToBeatCount(entered);
    // The frame ends on the boundary, but the music heard of the change only after it had played on into the new
    // block for a part of the frame: the new block began that long before the frame's end, or the battle would keep
    // up to a frame behind the music until the next block.
    _song.blockChangeTime = _song.elapsed + dt - playedOfBlock;

    if (entered == SoundBlock::Fever) {
        _music.level = _music.current = MIN_LEVEL;
        StageEvent::sendEvent_setBgmLevel(MIN_LEVEL, true);
    } else if (entered == SoundBlock::GameFill) {
        StageEvent::sendEvent_setBgmLevel(_music.current, true);
    }
}

void StageController::setBGMLevel(int32_t level)
{
    _music.noiseDrop = 0;
    _music.level = _music.current = std::clamp(level, MIN_LEVEL, MAX_LEVEL);
}

// The order decides when several cases hold: an enemy at or below 25 percent wins over a weak
// player. An enemy with 300 of 1000 HP and 50 pending damage stands at 25 percent, which gives
// level 4.
int32_t StageController::calcBGMLevel(int32_t pendingDamage) const
{
    const StageTeamData* enemy = getEnemyTeam();
    if (enemy && enemy->maxHp > 0 && (enemy->hp - pendingDamage) * 100.0 / enemy->maxHp <= LOW_HP_PERCENT)
        return MAX_LEVEL;
    if (const StageTeamData* player = getPlayerTeam(); player && player->getHPPercent() <= LOW_HP_PERCENT)
        return MIN_LEVEL;
    const double fever = getFeverPointPercent();
    if (fever <= 0.25)
        return 1;
    if (fever <= 0.5)
        return 2;
    if (fever <= 0.75)
        return 3;
    return 4;
}

void StageController::updateCurrentBGMLevel(int32_t pendingDamage)
{
    // Even a held level goes through setBGMLevel, which clears noiseDrop.
    setBGMLevel(_music.isAutomatic ? calcBGMLevel(pendingDamage) : _music.current);
}

int32_t StageController::calcBGMLevelNoiseTouch(bool ignore) const
{
    if (ignore)
        return 0;
    return std::max(MIN_LEVEL, _music.level - _music.noiseDrop);
}
