/*
 * Defines the requests that take players from finding a room, through invitations, to a shared
 * battle. Records with arguments list them in addPairs, and optional ones are dropped when empty
 * or not above 0. The advance lot and the battle's beginning each have a general record and two
 * derived ones, which call the general addPairs and then append a schedule_id or an event_id.
 * Creating a room also writes to UserPreferences, so building that record is not free of side
 * effects.
 */
#pragma once

#include "net/requests/PostDataKVS.h"

// Rooms and invitations

struct PostDataKVS_getRoomList : PostRecord<API_NAME::MULTI_GET_ROOM_LIST> {
    std::vector<int32_t> partition;  ///< None stands for all.

    // {2, 5} goes as "2,5"; an empty list is spelled out as ten numbers, so the value is never
    // blank.
    void addPairs() override { add("partition", partition.empty() ? "0,1,2,3,4,5,6,7,8,9" : join(partition)); }
};

/// Building its pairs also saves the type and the stance, for the room that follows the battle.
struct PostDataKVS_createRoom : PostRecord<API_NAME::MULTI_CREATE_ROOM> {
    // Values already saved are found under these keys, so renaming one loses what was stored
    // before.
    static constexpr const char* RoomTypeKey = "multi_room_type";
    static constexpr const char* StanceKey = "multi_room_stance";

    int32_t room_type = 1;
    int32_t stance = 1;
    int32_t m_stage_id = 1;
    // Sent only above 0, so the default leaves the key out.
    int32_t password = 0;
    int32_t team_no = 1;
    std::string room_id;

    void addPairs() override;
};

struct PostDataKVS_joinRoom : PostRecord<API_NAME::MULTI_JOIN_ROOM> {
    int32_t host_u_user_id = 0;
    std::string room_shard;
    int32_t manage_id = 0;
    int32_t password = 0;
    int32_t m_stage_id = 0;

    void addPairs() override
    {
        POST_FIELDS(host_u_user_id, room_shard, manage_id, m_stage_id);
        // Added last and only above 0, so joining without a password sends no such key.
        addIfPositive("password", password);
    }
};

struct PostDataKVS_searchRoom : PostRecord<API_NAME::MULTI_SEARCH_ROOM> {
    std::string room_no;

    void addPairs() override { POST_FIELDS(room_no); }
};

struct PostDataKVS_releaseRoom : PostRecord<API_NAME::MULTI_RELEASE_ROOM> {};
struct PostDataKVS_leaveRoom : PostRecord<API_NAME::MULTI_LEAVE_ROOM> {};
struct PostDataKVS_multiGetRandomInvite : PostRecord<API_NAME::MULTI_GET_RANDOM_INVITE> {};
struct PostDataKVS_multiJoinRandomInvite : PostRecord<API_NAME::MULTI_JOIN_RANDOM_INVITE> {};
struct PostDataKVS_createInviteURL : PostRecord<API_NAME::MULTI_INVITE_LINE_UP_CREATE_URL> {};

struct PostDataKVS_getInviteRoomNo : PostRecord<API_NAME::MULTI_INVITE_LINE_GET_ROOM_NO> {
    std::string key;

    void addPairs() override { POST_FIELDS(key); }
};

// Starting the battle

struct PostDataKVS_multiAdvanceLot : PostRecord<API_NAME::MULTI_ADVANCE_LOT> {
    int32_t m_stage_id = 0;
    std::string room_id;
    std::vector<int32_t> guest_ids;

    void addPairs() override
    {
        POST_FIELDS(m_stage_id, room_id);
        // Without guests the join gives an empty text and the key is dropped.
        addUnlessEmpty("guest_ids", join(guest_ids));
    }
};

struct PostDataKVS_highlyEffectiveMultiAdvanceLot
    : PostRecord<API_NAME::HIGHLY_EFFECTIVE_MULTI_ADVANCE_LOT, PostDataKVS_multiAdvanceLot> {
    int32_t schedule_id = 0;

    void addPairs() override
    {
        // Has to be called here, or the stage, the room and the guests would be missing from the
        // request.
        PostDataKVS_multiAdvanceLot::addPairs();
        POST_FIELDS(schedule_id);
    }
};

struct PostDataKVS_eventAdventMultiAdvanceLot
    : PostRecord<API_NAME::ADVENT_MULTI_ADVANCE_LOT, PostDataKVS_multiAdvanceLot> {
    int32_t event_id = 0;

    void addPairs() override
    {
        PostDataKVS_multiAdvanceLot::addPairs();
        POST_FIELDS(event_id);
    }
};

struct PostDataKVS_multiBeginStage : PostRecord<API_NAME::MULTI_PLAY_BEGIN> {
    int32_t is_host = 0;
    std::string room_id;
    std::string session_id;
    std::vector<int32_t> u_user_list;
    std::vector<std::string> shard_list;
    std::vector<int32_t> auid_list;
    int32_t m_stage_id = 0;
    // At 0 no item is named and the key is left out.
    int32_t item_id = 0;
    // Goes out for a host alone, joined by "|": {3, 0, 5} becomes "3|0|5", so a zero keeps its
    // place.
    std::vector<int32_t> member_use_item_list;
    std::vector<int32_t> team_id;  ///< A host lists every player's, a guest only its own.
    int32_t host_user_id = 0;
    std::string host_shard_id;

    void addPairs() override;
};

struct PostDataKVS_highlyEffectiveMultiBeginStage
    : PostRecord<API_NAME::HIGHLY_EFFECTIVE_MULTI_BEGIN_STAGE, PostDataKVS_multiBeginStage> {
    int32_t schedule_id = 0;

    void addPairs() override
    {
        // The base returns early for a host, but only from its own addPairs, so schedule_id
        // follows for hosts and guests alike.
        PostDataKVS_multiBeginStage::addPairs();
        POST_FIELDS(schedule_id);
    }
};

struct PostDataKVS_eventAdventMultiBeginStage
    : PostRecord<API_NAME::ADVENT_MULTI_BEGIN_STAGE, PostDataKVS_multiBeginStage> {
    int32_t event_id = 0;

    void addPairs() override
    {
        PostDataKVS_multiBeginStage::addPairs();
        POST_FIELDS(event_id);
    }
};

// During the battle

struct PostDataKVS_multiSetExistUser : PostRecord<API_NAME::MULTI_SET_EXIST_USER> {
    // An empty list still sends its key, with an empty value.
    std::vector<int32_t> exist_user_id;
    std::string room_id;
    std::string session_id;

    void addPairs() override;
};

struct PostDataKVS_multiComeBackNotification : PostRecord<API_NAME::MULTI_COMEBACK_NOTIFICATION> {};
