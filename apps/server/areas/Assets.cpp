/*
 * Counts, gives and takes what an account owns, whatever kind of thing it is. Amounts live in one
 * table of balances, while characters, accessories and stamina are passed on to the units and
 * player areas. Assets are first brought to the one name they are kept under; then `grant` applies
 * the limits and `charge` checks that enough is held, because the write beneath them checks
 * nothing. What a grant cannot fit goes to the present box, except for titles. Disks are two
 * balances, free and paid, which are counted together and spent free ones first.
 */
#include "server/areas/Assets.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Player.h"
#include "server/areas/Presents.h"
#include "server/areas/Units.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

#include <algorithm>

namespace server::assets {

namespace {

// Free disks are kept under id 0, so this id makes a second row of the same type, which only the
// functions for paid disks reach.
constexpr int32_t PAID_DISKS_ID = 1;
constexpr int32_t MOST_OF_AN_ITEM = 9'999;
constexpr int32_t MOST_MEDALS = 99'999;
constexpr int32_t MOST_STAMINA = 9'999;
/// The item that names the stamina in lists of rewards: the gauge is counted apart, and nobody holds it as an item.
constexpr int32_t STAMINA_RECORD_ID = 6;

/// Holds everything that is only counted.
const Schema schema("assets", {R"(
    CREATE TABLE balances (
        user_id INTEGER NOT NULL REFERENCES accounts,
        type INTEGER NOT NULL,
        id INTEGER NOT NULL,
        num INTEGER NOT NULL,
        PRIMARY KEY (user_id, type, id));
)"});

/// Tables have several names for some things; this is the one that they are kept under.
Asset canonical(const Context& c, Asset asset)
{
    // Disks and chips lose their id, so that any id leads to the same row, and pieces go under the
    // character's base unit. `count` converts again what `grant` and `charge` have already
    // converted, so doing it twice must give the same asset.
    switch (asset.type) {
    case ServerObjectType_Disk:
    case ServerObjectType_Chip: return {asset.type, 0, asset.num};
    case ServerObjectType_JoinProof: return {ServerObjectType_Item, asset.id, asset.num};
    case ServerObjectType_Piece: return {asset.type, units::master(c, asset.id).base_m_unit_id, asset.num};
    default: return asset;
    }
}

// Expects a canonical asset: a join proof, or a character, has no case here and would throw. The
// limit for accessories is for all kinds together, the one for disks for free and paid together,
// and the others hold for each id.
int32_t limitOf(const Context& c, const Asset& asset)
{
    const MGameBasicInfo& limits = player::constants(c);
    switch (asset.type) {
    case ServerObjectType_Accessory: return limits.max_accessories;
    case ServerObjectType_Disk: return limits.disks_limit_num;
    case ServerObjectType_Chip: return limits.chip_limit_num;
    case ServerObjectType_Stamina: return MOST_STAMINA;
    case ServerObjectType_Medal: return MOST_MEDALS;
    case ServerObjectType_Piece: return limits.asset_limit_chara_soul;
    case ServerObjectType_Title: return 1;
    case ServerObjectType_Jewel: return limits.asset_limit_jewel_num;
    case ServerObjectType_Item: {
        const ItemDataBase* item = c.master.getItemBase(asset.id);
        // An item that the tables do not have gets the general limit.
        const bool isMaterial = item && item->effect_type == ItemDataBase::Material;
        return isMaterial ? limits.asset_limit_accessory_material_stack_num : MOST_OF_AN_ITEM;
    }
    default: throw std::runtime_error("there is no object of type " + std::to_string(asset.type));
    }
}

// No row means none held.
int32_t balance(Context& c, eServerObjectType type, int32_t id)
{
    const auto row = c.db.row("SELECT num FROM balances WHERE user_id = ? AND type = ? AND id = ?", c.userId, type, id);
    return row ? row->integer("num") : 0;
}

// Adds a signed amount with no check of limits or of what is held; callers do that first, and pass
// a canonical asset.
void change(Context& c, const Asset& by)
{
    if (by.type == ServerObjectType_Stamina)
        return player::setStamina(c, player::stamina(c) + by.num);
    // The first change of an asset inserts its row and later ones add to it: 30 and then -10 leave
    // 20. A row that falls to 0 stays in the table.
    c.db.run("INSERT INTO balances VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET num = num + ?4", c.userId, by.type,
             by.id, by.num);
}

void requireEnough(int32_t held, int32_t price)
{
    // A negative price would pass the comparison below, and taking it away would add to the
    // balance.
    require(price >= 0, ResultCode::BadArgument, "That is not an amount.");
    require(held >= price, ResultCode::CannotAfford, "You do not have enough for that.");
}

// Only the first of a character not yet owned becomes a unit; the rest turn into pieces. Three of
// a new character make one unit and the pieces for two duplicates, three of an owned one the
// pieces for three. With no duplicates the inner grant gets 0 and does nothing.
void grantUnits(Context& c, const Asset& asset)
{
    const int32_t duplicates = asset.num - (units::add(c, asset.id) ? 1 : 0);
    grant(c, {ServerObjectType_Piece, asset.id, duplicates * PIECES_FOR_DUPLICATE});
}

AccountValue::Reader counter(eServerObjectType type)
{
    return [type](Context& c, int64_t id) { return count(c, type, static_cast<int32_t>(id)); };
}

/// Charges or grants the difference, so that free disks go before paid ones. More than the account can hold is
/// refused rather than put aside in the present box.
AccountValue::Writer setter(eServerObjectType type)
{
    return [type](Context& c, int64_t id, int32_t num) {
        const Asset asset{type, static_cast<int32_t>(id), num};
        // Checked before anything changes. The limit is asked for the canonical asset, because
        // limitOf does not know the other names.
        if (const int32_t most = limitOf(c, canonical(c, asset)); num < 0 || num > most)
            throw std::runtime_error(fmt::format("an account holds 0 to {} of that, not {}", most, num));
        const int32_t held = count(c, type, asset.id);
        if (num < held)
            charge(c, {type, asset.id, held - num});
        else
            grant(c, {type, asset.id, num - held});
    };
}

// The entries without a writer can only be read. For characters and accessories a setter could not
// lower the number, as `charge` refuses them.
const AccountValue values[] = {
    {"disks", counter(ServerObjectType_Disk), setter(ServerObjectType_Disk)},
    {"chips", counter(ServerObjectType_Chip), setter(ServerObjectType_Chip)},
    {"item", counter(ServerObjectType_Item), setter(ServerObjectType_Item)},
    {"jewel", counter(ServerObjectType_Jewel), setter(ServerObjectType_Jewel)},
    {"medal", counter(ServerObjectType_Medal), setter(ServerObjectType_Medal)},
    {"pieces", counter(ServerObjectType_Piece), setter(ServerObjectType_Piece)},
    {"unit", counter(ServerObjectType_Unit)},
    {"accessory", counter(ServerObjectType_Accessory)},
    {"paid_disks", [](Context& c, int64_t) { return countPaidDisks(c); }},
};

// These disks are free ones; a new account starts with no paid disks from here.
const NewAccount start(20, [](Context& c) {
    grant(c, {ServerObjectType_Chip, 0, 2'000});
    grant(c, {ServerObjectType_Disk, 0, 50});
});

const Fixture veteran("veteran", 20, [](Context& c) {
    // Tops up to a total. If the account already has more, the difference is negative and `grant`
    // ignores it, so nothing is taken away.
    const auto fillTo = [&c](eServerObjectType type, int32_t id, int32_t num) {
        grant(c, {type, id, num - count(c, type, id)});
    };
    fillTo(ServerObjectType_Chip, 0, 1'000'000);
    // Has to come before the disks are filled up, since their count includes paid ones: with 50
    // free and 1,000 paid, 3,950 more make 5,000 in all. The other way round it would end at
    // 6,000.
    grantPaidDisks(c, 1'000);
    fillTo(ServerObjectType_Disk, 0, 5'000);
    for (const Medal medal : {Bronze, Silver, Gold})
        fillTo(ServerObjectType_Medal, medal, 500);
    for (const ItemUnitExp& jewel : c.master.tables().jewels)
        fillTo(ServerObjectType_Jewel, jewel.id, 200'000);
    for (const ItemDataBase& item : c.master.tables().items) {
        if (item.item_id != STAMINA_RECORD_ID)
            fillTo(ServerObjectType_Item, item.item_id, 50);
    }
});

}  // namespace

std::vector<Asset> ofReward(const Context& c, int32_t rewardId)
{
    std::vector<Asset> parts;
    for (const MissionRewardInfo* part : c.master.getMatchMissionRewardInfoFromRewardID(rewardId))
        parts.push_back(of(part->object_type, part->object_id, part->num));
    return parts;
}

// A character counts as 1 or 0. Accessories are counted here by kind, unlike in `grant`, which
// needs the whole box.
int32_t count(Context& c, eServerObjectType type, int32_t id)
{
    const Asset asset = canonical(c, {type, id, 0});
    switch (asset.type) {
    case ServerObjectType_Unit: return units::find(c, id).has_value();
    case ServerObjectType_Accessory: return units::countAccessories(c, id);
    case ServerObjectType_Stamina: return player::stamina(c);
    case ServerObjectType_Disk: return balance(c, asset.type, asset.id) + countPaidDisks(c);
    default: return balance(c, asset.type, asset.id);
    }
}

void grant(Context& c, Asset asset)
{
    // A grant can therefore never take anything, and callers may pass a difference without
    // checking its sign.
    if (asset.num <= 0)
        return;
    // Characters leave before limitOf, which would throw for their type.
    if (asset.type == ServerObjectType_Unit)
        return grantUnits(c, asset);

    asset = canonical(c, asset);
    const bool isAccessory = asset.type == ServerObjectType_Accessory;
    // The box has one limit for all kinds, so the room left depends on every accessory held and
    // not just on those of this id.
    const int32_t held = isAccessory ? units::countAccessories(c) : count(c, asset.type, asset.id);
    // With a limit of 100 and 90 held, a grant of 30 takes 10 and leaves 20 for the present box.
    // An account already above its limit has negative room, which becomes 0.
    const int32_t taken = std::clamp(limitOf(c, asset) - held, 0, asset.num);
    if (isAccessory) {
        for (int32_t made = 0; made < taken; ++made)
            units::addAccessory(c, asset.id);
    } else {
        change(c, {asset.type, asset.id, taken});
    }

    // A title already held is dropped without a present.
    if (taken < asset.num && asset.type != ServerObjectType_Title)
        presents::send(c, {.title = "Kept for you",
                           .message = "You had no room for this, so we put it aside.",
                           .contents = {{asset.type, asset.id, asset.num - taken}}});
}

// One after another, so each asset finds the room that those before it have left.
void grant(Context& c, const std::vector<Asset>& assets)
{
    for (const Asset& asset : assets)
        grant(c, asset);
}

void charge(Context& c, Asset asset)
{
    // A logic_error, unlike the result codes of `require`: asking for this is a mistake in the
    // calling code, not something a player lacks.
    if (asset.type == ServerObjectType_Unit || asset.type == ServerObjectType_Accessory)
        throw std::logic_error("characters and accessories are not a currency");

    asset = canonical(c, asset);
    // Covers the whole price before either balance of disks changes, so the paid part taken below
    // cannot turn out too large.
    requireEnough(count(c, asset.type, asset.id), asset.num);
    if (asset.type == ServerObjectType_Disk) {
        // What the free disks do not cover. A price of 70 with 50 free and 40 paid takes 20 paid,
        // and then the 50 free.
        const int32_t paid = std::max(0, asset.num - balance(c, asset.type, asset.id));
        chargePaidDisks(c, paid);
        asset.num -= paid;
    }
    change(c, {asset.type, asset.id, -asset.num});
}

int32_t countPaidDisks(Context& c)
{
    return balance(c, ServerObjectType_Disk, PAID_DISKS_ID);
}

// Unlike `grant`, this applies no limit and puts nothing aside. The disks still count towards the
// limit that later grants of free ones meet.
void grantPaidDisks(Context& c, int32_t num)
{
    change(c, {ServerObjectType_Disk, PAID_DISKS_ID, num});
}

// Takes paid disks only, and fails if they are too few even when free ones would make up the
// difference.
void chargePaidDisks(Context& c, int32_t num)
{
    requireEnough(countPaidDisks(c), num);
    change(c, {ServerObjectType_Disk, PAID_DISKS_ID, -num});
}

Array list(Context& c, eServerObjectType type, const char* idKey)
{
    // Rows spent down to 0 remain in the table and are left out here. Characters, accessories and
    // stamina have no rows in it, so this lists nothing for them.
    return listOf(c.db.rows("SELECT id, num FROM balances WHERE user_id = ? AND type = ? AND num > 0 ORDER BY id",
                            c.userId, type),
                  [idKey](const Row& row) {
                      return Object{{idKey, row.integer("id")}, {"num", row.integer("num")}};
                  });
}

}  // namespace server::assets
