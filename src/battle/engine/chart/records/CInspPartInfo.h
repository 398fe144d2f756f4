#pragma once

#include "battle/engine/chart/records/CInspTurnInfo.h"

struct st_insp_part {
    std::string name;
    ePartType kind = ePartType::Stage;
    int32_t groupDispLimit = DEFAULT_GROUP_DISP_LIMIT;
    int32_t bossHp = 0;
    int32_t bossAttack = 0;
    int32_t bossDefence = 0;
    std::string bossName;
    std::string titleName;
    int32_t ubid = 0;
    int32_t bossAttribute = 0;
    int32_t bossActionId = 0;
    bool useBossData = false;  ///< the boss values here replace those of the stage's master records
};

/// One boss's stretch of a battle, as a cycle of turns.
class CInspPartInfo : public ChartRecord {
public:
    void init();
    void term() { _turns.clear(); }
    void copy(const CInspPartInfo& other);
    bool parse(const tinyxml2::XMLElement* element);
    void linkCallSet(const chart::Owned<CInspSetInfo>& sets);

    const st_insp_part& getPart() const { return _part; }
    virtual int32_t getInspTurnCount() const { return chart::countOf(_turns); }
    virtual CInspTurnInfo* getInspTurnInfo(int32_t index) const { return chart::recordAt(_turns, index); }
    virtual CInspTurnInfo* getTurnInfoByName(std::string_view name) const;

    void onPartChange();
    void setFeverFlgToTurn(bool on);

    /// The turn after `current` (-1 before the first): the next main turn or one of its alternatives, but not one named
    /// `currentName` (which may be null). In fever mode a turn must open with a set no longer than `time`.
    int32_t getNextTurnIdx(const char* currentName, int32_t current, float time, bool feverMode,
                           int32_t loopCount) const;

protected:
    virtual bool _parsePart(const tinyxml2::XMLElement* element, st_insp_part* part) const;
    virtual std::unique_ptr<CInspTurnInfo> _newTurnInfo() const { return std::make_unique<CInspTurnInfo>(); }

private:
    std::vector<int32_t> _collectNextTurns(int32_t current, float time, bool feverMode, int32_t loopCount) const;

    st_insp_part _part;
    chart::Owned<CInspTurnInfo> _turns;
};
