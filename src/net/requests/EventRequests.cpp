/*
 * Turns two live event records into pairs and updates the shared LiveEventData in the same step,
 * so building them without sending still changes it.
 */
#include "net/requests/EventRequests.h"

#include "data/events/LiveEventData.h"

void PostDataKVS_getLiveRanking::addPairs()
{
    POST_FIELDS(event_id, m_stage_id, is_top);
    LiveEventData& live = *LiveEventData::getInstance();
    live.rankingSlot = rankingSlot;
    live.rankingIsTop = is_top != 0;
}

void PostDataKVS_getLiveRecord::addPairs()
{
    POST_FIELDS(event_id, m_stage_id);
    LiveEventData::getInstance()->onGetLiveRecordStart(m_stage_id);
}
