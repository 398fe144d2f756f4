/*
 * Checks selling, strengthening and evolving accessories by sending real requests to a test server
 * and reading the outcome back from its database. The fixture puts accessories straight into the
 * state that a test needs, sends one request through sell, grow or evolve, and turns the answer
 * into a Code. The tests then compare chips, items, levels and ownership with values noted just
 * before the request. Refused requests get the same comparison, because a refusal must leave the
 * account as it was.
 */
#include "RulesTest.h"
#include "net/requests/UnitRequests.h"
#include "server/areas/Units.h"

namespace {

constexpr int32_t FAN = 1;            // one star, sells for 100, plain cost group
constexpr int32_t BALLOON = 4;        // three stars, sells for 900, evolves once
constexpr int32_t HAIRPIN = 11;       // five stars, sells for 2500, evolves three times for 5000 each
constexpr int32_t FAN_MATERIAL = 31;  // two of them lift a plain accessory from level 0
constexpr int32_t FIVE_STAR = 21;

class AccessoryGrowth : public RulesTest {
protected:
    void SetUp() override { logIn("veteran"); }

    /// A new accessory of the kind, standing as given.
    int32_t fresh(int32_t masterId, int32_t level = 0, int32_t evolved = 0)
    {
        int32_t id = 0;
        // The id comes back through the captured reference, so this relies on onServer having run
        // the callback by the time it returns.
        onServer([&](server::Context& c) {
            id = static_cast<int32_t>(server::units::addAccessory(c, masterId));
            // Level and evolution are written straight into the row, so a test can start from any
            // state without paying for it or passing the server's limits.
            c.db.run("UPDATE accessories SET accessory_level = ?, evolve_num = ? WHERE user_accessory_id = ?", level,
                     evolved, id);
        });
        return id;
    }

    // The statement must have exactly one placeholder, which takes the id: the accessory's own row
    // in one use, the value for a unit's equipment slot in the other.
    void set(const std::string& sql, int32_t id)
    {
        onServer([&](server::Context& c) { c.db.run(sql, id); });
    }

    int32_t chips() { return held("chips"); }
    bool owns(int32_t id) { return held("owns_accessory:" + std::to_string(id)) == 1; }
    int32_t level(int32_t id) { return held("accessory_level:" + std::to_string(id)); }
    int32_t evolved(int32_t id) { return held("evolve_num:" + std::to_string(id)); }

    Code sell(std::vector<int32_t> ids)
    {
        PostDataKVS_sellAccessory request;
        request.user_accessory_id = std::move(ids);
        return Code{send(request)};
    }

    Code grow(int32_t id)
    {
        PostDataKVS_growAccessory request;
        request.user_accessory_id = id;
        return Code{send(request)};
    }

