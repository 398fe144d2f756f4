/*
 * Builds the pairs for creating a room, beginning a shared battle and reporting who is present,
 * where a plain list of fields is not enough.
 */
#include "net/requests/RoomRequests.h"

#include "base/platform/UserPreferences.h"
#include "session/MultiDataManager.h"

void PostDataKVS_createRoom::addPairs()
{
    UserPreferences& preferences = *UserPreferences::getInstance();
    preferences.setIntegerForKey(RoomTypeKey, room_type);
    preferences.setIntegerForKey(StanceKey, stance);
    preferences.flush();

    POST_FIELDS(room_type, stance, m_stage_id);
    addIfPositive("password", password);
    POST_FIELDS(team_no);
    addUnlessEmpty("room_id", room_id);
}

void PostDataKVS_multiBeginStage::addPairs()
{
    POST_FIELDS(is_host, room_id, session_id, u_user_list);
    // Joined by hand, as add takes lists of integers but not of strings.
    add("shard_list", join(shard_list));
    POST_FIELDS(auid_list, m_stage_id);
    addIfPositive("item_id", item_id);
    // A host returns from this branch, so host_user_id and host_shard_id go out for guests alone.
    if (is_host != 0) {
        addUnlessEmpty("member_use_item_list", join(member_use_item_list, '|'));
        POST_FIELDS(team_id);
        return;
    }
    // A guest sends one team at most: {7, 9} goes as 7, and an empty list sends no key.
    if (!team_id.empty())
        add("team_id", team_id.front());
    POST_FIELDS(host_user_id, host_shard_id);
}

void PostDataKVS_multiSetExistUser::addPairs()
{
    // With no room or no players the host keys are left out, and the rest still goes.
    if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr(); room && !room->mPlayers.empty()) {
        const MultiPlay::_PlayerData& host = room->mPlayers.front();
        add("host_user_id", host.mUserId);
        add("host_shard_id", host.mShardId);
    }
    POST_FIELDS(exist_user_id, room_id, session_id);
}
