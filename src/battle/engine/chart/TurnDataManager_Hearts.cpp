/*
 * Decides which heart group rises and when. prepareChangeTurn picks the stage record for the
 * coming heart turn and draws a pattern of heart indices; _updateHeart counts a timer down and
 * hands a running number to callHeart, which turns the pattern entry into a group name and starts
 * that group. These steps share their state in _hearts. restoreHeartInfo can fill it from outside,
 * and the next prepareChangeTurn then leaves it alone once.
 */
#include "battle/engine/chart/TurnDataManager.h"

#include "data/master/records/StageRecords.h"
#include "engine/services/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t NO_HEART = -1;
constexpr int32_t PATTERN_LENGTH = 10;
constexpr int32_t HEART_NUMBERS = 4;
constexpr int32_t CORNER_COUNT = 4;
/// Upper left, lower left, upper right, lower right.
constexpr const char* CORNERS[CORNER_COUNT] = {"左上", "左下", "右上", "右下"};

std::string heartGroupName(int32_t heart)
{
    return fmt::format("ハート_{}_{}", CORNERS[heart % CORNER_COUNT], heart / CORNER_COUNT + 1);
}

// One index packs heart number and corner: number 3 with corner 2 gives (3 - 1) * 4 + 2 = 10,
// which heartGroupName unpacks to 右上 and 3. Number 0, also used when the draw yields nothing,
// becomes NO_HEART.
int32_t drawHeart(const StageHeartInfo& record)
{
    const int32_t weights[] = {record.appear_percent_none, record.appear_percent_1, record.appear_percent_2,
                               record.appear_percent_3, record.appear_percent_4};
    const int32_t number = chart::drawWeighted(weights).value_or(0);
    return number == 0 ? NO_HEART : (number - 1) * CORNER_COUNT + engine::Random::shared().integer(0, CORNER_COUNT - 1);
}

}  // namespace

void TurnDataManager::prepareChangeTurn()
{
    if (std::exchange(_hearts.patternRestored, false))
        return;
    _changeNextHeartTurn();
    _prepareHeartPattern();
}

void TurnDataManager::restoreHeartInfo(int32_t heartTurn, const std::vector<int32_t>& pattern)
{
    _hearts.turn = heartTurn;
    _hearts.pattern = pattern;
    _hearts.patternRestored = true;
    _onHeartTurnChanged(heartTurn);
}

void TurnDataManager::_changeNextHeartTurn()
{
    const bool returns = _hearts.record && _hearts.record->return_turn_no > 0;
    _onHeartTurnChanged(returns ? _hearts.record->return_turn_no : _hearts.turn + 1);
}

void TurnDataManager::_onHeartTurnChanged(int32_t heartTurn)
{
    if (_heartRecords.empty()) {
        _hearts.stopped = true;
        return;
    }
    const auto found = std::ranges::find(_heartRecords, heartTurn, &StageHeartInfo::turn_no);
    // A turn without a record keeps the current one, so the last record can repeat. The first
    // record steps in only when none has been chosen yet.
    if (found != _heartRecords.end() || !_hearts.record) {
        _hearts.record = found != _heartRecords.end() ? *found : _heartRecords.front();
        _hearts.turn = _hearts.record->turn_no;
    }
    if (CInspSetInfo* set = chart::findSet(_chart.heart.sets, _hearts.record->set_name))
        _hearts.set = set;
    _hearts.raised = 0;
    _hearts.timer = static_cast<float>(_hearts.record->delay_milsec);
}

void TurnDataManager::_prepareHeartPattern()
{
    if (!_hearts.record)
        return;
    _hearts.pattern.resize(PATTERN_LENGTH);
    std::ranges::generate(_hearts.pattern, [this] { return drawHeart(*_hearts.record); });
}

void TurnDataManager::_updateHeart(float milliseconds)
{
    if (milliseconds <= 0 || _hearts.timer < 0 || _hearts.stopped || _play.bossPhase)
        return;
    if (_play.fever) {
        _hearts.stopped = true;
        return;
    }
    // With a delay of 1000 and steps of 16 the timer reaches -8 on the 63rd call and a heart
    // rises. The interval then replaces the -8, so the overshoot is dropped.
    _hearts.timer -= milliseconds;
    if (!_hearts.record || _hearts.raised >= _hearts.record->count || _hearts.timer >= 0)
        return;
    callHeart(_hearts.raised++);
    if (_hearts.record->interval_milsec < 1)
        _hearts.stopped = true;
    else
        _hearts.timer = static_cast<float>(_hearts.record->interval_milsec);
}

int32_t TurnDataManager::callHeart(int32_t n)
{
    if (!_hearts.set || n < 0)
        return 0;
    // The pattern repeats when more hearts are called than it holds: with ten entries, n = 12
    // reads entry 2. NO_HEART fails the range check below, so that call raises nothing.
    const int32_t heart = _hearts.pattern.empty() ? 0 : _hearts.pattern[n % chart::countOf(_hearts.pattern)];
    if (heart < 0 || heart >= HEART_NUMBERS * CORNER_COUNT)
        return 0;
    CInspGroupInfo* group = _hearts.set->searchGroupInfoByName(heartGroupName(heart));
    return group && group->getInspHeaderCount() > 0 ? _startGroup(group, eEmitterKind::Heart) : 0;
}
