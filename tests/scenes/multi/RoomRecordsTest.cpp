/*
 * Checks that co-op requests take host, room and session from the current room held by
 * MultiDataManager, first with no room and then with one whose host is this player.
 */
#include "battle/engine/requests/StageEndRequests.h"
#include "net/requests/RoomRequests.h"
#include "session/MultiDataManager.h"
#include "support/LoadedAccount.h"

#include <gmock/gmock.h>

namespace {

// Joins the pairs as key=value with "&" between, unescaped and in the record's order, so tests can
// compare endings.
std::string body(PostDataKVS_Interface& record)
{
    std::string text;
    for (const auto& [key, value] : *record.toPostDataKVS())
        text += (text.empty() ? "" : "&") + key + "=" + value;
    return text;
}

/// The co-op commands name the room that the waiting room froze.
class RoomRecords : public testing::Test, public support::LoadedAccount {
protected:
    // Empty until the test fills it.
    SingletonSlot<MultiDataManager> rooms;
};

TEST_F(RoomRecords, NameTheHostRoomAndSessionOfTheCurrentRoom)
{
    rooms.emplace();
    PostDataKVS_multiSetExistUser present;
    present.exist_user_id = {7, 9};
    EXPECT_THAT(body(present), testing::EndsWith("&exist_user_id=7,9&room_id=&session_id="))
        << "without a room, no host";

    rooms->allocWork();
    MultiPlay::_MatchingRoom& room = *MultiDataManager::getRoomDataPtr();
    room.mRoomData.mRoomName = "r7-1";
    // Equal to the host's number below, which makes this player the host.
    room.mUserData.mPlayerNr = 2;
    MultiPlay::_PlayerData host;
    host.mPlayerNr = 2;
    host.mUserId = 7;
    host.mShardId = "s1";
    room.mPlayers = {host, {}};
    MultiDataManager::setSessionID("session-3");

    EXPECT_THAT(body(present),
                testing::EndsWith("&host_user_id=7&host_shard_id=s1&exist_user_id=7,9&room_id=&session_id="));

    PostDataKVS_multiEndStage end;
    // Copies the room's id and session into the record; the body above, made without this call,
    // leaves both empty.
    end.takeRoom();
    EXPECT_TRUE(end.is_host);
    EXPECT_EQ(end.room_id, "r7-1");
    EXPECT_EQ(end.session_id, "session-3");
}

}  // namespace
