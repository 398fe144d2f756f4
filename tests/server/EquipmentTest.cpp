/*
 * Checks the rules for dressing dancers with accessories: who may wear what, in which slots, and
 * what a refused request leaves untouched. Each test starts logged in as the veteran, looks up the
 * ids of accessories in the server's database and sends the game's own request objects. The result
 * is then read from the server from both sides, by slot and by accessory, because the two views
 * have to agree after every move.
 */
#include "RulesTest.h"
#include "data/account/AccountData.h"
#include "net/requests/UnitRequests.h"

namespace {

// Veteran dancers stand at their first awakening: a three-star dancer has one open slot, a five-star one three.
constexpr int32_t THREE_STAR = 1;
constexpr int32_t OTHER_THREE_STAR = 2;
constexpr int32_t FIVE_STAR = 21;
constexpr int32_t FAN = 1;            // anyone may wear it
constexpr int32_t WATER_BALLOON = 4;  // only water dancers
// The same dancer as THREE_STAR, and WIND_DANCER is OTHER_THREE_STAR. A slot filled under one name
// is taken under the other.
constexpr int32_t WATER_DANCER = 1;
constexpr int32_t WIND_DANCER = 2;
// The refusal test deletes this dancer from the player's units, so no other role may use the
// number.
constexpr int32_t GIVEN_AWAY = 5;

class Equipment : public RulesTest {
protected:
    void SetUp() override { logIn("veteran"); }

    /// The player's first accessory of a kind.
    int32_t accessoryOf(int32_t masterId, int32_t nth = 0)
    {
        int32_t found = 0;
        onServer([&](server::Context& c) {
            // Ordering by id keeps nth stable between calls, so accessoryOf(FAN, 1) is the same
            // fan each time. The player must own more than nth of the kind, as the index is not
            // checked.
            found = c.db.rows("SELECT user_accessory_id FROM accessories WHERE user_id = ? AND m_accessory_id = ? "
                              "ORDER BY user_accessory_id",
                              c.userId, masterId)[nth]
                        .integer("user_accessory_id");
        });
        return found;
    }

    // An accessory id of 0 empties the slot.
    Code equip(int32_t unitId, int32_t slot, int32_t accessoryId)
    {
        PostDataKVS_equipAccessory request;
        request.m_unit_id = unitId;
        request.slot_no = slot;
        request.user_accessory_id = accessoryId;
        return Code{send(request)};
    }

