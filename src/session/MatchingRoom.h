#pragma once

#include "data/account/records/UnitData.h"

namespace rooms {
class Table;
}

/// What is known of a cooperative room when its stage begins. A battle's snapshot keeps it in its own form
/// (battle/engine/suspend/SavedRoom.h).
namespace MultiPlay {

struct _UnitData {
    UnitData unit;  ///< id 0 for an empty slot
    std::vector<AccessoryData> accessories;
};

struct _PlayerData {
    std::string mUserName;
    int32_t mTitleID = 0;
    std::array<_UnitData, 4> mUnits;
    int32_t mTotalLuck = 0;
    int32_t mItemId = 0;
    int32_t mTeamNo = 1;  ///< not saved
    int32_t mPlayerNr = 0;
    int32_t mUserId = -1;
    int32_t mUserLevel = 1;
    int32_t mAUID = 0;
    std::string mShardId;

    /// The packed form that travels as the player property "UD": int keys from 1, without gaps.
    rooms::Table toHash() const;
    /// Reads every key that `toHash` writes, in its order; a missing one gives 0 or an empty text.
    void fromHash(const rooms::Table& table);
};

struct _MatchingRoom {
    /// The local player's.
    struct {
        int32_t mTeamNo = 1;
        int32_t mPlayerNr = 0;
    } mUserData;

    struct {
        int32_t mStageNo = 1;
        int32_t mUBID = 1;
        int32_t mPolicy = 1;
        std::string mRoomName;
    } mRoomData;

    std::vector<_PlayerData> mPlayers;  ///< the host first
    std::string mSessionId;

    bool isHostPlayer() const { return !mPlayers.empty() && mPlayers.front().mPlayerNr == mUserData.mPlayerNr; }
};

}  // namespace MultiPlay
