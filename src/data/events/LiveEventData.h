#pragma once

#include "data/events/LiveEventRecords.h"
#include "data/master/RunningInstance.h"

struct StageInfo;
struct UnitDataBase;

/// The tables of the live events, and what the server last reported about the one being looked at.
class LiveEventData {
public:
    /// The newest one that is alive, or null.
    static LiveEventData* getInstance();

    /// Stops, with false, at the first table that is empty.
    bool loadData(const std::string& directory = "dat");

    void setLiveUserData(const ResponseLiveUserData* data);
    void onGetLiveRecordStart(int32_t stageId);
    void onGetLiveRecordError();
    const ResponseLiveRecord* getLiveRecord(int32_t stageId) const;

    // Stages and bonus characters. Where no event is named, it is the current one.
    const LiveEventInfo* getEventInfoFromStageID(int32_t stageId) const;
    std::vector<const LiveEventInfo*> getEventInfoFromEventID(int32_t eventId) const;
    std::vector<const StageInfo*> getStageInfoFromEventID(int32_t eventId) const;
    const LiveEventAreaInfo* getEventAreaInfoFromEventID(int32_t eventId) const;
    const LiveUnitScoreBonusInfo* getBonusUnitFromUnitBase(const UnitDataBase* unit) const;
    const LiveUnitScoreBonusInfo* getBonusUnitFromUBID(int32_t unitId) const;
    std::vector<const LiveUnitScoreBonusInfo*> getBonusUnitFromCurrentEventID() const;
    /// The bonuses of every event.
    std::vector<LiveUnitScoreBonusInfo> getUnitBonus() const { return _unitBonuses; }

    // Rewards, by ascending score or rank
    std::vector<const LiveScoreAchieveRewardInfo*> getScoreRewardInfoListFromEventID(int32_t eventId) const;
    std::vector<const LiveRankingAchieveRewardInfo*> getRankRewardInfoListFromEventID(int32_t eventId) const;
    std::vector<const LiveRewardGroupInfo*> getRewardGroupFromGroupID(int32_t groupId) const;

    // Tickets. No file fills their table, so these find nothing.
    const LiveTicketInfo* getTicketInfoFromEventID(int32_t eventId) const;
    const LiveTicketInfo* getTicketInfoFromStageID(int32_t stageId) const;

    /// Slot 0 ranks the whole event, the others one stage each.
    static constexpr int32_t RankingSlotCount = 11;
    using Rankings = std::array<std::vector<ResponseLiveRankingData>, RankingSlotCount>;

    int32_t currentEventId = 0;
    ResponseLiveUserData userData;
    std::vector<ResponseLiveScoreBonusId> scoreBonusLog;
    std::vector<ResponseLiveRankingTeamInfo::TeamUnitInfo> rankingTeamUnits;
    Rankings upperRankLists;
    Rankings myRankingLists;  ///< The ranks around the player's.
    std::vector<ResponseLiveRecord> liveRecords;
    int32_t rankingSlot = 0;  ///< With rankingIsTop: the list that was asked for last.
    bool rankingIsTop = true;
    int32_t recordStageId = 0;
    bool isFetchingRecord = false;

private:
    std::vector<LiveEventInfo> _stages;
    std::vector<LiveScoreAchieveRewardInfo> _scoreRewards;
    std::vector<LiveRankingAchieveRewardInfo> _rankRewards;
    std::vector<LiveRewardGroupInfo> _rewardGroups;
    std::vector<LiveUnitScoreBonusInfo> _unitBonuses;
    std::vector<LiveEventAreaInfo> _areas;
    std::vector<LiveTicketInfo> _tickets;
    RunningInstance<LiveEventData> _running{this};
};
