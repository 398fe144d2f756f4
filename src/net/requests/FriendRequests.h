/*
 * Layers the friend requests, apart from the search, by whom they name: the player as sender, then
 * a target player, then a new status. Each layer's addPairs calls the one below before adding its
 * own keys. A status update thus sends u_user_id, shard, s_shard_id, s_auid, r_shard_id, r_auid
 * and friend_status, in that order.
 */
#pragma once

#include "net/requests/PostDataKVS.h"

struct PostDataKVS_friendSearch : PostRecord<API_NAME::EXEC_FRIEND_SEARCH> {
    std::string auid;

    void addPairs() override { POST_FIELDS(auid); }
};

/// Names the player once more, as other players know them.
struct FriendSenderRequest : PostDataKVS_EncryptInterface {

    void addPairs() override;
};

struct PostDataKVS_getFriendList : PostRecord<API_NAME::GET_FRIEND_LIST, FriendSenderRequest> {};
struct PostDataKVS_getMyFriendWaitList : PostRecord<API_NAME::GET_FRIEND_MY_WAIT_LIST, FriendSenderRequest> {};
struct PostDataKVS_getFriendWaitList : PostRecord<API_NAME::GET_FRIEND_WAIT_LIST, FriendSenderRequest> {};

/// Also names another player.
struct FriendTargetRequest : FriendSenderRequest {
    std::string r_shard_id;
    std::string r_auid;

    void addPairs() override
    {
        // This override replaces the sender's addPairs, so without the call s_shard_id and s_auid
        // would be missing.
        FriendSenderRequest::addPairs();
        POST_FIELDS(r_shard_id, r_auid);
    }
};

struct PostDataKVS_friendRequest : PostRecord<API_NAME::EXEC_FRIEND_REQUEST, FriendTargetRequest> {};
struct PostDataKVS_updateFriendStausCancel : PostRecord<API_NAME::UPDATE_FRIEND_STATUS_CANCEL, FriendTargetRequest> {};
struct PostDataKVS_cancelFriendRequest : PostRecord<API_NAME::CANCEL_REQUESTED_FRIEND, FriendTargetRequest> {};

struct PostDataKVS_updateFriendStaus : PostRecord<API_NAME::UPDATE_FRIEND_STATUS, FriendTargetRequest> {
    static constexpr int32_t Refuse = 0;
    static constexpr int32_t Accept = 2;

    // Unless the caller sets it, the answer sent is a refusal.
    int32_t friend_status = Refuse;

    void addPairs() override
    {
        FriendTargetRequest::addPairs();
        POST_FIELDS(friend_status);
    }
};
