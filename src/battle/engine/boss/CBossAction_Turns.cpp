/*
 * Chooses what the boss does and says in a turn, and keeps the random values behind that choice.
 * Stepping to a turn or restoring one gathers the actions of each matching pattern row, picks one
 * row by its condition or a weighted draw, and looks up the line that goes with it. When the boss
 * acts, recalcBossAction repeats the pattern choice on the values already prepared, and only then
 * is a use counted. The chosen row stays in _pattern, from which the enemy actions are built on
 * request and the next turn is worked out.
 */
#include "battle/engine/boss/CBossAction.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <utility>

namespace {

// The prepared values: one draw and five chances for patterns, then the same for details.
constexpr uint32_t CHANCE_COUNT = 5;
// This gives index 0 to the pattern draw, 1 to 5 to its chances, 6 to the detail draw and 7 to 11
// to its chances, 12 values in all. Saved values come back through restoreBossRandom, so moving an
// index changes what they decide.
constexpr size_t PATTERN_DRAW_INDEX = 0;
constexpr size_t DETAIL_DRAW_INDEX = PATTERN_DRAW_INDEX + 1 + CHANCE_COUNT;
constexpr size_t RANDOM_COUNT = DETAIL_DRAW_INDEX + 1 + CHANCE_COUNT;

constexpr uint32_t RANDOM_RANGE = 65536;
constexpr uint32_t RAW_PER_VALUE = 65535;

constexpr int32_t FIRST_DAMAGE_CATEGORY = 10020;
constexpr int32_t LAST_DAMAGE_CATEGORY = 10023;

// Raw values from 4,294,901,760 up are drawn again. Below that, each result from 0 to 65535 covers
// exactly 65535 raw values, so none is favoured.
int32_t drawRandomValue()
{
    uint32_t raw = engine::Random::shared().next();
    while (raw >= RANDOM_RANGE * RAW_PER_VALUE)
        raw = engine::Random::shared().next();
    return static_cast<int32_t>(raw / RAW_PER_VALUE);
}

bool isDamageSkill(int32_t skillId)
{
    const ConstData* master = ConstData::getInstance();
    const SkillDataBase* skill = master ? master->getSkillBase(skillId) : nullptr;
    return skill && skill->ef_type >= FIRST_DAMAGE_CATEGORY && skill->ef_type <= LAST_DAMAGE_CATEGORY;
}

/// After the last turn, the row that was played says where to go back to.
template <class Row>
int32_t turnAfter(int32_t turn, int32_t turnCount, const Row* played)
{
    // With a count of 4, turn 2 leads to 3. From turn 3 a return number of 2 leads back to 2,
    // while 0 or 4 is out of range and the turn stays 3.
    if (turn < turnCount - 1)
        return turn + 1;
    return played && played->return_turn_no >= 1 && played->return_turn_no < turnCount ? played->return_turn_no : turn;
}

template <class Row>
bool isFor(const Row& row, int32_t turn, bool firstStrike)
{
    return row.turn_no == turn && (row.first_strike != 0) == firstStrike;
}

}  // namespace

bool CBossAction::changeNextTurn()
{
    // After changeTurn the battle is already on the wanted turn, so this one step is swallowed.
    if (std::exchange(_isJustSet, false))
        return false;
    _isPending = false;
    // Both numbers depend on the pattern and message of the turn being left, so they must be
    // worked out before _chooseTurn replaces those.
    _turn = _getNextTurnNo(_turn);
    _messageTurn = _getNextMsgTurn(_messageTurn);
    _chooseTurn();
    return true;
}

void CBossAction::changeTurn(int32_t turn, int32_t messageTurn)
{
    // A turn past the last one starts over at 1. restoreTurn sets both flags the other way round,
    // so they have to be set after it.
    restoreTurn(turn < _patternTurnCount ? turn : 1, messageTurn);
    _isJustSet = true;
    _isPending = false;
}

void CBossAction::restoreTurn(int32_t turn, int32_t messageTurn)
{
    _turn = turn;
    _messageTurn = messageTurn;
    _isJustSet = false;
    _isPending = true;
    // The restored turn is chosen again because the following step needs its row for the return
    // number. The saved random values must be back in place before this.
    _chooseTurn();
}

void CBossAction::recalcBossAction()
{
    // Starting from the first chance value again lets this choice read the values in the same
    // order. The message is left alone, so the line stays the one already chosen.
    _patternChancesTaken = _detailChancesTaken = 0;
    _collectTurnBossAction(_turn == 0 ? 1 : _turn, _turn == 0, true);
}

void CBossAction::_chooseTurn()
{
    const bool firstStrike = _turn == 0;
    _collectTurnBossAction(firstStrike ? 1 : _turn, firstStrike, false);
    _collectTurnBossBattleMessage(firstStrike ? 1 : _messageTurn, firstStrike);
}