    // Slots are keyed as ten times the dancer plus the slot: slot 3 of dancer 21 is "slot:213". An
    // empty slot reads 0.
    int32_t wornIn(int32_t unitId, int32_t slot) { return held("slot:" + std::to_string(unitId * 10 + slot)); }
    // The same coding read from the accessory's side, so slot 1 of dancer 2 gives 21; 0 means that
    // nobody wears it.
    int32_t wearer(int32_t accessoryId) { return held("worn_by:" + std::to_string(accessoryId)); }
};

TEST_F(Equipment, OneWearerAtATimeAndSlotsOfTheSameDancer)
{
    const int32_t fan = accessoryOf(FAN);
    ASSERT_EQ(equip(THREE_STAR, 1, fan), DONE);
    EXPECT_EQ(wornIn(THREE_STAR, 1), fan);

    // Taken from the first dancer by the second.
    ASSERT_EQ(equip(OTHER_THREE_STAR, 1, fan), DONE);
    EXPECT_EQ(wornIn(THREE_STAR, 1), 0);
    EXPECT_EQ(wearer(fan), OTHER_THREE_STAR * 10 + 1);

    // Moved from slot 1 to slot 3 of one dancer, then taken out.
    ASSERT_EQ(equip(FIVE_STAR, 1, fan), DONE);
    ASSERT_EQ(equip(FIVE_STAR, 3, fan), DONE);
    EXPECT_EQ(wornIn(FIVE_STAR, 1), 0);
    EXPECT_EQ(wornIn(FIVE_STAR, 3), fan);
    EXPECT_EQ(wornIn(OTHER_THREE_STAR, 1), 0);
    ASSERT_EQ(equip(FIVE_STAR, 3, 0), DONE);
    EXPECT_EQ(wearer(fan), 0);

    // The game reads the same after reloading.
    ASSERT_EQ(equip(FIVE_STAR, 2, fan), DONE);
    // The client's copy of the units is compared next, so it has to be fetched again after the
    // change.
    ASSERT_EQ(send(PostDataKVS_getUserUnitList()), 0);
    ASSERT_NE(account->getUnitDataFromUBID(FIVE_STAR), nullptr);
    // The client's list counts from zero: slot 2 is at index 1.
    EXPECT_EQ(account->getUnitDataFromUBID(FIVE_STAR)->equipment_item[1], fan);
}

TEST_F(Equipment, FillsSeveralSlotsAtOnce)
{
    PostDataKVS_equipAccessoryVariable request;
    request.m_unit_id = FIVE_STAR;
    // Accessories and slots are matched by position, and the 0 in the middle leaves slot 2 empty.
    request.user_accessory_id = {accessoryOf(FAN), 0, accessoryOf(FAN, 1)};
    request.slot_no = {1, 2, 3};
    ASSERT_EQ(Code{send(request)}, DONE);
    EXPECT_EQ(wornIn(FIVE_STAR, 1), accessoryOf(FAN));
    EXPECT_EQ(wornIn(FIVE_STAR, 2), 0);
    EXPECT_EQ(wornIn(FIVE_STAR, 3), accessoryOf(FAN, 1));

    // Emptying a slot that is not open changes nothing, and is no fault: it is what an empty list sends.
    EXPECT_EQ(equip(THREE_STAR, 2, 0), DONE);
    // Slot 6 does not exist for any dancer, unlike slot 2 above, which is merely closed, so even
    // emptying it is refused.
    EXPECT_EQ(equip(THREE_STAR, 6, 0), Code::NotAvailable);
}

TEST_F(Equipment, RefusesWhatThePlayerMayNotDoAndChangesNothing)
{
    const int32_t fan = accessoryOf(FAN);
    // The fan is worn from the start and offered again in most of the refusals below. A request
    // that took it off its wearer before checking the new slot would show at once.
    ASSERT_EQ(equip(FIVE_STAR, 1, fan), DONE);
    int32_t strangers = 0;
    onServer([](server::Context& c) {
        c.db.run("DELETE FROM units WHERE user_id = ? AND base_id = ?", c.userId, GIVEN_AWAY);
    });
    ASSERT_TRUE(server->createAccount("another-device", "veteran"));
    // The id is a real one with an owner, so its refusal differs from that of an id that does not
    // exist.
    server->withAccount("another-device", [&](server::Context& c) {
        strangers = c.db.row("SELECT user_accessory_id FROM accessories WHERE user_id = ?", c.userId)
                        ->integer("user_accessory_id");
    });

    const struct {
        const char* what;
        int32_t unit, slot, accessory;
        Code code;
    } refusals[] = {
        {"another player's accessory", THREE_STAR, 1, strangers, Code::NotOwned},
        {"an accessory that does not exist", THREE_STAR, 1, 99999, Code::NotOwned},
        {"a slot past the awakening", THREE_STAR, 2, fan, Code::NotAvailable},
        {"a slot past five", FIVE_STAR, 6, fan, Code::NotAvailable},
        {"slot zero", FIVE_STAR, 0, fan, Code::NotAvailable},
        {"a dancer of another attribute", WIND_DANCER, 1, accessoryOf(WATER_BALLOON), Code::NotAvailable},
        {"a dancer that the player does not own", GIVEN_AWAY, 1, fan, Code::NotOwned},
    };
    // The slots are read after each refusal and not once at the end, so that a change is reported
    // with the case that caused it.
    for (const auto& refusal : refusals) {
        EXPECT_EQ(equip(refusal.unit, refusal.slot, refusal.accessory), refusal.code) << refusal.what;
        EXPECT_EQ(wornIn(FIVE_STAR, 1), fan) << refusal.what;
        EXPECT_EQ(wornIn(THREE_STAR, 1), 0) << refusal.what;
        EXPECT_EQ(wornIn(WIND_DANCER, 1), 0) << refusal.what;
    }
    // The balloon that the wind dancer was refused fits here, so it was the attribute that stood
    // in the way.
    EXPECT_EQ(equip(WATER_DANCER, 1, accessoryOf(WATER_BALLOON)), DONE);

    PostDataKVS_equipAccessoryVariable twice;
    twice.m_unit_id = FIVE_STAR;
    // One accessory cannot be in two slots, and the request is refused as a whole: slot 2 stays
    // empty although the first pair alone would be allowed.
    twice.user_accessory_id = {accessoryOf(FAN, 1), accessoryOf(FAN, 1)};
    twice.slot_no = {2, 3};
    EXPECT_EQ(Code{send(twice)}, Code::BadArgument);
    EXPECT_EQ(wornIn(FIVE_STAR, 2), 0);
    // Two accessories but one slot: lists of unequal length cannot be paired.
    EXPECT_EQ(ask("equipAccessory", {{"m_unit_id", "21"}, {"user_accessory_id", "1,2"}, {"slot_no", "1"}}),
              Code::BadArgument);
}

TEST_F(Equipment, LocksOnlyThePlayersOwnAccessories)
{
    const int32_t fan = accessoryOf(FAN), other = accessoryOf(FAN, 1);
    PostDataKVS_lockAccessory lock;
    lock.lock_user_accessory_ids = {fan, other};
    ASSERT_EQ(Code{send(lock)}, DONE);
    EXPECT_EQ(held("locked:" + std::to_string(fan)), 1);
    EXPECT_EQ(held("locked:" + std::to_string(other)), 1);

    // Locking and unlocking are separate lists of one request, and each may be left empty.
    PostDataKVS_lockAccessory unlock;
    unlock.unlock_user_accessory_ids = {other};
    ASSERT_EQ(Code{send(unlock)}, DONE);
    EXPECT_EQ(held("locked:" + std::to_string(other)), 0);

    // One id that is not the player's refuses the whole request.
    PostDataKVS_lockAccessory stranger;
    // The player's own accessory comes first and is unlocked at this point, so a request carried
    // out id by id would leave it locked.
    stranger.lock_user_accessory_ids = {other, 99999};
    EXPECT_EQ(Code{send(stranger)}, Code::NotOwned);
    EXPECT_EQ(held("locked:" + std::to_string(other)), 0);
    // With neither list there is nothing to do, which counts as a fault and not as an empty
    // success.
    EXPECT_EQ(ask("lockAccessory"), Code::BadArgument);
}

}  // namespace
