/*
 * Turns a battle snapshot into JSON text and back. Each serialize serves both directions, so one
 * list of keys describes writing and reading alike, and the few places where the two differ ask
 * the archive or copy values back afterwards. StageSaveData is the root: its toString and
 * setString start the walk, which goes down through the stage, the teams, their units and buffs.
 * The stage must come first, since its mode and connection type decide which further parts follow.
 * Unit and accessory records are converted to and from the account's own records by plain copying.
 */
#include "battle/engine/suspend/StageSaveData.h"

#include "data/account/records/UnitRanges.h"

namespace suspend {

void _AccessoryData::fromAccessoryData(const AccessoryData& accessory)
{
    mAccID = accessory.user_accessory_id;
    mBID = accessory.m_accessory_id;
    mLevel = accessory.accessory_level;
    mEvolveNum = accessory.evolve_num;
}

void _AccessoryData::toAccessoryData(AccessoryData& accessory) const
{
    accessory.user_accessory_id = mAccID;
    accessory.m_accessory_id = mBID;
    accessory.accessory_level = mLevel;
    accessory.evolve_num = mEvolveNum;
    // Runs last, over the values just taken from the snapshot; the way into the snapshot has no
    // such step.
    keepInRange(accessory);
}

namespace {

/// The unit record's members that "mStatus" holds, in its order.
auto statusOf(UnitData& unit)
{
    // The position in this list is the position in the stored array, for example 4 for hp and 12
    // for skill_level. Reordering it would make existing snapshots load into the wrong members.
    return std::array<int32_t*, 14>{
        &unit.baseHp,     &unit.baseAttack, &unit.baseHeal,    &unit.baseLuck,          &unit.hp,
        &unit.attack,     &unit.heal,       &unit.luck,        &unit.hp_bonus,          &unit.power_bonus,
        &unit.heal_bonus, &unit.luck_bonus, &unit.skill_level, &unit.leader_skill_level};
}

}  // namespace

void _UnitData::fromUnitData(const UnitData& unit)
{
    mBID = unit.m_unit_id;
    mLevel = unit.unit_level;
    mExp = unit.unit_exp;
    // The cast is only there because statusOf hands out writable pointers; the loop just reads
    // through them.
    const auto status = statusOf(const_cast<UnitData&>(unit));
    for (size_t index = 0; index < status.size(); ++index)
        mStatus[index] = *status[index];
    mAwakenCount = unit.phase;
    mConbinedNum = unit.combined_num;
}

// Members of the unit record that are not assigned here keep what they held, so the target may be
// an already filled record.
void _UnitData::toUnitData(UnitData& unit) const
{
    unit.m_unit_id = mBID;
    unit.unit_level = mLevel;
    unit.unit_exp = mExp;
    const auto status = statusOf(unit);
    for (size_t index = 0; index < status.size(); ++index)
        *status[index] = mStatus[index];
    unit.phase = mAwakenCount;
    unit.combined_num = mConbinedNum;
    // Must follow the copying, as it works on the restored values.
    keepInRange(unit);
}

void _UnitData::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, mBID, mLevel, mExp, mStatus, mAwakenCount, mConbinedNum, mSkillPoint, mCoolTime, mAccessory, mAUID,
                mIsGhost, mShard, mUserName, mUserLevel);
}

void _BuffData::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, mUseTeamIndex, mUseUnitIndex, mSkillBID, mSkillLevel, mChargeLevel, mTime, mTurn, mCount);
}

void _UserDataSet::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, mTeamIndex, mTeamNo, mItemID, mDamageContribute, mSkillContribute, mHP, mUnit, mBuff, mAUID);
}

namespace {

// Gives each treasure count an object of its own in the text, with the count as a member.
struct TreasureCount {
    int32_t mGetCount = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, mGetCount); }
};

// The keys differ from the member names and are part of the stored form, odd spellings included.
// Changing one would lose that value in snapshots already written.
void serializeTurnRecord(json::Archive& ar, TurnRecordData& turn)
{
    ar("noise_drop_num", turn.treasureDrops);
    ar("score", turn.score);
    ar("skill", turn.skillUses);
    ar("continue_num", turn.continues);
    ar("inspiration_burst_num_normal", turn.inspirationBurstsNormal);
    ar("inspiration_burst_num_fever", turn.inspirationBurstsFever);
    ar("noise_damage", turn.noiseDamage);
    ar("heart_inspiretion_num", turn.hearts);
    ar("attack_damage", turn.attackDamage);
    ar("harm_damage", turn.harmDamage);
}

}  // namespace

