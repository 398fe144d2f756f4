#pragma once

#include "battle/engine/boss/BossActionRecords.h"
#include "battle/engine/boss/BossTypes.h"
#include "battle/engine/chart/records/CInspEnemyActionInfo.h"

#include <deque>

class TurnDataManager;

/// Knows the boss of each part of a stage, and decides what it does and says in each turn.
///
/// A turn is chosen twice, at its start (for the notice) and when the boss acts. Both choices use the same prepared
/// random values, so they differ only where a condition has changed, and a resumed battle repeats them.
class CBossAction {
public:
    enum class eBossRandomType : int32_t { PatternDraw, PatternChance, DetailDraw, DetailChance };

    CBossAction() = default;
    CBossAction(const CBossAction&) = delete;
    CBossAction& operator=(const CBossAction&) = delete;

    // Set-up

    bool init(TurnDataManager* chart);
    /// Call once the charts are loaded: every part of them gets a boss.
    void setStage(int32_t stageId);
    /// Replaces the bosses' pattern sets, in part order.
    void setBossActionById(const std::vector<int32_t>& ids);
    bool setNextBattleByIndex(int32_t index);

    // Turns. Turn 0 is the first strike.

    bool changeNextTurn();
    /// Jumps to a turn, which the next `changeNextTurn` then stays on.
    void changeTurn(int32_t turn, int32_t messageTurn);
    void restoreTurn(int32_t turn, int32_t messageTurn);
    /// Chooses the turn's pattern again, and counts it as used.
    void recalcBossAction();
    /// Between a start or a restore and the first step, these answer where that step will lead.
    int32_t getCurrentTurnNo() const { return _isPending ? _getNextTurnNo(_turn) : _turn; }
    int32_t getCurrentBattleMsgTurnNo() const { return _isPending ? _getNextMsgTurn(_messageTurn) : _messageTurn; }

    int32_t getCurrentTurnBossActionCount() const;
    /// Null when the turn has no such action.
    st_enemy_action* getCurrentEnemyAction(int32_t n);
    bool isExistFirstStrikeCurrent() const;
    bool isExistFirstStrike(int32_t index) const;

    // Random values

    void prepareBossRandom();
    void restoreBossRandom(const std::vector<int32_t>& values);
    const std::vector<int32_t>& getBossRandomVec() const { return _random; }
    /// 0 to 65535.
    int32_t getBossRandom(eBossRandomType type);
    /// Between the two bounds, both included.
    int32_t getBossRandomAdjusted(eBossRandomType type, int32_t a, int32_t b);

    // The bosses

    int32_t getBattleCount() const { return static_cast<int32_t>(_bosses.size()); }
    const CBossActionBaseUnit* getBossActionBase(int32_t index) const;
    const CBossActionBaseUnit* getCurrentBossActionBase() const { return getBossActionBase(_bossIndex); }
    int32_t getCurrentBossHp() const { return _current().boss_hp; }
    int32_t getCurrentBossAttack() const { return _current().boss_attack; }
    int32_t getCurrentBossDefence() const { return _current().boss_defense; }
    int32_t getCurrentUBID() const { return _current().ub_id; }
    int32_t getCurrentBossAttribute() const { return _current().boss_attribute; }
    int32_t getCurrentBossEventTurn() const { return _current().event_turn; }
    int32_t getCurrentBossScoreRate() const { return _current().score_rate; }
    /// These three are null in place of an empty text.
    const char* getCurrentBossNamePtr() const;
    const char* getCurrentBossTitlePtr() const;
    const char* getCurrentBossEventText() const;
    int32_t getBossScoreRate(int32_t index) const { return _bossOrDefault(index).score_rate; }
    int32_t getBossDirectionType(int32_t index, eBossDirectionType type) const;
    int32_t getBossTotalHp() const;

    // Speech

    bool changeBossMessage(int32_t id);
    int32_t getCurrentBossMessageId() const { return _bossMessageId; }
    const st_boss_msg* getMessageInfo(eBossMessageType type) const { return &_speech.at(static_cast<size_t>(type)); }

private:
    const CBossActionBaseUnit& _bossOrDefault(int32_t index) const;
    const CBossActionBaseUnit& _current() const { return _bossOrDefault(_bossIndex); }
    bool _resetBossPattern(int32_t patternSet, int32_t messageId, int32_t messageSet);

    int32_t _getNextTurnNo(int32_t turn) const;
    int32_t _getNextMsgTurn(int32_t messageTurn) const;
    bool _checkCurrentActionNonDamageSkillOnly() const;
    void _chooseTurn();
    void _collectTurnBossBattleMessage(int32_t messageTurn, bool firstStrike);
    bool _collectTurnBossAction(int32_t turn, bool firstStrike, bool countUse);
    CBossActionPatternUnit* _choosePattern(const std::vector<CBossActionPatternUnit*>& candidates);
    bool _collectTurnDetailAction(CBossActionPatternUnit& pattern);
    template <class Row>
    Row* _drawAndEmpty(std::vector<Row*>& pool, eBossRandomType type);
    bool _judgeCondition(const CBossActionPatternUnit& pattern);
    bool _judgeConditionSub(const BossActionCondition& condition, eBossRandomType chanceType);

    std::vector<CBossActionPatternUnit> _patternTable;
    std::vector<CBossActionDetailUnit> _detailTable;
    std::vector<CBossBattleMsgUnit> _messageTable;

    TurnDataManager* _chart = nullptr;
    int32_t _stageId = 0;
    std::vector<CBossActionBaseUnit> _bosses;
    int32_t _bossIndex = -1;
    int32_t _bossMessageId = 0;
    std::array<st_boss_msg, 4> _speech;  // by eBossMessageType

    // The current boss's rows. A turn count is the last turn's number plus one.
    std::vector<CBossActionPatternUnit*> _patterns;
    std::vector<const CBossBattleMsgUnit*> _messages;
    int32_t _patternTurnCount = 0;
    int32_t _messageTurnCount = 0;

    int32_t _turn = 1;
    int32_t _messageTurn = 1;
    CBossActionPatternUnit* _pattern = nullptr;
    const CBossBattleMsgUnit* _message = nullptr;
    std::deque<st_enemy_action> _enemyActions;  // callers keep pointers while it grows
    bool _isJustSet = false;
    bool _isPending = false;

    std::vector<int32_t> _random;
    uint32_t _patternChancesTaken = 0;
    uint32_t _detailChancesTaken = 0;
};