    // A zero in resources is an empty place, and places left out of a braced list become zero:
    // {spare} is sent as spare, 0, 0, 0, 0.
    Code evolve(int32_t target, std::array<int32_t, 5> resources)
    {
        PostDataKVS_evolveAccessory request;
        request.target_user_accessory_id = target;
        request.material_user_accessory_id = resources;
        return Code{send(request)};
    }
};

TEST_F(AccessoryGrowth, SaleCreditsEveryLevelAndRemovesWhatWasSold)
{
    const int32_t fan = fresh(FAN), hairpin = fresh(HAIRPIN, 2), balloon = fresh(BALLOON);
    // Both values are read after the three accessories were added, so the differences below come
    // from the sale alone.
    const int32_t before = chips(), count = held("accessories");
    ASSERT_EQ(sell({fan, hairpin}), DONE);
    // An accessory sells for its price times its level plus one: the fan at level 0 brings 100 *
    // 1, the hairpin at level 2 brings 2500 * 3, together 7600.
    EXPECT_EQ(chips(), before + 100 + 2500 * 3);
    EXPECT_EQ(held("accessories"), count - 2);
    EXPECT_FALSE(owns(fan));
    EXPECT_FALSE(owns(hairpin));
    // The balloon was not in the request, so it shows that the sale removes by id and does not
    // sweep up its neighbours.
    EXPECT_TRUE(owns(balloon));
}

TEST_F(AccessoryGrowth, SaleRefusesWholeWhenOneAccessoryMayNotGo)
{
    const int32_t fan = fresh(FAN), locked = fresh(FAN), worn = fresh(FAN);
    set("UPDATE accessories SET is_locked = 1 WHERE user_accessory_id = ?", locked);
    set("UPDATE units SET equipment_item_1 = ? WHERE base_id = 21", worn);
    // An accessory in a second account: its id exists in the table, so the refusal has to come
    // from comparing the owner, not from a missing row.
    int32_t strangers = 0;
    ASSERT_TRUE(server->createAccount("another-device", "veteran"));
    server->withAccount("another-device", [&](server::Context& c) {
        strangers = static_cast<int32_t>(server::units::addAccessory(c, FAN));
    });
    const int32_t before = chips();

    // Apart from the empty list, every row contains the fan, which could be sold on its own. A
    // sale that handled the ids one by one and stopped at the bad one would show up as extra chips
    // or a missing fan.
    const struct {
        const char* what;
        std::vector<int32_t> ids;
        Code code;
    } refusals[] = {
        {"a locked accessory", {fan, locked}, Code::NotAvailable},
        {"a worn accessory", {fan, worn}, Code::NotAvailable},
        {"another player's accessory", {fan, strangers}, Code::NotOwned},
        {"an unknown accessory", {fan, 99999}, Code::NotOwned},
        {"one accessory twice", {fan, fan}, Code::BadArgument},
        {"nothing", {}, Code::BadArgument},
        {"seventeen accessories", std::vector<int32_t>(17, fan), Code::BadArgument},
    };
    // The same fan serves all rows, so each refusal has to leave it in place for the next one to
    // mean anything.
    for (const auto& refusal : refusals) {
        EXPECT_EQ(sell(refusal.ids), refusal.code) << refusal.what;
        EXPECT_EQ(chips(), before) << refusal.what;
        EXPECT_TRUE(owns(fan)) << refusal.what;
    }
    EXPECT_TRUE(owns(locked));
    EXPECT_TRUE(owns(worn));
    // The other account is looked up directly, since owns() asks about the signed-in player.
    server->withAccount("another-device", [&](server::Context& c) {
        EXPECT_TRUE(c.db.row("SELECT 1 FROM accessories WHERE user_accessory_id = ?", strangers));
    });
}

TEST_F(AccessoryGrowth, StrengtheningChargesTheCostOfThePresentLevel)
{
    const int32_t fan = fresh(FAN);
    // Three materials where the first step takes two, so the account can pay for level 0 whatever
    // it held before.
    give({ServerObjectType_Item, FAN_MATERIAL, 3});
    give({ServerObjectType_Chip, 0, 1000});
    // Read after the gifts, so that only the cost of growing shows: 100 chips and two materials
    // for going from level 0 to 1.
    const int32_t before = chips(), materials = held("item:" + std::to_string(FAN_MATERIAL));
    ASSERT_EQ(grow(fan), DONE);
    EXPECT_EQ(level(fan), 1);
    EXPECT_EQ(chips(), before - 100);
    EXPECT_EQ(held("item:" + std::to_string(FAN_MATERIAL)), materials - 2);

    // One material short: nothing is charged.
    onServer([](server::Context& c) {
        // Charging the count less one leaves exactly one material, whatever the account started
        // with.
        server::assets::charge(c, {ServerObjectType_Item, FAN_MATERIAL,
                                   server::assets::count(c, ServerObjectType_Item, FAN_MATERIAL) - 1});
    });
    EXPECT_EQ(grow(fan), Code::CannotAfford);
    EXPECT_EQ(level(fan), 1);
    // Still only the first step's 100 is gone: the missing material is noticed before any chips
    // are taken, or the charge is undone as a whole.
    EXPECT_EQ(chips(), before - 100);
}

TEST_F(AccessoryGrowth, StrengtheningStopsAtTheTopLevelOfTheEvolution)
{
    // Chips and materials are plentiful, so the refusal below can only be about the level, which
    // would answer NotAvailable and not CannotAfford.
    give({ServerObjectType_Chip, 0, 100000});
    give({ServerObjectType_Item, FAN_MATERIAL, 100});
    // A plain accessory tops out at 5 until it evolves, then at 10.
    const int32_t capped = fresh(FAN, 5), evolved = fresh(FAN, 5, 1);
    EXPECT_EQ(grow(capped), Code::NotAvailable);
    EXPECT_EQ(level(capped), 5);
    // These two are stocked before the step from 5 to 6, so that a shortage of them cannot be what
    // stops the evolved fan.
    give({ServerObjectType_Item, 32, 100});
    give({ServerObjectType_Item, 35, 100});
    ASSERT_EQ(grow(evolved), DONE);
    EXPECT_EQ(level(evolved), 6);
    EXPECT_EQ(grow(99999), Code::NotOwned);
}

TEST_F(AccessoryGrowth, EvolutionMeltsTheResourcesAndChargesTheWholeGain)
{
    give({ServerObjectType_Chip, 0, 100000});
    // The arguments are level, then evolutions. Each resource counts as its own evolutions plus
    // one: first brings 1 + 1 and second 0 + 1, a gain of three for a base that already stands at
    // two.
    const int32_t base = fresh(HAIRPIN, 1, 2), first = fresh(HAIRPIN, 4, 1), second = fresh(HAIRPIN);
    const int32_t before = chips();
    // The two bring a gain of three, of which one fits under the limit of three evolutions: all three are paid.
    ASSERT_EQ(evolve(base, {first, 0, second, 0, 0}), DONE);
    // Two and three would make five, but the result stops at the limit of three.
    EXPECT_EQ(evolved(base), 3);
    // The base takes the highest level among those melted together: of 1, 4 and 0 that is 4, where
    // a sum would give 5.
    EXPECT_EQ(level(base), 4);
    EXPECT_EQ(chips(), before - 3 * 5000);
    EXPECT_FALSE(owns(first));
    EXPECT_FALSE(owns(second));
    // The base now stands at its limit, so even a valid new resource is refused.
    EXPECT_EQ(evolve(base, {fresh(HAIRPIN), 0, 0, 0, 0}), Code::NotAvailable);
}

TEST_F(AccessoryGrowth, EvolutionRefusesResourcesThatMayNotBeMelted)
{
    give({ServerObjectType_Chip, 0, 100000});
    const int32_t base = fresh(HAIRPIN), locked = fresh(HAIRPIN), worn = fresh(HAIRPIN), other = fresh(BALLOON);
    const int32_t spare = fresh(HAIRPIN);
    set("UPDATE accessories SET is_locked = 1 WHERE user_accessory_id = ?", locked);
    set("UPDATE units SET equipment_item_1 = ? WHERE base_id = 21", worn);

    // Where resources are given, spare comes first and is acceptable by itself, so a melt that
    // took resources one at a time would lose it before reaching the bad one.
    const struct {
        const char* what;
        int32_t target;
        std::array<int32_t, 5> resources;
        Code code;
    } refusals[] = {
        {"a locked resource", base, {spare, locked}, Code::NotAvailable},
        {"a worn resource", base, {spare, worn}, Code::NotAvailable},
        {"another kind", base, {spare, other}, Code::BadArgument},
        {"itself", base, {spare, base}, Code::BadArgument},
        {"no resource", base, {}, Code::BadArgument},
        {"an unknown target", 99999, {spare}, Code::NotOwned},
    };
    const int32_t before = chips();
    for (const auto& refusal : refusals) {
        EXPECT_EQ(evolve(refusal.target, refusal.resources), refusal.code) << refusal.what;
        EXPECT_EQ(chips(), before) << refusal.what;
        EXPECT_TRUE(owns(spare)) << refusal.what;
        // The base is checked in every row, including the one that names an unknown target, so a
        // wrong id cannot fall back on another accessory.
        EXPECT_EQ(evolved(base), 0) << refusal.what;
    }

    // Not enough chips.
    onServer([](server::Context& c) {
        // Takes the whole balance, so that the same spare that was fit to melt now fails on the
        // price alone.
        server::assets::charge(c, {ServerObjectType_Chip, 0, server::assets::count(c, ServerObjectType_Chip)});
    });
    EXPECT_EQ(evolve(base, {spare}), Code::CannotAfford);
    EXPECT_TRUE(owns(spare));
    // The key joins unit and slot: 21 * 10 + 1 is 211, the first slot of unit 21, where the update
    // above put the worn accessory. It must still be there after all the refusals.
    EXPECT_EQ(held("slot:" + std::to_string(FIVE_STAR * 10 + 1)), worn);
}

}  // namespace
