// What a room's relay and peers send: messages on the wire, and in them a player's "UD" record.

#include "Fuzz.h"

#include "rooms/Wire.h"
#include "session/MatchingRoom.h"

namespace {

/// Reads every table in the value as a player's record, as a peer's "UD" property is read.
void readRecords(const rooms::Value& value)
{
    const rooms::Table* found = value.asTable();
    if (!found)
        return;
    const rooms::Table& table = *found;
    MultiPlay::_PlayerData player;
    player.fromHash(table);
    player.toHash();
    for (const auto& [key, member] : table)
        readRecords(member);
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    MultiPlay::_PlayerData player;
    player.mUserName = "Mika";
    player.mTitleID = 3;
    for (size_t slot = 0; slot < player.mUnits.size(); ++slot) {
        UnitData& unit = player.mUnits[slot].unit;
        unit = {.m_unit_id = static_cast<int32_t>(slot + 1), .unit_level = 20, .luck_bonus = 4, .phase = 1};
        unit.hp = 900;
        player.mUnits[slot].accessories.push_back({.m_accessory_id = 11, .accessory_level = 2});
    }
    player.mTotalLuck = 123;
    player.mShardId = "s1";
    const rooms::Table record = player.toHash();
    return {
        rooms::wire::encodeMessage(1, {{"UD", record}}),
        rooms::wire::encodeMessage(2, record),
        rooms::wire::encodeMessage(3, {{"T1", int64_t{1'768'000'000'000}}, {"T3", 10020}, {"T2", 2}}),
        rooms::wire::encodeMessage(4, {{1, "session"}, {"K", 2}, {"ST", int64_t{1'768'000'000}}}),
    };
}

void setUp() {}

void tearDown() {}

void feed(std::string_view input)
{
    if (const auto message = rooms::wire::decodeMessage(input)) {
        readRecords(rooms::Value(message->members));
        rooms::wire::encodeMessage(message->op, message->members);
    }
    if (const auto value = rooms::wire::decode(input))
        readRecords(*value);
}

}  // namespace fuzz