int32_t CBossAction::_getNextTurnNo(int32_t turn) const
{
    return turnAfter(turn, _patternTurnCount, _pattern);
}

int32_t CBossAction::_getNextMsgTurn(int32_t messageTurn) const
{
    if (messageTurn == 0)
        return _messageTurnCount > 0 ? 1 : 0;
    // Only attacks are shouted, so a line waits for one.
    if (_checkCurrentActionNonDamageSkillOnly())
        return messageTurn;
    return turnAfter(messageTurn, _messageTurnCount, _message);
}

bool CBossAction::_checkCurrentActionNonDamageSkillOnly() const
{
    // The list of actions keeps its largest size, so only the first entries belong to this turn. A
    // turn without actions does not hold the line back.
    const int32_t count = getCurrentTurnBossActionCount();
    return count > 0 && std::none_of(_enemyActions.begin(), _enemyActions.begin() + count,
                                     [](const st_enemy_action& action) { return isDamageSkill(action.id); });
}

int32_t CBossAction::getCurrentTurnBossActionCount() const
{
    return _pattern ? static_cast<int32_t>(_pattern->actions.size()) : 0;
}

st_enemy_action* CBossAction::getCurrentEnemyAction(int32_t n)
{
    if (n < 0 || n >= getCurrentTurnBossActionCount())
        return nullptr;
    // Rebuilt on each call, so changes a caller made to the same action are lost, and its earlier
    // pointer sees the new contents.
    st_enemy_action& action = _enemyActions[static_cast<size_t>(n)];
    action = {};
    action.id = _pattern->actions[static_cast<size_t>(n)]->getSkillId();
    if (_message)
        action.setText(_message->base_action_shout);
    return &action;
}

void CBossAction::_collectTurnBossBattleMessage(int32_t messageTurn, bool firstStrike)
{
    _message = nullptr;
    for (const CBossBattleMsgUnit* row : _messages)
        if (isFor(*row, messageTurn, firstStrike))
            _message = row;
}

bool CBossAction::_collectTurnBossAction(int32_t turn, bool firstStrike, bool countUse)
{
    _pattern = nullptr;
    std::vector<CBossActionPatternUnit*> candidates;
    // Details are gathered before the pattern's own condition is judged, so rows that are not
    // chosen also use up detail chances. A row that yields no action drops out here.
    for (CBossActionPatternUnit* row : _patterns)
        if (isFor(*row, turn, firstStrike) && _collectTurnDetailAction(*row))
            candidates.push_back(row);

    _pattern = _choosePattern(candidates);
    if (!_pattern)
        return false;
    if (countUse)
        ++_pattern->useCount;
    // It never shrinks, since that would destroy entries callers may still point at; growing a
    // deque at its end leaves them in place.
    _enemyActions.resize(std::max(_enemyActions.size(), _pattern->actions.size()));
    return true;
}

template <class Row>
Row* CBossAction::_drawAndEmpty(std::vector<Row*>& pool, eBossRandomType type)
{
    // The pool is emptied even if nothing is drawn, so the next group starts afresh.
    const std::vector<Row*> rows = std::exchange(pool, {});
    int32_t total = 0;
    for (const Row* row : rows)
        total += row->action_cond_param;
    if (total == 0)
        return nullptr;
    // Weights 30, 50 and 20 give a lot from 0 to 99. A lot of 65 passes the first row, leaving 35,
    // which falls within the second.
    int32_t lot = getBossRandomAdjusted(type, 0, total - 1);
    for (Row* row : rows) {
        if (lot < row->action_cond_param)
            return row;
        lot -= row->action_cond_param;
    }
    return nullptr;
}

// Neighbouring random rows form a group, which is drawn when an ordinary row or the end follows.
// With A and B in a group before C, C is judged only if neither A nor B could enter the draw.
CBossActionPatternUnit* CBossAction::_choosePattern(const std::vector<CBossActionPatternUnit*>& candidates)
{
    std::vector<CBossActionPatternUnit*> pool;
    for (CBossActionPatternUnit* row : candidates) {
        if (row->isRandomGroup()) {
            if (_judgeCondition(*row))
                pool.push_back(row);
            continue;
        }
        if (CBossActionPatternUnit* drawn = _drawAndEmpty(pool, eBossRandomType::PatternDraw))
            return drawn;
        if (_judgeCondition(*row))
            return row;
    }
    return _drawAndEmpty(pool, eBossRandomType::PatternDraw);
}

