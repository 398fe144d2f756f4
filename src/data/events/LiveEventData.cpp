/*
 * Holds the live event tables in memory and answers lookups on them by scanning for matching ids.
 * loadData fills the tables; the public currentEventId then decides which event the stage and
 * bonus lookups without an event argument refer to, so it has to be set before them. Player state
 * and stage records come separately through the setter and the record request callbacks.
 */
#include "data/events/LiveEventData.h"

#include "data/master/ConstData.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/TableSearch.h"
#include "data/master/records/UnitRecords.h"

LiveEventData* LiveEventData::getInstance()
{
    return RunningInstance<LiveEventData>::get();
}

bool LiveEventData::loadData(const std::string& directory)
{
    // The && chain fixes the load order: after a failure the later tables are not touched, so a
    // false result can leave the object partly loaded.
    return loadRequiredTable("m_live_event", directory, _stages) &&
           loadRequiredTable("m_live_event_achieve_reward", directory, _scoreRewards) &&
           loadRequiredTable("m_live_event_ranking_achieve_reward", directory, _rankRewards) &&
           loadRequiredTable("m_live_event_reward", directory, _rewardGroups) &&
           loadRequiredTable("m_live_unit_score_bonus", directory, _unitBonuses) &&
           loadRequiredTable("m_live_event_area", directory, _areas);
}

void LiveEventData::setLiveUserData(const ResponseLiveUserData* data)
{
    // A null pointer keeps the previous state instead of resetting it.
    if (data)
        userData = *data;
}

void LiveEventData::onGetLiveRecordStart(int32_t stageId)
{
    // Dropping the old records first means a lookup during the request can't return stale ones;
    // pointers from getLiveRecord must not be kept past this point.
    liveRecords.clear();
    recordStageId = stageId;
    isFetchingRecord = true;
}

void LiveEventData::onGetLiveRecordError()
{
    isFetchingRecord = false;
    recordStageId = 0;
}

const ResponseLiveRecord* LiveEventData::getLiveRecord(int32_t stageId) const
{
    return table::find(liveRecords, &ResponseLiveRecord::m_stage_id, stageId);
}

const LiveEventInfo* LiveEventData::getEventInfoFromStageID(int32_t stageId) const
{
    // Both ids must match, because a stage id alone could pick another event's row. With
    // currentEventId 5 and rows (event 4, stage 100) and (event 5, stage 100), stage 100 gives the
    // second row.
    return table::findIf(
        _stages, [&](const LiveEventInfo& row) { return row.event_id == currentEventId && row.stage_id == stageId; });
}

std::vector<const LiveEventInfo*> LiveEventData::getEventInfoFromEventID(int32_t eventId) const
{
    return table::select(_stages, &LiveEventInfo::event_id, eventId);
}

std::vector<const StageInfo*> LiveEventData::getStageInfoFromEventID(int32_t eventId) const
{
    return ConstData::getInstance()->getStageInfoListOf(getEventInfoFromEventID(eventId));
}

const LiveEventAreaInfo* LiveEventData::getEventAreaInfoFromEventID(int32_t eventId) const
{
    return table::find(_areas, &LiveEventAreaInfo::event_id, eventId);
}

const LiveUnitScoreBonusInfo* LiveEventData::getBonusUnitFromUnitBase(const UnitDataBase* unit) const
{
    return table::findIf(_unitBonuses, [&](const LiveUnitScoreBonusInfo& bonus) {
        // A null unit matches no row, so getBonusUnitFromUBID can pass on its lookup result
        // unchecked.
        return unit && bonus.event_id == currentEventId && unit->isFormOf(bonus.unit_id);
    });
}

const LiveUnitScoreBonusInfo* LiveEventData::getBonusUnitFromUBID(int32_t unitId) const
{
    return getBonusUnitFromUnitBase(ConstData::getInstance()->getUnitBase(unitId));
}

std::vector<const LiveUnitScoreBonusInfo*> LiveEventData::getBonusUnitFromCurrentEventID() const
{
    return table::select(_unitBonuses, &LiveUnitScoreBonusInfo::event_id, currentEventId);
}

std::vector<const LiveScoreAchieveRewardInfo*> LiveEventData::getScoreRewardInfoListFromEventID(int32_t eventId) const
{
    return table::sortedBy(table::select(_scoreRewards, &LiveScoreAchieveRewardInfo::event_id, eventId),
                           &LiveScoreAchieveRewardInfo::high_score_total);
}

std::vector<const LiveRankingAchieveRewardInfo*> LiveEventData::getRankRewardInfoListFromEventID(int32_t eventId) const
{
    return table::sortedBy(table::select(_rankRewards, &LiveRankingAchieveRewardInfo::event_id, eventId),
                           &LiveRankingAchieveRewardInfo::required_rank_upper);
}

std::vector<const LiveRewardGroupInfo*> LiveEventData::getRewardGroupFromGroupID(int32_t groupId) const
{
    // The group id comes from the reward_group of a score or rank reward row; several rows can
    // share one group.
    return table::select(_rewardGroups, &LiveRewardGroupInfo::reward_group, groupId);
}

const LiveTicketInfo* LiveEventData::getTicketInfoFromEventID(int32_t eventId) const
{
    return table::find(_tickets, &LiveTicketInfo::event_id, eventId);
}

const LiveTicketInfo* LiveEventData::getTicketInfoFromStageID(int32_t stageId) const
{
    // The stage is resolved within the current event first, so a stage belonging only to another
    // event gives null.
    const LiveEventInfo* stage = getEventInfoFromStageID(stageId);
    return stage ? getTicketInfoFromEventID(stage->event_id) : nullptr;
}
