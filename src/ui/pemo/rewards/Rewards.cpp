/*
 * Decides which server objects count as rewards, which two may be merged, and where each stands in
 * a sorted list. The functions share no state, and only the weight of an item needs master data,
 * from ConstData. The type lists and the weight switch are separate, so a new type has to be added
 * to both.
 */
#include "ui/pemo/rewards/Rewards.h"

#include "data/account/records/MissionData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"

namespace Pemo {
namespace {

// Leaves room for ids below 10000 within a type; a larger id would run into the weights of the
// next type.
constexpr int32_t WEIGHT_PER_TYPE = 10000;
constexpr int32_t TYPES_WITH_ID[] = {1, 2, 5, 7, 8, 9, 12, 13, 31};
constexpr int32_t TYPES_WITHOUT_ID[] = {3, 4, 6, 30};
/// The effects of items, in the order in which they are listed.
constexpr int32_t SORTED_EFFECTS[] = {5, 6, 7, 9, 10, 11, 12, 15, 16};

/// From 1; 0 when it is not there.
int32_t placeIn(std::span<const int32_t> values, int32_t value)
{
    const auto found = std::ranges::find(values, value);
    return found == values.end() ? 0 : static_cast<int32_t>(found - values.begin()) + 1;
}

}  // namespace

bool getRewardTypeAndIdFromServerObjectTypeAndObjectMasterId(int32_t objectType, int32_t masterId, int32_t& rewardType,
                                                             int32_t& rewardId)
{
    if (placeIn(TYPES_WITH_ID, objectType))
        rewardId = masterId;
    else if (!placeIn(TYPES_WITHOUT_ID, objectType))
        return false;
    rewardType = objectType;
    return true;
}

bool isStackableReward(const MissionRewardData& first, const MissionRewardData& second)
{
    // The range relies on the numeric order of the enumerators from Disk to Piece.
    return first.objectType == second.objectType && first.objectId == second.objectId &&
           first.objectType >= ServerObjectType_Disk && first.objectType <= ServerObjectType_Piece;
}

int32_t getRewardWeightForSort(int32_t type, int32_t id, int32_t)
{
    const auto weight = [type](int32_t place) { return type * WEIGHT_PER_TYPE + place; };
    // Whatever has no place gets 0, the same as an unknown type. An item is placed by its effect:
    // effect 9 is fourth in SORTED_EFFECTS, so its weight is the type times 10000 plus 4.
    switch (type) {
    case ServerObjectType_Unit:
    case ServerObjectType_Accessory:
    case ServerObjectType_Piece: return weight(id);
    case ServerObjectType_Disk:
    case ServerObjectType_Chip:
    case ServerObjectType_Stamina: return weight(0);
    case ServerObjectType_Medal: return id >= 1 && id <= 3 ? weight(id) : 0;
    case ServerObjectType_Title: return id >= 0 && id <= 3 ? weight(id) : 0;
    case ServerObjectType_Item: {
        const ItemDataBase* item = ConstData::getInstance()->getItemBase(id);
        const int32_t place = item ? placeIn(SORTED_EFFECTS, item->effect_type) : 0;
        return place ? weight(place) : 0;
    }
    default: return 0;
    }
}

}  // namespace Pemo