// Where only one pattern is picked, here each ordinary row met outside a group adds an action, and
// each group adds one drawn row.
bool CBossAction::_collectTurnDetailAction(CBossActionPatternUnit& pattern)
{
    pattern.actions.clear();
    std::vector<CBossActionDetailUnit*> pool;
    const auto add = [&](CBossActionDetailUnit* row, bool usesBaseSkill) {
        if (!row)
            return;
        row->usesBaseSkill = usesBaseSkill;
        pattern.actions.push_back(row);
    };

    for (CBossActionDetailUnit& row : std::ranges::equal_range(_detailTable, pattern.action_detail_id, {},
                                                               &CBossActionDetailUnit::action_detail_id)) {
        if (row.isRandomGroup()) {
            if (row.action_cond_param >= 1)
                pool.push_back(&row);
        } else if (pool.empty()) {
            // The row is added whether or not its condition holds; the condition only decides
            // between its skills. Always has no case in _judgeConditionSub, so such a row uses its
            // base skill.
            add(&row, !_judgeConditionSub(row, eBossRandomType::DetailChance));
        } else {
            add(_drawAndEmpty(pool, eBossRandomType::DetailDraw), true);  // the row only closes the group
        }
    }
    add(_drawAndEmpty(pool, eBossRandomType::DetailDraw), true);
    return !pattern.actions.empty();
}

bool CBossAction::_judgeCondition(const CBossActionPatternUnit& pattern)
{
    // A count of 0 means no limit.
    if (pattern.action_count > 0 && pattern.useCount >= pattern.action_count)
        return false;
    return pattern.action_cond == eBossActionCondition::Always ||
           _judgeConditionSub(pattern, eBossRandomType::PatternChance);
}

bool CBossAction::_judgeConditionSub(const BossActionCondition& condition, eBossRandomType chanceType)
{
    // Needs the chart given to init. Limits are inclusive, so a rate of 0.5 meets both "at most
    // 50" and "at least 50". A missing buff counts as 0.
    const auto& [player, enemy] = *_chart->getBossActionReferenceInfoPtr();
    const int32_t limit = condition.action_cond_param;
    const auto percent = static_cast<float>(limit);
    const int32_t category = condition.action_effect_param;

    using enum eBossActionCondition;
    switch (condition.action_cond) {
    case PlayerHpAtMost: return player.hpRate * 100 <= percent;
    case PlayerHpAtLeast: return player.hpRate * 100 >= percent;
    case PlayerBuffAtLeast: return player.getBuffValue(category) >= limit;
    case PlayerBuffAtMost: return player.getBuffValue(category) <= limit;
    case EnemyHpAtMost: return enemy.hpRate * 100 <= percent;
    case EnemyHpAtLeast: return enemy.hpRate * 100 >= percent;
    case EnemyBuffAtLeast: return enemy.getBuffValue(category) >= limit;
    case EnemyBuffAtMost: return enemy.getBuffValue(category) <= limit;
    // A limit of 30 passes on 0 to 29, so 0 never passes and 100 always does.
    case Chance: return getBossRandomAdjusted(chanceType, 0, 99) < limit;
    case RandomGroup: return limit > 0;
    default: return false;
    }
}

void CBossAction::prepareBossRandom()
{
    std::vector<int32_t> values(RANDOM_COUNT);
    std::ranges::generate(values, drawRandomValue);
    restoreBossRandom(values);
}

void CBossAction::restoreBossRandom(const std::vector<int32_t>& values)
{
    _random = values;
    _patternChancesTaken = _detailChancesTaken = 0;
}

int32_t CBossAction::getBossRandom(eBossRandomType type)
{
    // A damaged snapshot may hold too few.
    const auto valueAt = [this](size_t index) { return index < _random.size() ? _random[index] : 0; };
    // Draws reread one fixed value, so two groups in a turn share it. Chances move on, and a sixth
    // one wraps round to the first value.
    switch (type) {
    case eBossRandomType::PatternDraw: return valueAt(PATTERN_DRAW_INDEX);
    case eBossRandomType::PatternChance: return valueAt(PATTERN_DRAW_INDEX + 1 + _patternChancesTaken++ % CHANCE_COUNT);
    case eBossRandomType::DetailDraw: return valueAt(DETAIL_DRAW_INDEX);
    case eBossRandomType::DetailChance: return valueAt(DETAIL_DRAW_INDEX + 1 + _detailChancesTaken++ % CHANCE_COUNT);
    }
    return 0;
}

int32_t CBossAction::getBossRandomAdjusted(eBossRandomType type, int32_t a, int32_t b)
{
    const auto [low, high] = std::minmax(a, b);
    // Returns before a value is taken, so equal bounds do not move the chance counter on.
    if (low == high)
        return low;
    // For 0 to 99 a value of 32768 gives 50, and 65535 gives 99. The 64-bit product keeps wide
    // ranges from overflowing.
    return static_cast<int32_t>(low + getBossRandom(type) * (int64_t{high} - low + 1) / RANDOM_RANGE);
}
