#pragma once

#include "battle/engine/records/StageTeamData.h"

#include <array>
#include <map>
#include <memory>

/// One participant of a battle. It owns its team, its units and private copies of the records behind them.
class StageUserDataSet {
public:
    StageUserDataSet();
    virtual ~StageUserDataSet();
    /// Deletes all that it owns.
    virtual bool init();
    /// Both make the record on first use. There are no units outside the four positions.
    virtual StageTeamData* allocTeamData() { return _allocTeam<StageTeamData>(); }
    virtual StageUnitData* allocStageUnitData(int32_t position) { return _allocUnit<StageUnitData>(position); }

    StageTeamData* getTeamData() const { return _team.get(); }
    StageUnitData* getUnitData(int32_t position) const;
    UnitData* addUnitCopy(const UnitData& unit);
    AccessoryData* addAccessoryCopy(const AccessoryData& accessory);
    const std::vector<std::unique_ptr<UnitData>>& getUnitCopies() const { return _unitCopies; }

    int32_t getContribution() const { return truncateToInt(getExactContribution()); }
    double getExactContribution() const { return contributionBase * (contributionRate / 100.0 + 1); }
    int32_t getTotalLuck() const { return _team ? truncateToInt(_team->getTotalLuck()) : 0; }
    int32_t getTotalRarity() const { return _team ? truncateToInt(_team->getTotalRarity()) : 0; }
    int32_t getTeamSetNo() const { return _team ? _team->teamSetNo : 1; }
    bool isGuest() const { return teamIndex >= TeamIndex::FirstGuest; }
    void setupLeaderSkill();
    void setStampTime(int32_t stampId, double seconds) { stampTimes[stampId] = seconds; }
    /// Credits the player with a change of the boss's hit points that the room carries: a fall counts towards the
    /// contribution, up to the largest figure it holds, and a rise counts nothing.
    void creditBossHpChange(int32_t change);

    int32_t teamIndex = TeamIndex::Player;
    int32_t useItemId = 0;  ///< the luck item
    int32_t contributionBase = 0;
    int32_t contributionRate = 0;  ///< percent on top of the base
    int32_t roomIndex = 0;         ///< 0 is the host
    int32_t playerNr = 0;
    int32_t userId = 0;
    bool hasFinished = false;              ///< another player has reported the end of the stage
    std::map<int32_t, double> stampTimes;  ///< the seconds that each stamp still shows

protected:
    template <class Team>
    StageTeamData* _allocTeam()
    {
        if (!_team)
            _team = std::make_unique<Team>();
        return _team.get();
    }

    template <class Unit>
    StageUnitData* _allocUnit(int32_t position)
    {
        if (position < 0 || position >= UNITS_PER_TEAM)
            return nullptr;
        if (!_units[position]) {
            _units[position] = std::make_unique<Unit>();
            _units[position]->position = position;
        }
        return _units[position].get();
    }

private:
    std::unique_ptr<StageTeamData> _team;
    std::array<std::unique_ptr<StageUnitData>, UNITS_PER_TEAM> _units;
    std::vector<std::unique_ptr<UnitData>> _unitCopies;
    std::vector<std::unique_ptr<AccessoryData>> _accessoryCopies;
};

class StageEnemyDataSet : public StageUserDataSet {
public:
    StageTeamData* allocTeamData() override { return _allocTeam<StageBossTeamData>(); }
    StageUnitData* allocStageUnitData(int32_t position) override { return _allocUnit<StageBossUnitData>(position); }
};
