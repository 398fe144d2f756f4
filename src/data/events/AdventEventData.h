#pragma once

#include "data/events/AdventEventRecords.h"
#include "data/master/RunningInstance.h"

struct EventDetailInfo;
struct StageInfo;
struct UnitDataBase;

/// The tables of the descent events, and the player's state in the one being looked at.
class AdventEventData {
public:
    /// The newest one that is alive, or null.
    static AdventEventData* getInstance();

    /// Every table is optional, so this is always true.
    bool loadData(const std::string& directory = "dat");
    void setUserData(const ResponseAdventEventJoinUserState& state);
    int32_t getCurrentEventPoint() const { return currentEventPoint; }

    // Bonus characters. An event id below 1 stands for the current event.
    const AdventUnitParamBonusInfo* getBonusUnitFromUnitBase(const UnitDataBase* unit, int32_t eventId) const;
    const AdventUnitParamBonusInfo* getBonusUnitFromUBID(int32_t unitId, int32_t eventId) const;
    std::vector<const AdventUnitParamBonusInfo*> getBonusUnitFromEventID(int32_t eventId) const;
    std::vector<const AdventUnitParamBonusInfo*> getBonusUnitFromCurrentEventID() const;

    // Rewards, fewest points first
    std::vector<const AdventAchieveRewardInfo*> getRewardInfoListFromEventID(int32_t eventId) const;
    std::vector<const AdventAchieveRewardInfo*> getRewardInfoListFromCurrentEventID() const;
    /// Among those of the current event.
    const AdventAchieveRewardInfo* getRewardInfoFromRewardID(int32_t rewardId) const;

    // Stages and details
    const AdventStageInfo* getAdventStageInfoFromStageID(int32_t stageId) const;
    std::vector<const AdventStageInfo*> getAdventStageInfoFromEventID(int32_t eventId) const;
    std::vector<const StageInfo*> getStageInfoFromEventID(int32_t eventId) const;
    std::vector<const StageInfo*> getStageInfoFromCurrentEventID() const;
    const EventDetailInfo* getEventDetailInfoFromCurrentEventID() const;
    const AdventEventDetail* getAdventEventDetailFromEventID(int32_t eventId) const;
    const AdventEventDetail* getAdventEventDetailFromCurrentEventID() const;
    std::string getHomeBalloonTextFromEventID(int32_t eventId) const;

    // Cooperative stages. Event id 0 stands for any event.
    const AdventEventMultiInfo* getAdventMultiInfoFromStageID(int32_t stageId, int32_t eventId) const;
    const AdventEventMultiInfo* getAdventMultiInfoFromMultiStageID(int32_t multiStageId, int32_t eventId) const;
    /// 0 when the current event has none for the stage.
    int32_t getCurrentEventMultiStageId(int32_t stageId) const;
    bool existsMultiCurrentEvent(int32_t stageId) const;

    int32_t currentEventId = 0;
    int32_t currentEventPoint = 0;
    std::vector<ResponseAdventEventBonusUpParameter> bonusUpParams;

private:
    const AdventEventMultiInfo* _findCurrentMultiInfo(int32_t stageId) const;

    std::vector<AdventStageInfo> _stages;
    std::vector<AdventUnitParamBonusInfo> _unitBonuses;
    std::vector<AdventAchieveRewardInfo> _rewards;
    std::vector<AdventEventDetail> _details;
    std::vector<AdventEventMultiInfo> _multiStages;
    RunningInstance<AdventEventData> _running{this};
};
