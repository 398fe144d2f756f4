/*
 * Answers tower stage and unit bonus lookups by scanning two private tables, which loadData leaves
 * empty, so no row matches.
 */
#include "data/events/TowerEventData.h"

#include "data/master/ConstData.h"
#include "data/master/TableSearch.h"

TowerEventData* TowerEventData::getInstance()
{
    return RunningInstance<TowerEventData>::get();
}

const TowerEventStageInfo* TowerEventData::getEventInfoFromStageID(int32_t stageId) const
{
    // Depends on currentEventId, unlike the list lookups that take an event id: a stage listed
    // only under another event is not found.
    return table::findIf(_stages, [&](const TowerEventStageInfo& row) {
        return row.event_id == currentEventId && row.stage_id == stageId;
    });
}

std::vector<const TowerEventStageInfo*> TowerEventData::getEventInfoFromEventID(int32_t eventId) const
{
    return table::select(_stages, &TowerEventStageInfo::event_id, eventId);
}

std::vector<const StageInfo*> TowerEventData::getStageInfoFromEventID(int32_t eventId) const
{
    return ConstData::getInstance()->getStageInfoListOf(getEventInfoFromEventID(eventId));
}

std::vector<const TowerUnitBonusInfo*> TowerEventData::getBonusUnitFromCurrentEventID() const
{
    return table::select(_unitBonuses, &TowerUnitBonusInfo::event_id, currentEventId);
}
