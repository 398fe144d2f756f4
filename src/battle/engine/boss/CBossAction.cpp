/*
 * Loads the boss tables, builds one boss record for each part of a stage, and narrows the tables
 * to the rows of the boss being fought. The calls build on each other: init fills the tables,
 * setStage the bosses, and setNextBattleByIndex then collects pointers into the tables for the
 * turn choice to read. Choosing a boss also converts its message record into the four speeches
 * that getMessageInfo hands out. Getters for the current boss answer from a default record while
 * there is none.
 */
#include "battle/engine/boss/CBossAction.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

/// What a boss without rows of its own falls back on.
constexpr int32_t FALLBACK_SET = 1;
constexpr int32_t NO_MESSAGE = -1;

// The pointer belongs to the string, so what the text getters return lasts only until that boss
// record changes or setStage rebuilds the list.
const char* nullIfEmpty(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// Numbers are taken over as they stand, zero included, while an empty name or title leaves the one
// already in the record.
void overrideFromChart(CBossActionBaseUnit& boss, const st_insp_part& part)
{
    boss.ub_id = part.ubid;
    boss.boss_hp = part.bossHp;
    boss.boss_attack = part.bossAttack;
    boss.boss_defense = part.bossDefence;
    boss.boss_attribute = part.bossAttribute;
    boss.boss_action_id = part.bossActionId;
    if (!part.bossName.empty())
        boss.boss_name = part.bossName;
    if (!part.titleName.empty())
        boss.boss_title = part.titleName;
}

// Packs the non-empty shouts to the front and keeps each with its own face. Shouts "", "A", "B"
// with faces 3, 5, 7 become texts "A", "B" with faces 5, 7 and a count of 2.
st_boss_msg linesOf(int32_t display, const std::array<std::string, 3>& shouts, const std::array<int32_t, 3>& faces,
                    int32_t soundType, const std::string& soundName)
{
    st_boss_msg speech;
    speech.display = display;
    speech.soundType = soundType;
    speech.soundName = soundName;
    size_t line = 0;
    for (size_t i = 0; i < shouts.size(); ++i) {
        if (shouts[i].empty())
            continue;
        speech.texts[line] = shouts[i];
        speech.faces[line++] = faces[i];
    }
    speech.count = static_cast<int32_t>(line);
    return speech;
}

// Unlike spoken lines, card texts keep their places when some are empty, because the position
// tells which text it is. The count is therefore 5, or 0 when all are empty.
st_boss_msg cardOf(const BossMessageBase& record)
{
    st_boss_msg card;
    card.display = record.card_display;
    card.texts = {record.card_name, record.card_title, record.card_company, record.card_message, record.card_address};
    if (!std::ranges::all_of(card.texts, &std::string::empty))
        card.count = static_cast<int32_t>(card.texts.size());
    return card;
}

// Gaps do not matter: turns 1, 2 and 4 give 5. No rows give 0.
template <class Row>
int32_t turnCountOf(const std::vector<Row*>& rows)
{
    int32_t count = 0;
    for (const Row* row : rows)
        count = std::max(count, row->turn_no + 1);
    return count;
}

// The tables keep the first strike as a flagged row of turn 1, although the battle counts it as
// turn 0.
bool isFirstStrike(const CBossActionPatternUnit& row)
{
    return row.turn_no == 1 && row.first_strike != 0;
}

}  // namespace

bool CBossAction::init(TurnDataManager* chart)
{
    // These point into the tables.
    _patterns.clear();
    _messages.clear();
    _pattern = nullptr;
    _message = nullptr;

    // Within a set and turn the rows stay in id order, which is the order in which _choosePattern
    // tries them.
    reloadSortedTable("Boss_Action_Pattern", _patternTable, [](const CBossActionPatternUnit& row) {
        return std::tuple(row.boss_action_id, row.turn_no, row.boss_action_pattern_id);
    });
    // The detail id has to lead the key, since _collectTurnDetailAction finds its rows by binary
    // search on it. The action number then orders the actions of a turn.
    reloadSortedTable("Boss_Action_Detail", _detailTable, [](const CBossActionDetailUnit& row) {
        return std::tuple(row.action_detail_id, row.action_no, row.id);
    });
    reloadSortedTable("Boss_Battle_Msg", _messageTable,
                      [](const CBossBattleMsgUnit& row) { return std::tuple(row.battle_msg_id, row.turn_no); });

    _chart = chart;
    _stageId = 0;
    _patternTurnCount = 0;
    _bossIndex = -1;
    _turn = _messageTurn = 1;
    return true;
}

void CBossAction::setStage(int32_t stageId)
{
    _stageId = stageId;
    _bossIndex = -1;
    _bossMessageId = 0;
    _bosses.clear();
    if (const ConstData* master = ConstData::getInstance())
        for (const BossActionBase* record : master->getBossActionBase(stageId))
            _bosses.emplace_back(*record);

    // Noted before the loop, because an appended default boss would also make the list non-empty.
    const bool hasRecords = !_bosses.empty();
    // With two records and four parts, parts 2 and 3 each append a copy of the first boss. At most
    // one is missing at each step, so the index used for the override is within the list.
    for (int32_t i = 0; _chart && i < _chart->getPartCount(); ++i) {
        if (i == getBattleCount()) {
            CBossActionBaseUnit extra = hasRecords ? _bosses.front() : CBossActionBaseUnit();
            extra.stage_id = _stageId;
            extra.battle_no = i;
            _bosses.push_back(std::move(extra));
        }
        if (const st_insp_part& part = _chart->getPartInfo(i)->getPart(); part.useBossData)
            overrideFromChart(_bosses[static_cast<size_t>(i)], part);
    }
}

