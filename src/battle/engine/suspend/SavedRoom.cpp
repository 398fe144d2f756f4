// The form in which a snapshot keeps the cooperative room.

#include "battle/engine/suspend/SavedUnit.h"
#include "session/MatchingRoom.h"

namespace MultiPlay {

void _UnitData::serialize(json::Archive& ar)
{
    suspend::_UnitData saved(unit);
    std::vector<suspend::_AccessoryData> savedAccessories(accessories.begin(), accessories.end());
    ar("u", saved);
    ar("va", savedAccessories);
    if (!ar.isReading())
        return;
    saved.toUnitData(unit);
    for (const suspend::_AccessoryData& accessory : savedAccessories)
        accessory.toAccessoryData(accessories.emplace_back());
}

void _PlayerData::serialize(json::Archive& ar)
{
    ar("data.mUserName", mUserName);
    ar("data.mTitleID", mTitleID);
    ar("data.mUnits", mUnits);
    ar("data.mTotalLuck", mTotalLuck);
    ar("data.mItemId", mItemId);
    ar("data.mPlayerNr", mPlayerNr);
    ar("data.mUserId", mUserId);
    ar("data.mUserLevel", mUserLevel);
    ar("data.mAUID", mAUID);
    ar("data.mShardId", mShardId);
}

void _MatchingRoom::serialize(json::Archive& ar)
{
    ar("data.mUserData", [this](json::Archive& user) {
        user("data.mTeamNo", mUserData.mTeamNo);
        user("data.mPlayerNr", mUserData.mPlayerNr);
    });
    ar("data.mRoomData", [this](json::Archive& room) {
        room("data.mStageNo", mRoomData.mStageNo);
        room("data.mUBID", mRoomData.mUBID);
        room("data.mPolicy", mRoomData.mPolicy);
        room("data.mRoomName", mRoomData.mRoomName);
    });
    ar("data.mPlayers", mPlayers);
    ar("data.mSessionId", mSessionId);
}

}  // namespace MultiPlay
