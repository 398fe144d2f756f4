#include "RulesTest.h"
#include "data/account/AccountData.h"
#include "net/requests/UnitRequests.h"

namespace {

// Veteran dancers stand at their first awakening: a three-star dancer has one open slot, a five-star one three.
constexpr int32_t kThreeStar = 1;
constexpr int32_t kOtherThreeStar = 2;
constexpr int32_t kFiveStar = 21;
constexpr int32_t kFan = 1;           // anyone may wear it
constexpr int32_t kWaterBalloon = 4;  // only water dancers
constexpr int32_t kWaterDancer = 1;
constexpr int32_t kWindDancer = 2;
constexpr int32_t kGivenAway = 5;

class Equipment : public RulesTest {
protected:
    void SetUp() override { logIn("veteran"); }

    /// The player's first accessory of a kind.
    int32_t accessoryOf(int32_t masterId, int32_t nth = 0)
    {
        int32_t found = 0;
        onServer([&](server::Context& c) {
            found = c.db.rows("SELECT user_accessory_id FROM accessories WHERE user_id = ? AND m_accessory_id = ? "
                              "ORDER BY user_accessory_id",
                              c.userId, masterId)[nth]
                        .integer("user_accessory_id");
        });
        return found;
    }

    Code equip(int32_t unitId, int32_t slot, int32_t accessoryId)
    {
        PostDataKVS_equipAccessory request;
        request.m_unit_id = unitId;
        request.slot_no = slot;
        request.user_accessory_id = accessoryId;
        return Code{send(request)};
    }

