#include "server/areas/Helpers.h"

#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"
#include "server/areas/Friends.h"
#include "server/areas/Player.h"
#include "server/areas/Units.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

namespace server::helpers {

namespace {

constexpr int32_t MOST_PLAYERS = 10;
constexpr int32_t STAND_IN_LEVEL_LEAD = 4;
/// They fill a list that has fewer players than this.
constexpr std::array STAND_INS = {"Yuzu", "Taro", "Momo", "Ren", "Koharu", "Jiro"};

const Schema schema("helpers", {R"(
    CREATE TABLE helper_offers (
        user_id INTEGER NOT NULL REFERENCES accounts,
        list_no INTEGER NOT NULL,
        owner_id INTEGER NOT NULL,
        unit_id INTEGER NOT NULL,
        luck INTEGER NOT NULL,
        PRIMARY KEY (user_id, list_no));
)"});

// The helper part goes to the table and the json part to the answer; both are built together so
// that they describe the same unit.
struct Offer {
    Helper helper;
    Object json;
    bool isFriend = false;
};

// An empty slot still writes both members, as 0. Slot 1 gives "m_accessory_id01" and
// "accessory_level01".
void setAccessory(Object& helper, int32_t slot, const std::optional<Row>& accessory)
{
    helper.set(fmt::format("m_accessory_id{:02}", slot), accessory ? accessory->integer("m_accessory_id") : 0);
    helper.set(fmt::format("accessory_level{:02}", slot), accessory ? accessory->integer("accessory_level") : 0);
}

// The context must be the owner's, not the caller's, because each lookup here reads the player it
// names.
Offer rentalOf(Context owner, bool isFriend)
{
    const Row unit = units::rental(owner);
    Object json{{"u_user_id", owner.userId},
                {"auid", player::auid(owner.userId)},
                {"shard", accounts::SHARD},
                {"user_name", player::row(owner).text("name")},
                {"user_level", player::level(owner)},
                {"is_ghost", 0},
                {"is_friend", isFriend ? 1 : 0},
                {"power", unit.integer("power_bonus")},
                {"hp", unit.integer("hp_bonus")},
                {"heal", unit.integer("heal_bonus")},
                {"luck", unit.integer("luck_bonus") + unit.integer("luck_bonus_via_piece")}};
    for (const char* column : {"m_unit_id", "unit_level", "phase", "skill_level", "leader_skill_level"})
        json.set(column, unit.integer(column));
    for (int32_t slot = 1; slot <= units::ACCESSORY_SLOTS; ++slot)
        setAccessory(json, slot, units::worn(owner, unit, slot));
    // The stored luck comes from units::luck, while the answer's "luck" is the sum of two bonus
    // columns.
    return {{owner.userId, unit.integer("m_unit_id"), units::luck(owner, unit)}, json, isFriend};
}

/// A little ahead of the player. Its auid only tells it from the other stand-ins.
Offer standIn(Context& c, size_t index, const UnitDataBase& unit)
{
    const int32_t level = player::level(c) + c.random.integer(1, STAND_IN_LEVEL_LEAD);
    Object json{{"auid", index + 1},         {"user_name", STAND_INS.at(index)},
                {"user_level", level},       {"is_ghost", 1},
                {"m_unit_id", unit.unit_id}, {"unit_level", std::min(level, units::levelCap(c, unit))},
                {"skill_level", 1},          {"leader_skill_level", 1}};
    for (const char* member : {"is_friend", "power", "hp", "heal", "luck", "phase"})
        json.set(member, 0);
    for (int32_t slot = 1; slot <= units::ACCESSORY_SLOTS; ++slot)
        setAccessory(json, slot, std::nullopt);
    return {{0, unit.unit_id, unit.luck_base}, json};
}

Object getHelperList(Call& call)
{
    std::vector<Offer> offers;
    for (const Row& other :
         call.db.rows("SELECT user_id FROM players WHERE user_id != ? ORDER BY last_login_at DESC, user_id LIMIT ?",
                      call.userId, MOST_PLAYERS))
        offers.push_back(rentalOf(player::as(call, other.integer64("user_id")),
                                  friends::isFriend(call, other.integer64("user_id"))));
    // Friends come first.
    std::ranges::stable_partition(offers, [](const Offer& offer) { return offer.isFriend; });

    std::vector<const UnitDataBase*> cast = units::obtainable(call);
    call.random.shuffle(cast);
    // The list's size picks both name and unit. With four real players and a large cast, indexes 4
    // and 5 add Koharu and Jiro. An empty cast adds nobody.
    while (offers.size() < std::min(STAND_INS.size(), cast.size()))
        offers.push_back(standIn(call, offers.size(), *cast[offers.size()]));

    // The old rows go first: their numbers would clash with the new ones, and a longer old list
    // would leave entries that were not shown this time.
    call.db.run("DELETE FROM helper_offers WHERE user_id = ?", call.userId);
    int32_t listNo = 0;
    for (const auto& [helper, json, isFriend] : offers)
        call.db.run("INSERT INTO helper_offers VALUES (?, ?, ?, ?, ?)", call.userId, ++listNo, helper.ownerId,
                    helper.unitId, helper.luck);
    return {{"helper_list", listOf(offers, &Offer::json)}};
}

const Command command("getHelperList", getHelperList);

}  // namespace

std::optional<Helper> offered(Context& c, int32_t listNo)
{
    const auto offer = c.db.row("SELECT * FROM helper_offers WHERE user_id = ? AND list_no = ?", c.userId, listNo);
    if (!offer)
        return std::nullopt;
    return Helper{offer->integer64("owner_id"), offer->integer("unit_id"), offer->integer("luck")};
}

}  // namespace server::helpers
