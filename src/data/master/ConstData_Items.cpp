/*
 * Finds item, accessory and upgrade cost records in the master tables. Luck details, and unit
 * tickets asked for by item pointer, are looked up after a check of the item's effect_type, so an
 * item of another kind gives null. Returned pointers refer to records inside the tables, so
 * callers do not own them.
 */
#include "data/master/ConstData.h"

#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"

const ItemDataBase* ConstData::getItemBase(int32_t itemId) const
{
    return itemId < 1 ? nullptr : table::find(_tables->items, &ItemDataBase::item_id, itemId);
}

const ItemDataDetailUnka* ConstData::getItemDetailUnkaFromItemID(int32_t itemId) const
{
    const ItemDataBase* item = getItemBase(itemId);
    if (!item || item->effect_type != ItemDataBase::LuckUp)
        return nullptr;
    // param00 is read as a luck key here, which holds just for LuckUp items, so the type check has
    // to come before it.
    return table::find(_tables->luckItems, &ItemDataDetailUnka::effect_value_id, item->param00);
}

const ItemUnitExp* ConstData::getItemUnitExpFromID(int32_t id) const
{
    return table::find(_tables->jewels, &ItemUnitExp::id, id);
}

const ItemUnitTicket* ConstData::getItemUnitTicket(int32_t itemId) const
{
    return table::find(_tables->unitTickets, &ItemUnitTicket::item_id, itemId);
}

const ItemUnitTicket* ConstData::getItemUnitTicketFromPtr(const ItemDataBase* item) const
{
    return item && item->effect_type == ItemDataBase::UnitTicket ? getItemUnitTicket(item->item_id) : nullptr;
}

const JoinProofInfo* ConstData::getJoinProofInfoFromID(int32_t itemId) const
{
    return table::find(_tables->joinProofs, &JoinProofInfo::item_id, itemId);
}

const AccessoryDataBase* ConstData::getAccessoryBase(int32_t accessoryId) const
{
    return accessoryId < 1 ? nullptr : table::find(_tables->accessories, &AccessoryDataBase::accessory_id, accessoryId);
}

// Finds the nearest cost step above level, whatever the row order: with steps at 1, 5 and 10,
// level 5 gives 10 and level 10 gives null.
const AccessoryCostGroup* ConstData::getAccessoryCostGroup(int32_t costGroup, int32_t level) const
{
    if (costGroup < 1)
        return nullptr;
    const AccessoryCostGroup* next = nullptr;
    for (const AccessoryCostGroup& cost : _tables->accessoryCosts) {
        // The strict comparisons leave out the current level and keep the earlier of two rows with
        // the same lv.
        if (cost.cost_group == costGroup && cost.lv > level && (!next || cost.lv < next->lv))
            next = &cost;
    }
    return next;
}

std::vector<const AccessoryCostNum*> ConstData::getAccessoryCostNum(int32_t costNumGroup) const
{
    if (costNumGroup < 1)
        return {};
    return table::select(_tables->accessoryMaterials, &AccessoryCostNum::cost_num_group, costNumGroup);
}
