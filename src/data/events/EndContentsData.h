#pragma once

#include "data/events/EndContentsRecords.h"
#include "data/master/RunningInstance.h"

struct StageInfo;
struct UnitDataBase;

/// The tables of the ranked battle, and the player's state in it as the server last reported it.
class EndContentsData {
public:
    /// The newest one that is alive, or null.
    static EndContentsData* getInstance();

    /// Call it after ConstData has loaded. Stops, with false, at the first table that is empty.
    bool loadData(const std::string& directory = "dat");

    // Classes and rewards
    const EndContentsClassData* getClassFromClsssID(int32_t classId) const;
    /// The first class that the player qualifies for, so the table lists the best first.
    const EndContentsClassData* getClassFromFunAndRank(int32_t fan, int32_t rank) const;
    std::vector<const EndContentsRewardData*> getRewardFromGroupID(int32_t group) const;
    std::vector<const EndContentsRankingAchieveData*> getRankingAchieveListFromAchieveGroupID(int32_t group) const;
    std::vector<const EndContentsClassAchieveData*> getClassAchieveListFromAchieveGroupID(int32_t group) const;
    std::vector<const EndContentsFanAchieveData*> getFanAchieveList() const;
    const EndContentsFanAchieveData* getFanAchieveFromRewardID(int32_t id) const;

    // Seasons, which include both their ends. Times are Unix seconds.
    const EndContentsScheduleData* getEndContentsSchedule(int32_t id) const;
    const EndContentsScheduleData* getCurrentEndContentsSchedule(int64_t time) const;
    const EndContentsScheduleData* getPreviousEndContentsSchedule(int64_t time) const;
    const EndContentsScheduleData* getNextEndContentsSchedule(int64_t time) const;

    // Stages and bonus characters
    const EndContentsStageData* getEndContentsStage(int32_t stageGroup, int32_t groupId) const;
    std::vector<const StageInfo*> getStageInfoListAll() const;
    /// Null unless it is a stage of the ranked battle.
    const StageInfo* getStageInfoFromStageID(int32_t stageId) const;
    std::vector<const EndContentsEffectiveUnitData*> getEndContentsEffectiveUnitList(int32_t group) const;
    const EndContentsEffectiveUnitData* getBonusUnitFromUnitBase(const UnitDataBase* unit) const;
    const EndContentsEffectiveUnitData* getBonusUnitFromUBID(int32_t unitId) const;

    // The player's state, which the answers write through these
    ResponseEndContentsRecord& getBestRecord() { return _bestRecord; }
    ResponseEndContentsRecord& getCurrentRecord() { return _currentRecord; }
    std::vector<ResponseEndContentsUserData>& getEnemyUserDataList() { return _opponents; }
    ResponseEndContentsUserData* getEnemyUserDataPtr(int32_t index);
    std::vector<int32_t>& getFanAchieveReceivedID() { return _receivedFanAchieveIds; }
    EndContentsPlayerData& getPlayerUserData() { return _player; }
    EndContentsBattlePointData& getBattlePointData() { return _battlePoints; }
    EndContentsLastSeasonData& getLastSeasonData() { return _lastSeason; }

    // Battle points
    /// Works out, from the battle point data, when the points will be full, and returns that time.
    int64_t UpdateBattlePointRecoverBeginTime();
    /// The two below, at the server's time.
    int32_t CalculateCurrentBattlePointRecoverTime() const;
    int32_t CalculateCurrentBattlePoint() const;
    /// Seconds until the points are full.
    int32_t getBattlePointRecoverTimeAt(int64_t time) const;
    int32_t getBattlePointAt(int64_t time) const;

private:
    std::vector<EndContentsClassData> _classes;
    std::vector<EndContentsRewardData> _rewards;
    std::vector<EndContentsRankingAchieveData> _rankingAchieves;
    std::vector<EndContentsClassAchieveData> _classAchieves;
    std::vector<EndContentsFanAchieveData> _fanAchieves;
    std::vector<EndContentsScheduleData> _seasons;
    std::vector<EndContentsStageData> _stages;
    std::vector<EndContentsEffectiveUnitData> _effectiveUnits;
    int32_t _highestClassId = 0;
    int32_t _pointLimit = 0;
    int64_t _secondsPerPoint = 0;

    ResponseEndContentsRecord _bestRecord;
    ResponseEndContentsRecord _currentRecord;
    std::vector<ResponseEndContentsUserData> _opponents;
    std::vector<int32_t> _receivedFanAchieveIds;
    EndContentsPlayerData _player;
    EndContentsBattlePointData _battlePoints;
    EndContentsLastSeasonData _lastSeason;
    int64_t _pointsFullTime = 0;

    RunningInstance<EndContentsData> _running{this};
};
