/*
 * Looks up mission rewards and login bonuses in the master tables. The days, rewards and details
 * of login bonuses sit in separate tables, each read by its own group id.
 */
#include "data/master/ConstData.h"

#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"

const MissionRewardInfo* ConstData::getMissionRewardInfoFromRewardID(int32_t rewardId) const
{
    return table::find(_tables->missionRewards, &MissionRewardInfo::id, rewardId);
}

std::vector<const MissionRewardInfo*> ConstData::getMatchMissionRewardInfoFromRewardID(int32_t rewardId) const
{
    // Rows may share one reward id; this returns them all, where getMissionRewardInfoFromRewardID
    // gives a single row.
    return table::select(_tables->missionRewards, &MissionRewardInfo::id, rewardId);
}

const LoginBonus* ConstData::getLoginBonusFromId(int32_t id) const
{
    return table::find(_tables->loginBonuses, &LoginBonus::id, id);
}

std::vector<const LoginBonusGroup*> ConstData::getLoginBonusGroupListFromGroupId(int32_t groupId) const
{
    return table::select(_tables->loginBonusDays, &LoginBonusGroup::login_bonus_group, groupId);
}

std::vector<const LoginBonusReward*> ConstData::getLoginBonusRewardListFromRewardId(int32_t rewardGroup) const
{
    return table::select(_tables->loginBonusRewards, &LoginBonusReward::reward_group, rewardGroup);
}

const LoginBonusDetail* ConstData::getLoginBonusDetailFromGroupIdAndDay(int32_t detailGroupId, int32_t day) const
{
    const LoginBonusDetail* best = nullptr;
    for (const LoginBonusDetail* detail :
         table::select(_tables->loginBonusDetails, &LoginBonusDetail::detail_group_id, detailGroupId)) {
        // The first row is taken whatever its day, so a group with rows never gives null. A later
        // row replaces it when it is nearer to day without passing it: rows for days 1, 5 and 10
        // give 5 for day 7.
        if (!best || (detail->day <= day && detail->day > best->day))
            best = detail;
    }
    return best;
}
