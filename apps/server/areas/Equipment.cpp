// Dressing the dancers: which accessory a dancer wears in which slot, and the padlocks that keep accessories from
// being sold.

#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/UnitRecords.h"
#include "server/areas/Units.h"
#include "server/frame/Area.h"

#include <set>

namespace server::units {
namespace {

std::string slotColumn(int32_t slot)
{
    return "equipment_item_" + std::to_string(slot);
}

/// How many slots the dancer's awakening has opened.
int32_t openSlots(const Context& c, const Row& unit)
{
    const UnitAwakenInfo* awakening =
        c.master.getUnitAwakenInfo(&master(c, unit.integer("m_unit_id")), unit.integer("phase"));
    return awakening ? std::clamp(awakening->equip_num, 0, ACCESSORY_SLOTS) : 0;
}

bool isWearableBy(const AccessoryDataBase& accessory, const UnitDataBase& unit)
{
    const auto isListed = [&](int32_t value) {
        return value == accessory.value1 || value == accessory.value2 || value == accessory.value3 ||
               value == accessory.value4;
    };
    switch (accessory.restriction_type) {
    case AccessoryDataBase::Anyone: return true;
    case AccessoryDataBase::ByUnit: return isListed(unit.unit_id);
    case AccessoryDataBase::ByAttribute: return isListed(unit.attribute);
    case AccessoryDataBase::ByGroup: return isListed(unit.group_id);
    case AccessoryDataBase::ByRace: return isListed(unit.race_id);
    default: return false;
    }
}

/// The player's own accessory, or a refusal.
Row ownedAccessory(Context& c, int32_t accessoryId)
{
    const std::optional<Row> accessory =
        c.db.row("SELECT * FROM accessories WHERE user_id = ? AND user_accessory_id = ?", c.userId, accessoryId);
    require(accessory, ResultCode::NotOwned, "You do not have this accessory.");
    return *accessory;
}

/// Takes the accessory off whoever wears it, then puts it into the dancer's slot; 0 empties the slot.
void wear(Context& c, const Row& unit, int32_t slot, int32_t accessoryId)
{
    if (accessoryId != 0) {
        const Row accessory = ownedAccessory(c, accessoryId);
        const AccessoryDataBase* base = c.master.getAccessoryBase(accessory.integer("m_accessory_id"));
        require(base && isWearableBy(*base, master(c, unit.integer("m_unit_id"))), ResultCode::NotAvailable,
                "This dancer cannot wear that accessory.");
        for (int32_t other = 1; other <= ACCESSORY_SLOTS; ++other) {
            c.db.run("UPDATE units SET " + slotColumn(other) + " = 0 WHERE user_id = ? AND " + slotColumn(other) +
                         " = ?",
                     c.userId, accessoryId);
        }
    }
    c.db.run("UPDATE units SET " + slotColumn(slot) + " = ? WHERE user_id = ? AND base_id = ?", accessoryId, c.userId,
             unit["base_id"]);
}

/// One slot, or several at once as two lists of the same length. Every slot that gets an accessory must be open,
/// every accessory the player's, and no accessory named twice.
Object equipAccessory(Call& call)
{
    const Row unit = owned(call, call.integer("m_unit_id"));
    const std::vector<int32_t> accessories = call.integers("user_accessory_id");
    const std::vector<int32_t> slots = call.integers("slot_no");
    require(!slots.empty() && slots.size() == accessories.size(), ResultCode::BadArgument,
            "Slots and accessories differ.");

    const int32_t open = openSlots(call, unit);
    std::set<int32_t> seenSlots, seenAccessories;
    for (size_t index = 0; index < slots.size(); ++index) {
        require(slots[index] >= 1 && slots[index] <= ACCESSORY_SLOTS, ResultCode::NotAvailable,
                "There is no such slot.");
        // Emptying a slot that is not open changes nothing, and is what the list form sends when none is open.
        require(accessories[index] == 0 || slots[index] <= open, ResultCode::NotAvailable,
                "That slot is not open yet.");
        require(seenSlots.insert(slots[index]).second, ResultCode::BadArgument, "A slot is named twice.");
        require(accessories[index] >= 0, ResultCode::BadArgument, "There is no such accessory.");
        require(accessories[index] == 0 || seenAccessories.insert(accessories[index]).second, ResultCode::BadArgument,
                "An accessory is named twice.");
    }
    for (size_t index = 0; index < slots.size(); ++index)
        wear(call, unit, slots[index], accessories[index]);
    return {{"result", true}};
}

Object lockAccessory(Call& call)
{
    const auto setLock = [&call](const std::vector<int32_t>& ids, int32_t isLocked) {
        for (const int32_t id : ids) {
            ownedAccessory(call, id);
            call.db.run("UPDATE accessories SET is_locked = ? WHERE user_id = ? AND user_accessory_id = ?", isLocked,
                        call.userId, id);
        }
    };
    // Each list is sent only when it is not empty.
    const auto listOf = [&call](std::string_view key) {
        return call.has(key) ? call.integers(key) : std::vector<int32_t>{};
    };
    const std::vector<int32_t> locks = listOf("lock_user_accessory_ids");
    const std::vector<int32_t> unlocks = listOf("unlock_user_accessory_ids");
    require(!locks.empty() || !unlocks.empty(), ResultCode::BadArgument, "Nothing to lock.");
    setLock(locks, 1);
    setLock(unlocks, 0);
    return {{"result", true}};
}

const Command commands[] = {
    {"equipAccessory", equipAccessory},
    {"lockAccessory", lockAccessory},
};

const AccountValue values[] = {
    // The slot, counted from 1, of the dancer who wears the accessory, as base id * 10 + slot; 0 when nobody does.
    {"worn_by",
     [](Context& c, int64_t accessoryId) -> Cell {
         for (int32_t slot = 1; slot <= ACCESSORY_SLOTS; ++slot) {
             if (const std::optional<Row> unit =
                     c.db.row("SELECT base_id FROM units WHERE user_id = ? AND " + slotColumn(slot) + " = ?", c.userId,
                              accessoryId))
                 return unit->integer("base_id") * 10 + slot;
         }
         return int64_t{0};
     }},
    {"slot",
     [](Context& c, int64_t code) -> Cell {
         // What the dancer wears in a slot, named as base id * 10 + slot.
         if (code % 10 < 1 || code % 10 > ACCESSORY_SLOTS)
             return int64_t{0};
         const std::optional<Row> unit = c.db.row("SELECT " + slotColumn(static_cast<int32_t>(code % 10)) +
                                                      " AS worn FROM units WHERE user_id = ? AND base_id = ?",
                                                  c.userId, code / 10);
         return unit ? unit->integer("worn") : int64_t{0};
     }},
    // The kind (master id) of what the dancer wears in a slot, named as above; 0 when the slot is empty.
    {"slot_kind",
     [](Context& c, int64_t code) -> Cell {
         if (code % 10 < 1 || code % 10 > ACCESSORY_SLOTS)
             return int64_t{0};
         const std::optional<Row> worn =
             c.db.row("SELECT a.m_accessory_id FROM units u JOIN accessories a ON a.user_id = u.user_id AND "
                      "a.user_accessory_id = "
                      "u." +
                          slotColumn(static_cast<int32_t>(code % 10)) + " WHERE u.user_id = ? AND u.base_id = ?",
                      c.userId, code / 10);
         return worn ? worn->integer("m_accessory_id") : int64_t{0};
     }},
    {"locked", "SELECT is_locked FROM accessories WHERE user_id = ?1 AND user_accessory_id = ?2"},
};

}  // namespace
}  // namespace server::units
