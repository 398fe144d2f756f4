/*
 * Defines the requests of the ranked battle and the live event. A caller fills in the plain
 * fields; the inherited toPostDataKVS puts the user id and shard first, then calls addPairs for
 * the rest. Records with no fields of their own send just those two pairs. Two of the live records
 * also change LiveEventData while their pairs are built, so building them again repeats that
 * effect.
 */
#pragma once

#include "net/requests/PostDataKVS.h"

// The ranked battle

struct PostDataKVS_battleGetUserData : PostRecord<API_NAME::BATTLE_GET_USER_DATA> {};
struct PostDataKVS_battleGetPoint : PostRecord<API_NAME::BATTLE_GET_POINT> {};
struct PostDataKVS_battleRecoverPoint : PostRecord<API_NAME::BATTLE_RECOVER_POINT> {};
struct PostDataKVS_battleGetFunBonusLog : PostRecord<API_NAME::BATTLE_GET_FUN_BONUS_LOG> {};
struct PostDataKVS_battleGetRecord : PostRecord<API_NAME::BATTLE_GET_RECORD> {};

struct PostDataKVS_battleGetOpponent : PostRecord<API_NAME::BATTLE_GET_OPPONENT> {
    int32_t m_stage_id = 0;

    void addPairs() override { POST_FIELDS(m_stage_id); }
};

struct PostDataKVS_battleGetRanking : PostRecord<API_NAME::BATTLE_GET_RANKING> {
    // POST_FIELDS leaves out no zeros, so an untouched record sends both keys with the value 0.
    int32_t is_top = 0;
    int32_t battle_id = 0;

    void addPairs() override { POST_FIELDS(is_top, battle_id); }
};

struct PostDataKVS_battleJoinBattle : PostRecord<API_NAME::BATTLE_JOIN_BATTLE> {
    int32_t battle_id = 0;

    void addPairs() override { POST_FIELDS(battle_id); }
};

// The live event

struct PostDataKVS_getLiveUserData : PostRecord<API_NAME::LIVE_GET_USER_DATA> {
    int32_t event_id = 0;

    void addPairs() override { POST_FIELDS(event_id); }
};

struct PostDataKVS_getLiveSocreBonusList : PostRecord<API_NAME::LIVE_GET_SCORE_BONUS_LIST> {
    int32_t event_id = 0;

    void addPairs() override { POST_FIELDS(event_id); }
};

/// Building its pairs also tells LiveEventData which list the answer belongs in.
struct PostDataKVS_getLiveRanking : PostRecord<API_NAME::LIVE_GET_RANKING> {
    int32_t event_id = 0;
    int32_t m_stage_id = 0;
    int32_t is_top = 0;
    int32_t rankingSlot = 0;  ///< Not sent.

    // Stores the slot and is_top in one shared place, so when two rankings are built before an
    // answer arrives, the later one's values stand.
    void addPairs() override;
};

/// Building its pairs also empties the records of LiveEventData.
struct PostDataKVS_getLiveRecord : PostRecord<API_NAME::LIVE_GET_RECORD> {
    int32_t event_id = 0;
    int32_t m_stage_id = 0;

    void addPairs() override;
};

struct PostDataKVS_buyLiveEventTicket : PostRecord<API_NAME::LIVE_BUY_EVENT_TICKET> {
    int32_t event_id = 0;
    int32_t num = 0;

    void addPairs() override { POST_FIELDS(event_id, num); }
};

struct PostDataKVS_getLiveRankingTeamInfo : PostRecord<API_NAME::LIVE_GET_RANKING_TEAM_INFO> {
    int32_t target_user_id = 0;
    std::string target_shard_id;
    int32_t event_id = 0;
    int32_t m_stage_id = 0;

    // Each argument picks its own add overload: the integers become decimal text and the shard
    // goes as it is.
    void addPairs() override { POST_FIELDS(target_user_id, target_shard_id, event_id, m_stage_id); }
};
