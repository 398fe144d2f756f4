#pragma once

#include "data/account/records/UnitData.h"

/// The records of a snapshot. Their members are named as in its text.
namespace suspend {

struct _AccessoryData {
    _AccessoryData() = default;
    explicit _AccessoryData(const AccessoryData& accessory) { fromAccessoryData(accessory); }

    void fromAccessoryData(const AccessoryData& accessory);
    /// Leaves the computed members alone.
    void toAccessoryData(AccessoryData& accessory) const;
    void serialize(json::Archive& ar) { JSON_FIELDS(ar, mAccID, mBID, mLevel, mEvolveNum); }

    int32_t mAccID = 0;
    int32_t mBID = 0;
    int32_t mLevel = 0;
    int32_t mEvolveNum = 0;
};

/// A character and, from `mSkillPoint` on, its state in the battle.
struct _UnitData {
    _UnitData() = default;
    explicit _UnitData(const UnitData& unit) { fromUnitData(unit); }

    /// Both copy only the members before `mSkillPoint`.
    void fromUnitData(const UnitData& unit);
    void toUnitData(UnitData& unit) const;
    void serialize(json::Archive& ar);

    int32_t mBID = 0;  ///< 0 for an empty position
    int32_t mLevel = 0;
    int32_t mExp = 0;
    std::array<int32_t, 14> mStatus{};
    int32_t mAwakenCount = 0;
    int32_t mConbinedNum = 0;
    float mSkillPoint = 0;
    float mCoolTime = 0;
    std::array<_AccessoryData, std::tuple_size_v<AccessorySlots>> mAccessory;
    int32_t mAUID = 0;
    int32_t mIsGhost = 0;
    std::string mShard;
    std::string mUserName;
    int32_t mUserLevel = 0;
};

}  // namespace suspend
