#include "parts/result/ResultItemData.h"

#include "data/events/AdventEventRecords.h"
#include "data/events/EndContentsRecords.h"
#include "data/events/LiveEventRecords.h"
#include "data/master/records/MissionRecords.h"
#include "net/responses/ResponseDropList.h"

int32_t ResultItemData::getType() const
{
    int32_t type = 0;
    if (missionReward)
        type = missionReward->object_type;
    else if (dropRecord)
        type = dropRecord->drop_type;
    else if (battleReward)
        type = battleReward->type;
    else if (eventPointReward)
        type = eventPointReward->reward_item_type;
    else if (liveRewardGroup)
        type = liveRewardGroup->type;
    return isDuplicate && type == TYPE_CHARA ? TYPE_CHARA_DUPLICATE : type;
}

int32_t ResultItemData::getID() const
{
    if (missionReward)
        return missionReward->object_id;
    if (dropRecord)
        return dropRecord->param00;
    if (battleReward)
        return battleReward->value;
    if (eventPointReward)
        return eventPointReward->reward_item_id;
    if (liveRewardGroup)
        return liveRewardGroup->value;
    return 0;
}

int32_t ResultItemData::getNum() const
{
    if (missionReward)
        return missionReward->num;
    if (dropRecord)
        return dropRecord->param01;
    if (battleReward)
        return battleReward->num;
    if (eventPointReward)
        return eventPointReward->num;
    if (liveRewardGroup)
        return liveRewardGroup->num;
    return 0;
}
