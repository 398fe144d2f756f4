#pragma once

#include "battle/engine/records/DropListManager.h"
#include "battle/engine/records/StageRecordData.h"
#include "battle/engine/suspend/SavedRoom.h"
#include "battle/engine/suspend/SavedUnit.h"
#include "data/account/records/FriendData.h"
#include "data/eGameMode.h"
#include "data/events/EndContentsRecords.h"
#include "data/events/LiveEventRecords.h"

namespace suspend {

struct _BuffData {
    int32_t mUseTeamIndex = 0;
    int32_t mUseUnitIndex = -1;
    int32_t mSkillBID = 0;
    int32_t mSkillLevel = 0;
    int32_t mChargeLevel = 0;
    float mTime = 0;
    float mTurn = 0;
    float mCount = 0;  ///< of a barrier, what has been used

    void serialize(json::Archive& ar);
};

struct _UserDataSet {
    int32_t mTeamIndex = 0;
    int32_t mTeamNo = 0;
    int32_t mItemID = 0;
    int32_t mDamageContribute = 0;
    int32_t mSkillContribute = 0;
    int32_t mHP = 0;
    std::array<_UnitData, 4> mUnit;
    std::vector<_BuffData> mBuff;
    int32_t mAUID = 0;  ///< the user id, despite its name

    void serialize(json::Archive& ar);
};

struct _StageData {
    int64_t mBeginNonce = 0;
    int32_t mNo = 0;  ///< the stage id
    eGameMode mGameMode = eGameMode::Normal;
    eGameConnectType mConnectType = eGameConnectType::Single;
    std::vector<int32_t> mTurn;
    int32_t mPart = 0;
    int32_t mStepAction = 0;
    int32_t mStepBattleMsg = 0;
    int32_t mStepTurn = 0;
    int64_t mScore = 0;
    int32_t mChip = 0;
    int32_t mFeverPoint = 0;
    std::vector<std::string> mCalledBossSkillName;
    std::vector<int32_t> mHeartAppearPattern;
    int32_t mHeartTurn = 0;
    std::vector<int32_t> mBossActionRandom;
    StageRecordData record;  ///< written without its total of bursts and its attacks
    TurnLog turnLog;
    int32_t partLoopCount = 0;  ///< not written

    void serialize(json::Archive& ar);
};

}  // namespace suspend

/// A battle as it stood when the current turn began.
struct StageSaveData {
    /// Empty when it cannot be written.
    std::string toString() const;
    /// False, with the members partly replaced, when the text is not a whole snapshot.
    bool setString(const std::string& text);
    const suspend::_UserDataSet* getUserDataSetFromTeamIndex(int32_t teamIndex) const;
    void serialize(json::Archive& ar);

    suspend::_StageData mStage;
    std::map<int32_t, suspend::_UserDataSet> mUserDataSet;  ///< by team index
    DropListManager mDropList;
    HelperUserData mHelperUser;
    int32_t mBackSceneID = 0;
    int32_t mEventID = 0;

    // Each of these is written only for its kind of battle.
    MultiPlay::_MatchingRoom mInGameData;
    int32_t adventPoint = 0;
    EndContentsPlayerData rankedPlayer;
    ResponseEndContentsUserData rankedOpponent;
    ResponseLiveUserData livePlayer;
};
