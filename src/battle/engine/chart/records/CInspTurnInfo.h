#pragma once

#include "battle/engine/chart/records/CInspCallSetInfo.h"
#include "battle/engine/chart/records/CInspEnemyActionInfo.h"

enum class eTurnValueKey : int32_t {
    Marker = 1,
    ChainRequirement,  ///< reads as `ChainCount` while it is 0
    CallSetCount,
    EnemyActionCount,
    ChainCount,
    ChainCountWithoutSubset,
    Loop,
    ColorDeal,
    ColorDealFlags,
    RandomSub,
    RandomRate,
    BluePercent,
    GreenPercent,
    RedPercent,
    YellowPercent,
    PinkPercent,
    RainbowPercent,
    TempoChange,
    TreasureMax,
    TreasureCount,
    TypePercent,  ///< the first of one key for each `eInspirationType`
};

inline constexpr int32_t DEFAULT_CHART_WEIGHT = 100;

template <size_t Count>
constexpr std::array<int32_t, Count> defaultChartWeights()
{
    std::array<int32_t, Count> weights{};
    weights.fill(DEFAULT_CHART_WEIGHT);
    return weights;
}

struct st_insp_turn {
    std::string name;
    int32_t chainRequirement = 0;
    std::array<int32_t, COLOR_INDEX_COUNT> colorWeights = defaultChartWeights<COLOR_INDEX_COUNT>();
    std::array<int32_t, INSPIRATION_TYPE_COUNT> typeWeights = defaultChartWeights<INSPIRATION_TYPE_COUNT>();
    int32_t marker = 0;
    int32_t tempoChange = 0;
    int32_t randomRate = DEFAULT_CHART_WEIGHT;
    int32_t treasureMax = 0;
    uint32_t colorDealFlags = 0;
    bool randomSub = false;  ///< an alternative to the main turn before it
    bool loop = true;        ///< played again when the part wraps round
    bool colorDeal = false;
};

/// The fate of one treasure target of a turn.
struct st_treasure_info {
    int32_t index = 0;
    bool taken = false;
    bool real = false;
};

/// One player turn: the sets that it plays and the odds of colours, kinds and treasures.
class CInspTurnInfo : public ChartRecord {
public:
    void init();
    void term();
    void copy(const CInspTurnInfo& other);
    bool parse(const tinyxml2::XMLElement* element);
    void linkCallSet(const chart::Owned<CInspSetInfo>& sets);

    const st_insp_turn& getTurn() const { return _turn; }
    int32_t getValue(eTurnValueKey key, int32_t fallback = 0) const;
    /// False for a key that is unknown or only counts something.
    bool setValue(eTurnValueKey key, int32_t value);
    /// Both are 0 for an index out of range.
    int32_t getColorPercent(int32_t color) const;
    int32_t getTypePercent(int32_t type) const;

    int32_t getCallSetCount() const { return chart::countOf(_callSets); }
    CInspCallSetInfo* getCallSetInfo(int32_t index) const { return chart::recordAt(_callSets, index); }
    int32_t getEnemyActionCount() const { return chart::countOf(_enemyActions); }
    CInspEnemyActionInfo* getEnemyActionInfo(int32_t index) const { return chart::recordAt(_enemyActions, index); }

    /// With a time above 0, only the leading sets that fit into it count.
    float getInspirationCount(eInspCountType type, float time, bool countPerfect) const;
    void calcGroupFlgsOnPlay();
    /// The groups of the main call sets, in the order they play.
    std::vector<CInspGroupInfo*> getGroupVecForColorDeal() const;
    int32_t getGroupIdxForColorDealAtCallSetTop(int32_t callSetIndex) const;

    /// The length of the first main call set, and optionally its index; 0 when there is none.
    float getFirstFixSetDelta(int32_t* index = nullptr) const;
    bool isFixSetEnded(int32_t index, float allowance, float rate) const;
    /// Moves the index on to the next main call set that is shorter than allowance x rate, else to a random filler.
    bool getNextSetIndex(int32_t* index, float allowance, float rate) const;

    /// Draws which treasure targets are real, at most `limit`; only the first time the turn is played in its part.
    bool fixTreasure(int32_t limit);
    int32_t countTreasure();
    int32_t getRealTreasureCount() const { return _realTreasureCount; }
    /// The record for the next treasure target to appear; null when they have run out.
    const st_treasure_info* takeTreasureInfo();

    void onPartChange() { _playCount = -1; }
    void onTurnStart() { ++_playCount; }
    bool isFeverTurn() const { return _isFever; }
    void setFeverFlg(bool on) { _isFever = on; }

private:
    /// The weight that a key names; null for any other key.
    template <class Turn>
    static auto* _weightOf(Turn& turn, eTurnValueKey key);
    int32_t _getChainCount() const;

    st_insp_turn _turn;
    chart::Owned<CInspCallSetInfo> _callSets;
    chart::Owned<CInspEnemyActionInfo> _enemyActions;
    std::vector<st_treasure_info> _treasures;
    int32_t _treasureCount = 0;
    int32_t _realTreasureCount = 0;
    int32_t _treasuresHandedOut = 0;
    int32_t _playCount = 0;  // 0 during the first play
    bool _isFever = false;
};
