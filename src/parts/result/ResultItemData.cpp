/*
 * Gives the result page one way to read a reward's type, ID and amount, whichever of five record
 * kinds the item points at. The three getters pass one member pointer per record kind to readHeld,
 * which reads the first record that is set. Nothing is cached or changed, so the records must
 * outlive the item.
 */
#include "parts/result/ResultItemData.h"

#include "data/events/AdventEventRecords.h"
#include "data/events/EndContentsRecords.h"
#include "data/events/LiveEventRecords.h"
#include "data/master/records/MissionRecords.h"
#include "net/responses/ResponseDropList.h"

namespace {

/// Reads one field of whichever record the item holds, the first set in the order of its members; each record names
/// the field in its own terms.
template <class Mission, class Drop, class Battle, class Event, class Live>
int32_t readHeld(const ResultItemData& item, Mission MissionRewardInfo::*mission, Drop ResponseDropList::*drop,
                 Battle EndContentsRewardData::*battle, Event AdventAchieveRewardInfo::*event,
                 Live LiveRewardGroupInfo::*live)
{
    if (item.missionReward)
        return item.missionReward->*mission;
    if (item.dropRecord)
        return item.dropRecord->*drop;
    if (item.battleReward)
        return item.battleReward->*battle;
    if (item.eventPointReward)
        return item.eventPointReward->*event;
    if (item.liveRewardGroup)
        return item.liveRewardGroup->*live;
    // An item without a record reads as type, ID and amount 0.
    return 0;
}

}  // namespace

int32_t ResultItemData::getType() const
{
    const int32_t type =
        readHeld(*this, &MissionRewardInfo::object_type, &ResponseDropList::drop_type, &EndContentsRewardData::type,
                 &AdventAchieveRewardInfo::reward_item_type, &LiveRewardGroupInfo::type);
    // Only the type changes for a repeated character: 1 becomes 8, while getID and getNum still
    // give the record's own values. A duplicate of another type, say 5, stays 5.
    return isDuplicate && type == TYPE_CHARA ? TYPE_CHARA_DUPLICATE : type;
}

int32_t ResultItemData::getID() const
{
    return readHeld(*this, &MissionRewardInfo::object_id, &ResponseDropList::param00, &EndContentsRewardData::value,
                    &AdventAchieveRewardInfo::reward_item_id, &LiveRewardGroupInfo::value);
}

int32_t ResultItemData::getNum() const
{
    return readHeld(*this, &MissionRewardInfo::num, &ResponseDropList::param01, &EndContentsRewardData::num,
                    &AdventAchieveRewardInfo::num, &LiveRewardGroupInfo::num);
}