// Surplus ids are ignored, and bosses beyond the ids keep their set. Rows already collected stay
// until setNextBattleByIndex runs again.
void CBossAction::setBossActionById(const std::vector<int32_t>& ids)
{
    for (size_t i = 0; i < std::min(ids.size(), _bosses.size()); ++i)
        _bosses[i].boss_action_id = ids[i];
}

bool CBossAction::setNextBattleByIndex(int32_t index)
{
    const CBossActionBaseUnit* boss = getBossActionBase(index);
    if (!boss)
        return false;
    _bossIndex = index;
    // Turn 0 is only the starting point here: no pattern is chosen until the first step or an
    // explicit turn change.
    _turn = _messageTurn = 0;
    _isPending = true;
    _isJustSet = false;
    // Only a missing pattern set leads to the fallback, which then replaces the message set too. A
    // boss with patterns but no battle messages simply stays silent.
    if (!_resetBossPattern(boss->boss_action_id, boss->boss_msg_id, boss->battle_msg_id) &&
        !_resetBossPattern(FALLBACK_SET, NO_MESSAGE, FALLBACK_SET))
        return false;
    prepareBossRandom();
    return true;
}

bool CBossAction::_resetBossPattern(int32_t patternSet, int32_t messageId, int32_t messageSet)
{
    _patterns.clear();
    for (CBossActionPatternUnit& row : _patternTable) {
        if (row.boss_action_id != patternSet)
            continue;
        // The rows belong to the table and outlive a battle, so uses counted in an earlier one
        // must not eat into this one's limit.
        row.useCount = 0;
        _patterns.push_back(&row);
    }
    _patternTurnCount = turnCountOf(_patterns);

    changeBossMessage(messageId);

    _messages.clear();
    for (const CBossBattleMsgUnit& row : _messageTable)
        if (row.battle_msg_id == messageSet)
            _messages.push_back(&row);
    _messageTurnCount = turnCountOf(_messages);
    return !_patterns.empty();
}

bool CBossAction::isExistFirstStrikeCurrent() const
{
    return std::ranges::any_of(_patterns, [](const CBossActionPatternUnit* row) { return isFirstStrike(*row); });
}

// Searches the whole table, as _patterns holds only the current boss's rows and the index may mean
// another boss.
bool CBossAction::isExistFirstStrike(int32_t index) const
{
    const CBossActionBaseUnit* boss = getBossActionBase(index);
    return boss && std::ranges::any_of(_patternTable, [boss](const CBossActionPatternUnit& row) {
               return row.boss_action_id == boss->boss_action_id && isFirstStrike(row);
           });
}

const CBossActionBaseUnit* CBossAction::getBossActionBase(int32_t index) const
{
    return index >= 0 && index < getBattleCount() ? &_bosses[static_cast<size_t>(index)] : nullptr;
}

const CBossActionBaseUnit& CBossAction::_bossOrDefault(int32_t index) const
{
    static const CBossActionBaseUnit defaults;
    const CBossActionBaseUnit* boss = getBossActionBase(index);
    return boss ? *boss : defaults;
}

const char* CBossAction::getCurrentBossNamePtr() const
{
    return nullIfEmpty(_current().boss_name);
}

const char* CBossAction::getCurrentBossTitlePtr() const
{
    return nullIfEmpty(_current().boss_title);
}

const char* CBossAction::getCurrentBossEventText() const
{
    return nullIfEmpty(_current().event_text);
}

int32_t CBossAction::getBossDirectionType(int32_t index, eBossDirectionType type) const
{
    const CBossActionBaseUnit& boss = _bossOrDefault(index);
    switch (type) {
    case eBossDirectionType::Start: return boss.direction_start;
    case eBossDirectionType::Light: return boss.direction_light;
    case eBossDirectionType::Finish: return boss.direction_finish;
    }
    return 0;
}

int32_t CBossAction::getBossTotalHp() const
{
    // Summed in 64 bits and capped: two bosses of 1,500,000,000 give 2,147,483,647 instead of
    // overflowing.
    int64_t total = 0;
    for (const CBossActionBaseUnit& boss : _bosses)
        total += boss.boss_hp;
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

bool CBossAction::changeBossMessage(int32_t id)
{
    // Cleared before the lookup, so an unknown id leaves empty speeches and message id 0, not
    // those of the previous boss.
    _speech = {};
    _bossMessageId = 0;
    const ConstData* master = ConstData::getInstance();
    const BossMessageBase* record = master ? master->getBossMessageBaseById(id) : nullptr;
    if (!record)
        return false;
    _bossMessageId = id;
    // The order must follow eBossMessageType, whose value getMessageInfo uses as the index.
    _speech = {linesOf(record->prologue_shout_display, record->prologue_shout, record->prologue_face,
                       record->prologue_sound_type, record->prologue_sound_name),
               linesOf(record->lose_shout_display, record->lose_shout, record->lose_face, record->lose_sound_type,
                       record->lose_sound_name),
               linesOf(record->card_shout_display, record->card_shout, record->card_face, record->card_sound_type,
                       record->card_sound_name),
               cardOf(*record)};
    return true;
}
