/*
 * Answers which events and multiplayer stage schedules run at a given moment, and finds the stages
 * and rate records tied to them. The CurrentlyHolding getters read the server clock and pass its
 * time to the HoldingAt getters, which share runningAt. Lookups of paired stages share findPair,
 * which can start from either side of the pair.
 */
#include "data/master/ConstData.h"

#include "base/app/ServerClock.h"
#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"

namespace {

// The start belongs to the period and the end does not: of two back-to-back periods, 100 to 200
// and 200 to 300, just the second runs at 200. A period whose end is not after its start never
// matches.
template <class Schedule>
std::vector<const Schedule*> runningAt(const std::vector<Schedule>& schedules, int64_t now)
{
    auto running = table::selectIf(
        schedules, [&](const Schedule& schedule) { return schedule.startTime <= now && now < schedule.endTime; });
    // The negated start puts the latest one first under an ascending sort. Widening to 64 bits
    // before the negation keeps a 32-bit minimum from overflowing.
    table::sortBy(running, [](const Schedule* schedule) { return -int64_t{schedule->startTime}; });
    return running;
}

// side picks the stage column to match, so one search serves both directions of the pair.
const HiRateMultiInfo* findPair(const std::vector<HiRateMultiInfo>& pairs, int32_t HiRateMultiInfo::*side,
                                int32_t stageId, int32_t scheduleId)
{
    return table::findIf(pairs, [&](const HiRateMultiInfo& pair) {
        // Schedule 0 means any schedule, so the stage alone decides the match then.
        return pair.*side == stageId && (scheduleId == 0 || pair.schedule_id == scheduleId);
    });
}

}  // namespace

const EventDetailInfo* ConstData::getEventDetailFromEventID(int32_t eventId) const
{
    return table::find(_tables->events, &EventDetailInfo::event_id, eventId);
}

std::vector<const EventDetailInfo*> ConstData::getEventSchedulesCurrentlyHolding() const
{
    // A current ServerClock has to exist before this call, and its time must use the same unit as
    // startTime and endTime.
    return getEventSchedulesHoldingAt(ServerClock::current()->now());
}

std::vector<const MultiPlayStageSchedule*> ConstData::getMultiSchedulesCurrentlyHolding() const
{
    return getMultiSchedulesHoldingAt(ServerClock::current()->now());
}

std::vector<const EventDetailInfo*> ConstData::getEventSchedulesHoldingAt(int64_t time) const
{
    return runningAt(_tables->events, time);
}

std::vector<const MultiPlayStageSchedule*> ConstData::getMultiSchedulesHoldingAt(int64_t time) const
{
    return runningAt(_tables->multiSchedules, time);
}

std::vector<const MultiPlayStageInfo*> ConstData::getMultiStageInfoFromScheduleID(int32_t scheduleId) const
{
    return table::select(_tables->multiStages, &MultiPlayStageInfo::schedule_id, scheduleId);
}

const HiRateStageInfo* ConstData::getHiRateStageInfo(int32_t stageId) const
{
    return table::find(_tables->hiRateStages, &HiRateStageInfo::stage_id, stageId);
}

const HiRateStageInfo* ConstData::getHiRateStageInfoFromStageID(int32_t stageId) const
{
    return getHiRateStageInfo(stageId);
}

std::vector<const HiRateStageInfo*> ConstData::getHiRateStageInfoFromScheduleID(int32_t scheduleId) const
{
    return table::select(_tables->hiRateStages, &HiRateStageInfo::schedule_id, scheduleId);
}

const HiRateMultiInfo* ConstData::getHiRateMultiInfoFromStageID(int32_t stageId, int32_t scheduleId) const
{
    return findPair(_tables->hiRateMultiStages, &HiRateMultiInfo::stage_id, stageId, scheduleId);
}

const HiRateMultiInfo* ConstData::getHiRateMultiInfoFromMultiStageID(int32_t multiStageId, int32_t scheduleId) const
{
    return findPair(_tables->hiRateMultiStages, &HiRateMultiInfo::multi_stage_id, multiStageId, scheduleId);
}

const EventCollaborationInfo* ConstData::getCollaborationInfoFromCollaborationID(int32_t id) const
{
    return table::find(_tables->collaborations, &EventCollaborationInfo::id, id);
}
