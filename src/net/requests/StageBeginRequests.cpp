/*
 * Lists the pairs that start a stage, leaving out some helper keys when they are 0.
 */
#include "net/requests/StageBeginRequests.h"

void PostDataKVS_beginStage::addPairs()
{
    POST_FIELDS(m_stage_id);
    // An empty list sends no key, but {0} sends one with an empty value, as the filter runs
    // afterwards.
    if (!m_item_id.empty())
        add("m_item_id", positiveOnly(m_item_id));
    addUnlessZero("help_user_id", help_user_id);
    POST_FIELDS(team_no, help_pos);
    addUnlessZero("help_list_no", help_list_no);
}

void PostDataKVS_liveBeginStage::addPairs()
{
    POST_FIELDS(m_stage_id);
    if (!m_item_id.empty())
        add("m_item_id", positiveOnly(m_item_id));
    POST_FIELDS(team_no, help_unit_id, help_unit_level, help_user_id, event_id, help_unit_pos);
    addUnlessZero("help_list_no", help_list_no);
}
