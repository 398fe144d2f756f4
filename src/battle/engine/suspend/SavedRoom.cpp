/*
 * Passes a cooperative room, its players and their units through a JSON archive, with the same
 * functions for writing and reading. The room leads to the players and these to their unit slots,
 * which travel in the record forms of the suspend namespace.
 */
#include "battle/engine/suspend/SavedRoom.h"

#include "battle/engine/suspend/SavedUnit.h"

namespace MultiPlay {

// The slot is MultiPlay's own _UnitData, not the suspend type of the same name that is used
// inside.
void serialize(json::Archive& ar, _UnitData& slot)
{
    // Copies only the character itself; the battle state in the saved form keeps its defaults
    // here.
    suspend::_UnitData saved(slot.unit);
    std::vector<suspend::_AccessoryData> savedAccessories(slot.accessories.begin(), slot.accessories.end());
    ar("u", saved);
    ar("va", savedAccessories);
    // When writing, the copies have done their work and the slot must stay as it is.
    if (!ar.isReading())
        return;
    saved.toUnitData(slot.unit);
    // Entries are appended, not replaced, so reading relies on a slot whose list is still empty.
    for (const suspend::_AccessoryData& accessory : savedAccessories)
        accessory.toAccessoryData(slot.accessories.emplace_back());
}

void serialize(json::Archive& ar, _PlayerData& player)
{
    ar("data.mUserName", player.mUserName);
    ar("data.mTitleID", player.mTitleID);
    ar("data.mUnits", player.mUnits);
    ar("data.mTotalLuck", player.mTotalLuck);
    ar("data.mItemId", player.mItemId);
    ar("data.mPlayerNr", player.mPlayerNr);
    ar("data.mUserId", player.mUserId);
    ar("data.mUserLevel", player.mUserLevel);
    ar("data.mAUID", player.mAUID);
    ar("data.mShardId", player.mShardId);
}

void serialize(json::Archive& ar, _MatchingRoom& room)
{
    // The nested functions name the members that are kept. The others are not touched by reading.
    ar("data.mUserData", [&room](json::Archive& user) {
        user("data.mTeamNo", room.mUserData.mTeamNo);
        user("data.mPlayerNr", room.mUserData.mPlayerNr);
    });
    ar("data.mRoomData", [&room](json::Archive& data) {
        data("data.mStageNo", room.mRoomData.mStageNo);
        data("data.mUBID", room.mRoomData.mUBID);
        data("data.mPolicy", room.mRoomData.mPolicy);
        data("data.mRoomName", room.mRoomData.mRoomName);
    });
    ar("data.mPlayers", room.mPlayers);
    ar("data.mSessionId", room.mSessionId);
}

}  // namespace MultiPlay
