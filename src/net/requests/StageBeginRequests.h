/*
 * Defines the requests that prepare and start a stage. PostDataKVS_beginStage holds the common
 * arguments; the highly effective stage changes only the command, while the advent and battle
 * stages append one key of their own. The live stage stands apart, because it describes the
 * helper's unit under different keys.
 */
#pragma once

#include "net/requests/PostDataKVS.h"

struct PostDataKVS_getHelperList : PostRecord<API_NAME::GET_HELPER_LIST> {};

struct PostDataKVS_adventGetJoinUserState : PostRecord<API_NAME::ADVENT_GET_JOIN_USER_STATE> {
    int32_t event_id = 0;

    void addPairs() override { POST_FIELDS(event_id); }
};

/// The helper's fields stay 0 when there is none.
struct PostDataKVS_beginStage : PostRecord<API_NAME::EXEC_STAGE_START> {
    int32_t m_stage_id = 0;
    // {0, 12} goes as "12", since entries of 0 or less are dropped.
    std::vector<int32_t> m_item_id;  ///< Luck items.
    int32_t help_user_id = 0;
    int32_t team_no = 0;
    int32_t help_pos = 0;      ///< In the team, from 1.
    int32_t help_list_no = 0;  ///< In the list of helpers, from 1.

    void addPairs() override;
};

struct PostDataKVS_beginHighlyEffectiveStage
    : PostRecord<API_NAME::BEGIN_HIGHLY_EFFECTIVE_STAGE, PostDataKVS_beginStage> {};

struct PostDataKVS_adventBeginStage : PostRecord<API_NAME::ADVENT_BEGIN_STAGE, PostDataKVS_beginStage> {
    int32_t event_id = 0;

    void addPairs() override
    {
        PostDataKVS_beginStage::addPairs();
        POST_FIELDS(event_id);
    }
};

struct PostDataKVS_battleBeginStage : PostRecord<API_NAME::BATTLE_BEGIN_STAGE, PostDataKVS_beginStage> {
    int32_t opponent_no = 0;

    void addPairs() override
    {
        // The stage's own pairs come first; opponent_no then follows, even when 0.
        PostDataKVS_beginStage::addPairs();
        POST_FIELDS(opponent_no);
    }
};

struct PostDataKVS_liveBeginStage : PostRecord<API_NAME::LIVE_BEGIN_STAGE> {
    int32_t m_stage_id = 0;
    std::vector<int32_t> m_item_id;
    int32_t team_no = 0;
    int32_t help_unit_id = 0;
    int32_t help_unit_level = 0;
    // Sent even when 0, unlike the field of the same name in PostDataKVS_beginStage.
    int32_t help_user_id = 0;
    int32_t event_id = 0;
    int32_t help_unit_pos = 0;
    int32_t help_list_no = 0;

    void addPairs() override;
};
