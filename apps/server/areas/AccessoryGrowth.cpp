// Selling accessories for chips, strengthening them with chips and materials, and evolving one by melting others of
// its kind into it.

#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "server/areas/Assets.h"
#include "server/areas/Units.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

#include <set>

namespace server::units {
namespace {

/// The most accessories that one sale or one evolution takes.
constexpr size_t MOST_SOLD = 16;
constexpr size_t MOST_RESOURCES = 5;

const AccessoryDataBase& kindOf(const Context& c, const Row& accessory)
{
    const AccessoryDataBase* base = c.master.getAccessoryBase(accessory.integer("m_accessory_id"));
    require(base, ResultCode::NoRules, "This accessory is not in the tables.");
    return *base;
}

Row mine(Context& c, int32_t accessoryId)
{
    const std::optional<Row> accessory =
        c.db.row("SELECT * FROM accessories WHERE user_id = ? AND user_accessory_id = ?", c.userId, accessoryId);
    require(accessory, ResultCode::NotOwned, "You do not have this accessory.");
    return *accessory;
}

bool isWorn(Context& c, int32_t accessoryId)
{
    for (int32_t slot = 1; slot <= ACCESSORY_SLOTS; ++slot) {
        const std::string column = "equipment_item_" + std::to_string(slot);
        if (c.db.row("SELECT base_id FROM units WHERE user_id = ? AND " + column + " = ?", c.userId, accessoryId))
            return true;
    }
    return false;
}

/// The player's accessories that may be given away: owned, named once, unlocked and worn by nobody.
std::vector<Row> givenAway(Context& c, const std::vector<int32_t>& ids, size_t most)
{
    require(!ids.empty() && ids.size() <= most, ResultCode::BadArgument, "Too many or too few accessories.");
    std::set<int32_t> seen;
    std::vector<Row> found;
    for (const int32_t id : ids) {
        require(seen.insert(id).second, ResultCode::BadArgument, "An accessory is named twice.");
        Row accessory = mine(c, id);
        require(accessory.integer("is_locked") == 0, ResultCode::NotAvailable, "This accessory is locked.");
        require(!isWorn(c, id), ResultCode::NotAvailable, "Somebody wears this accessory.");
        found.push_back(std::move(accessory));
    }
    return found;
}

void remove(Context& c, const std::vector<Row>& accessories)
{
    for (const Row& accessory : accessories)
        c.db.run("DELETE FROM accessories WHERE user_id = ? AND user_accessory_id = ?", c.userId,
                 accessory["user_accessory_id"]);
}

int32_t topLevel(const AccessoryDataBase& kind, int32_t evolveNum)
{
    return kind.max_level + evolveNum * kind.evolve_level_step;
}

/// Each accessory brings its price once for every level it stands on, counting level 0.
Object sellAccessory(Call& call)
{
    const std::vector<Row> sold = givenAway(call, call.integers("user_accessory_id", '|'), MOST_SOLD);
    int64_t worth = 0;
    for (const Row& accessory : sold)
        worth += int64_t{kindOf(call, accessory).sell} * (accessory.integer("accessory_level") + 1);
    remove(call, sold);
    assets::grant(call, {ServerObjectType_Chip, 0, static_cast<int32_t>(std::min<int64_t>(worth, INT32_MAX))});
    return {{"result", true}, {"sell_price", worth}};
}

/// One level up, for the chips and materials that the accessory's cost group asks below its present level.
Object growAccessory(Call& call)
{
    const Row accessory = mine(call, call.integer("user_accessory_id"));
    const AccessoryDataBase& kind = kindOf(call, accessory);
    const int32_t level = accessory.integer("accessory_level");
    require(level < topLevel(kind, accessory.integer("evolve_num")), ResultCode::NotAvailable,
            "This accessory cannot grow further.");
    const AccessoryCostGroup* cost = call.master.getAccessoryCostGroup(kind.cost_group, level);
    require(cost, ResultCode::NotAvailable, "This accessory cannot grow further.");

    assets::charge(call, {ServerObjectType_Chip, 0, cost->cost_chip});
    for (const AccessoryCostNum* material : call.master.getAccessoryCostNum(cost->cost_num_group))
        assets::charge(call, {ServerObjectType_Item, material->item_id, material->num});
    call.db.run("UPDATE accessories SET accessory_level = ? WHERE user_id = ? AND user_accessory_id = ?", level + 1,
                call.userId, accessory["user_accessory_id"]);
    return {{"result", true}};
}

/// Every resource brings its own evolutions and one more; the gain is charged whole even where the kind's limit cuts
/// it short. The evolved accessory keeps the highest level among them.
Object evolveAccessory(Call& call)
{
    const Row target = mine(call, call.integer("target_user_accessory_id"));
    const AccessoryDataBase& kind = kindOf(call, target);
    std::vector<int32_t> ids = call.integers("material_user_accessory_id");
    std::erase(ids, 0);
    require(std::find(ids.begin(), ids.end(), target.integer("user_accessory_id")) == ids.end(),
            ResultCode::BadArgument, "An accessory cannot evolve with itself.");
    const std::vector<Row> resources = givenAway(call, ids, MOST_RESOURCES);

    const int32_t evolved = target.integer("evolve_num");
    require(evolved < kind.evolve_num, ResultCode::NotAvailable, "This accessory cannot evolve further.");
    int32_t gain = 0;
    int32_t level = target.integer("accessory_level");
    for (const Row& resource : resources) {
        require(resource.integer("m_accessory_id") == kind.accessory_id, ResultCode::BadArgument,
                "Only accessories of the same kind can be used.");
        gain += resource.integer("evolve_num") + 1;
        level = std::max(level, resource.integer("accessory_level"));
    }
    gain = std::min(gain, kind.evolve_num);

    assets::charge(call, {ServerObjectType_Chip, 0, kind.evolve_cost_base * gain});
    const int32_t evolveNum = std::min(kind.evolve_num, evolved + gain);
    remove(call, resources);
    call.db.run(
        "UPDATE accessories SET evolve_num = ?, accessory_level = ? WHERE user_id = ? AND user_accessory_id = ?",
        evolveNum, std::min(level, topLevel(kind, evolveNum)), call.userId, target["user_accessory_id"]);
    return {{"result", true}};
}

const Command commands[] = {
    {"sellAccessory", sellAccessory},
    {"growAccessory", growAccessory},
    {"evolveAccessory", evolveAccessory},
};

// The veteran's wind leader wears three accessories, one of them strengthened twice, and two fine accessories are
// locked: the sale has warnings to give and taps to refuse.
const Fixture veteran("veteran", 35, [](Context& c) {
    const auto first = [&c](int32_t masterId) {
        return c.db
            .row("SELECT min(user_accessory_id) AS id FROM accessories WHERE user_id = ? AND m_accessory_id = ?",
                 c.userId, masterId)
            ->integer("id");
    };
    constexpr int32_t WEARER = 22, POUCH = 8, APPLE = 3, MASK = 9, HAIRPIN = 11, DRUMSTICKS = 12;
    c.db.run("UPDATE accessories SET accessory_level = 2 WHERE user_accessory_id = ?", first(POUCH));
    c.db.run("UPDATE units SET equipment_item_1 = ?, equipment_item_2 = ?, equipment_item_3 = ? WHERE user_id = ? AND "
             "base_id = ?",
             first(POUCH), first(APPLE), first(MASK), c.userId, WEARER);
    c.db.run("UPDATE accessories SET is_locked = 1 WHERE user_accessory_id IN (?, ?)", first(HAIRPIN),
             first(DRUMSTICKS));
});

// A veteran with three more dragon drumsticks, so that one of them can take up three others in one evolution.
const Fixture jeweller("jeweller", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture jewellerDrumsticks("jeweller", 10, [](Context& c) {
    constexpr int32_t DRUMSTICKS = 12;
    assets::grant(c, {ServerObjectType_Accessory, DRUMSTICKS, 3});
});

// A veteran whose box holds one accessory more than the limit.
const Fixture hoarder("hoarder", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture hoarderBox("hoarder", 10, [](Context& c) {
    constexpr int32_t FAN = 1;
    const int64_t held = c.db.row("SELECT count(*) AS n FROM accessories WHERE user_id = ?", c.userId)->integer("n");
    const int64_t limit = c.master.getMGameBasicInfo(MGameBasicInfo::MainId)->max_accessories;
    // Past what a grant gives, as an account from before a lower limit would hold.
    for (int64_t made = held; made <= limit; ++made)
        addAccessory(c, FAN);
});

const AccountValue values[] = {
    {"kind_count", "SELECT count(*) FROM accessories WHERE user_id = ?1 AND m_accessory_id = ?2"},
    {"kind_best_level", "SELECT max(accessory_level) FROM accessories WHERE user_id = ?1 AND m_accessory_id = ?2"},
    {"kind_best_evolution", "SELECT max(evolve_num) FROM accessories WHERE user_id = ?1 AND m_accessory_id = ?2"},
    {"accessory_level", "SELECT accessory_level FROM accessories WHERE user_id = ?1 AND user_accessory_id = ?2"},
    {"evolve_num", "SELECT evolve_num FROM accessories WHERE user_id = ?1 AND user_accessory_id = ?2"},
    {"owns_accessory", "SELECT count(*) FROM accessories WHERE user_id = ?1 AND user_accessory_id = ?2"},
};

}  // namespace
}  // namespace server::units