    int32_t wornIn(int32_t unitId, int32_t slot) { return held("slot:" + std::to_string(unitId * 10 + slot)); }
    int32_t wearer(int32_t accessoryId) { return held("worn_by:" + std::to_string(accessoryId)); }
};

TEST_F(Equipment, OneWearerAtATimeAndSlotsOfTheSameDancer)
{
    const int32_t fan = accessoryOf(kFan);
    ASSERT_EQ(equip(kThreeStar, 1, fan), kDone);
    EXPECT_EQ(wornIn(kThreeStar, 1), fan);

    // Taken from the first dancer by the second.
    ASSERT_EQ(equip(kOtherThreeStar, 1, fan), kDone);
    EXPECT_EQ(wornIn(kThreeStar, 1), 0);
    EXPECT_EQ(wearer(fan), kOtherThreeStar * 10 + 1);

    // Moved from slot 1 to slot 3 of one dancer, then taken out.
    ASSERT_EQ(equip(kFiveStar, 1, fan), kDone);
    ASSERT_EQ(equip(kFiveStar, 3, fan), kDone);
    EXPECT_EQ(wornIn(kFiveStar, 1), 0);
    EXPECT_EQ(wornIn(kFiveStar, 3), fan);
    EXPECT_EQ(wornIn(kOtherThreeStar, 1), 0);
    ASSERT_EQ(equip(kFiveStar, 3, 0), kDone);
    EXPECT_EQ(wearer(fan), 0);

    // The game reads the same after reloading.
    ASSERT_EQ(equip(kFiveStar, 2, fan), kDone);
    ASSERT_EQ(send(PostDataKVS_getUserUnitList()), 0);
    ASSERT_NE(account->getUnitDataFromUBID(kFiveStar), nullptr);
    EXPECT_EQ(account->getUnitDataFromUBID(kFiveStar)->equipment_item[1], fan);
}

TEST_F(Equipment, FillsSeveralSlotsAtOnce)
{
    PostDataKVS_equipAccessoryVariable request;
    request.m_unit_id = kFiveStar;
    request.user_accessory_id = {accessoryOf(kFan), 0, accessoryOf(kFan, 1)};
    request.slot_no = {1, 2, 3};
    ASSERT_EQ(Code{send(request)}, kDone);
    EXPECT_EQ(wornIn(kFiveStar, 1), accessoryOf(kFan));
    EXPECT_EQ(wornIn(kFiveStar, 2), 0);
    EXPECT_EQ(wornIn(kFiveStar, 3), accessoryOf(kFan, 1));

    // Emptying a slot that is not open changes nothing, and is no fault: it is what an empty list sends.
    EXPECT_EQ(equip(kThreeStar, 2, 0), kDone);
    EXPECT_EQ(equip(kThreeStar, 6, 0), Code::NotAvailable);
}

TEST_F(Equipment, RefusesWhatThePlayerMayNotDoAndChangesNothing)
{
    const int32_t fan = accessoryOf(kFan);
    ASSERT_EQ(equip(kFiveStar, 1, fan), kDone);
    int32_t strangers = 0;
    onServer([](server::Context& c) {
        c.db.run("DELETE FROM units WHERE user_id = ? AND base_id = ?", c.userId, kGivenAway);
    });
    ASSERT_TRUE(server->createAccount("another-device", "veteran"));
    server->withAccount("another-device", [&](server::Context& c) {
        strangers = c.db.row("SELECT user_accessory_id FROM accessories WHERE user_id = ?", c.userId)
                        ->integer("user_accessory_id");
    });

    const struct {
        const char* what;
        int32_t unit, slot, accessory;
        Code code;
    } refusals[] = {
        {"another player's accessory", kThreeStar, 1, strangers, Code::NotOwned},
        {"an accessory that does not exist", kThreeStar, 1, 99999, Code::NotOwned},
        {"a slot past the awakening", kThreeStar, 2, fan, Code::NotAvailable},
        {"a slot past five", kFiveStar, 6, fan, Code::NotAvailable},
        {"slot zero", kFiveStar, 0, fan, Code::NotAvailable},
        {"a dancer of another attribute", kWindDancer, 1, accessoryOf(kWaterBalloon), Code::NotAvailable},
        {"a dancer that the player does not own", kGivenAway, 1, fan, Code::NotOwned},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(equip(refusal.unit, refusal.slot, refusal.accessory), refusal.code) << refusal.what;
        EXPECT_EQ(wornIn(kFiveStar, 1), fan) << refusal.what;
        EXPECT_EQ(wornIn(kThreeStar, 1), 0) << refusal.what;
        EXPECT_EQ(wornIn(kWindDancer, 1), 0) << refusal.what;
    }
    EXPECT_EQ(equip(kWaterDancer, 1, accessoryOf(kWaterBalloon)), kDone);

    PostDataKVS_equipAccessoryVariable twice;
    twice.m_unit_id = kFiveStar;
    twice.user_accessory_id = {accessoryOf(kFan, 1), accessoryOf(kFan, 1)};
    twice.slot_no = {2, 3};
    EXPECT_EQ(Code{send(twice)}, Code::BadArgument);
    EXPECT_EQ(wornIn(kFiveStar, 2), 0);
    EXPECT_EQ(ask("equipAccessory", {{"m_unit_id", "21"}, {"user_accessory_id", "1,2"}, {"slot_no", "1"}}),
              Code::BadArgument);
}

TEST_F(Equipment, LocksOnlyThePlayersOwnAccessories)
{
    const int32_t fan = accessoryOf(kFan), other = accessoryOf(kFan, 1);
    PostDataKVS_lockAccessory lock;
    lock.lock_user_accessory_ids = {fan, other};
    ASSERT_EQ(Code{send(lock)}, kDone);
    EXPECT_EQ(held("locked:" + std::to_string(fan)), 1);
    EXPECT_EQ(held("locked:" + std::to_string(other)), 1);

    PostDataKVS_lockAccessory unlock;
    unlock.unlock_user_accessory_ids = {other};
    ASSERT_EQ(Code{send(unlock)}, kDone);
    EXPECT_EQ(held("locked:" + std::to_string(other)), 0);

    // One id that is not the player's refuses the whole request.
    PostDataKVS_lockAccessory stranger;
    stranger.lock_user_accessory_ids = {other, 99999};
    EXPECT_EQ(Code{send(stranger)}, Code::NotOwned);
    EXPECT_EQ(held("locked:" + std::to_string(other)), 0);
    EXPECT_EQ(ask("lockAccessory"), Code::BadArgument);
}

}  // namespace