void _StageData::serialize(json::Archive& ar)
{
    // Mode and connection type are read here, and StageSaveData::serialize branches on them
    // afterwards.
    JSON_FIELDS(ar, mBeginNonce, mNo, mGameMode, mConnectType);
    // Works in both directions: the counts go in from the record, the archive writes or replaces
    // them, and the loop copies them back. When writing, the loop puts back the same numbers.
    std::array<TreasureCount, 2> treasure{{{record.treasureDrops[0]}, {record.treasureDrops[1]}}};
    ar("mTreasure", treasure);
    for (size_t kind = 0; kind < treasure.size(); ++kind)
        record.treasureDrops[kind] = treasure[kind].mGetCount;
    JSON_FIELDS(ar, mTurn, mPart, mStepAction, mStepBattleMsg, mStepTurn, mScore, mChip, mFeverPoint);
    ar("mUseSkillCount", record.skillUses);
    ar("mContinueCount", record.continues);
    ar("mFeverCount", record.fevers);
    ar("mMaxChainCount", record.maxChain);
    ar("mMaxComboCount", record.maxCombo);
    ar("mMaxBurstCount", record.maxBurst);
    ar("mNoiseTouchCount", record.noiseTouches);
    ar("mTotalNoiseDamage", record.noiseDamage);
    ar("mInspirationBurstCount", record.inspirationBursts);
    ar("mNoiseBurstCount", record.noiseBursts);
    // The function makes the turn record a nested object, since its keys are listed apart from its
    // type.
    ar("mTurnRecord", [this](json::Archive& object) { serializeTurnRecord(object, record.turn); });
    ar("mTurnLog", turnLog.records);
    ar("mContinueCallTurn", turnLog.continueCallTurn);
    ar("mLastLogTurn", turnLog.lastTurn);
    JSON_FIELDS(ar, mCalledBossSkillName, mHeartAppearPattern, mHeartTurn, mBossActionRandom);
}

}  // namespace suspend

namespace {

/// Written in the snapshot's order, which interleaves the accessories; read by the record's own reader.
void serializeHelper(json::Archive& ar, HelperUserData& helper)
{
    if (ar.isReading())
        return helper.serialize(ar);
    ar("u_user_id", helper.u_user_id);
    ar("shard", helper.shard);
    ar("user_name", helper.user_name);
    ar("m_unit_id", helper.m_unit_id);
    // The two values of a slot are written side by side under a number that starts from 1: slot 0
    // gives m_accessory_id01 and accessory_level01.
    for (size_t slot = 0; slot < helper.m_accessory_id.size(); ++slot) {
        const std::string number = "0" + std::to_string(slot + 1);
        ar("m_accessory_id" + number, helper.m_accessory_id[slot]);
        ar("accessory_level" + number, helper.accessory_level[slot]);
    }
    ar("unit_level", helper.unit_level);
    ar("user_level", helper.user_level);
    ar("auid", helper.auid);
    ar("is_ghost", helper.is_ghost);
    ar("is_friend", helper.is_friend);
    ar("power", helper.power);
    ar("hp", helper.hp);
    ar("heal", helper.heal);
    ar("luck", helper.luck);
    ar("phase", helper.phase);
    ar("skill_level", helper.skill_level);
    ar("leader_skill_level", helper.leader_skill_level);
}

}  // namespace

void StageSaveData::serialize(json::Archive& ar)
{
    // Has to stay ahead of the tests below: when reading, they look at the values that this call
    // has just brought in.
    ar("mStage", mStage);
    ar("mUserDataSet", mUserDataSet);
    ar("mDropList", mDropList);
    ar("mHelperUser", [this](json::Archive& object) { serializeHelper(object, mHelperUser); });
    JSON_FIELDS(ar, mBackSceneID, mEventID);
    // Independent of the mode, so a cooperative battle in a live event carries both the room and
    // the event's data.
    if (mStage.mConnectType == eGameConnectType::Multi)
        ar("mInGameData", mInGameData);
    // Modes without a case have no further part, and their members keep their defaults.
    switch (mStage.mGameMode) {
    case eGameMode::Live: return ar("mLiveData", [this](json::Archive& data) { data("mPlayerData", livePlayer); });
    case eGameMode::EndContents:
        return ar("mBattleData", [this](json::Archive& data) {
            data("mPlayerData", rankedPlayer);
            data("mEnemyData", rankedOpponent);
        });
    case eGameMode::Advent: return ar("mAdventData", [this](json::Archive& data) { data("mPoint", adventPoint); });
    default: return;
    }
}

std::string StageSaveData::toString() const
{
    try {
        // serialize is not const because it also reads. When writing it leaves the values as they
        // were, which is what allows the cast.
        return json::write([this](json::Archive& ar) { ar.first("SuspendData", const_cast<StageSaveData&>(*this)); },
                           json::Style::Pretty);
    } catch (const std::exception&) {
        // The empty text is the sign of failure that saveStorageData tests before it touches the
        // stored snapshot.
        return {};
    }
}

bool StageSaveData::setString(const std::string& text)
{
    // Reads straight into this object, with no copy to fall back on. A caller that must keep its
    // old data therefore reads into a new object, as loadStorageData does.
    return json::read(text, [this](json::Archive& ar) { ar.first("SuspendData", *this); });
}

const suspend::_UserDataSet* StageSaveData::getUserDataSetFromTeamIndex(int32_t teamIndex) const
{
    // Uses find because indexing would add a missing team, which a const map does not allow. The
    // pointer leads into the map and lasts only as long as its entry.
    const auto found = mUserDataSet.find(teamIndex);
    return found == mUserDataSet.end() ? nullptr : &found->second;
}
