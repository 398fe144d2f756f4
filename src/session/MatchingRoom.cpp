/*
 * Packs a player's record into a table of numbered keys and reads it back. Packer and Unpacker
 * each count their keys up from 1, so nothing identifies a value but its position: `toHash` and
 * `fromHash` must handle the same fields in the same order and with the same types. While reading,
 * `fromHash` also brings units, accessories, total luck and user level into range.
 */
#include "session/MatchingRoom.h"

#include "data/account/records/UnitRanges.h"
#include "data/account/records/ValueRanges.h"
#include "rooms/Value.h"

namespace MultiPlay {

namespace {

using rooms::Table;
using rooms::Value;

/// Numbers the keys as it goes, the same way for writing and for reading.
class Packer {
public:
    explicit Packer(Table& table) : _table(table) {}

    void integer(int32_t value) { _table.set(_next++, value); }
    // The cast keeps the low eight bits, so only 0 to 255 come back unchanged through
    // `Unpacker::byte`.
    void byte(int32_t value) { _table.set(_next++, Value::byte(static_cast<uint8_t>(value))); }
    void text(const std::string& value) { _table.set(_next++, value); }

private:
    Table& _table;
    int32_t _next = 1;
};

class Unpacker {
public:
    explicit Unpacker(const Table& table) : _table(table) {}

    int32_t integer() { return rooms::intOr(_table, _next++); }
    int32_t byte() { return rooms::byteOr(_table, _next++); }
    std::string text() { return rooms::textOr(_table, _next++); }

private:
    const Table& _table;
    int32_t _next = 1;
};

}  // namespace

Table _PlayerData::toHash() const
{
    Table table;
    Packer out(table);
    out.text(mUserName);
    out.integer(mTitleID);
    for (const _UnitData& slot : mUnits) {
        const UnitData& u = slot.unit;
        out.integer(u.m_unit_id);
        // An empty slot takes one key, a filled one 15 and three more for each accessory. With
        // four empty slots the total luck has key 7; with one unit that carries two accessories it
        // has key 27.
        if (u.m_unit_id == 0)
            continue;
        constexpr int32_t reserved = 0;
        for (const int32_t value : {u.phase, u.unit_level, u.skill_level, u.leader_skill_level, u.hp, u.attack,
                                    reserved, u.heal, u.luck, u.hp_bonus, u.power_bonus, u.heal_bonus, u.luck_bonus})
            out.integer(value);
        out.byte(static_cast<int32_t>(slot.accessories.size()));
        for (const AccessoryData& accessory : slot.accessories) {
            out.integer(accessory.m_accessory_id);
            out.integer(accessory.accessory_level);
            out.integer(accessory.evolve_num);
        }
    }
    out.integer(mTotalLuck);
    out.integer(mItemId);
    out.byte(mTeamNo);
    out.byte(mPlayerNr);
    out.integer(mUserId);
    out.integer(mUserLevel);
    out.integer(mAUID);
    out.text(mShardId);
    return table;
}

void _PlayerData::fromHash(const Table& table)
{
    Unpacker in(table);
    mUserName = in.text();
    mTitleID = in.integer();
    for (_UnitData& slot : mUnits) {
        const int32_t unitId = in.integer();
        // The slot keeps what it held before, so the record to read into should be a new one, as
        // in `MultiDataManager::initRoomData`.
        if (unitId == 0)
            continue;
        UnitData& u = slot.unit;
        u.m_unit_id = unitId;
        for (int32_t* value : {&u.phase, &u.unit_level, &u.skill_level, &u.leader_skill_level, &u.hp, &u.attack})
            *value = in.integer();
        // Has to be read although nothing uses it: otherwise heal would take the reserved 0 and
        // each later field the value of the one before it.
        in.integer();  // reserved
        for (int32_t* value : {&u.heal, &u.luck, &u.hp_bonus, &u.power_bonus, &u.heal_bonus, &u.luck_bonus})
            *value = in.integer();
        slot.accessories.clear();
        const int32_t count = in.byte();
        for (int32_t i = 0; i < count; ++i) {
            AccessoryData& accessory = slot.accessories.emplace_back();
            accessory.m_accessory_id = in.integer();
            accessory.accessory_level = in.integer();
            accessory.evolve_num = in.integer();
            keepInRange(accessory);
        }
        keepInRange(u);
    }
    // Five characters' luck at most.
    mTotalLuck = bounds::clamp(int64_t{in.integer()}, 0, 5 * bounds::PARAMETER_MAX);
    mItemId = in.integer();
    mTeamNo = in.byte();
    mPlayerNr = in.byte();
    mUserId = in.integer();
    mUserLevel = bounds::level(in.integer());
    mAUID = in.integer();
    mShardId = in.text();
}

}  // namespace MultiPlay
