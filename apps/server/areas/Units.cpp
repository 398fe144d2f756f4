/*
 * Stores the characters and accessories of an account and works out what the answers and other
 * rules need from them. A caller may name a character by any of its forms: find turns the id into
 * base_id through the master table, and the rest look rows up by that. A row holds only what the
 * player has changed, so level caps, luck and the flags of the answers are computed from row and
 * master data together. add has to come before setLevel, which only updates a row that exists.
 */
#include "server/areas/Units.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Assets.h"
#include "server/areas/Player.h"
#include "server/frame/Area.h"

namespace server::units {

namespace {

constexpr int32_t VETERAN_LEVEL = 20;
constexpr int32_t VETERAN_PIECES = 40;

// The columns are named like the members of the answers.
const Schema schema("units", {R"(
    CREATE TABLE units (
        user_id INTEGER NOT NULL REFERENCES accounts,
        base_id INTEGER NOT NULL,
        m_unit_id INTEGER NOT NULL,
        get_unixtime INTEGER NOT NULL,
        unit_level INTEGER NOT NULL DEFAULT 1,
        unit_exp INTEGER NOT NULL DEFAULT 0,
        phase INTEGER NOT NULL DEFAULT 0,
        combined_num INTEGER NOT NULL DEFAULT 0,
        power_bonus INTEGER NOT NULL DEFAULT 0,
        hp_bonus INTEGER NOT NULL DEFAULT 0,
        heal_bonus INTEGER NOT NULL DEFAULT 0,
        luck_bonus INTEGER NOT NULL DEFAULT 0,
        luck_bonus_via_piece INTEGER NOT NULL DEFAULT 0,
        skill_level INTEGER NOT NULL DEFAULT 1,
        skill_exp INTEGER NOT NULL DEFAULT 0,
        leader_skill_level INTEGER NOT NULL DEFAULT 1,
        leader_skill_exp INTEGER NOT NULL DEFAULT 0,
        equipment_item_1 INTEGER NOT NULL DEFAULT 0,
        equipment_item_2 INTEGER NOT NULL DEFAULT 0,
        equipment_item_3 INTEGER NOT NULL DEFAULT 0,
        equipment_item_4 INTEGER NOT NULL DEFAULT 0,
        equipment_item_5 INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (user_id, base_id));
    CREATE TABLE accessories (
        user_accessory_id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL REFERENCES accounts,
        m_accessory_id INTEGER NOT NULL,
        accessory_level INTEGER NOT NULL DEFAULT 0,
        evolve_num INTEGER NOT NULL DEFAULT 0,
        is_locked INTEGER NOT NULL DEFAULT 0);
)"});

// Looks the kind up for each use and refuses an unknown id, so callers can use the result without
// a check.
const AccessoryDataBase& accessoryMaster(const Context& c, int32_t masterId)
{
    const AccessoryDataBase* base = c.master.getAccessoryBase(masterId);
    require(base, ResultCode::BadArgument, "There is no such accessory.");
    return *base;
}

int32_t accessoryLuck(const Context& c, const Row& accessory, int32_t wearersLuck)
{
    const AccessoryDataBase& base = accessoryMaster(c, accessory.integer("m_accessory_id"));
    // The scale ends at the level cap after all the evolutions that the master data allows, not at
    // the cap of this accessory's own evolve_num. The floor of 1 keeps the division below from
    // dividing by zero.
    const int32_t topLevel = std::max(1, base.max_level + base.evolve_num * base.evolve_level_step);
    // Multiplies before it divides, as whole numbers: from 10 to 50 luck, level 5 of 20 gives 10 +
    // 40 * 5 / 20 = 20.
    const int32_t value =
        base.luck_base + (base.luck_max - base.luck_base) * accessory.integer("accessory_level") / topLevel;
    // A rate is a percentage of the wearer's luck: 20 on a wearer with 150 adds 30.
    return base.is_luck_rate ? value * wearersLuck / 100 : value;
}

Object unitJson(Context& c, const Row& unit)
{
    const UnitDataBase& base = master(c, unit.integer("m_unit_id"));
    // There is more to reach either through an evolution or through an awakening entry for the
    // next phase; is_max_awake is set only when both are lacking.
    const bool canAwaken = base.evolution_ubid > 0 || c.master.getUnitAwakenInfo(&base, unit.integer("phase") + 1);
    const auto flag = [](bool isSet) { return isSet ? 1 : 0; };
    // The row's columns go into the answer under their own names, so renaming a column changes the
    // answer. is_max_luck counts only the luck gained through pieces, not luck_bonus.
    return unit.json().merge(
        {{"piece_num", assets::count(c, ServerObjectType_Piece, base.unit_id)},
         {"is_protected", 0},
         {"is_max_awake", flag(!canAwaken)},
         {"is_max_luck", flag(base.luck_base + unit.integer("luck_bonus_via_piece") >= base.luck_max)},
         {"is_max_lv", flag(unit.integer("unit_level") >= levelCap(c, base))}});
}

Object setRentalUnit(Call& call)
{
    // Refuses a character that the player lacks before anything is written. The stored id is
    // base_id, so the choice survives an evolution.
    const Row unit = owned(call, call.integer("m_unit_id"));
    call.db.run("UPDATE players SET rental_base_id = ? WHERE user_id = ?", unit["base_id"], call.userId);
    return {{"result", true}};
}

const Command commands[] = {
    {"getUserUnitList",
     [](Call& call) {
         return Object{{"user_units", json(call)}};
     }},
    {"getAccessory",
     [](Call& call) {
         return Object{{"user_accessory", accessoriesJson(call)}};
     }},
    {"setRentalUnit", setRentalUnit},
};

const Fixture veteran("veteran", 30, [](Context& c) {
    // The level is capped by rarity, so a character with a cap below VETERAN_LEVEL stops at its
    // cap.
    for (const UnitDataBase* unit : obtainable(c)) {
        add(c, unit->unit_id);
        setLevel(c, unit->unit_id, std::min(VETERAN_LEVEL, levelCap(c, *unit)));
        assets::grant(c, {ServerObjectType_Piece, unit->unit_id, VETERAN_PIECES});
    }
    for (const AccessoryDataBase& accessory : c.master.tables().accessories)
        assets::grant(c, {ServerObjectType_Accessory, accessory.accessory_id, 2});
});

// The query for unit_level compares with base_id, so it finds nothing for the id of an evolved
// form.
const AccountValue values[] = {
    {"units", "SELECT count(*) FROM units WHERE user_id = ?1"},
    {"unit_level", "SELECT unit_level FROM units WHERE user_id = ?1 AND base_id = ?2"},
    {"accessories", "SELECT count(*) FROM accessories WHERE user_id = ?1"},
    {"rental", [](Context& c, int64_t) { return rental(c)["m_unit_id"]; }},
};

}  // namespace

const UnitDataBase& master(const Context& c, int32_t unitId)
{
    const UnitDataBase* base = c.master.getUnitBase(unitId);
    require(base, ResultCode::BadArgument, "There is no such dancer.");
    return *base;
}

std::vector<const UnitDataBase*> obtainable(const Context& c)
{
    std::vector<const UnitDataBase*> found;
    for (const UnitDataBase& unit : c.master.tables().units) {
        // Evolved forms carry the id of their first form in base_m_unit_id, so this test leaves
        // one entry for each character.
        if (unit.display_flg && unit.unit_id == unit.base_m_unit_id)
            found.push_back(&unit);
    }
    return found;
}

int32_t levelCap(const Context& c, const UnitDataBase& unit)
{
    const UnitRarity* rarity = c.master.getUnitRarityFromRarity(unit.rarity, false);
    // A rarity without an entry gives a cap of 1, which keeps the character at its starting level.
    return rarity ? rarity->max_lv : 1;
}

std::optional<Row> find(Context& c, int32_t unitId)
{
    // An id that the master table does not know is refused here; an empty result only means that
    // the player lacks the character.
    return c.db.row("SELECT * FROM units WHERE user_id = ? AND base_id = ?", c.userId,
                    master(c, unitId).base_m_unit_id);
}

Row owned(Context& c, int32_t unitId)
{
    const std::optional<Row> unit = find(c, unitId);
    require(unit, ResultCode::NotOwned, "You do not have this dancer.");
    return *unit;
}

Row rental(Context& c)
{
    // Relies on add, which fills rental_base_id with the first character that the account gets.
    return owned(c, player::row(c).integer("rental_base_id"));
}

bool add(Context& c, int32_t unitId)
{
    const int32_t baseId = master(c, unitId).base_m_unit_id;
    // Only a rental_base_id of 0 is replaced, so the first character becomes the one that is lent
    // and later ones leave the player's choice alone.
    c.db.run("UPDATE players SET rental_base_id = ? WHERE user_id = ? AND rental_base_id = 0", baseId, c.userId);
    // The primary key is user and base_id, so a second form of an owned character is ignored,
    // changes no row and gives false. m_unit_id keeps the form that was asked for.
    return c.db.run("INSERT OR IGNORE INTO units (user_id, base_id, m_unit_id, get_unixtime) VALUES (?, ?, ?, ?)",
                    c.userId, baseId, unitId, c.now) > 0;
}

void setLevel(Context& c, int32_t unitId, int32_t level)
{
    const UnitDataBase& base = master(c, unitId);
    const UnitExperienceInfo* reached = c.master.getUnitExperienceInfo(base.exp_type, level);
    require(reached, ResultCode::BadArgument, "There is no such level.");
    // Writes the level with the total experience at which it is reached, so the two columns agree.
    // Nothing here compares the level with levelCap; the caller does that.
    c.db.run("UPDATE units SET unit_level = ?, unit_exp = ? WHERE user_id = ? AND base_id = ?", level,
             reached->total_exp, c.userId, base.base_m_unit_id);
}

int32_t luck(Context& c, const Row& unit)
{
    const UnitDataBase& base = master(c, unit.integer("m_unit_id"));
    const UnitAwakenInfo* awakening = c.master.getUnitAwakenInfo(&base, unit.integer("phase"));
    // The character's own luck, without accessories. It is kept apart from the total because rates
    // are taken from it.
    const int32_t own = base.luck_base + unit.integer("luck_bonus") + unit.integer("luck_bonus_via_piece") +
                        (awakening ? awakening->luck_bonus : 0);
    int32_t total = own;
    for (int32_t slot = 1; slot <= ACCESSORY_SLOTS; ++slot) {
        if (const std::optional<Row> accessory = worn(c, unit, slot))
            total += accessoryLuck(c, *accessory, own);
    }
    return total;
}

int32_t countAccessories(Context& c, int32_t masterId)
{
    // With a masterId of 0 the test holds for every row; with 7 it holds only where m_accessory_id
    // is 7. A count yields a row even when nothing matches, so the result can be used at once.
    return c.db
        .row("SELECT count(*) AS n FROM accessories WHERE user_id = ? AND ? IN (0, m_accessory_id)", c.userId, masterId)
        ->integer("n");
}

int64_t addAccessory(Context& c, int32_t masterId)
{
    return c.db.insert("INSERT INTO accessories (user_id, m_accessory_id) VALUES (?, ?)", c.userId,
                       accessoryMaster(c, masterId).accessory_id);
}

std::optional<Row> worn(Context& c, const Row& unit, int32_t slot)
{
    // The slot becomes part of a column name, so it must lie between 1 and ACCESSORY_SLOTS. An
    // empty slot holds 0, which no accessory has as its id, and gives no row.
    return c.db.row("SELECT * FROM accessories WHERE user_accessory_id = ?",
                    unit["equipment_item_" + std::to_string(slot)]);
}

Array json(Context& c)
{
    return listOf(c.db.rows("SELECT * FROM units WHERE user_id = ? ORDER BY base_id", c.userId),
                  [&c](const Row& unit) { return unitJson(c, unit); });
}

Array accessoriesJson(Context& c)
{
    return listOf(c.db.rows("SELECT * FROM accessories WHERE user_id = ?", c.userId), [&c](const Row& accessory) {
        // The cap in the answer follows the accessory's own evolutions: a max_level of 20 with two
        // evolutions of 5 levels each gives 30.
        const AccessoryDataBase& base = accessoryMaster(c, accessory.integer("m_accessory_id"));
        return Object(accessory.json().set("max_level",
                                           base.max_level + accessory.integer("evolve_num") * base.evolve_level_step));
    });
}

}  // namespace server::units
