/*
 * Answers whether an owned accessory is at its limits and whether the player has what its next
 * step takes, by comparing the account's record with the master data. Each check looks the records
 * up afresh and changes nothing.
 */
#include "ui/pemo/rewards/AccessoryChecks.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"

namespace Pemo {
namespace {

const AccessoryData* findOwned(int32_t userAccessoryId)
{
    return AccountData::getInstance()->getAccessoryData(userAccessoryId);
}

const AccessoryDataBase* findBase(const AccessoryData* accessory)
{
    // Passes a missing accessory on as a missing base, so callers that test the base have tested
    // both.
    return accessory ? ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id) : nullptr;
}

}  // namespace

bool isAccessoryMaxStrengthened(int32_t userAccessoryId)
{
    const AccessoryData* accessory = findOwned(userAccessoryId);
    return accessory && accessory->accessory_level >= accessory->max_level;
}

bool isAccessoryMaxEvolved(int32_t userAccessoryId)
{
    const AccessoryData* accessory = findOwned(userAccessoryId);
    const AccessoryDataBase* base = findBase(accessory);
    return base && accessory->evolve_num >= base->evolve_num;
}

bool hasEnoughMaterialsToStrengthenAccessory(int32_t userAccessoryId)
{
    const ConstData& master = *ConstData::getInstance();
    const AccessoryData* accessory = findOwned(userAccessoryId);
    const AccessoryDataBase* base = findBase(accessory);
    // The cost depends on the accessory's present level; where the master data has no entry for
    // it, the answer is false.
    const auto* cost = base ? master.getAccessoryCostGroup(base->cost_group, accessory->accessory_level) : nullptr;
    // Each material must suffice by itself: for needs of 3 and 5, holding 9 and 4 fails. An empty
    // list counts as enough.
    return cost && std::ranges::all_of(master.getAccessoryCostNum(cost->cost_num_group), [](const auto* material) {
               return AccountData::getInstance()->getItemHaveNum(material->item_id) >= material->num;
           });
}

bool hasEnoughResourcesToEvolveAccessory(int32_t userAccessoryId)
{
    const AccessoryData* accessory = findOwned(userAccessoryId);
    // Reads `accessory` without a test, so it may run only behind the null check in the return
    // below.
    const auto isSpare = [&](const AccessoryData& other) {
        return other.user_accessory_id != userAccessoryId && other.m_accessory_id == accessory->m_accessory_id &&
               !other.is_locked;
    };
    return accessory && std::ranges::any_of(AccountData::getInstance()->getAccessories(), isSpare);
}

}  // namespace Pemo
