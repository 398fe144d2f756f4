/*
 * Tests the trade of medals for rewards and of disks for products, and the conversion of spare
 * dancer pieces into medals. A test logs in a sample account, notes what it holds, sends a command
 * and compares balances, goods and exchange counts with what it noted; refusals are checked in the
 * same way, to show that they change nothing. Most answers are read as raw JSON from the last
 * reply, while the last test reads them into the game's own records. The count of earlier
 * exchanges stays with the account and decides whether a limited offer can be taken again.
 */
#include "RulesTest.h"

#include "data/account/AccountData.h"
#include "data/account/records/ShopData.h"
#include "data/json/Json.h"
#include "net/requests/ShopRequests.h"

namespace {

using server::assets::Medal;

constexpr int32_t REWARD_GROUP = 1;
// 301 costs 100 gold medals, brings 5 golden keys and can be taken once; 302 is dancer 13; 304
// costs more than the veteran has.
constexpr int32_t KEYS_ONCE = 301, SHIZUKU = 302, SHARDS = 304;  // gold rewards
// The key's item number: the answers give it as reward_master_id, and the account holds the keys
// as item:3.
constexpr int32_t GOLDEN_KEY = 3;
// 11 costs 100 paid disks and brings 3 of item 1 among its contents, along with a seven-day login
// bonus. 21 costs 50 disks and brings 2 of item 1.
constexpr int32_t BUNDLE = 11, TICKET_PAIR = 21, RAMUNE_CRATE = 22;  // disk products
// The list decides which disks pay: the first takes paid ones alone, the second spends free ones
// before paid ones.
constexpr int32_t PAID_ONLY = 1, FREE_AND_PAID = 2;
constexpr int32_t BUNDLE_BONUS = 101;

class Exchanges : public RulesTest {
protected:
    /// How many entries the member of the last answer's root has.
    size_t countOf(std::string_view member)
    {
        const json::Document body(lastBody);
        return body.root()[member].elements().size();
    }

    // The group is fixed, so a test that needs another group has to send the command itself.
    Code trade(int32_t rewardId)
    {
        return ask("exchangeWithReward",
                   {{"reward_group_id", std::to_string(REWARD_GROUP)}, {"reward_id", std::to_string(rewardId)}});
    }

    // List and product are sent as given, even if they do not belong together; the server refuses
    // product 11 when it is asked for in list 2.
    Code buy(int32_t listId, int32_t productId)
    {
        return ask("exchangeInGameCurrencyWithProduct",
                   {{"product_list_id", std::to_string(listId)}, {"product_id", std::to_string(productId)}});
    }

    // Gold is medal 3, and the reward list files the gold rewards under the same number.
    int32_t gold() { return held("medal:3"); }

    /// The listed reward of that id among the rewards of a medal, or none.
    std::optional<json::Value> listedReward(const json::Document& list, Medal medal, int32_t rewardId)
    {
        // The document belongs to the caller, so it is still there when the returned value is
        // read; one parsed in here would be gone by then.
        for (const json::Value reward : list.root()["result"][std::to_string(medal)].elements()) {
            if (reward["reward_id"].as<int32_t>() == rewardId)
                return reward;
        }
        // An empty result is a valid outcome: a test uses it to show that a gold reward is not
        // listed under silver.
        return std::nullopt;
    }
};

}  // namespace

TEST_F(Exchanges, PiecesOfFullyAwakenedDancersTurnIntoMedalsByTheirStars)
{
    logIn("collector");
    const int32_t before = gold();
    // Pieces of a dancer that the conversion must leave alone, to show that it does not simply
    // empty the whole stock.
    const int32_t otherPieces = held("pieces:1");
    ASSERT_EQ(ask("unitToCurrencyConv"), DONE);
    // Three five-star last forms with 40 pieces each, one gold medal a piece.
    const json::Document body(lastBody);
    const json::Value answer = body.root()["result"];
    EXPECT_EQ(answer["OrgQtyGold"].as<int32_t>(), before);
    // 3 dancers times 40 pieces times 1 medal make 120. Silver and bronze stay at 0 because the
    // converted dancers have five stars.
    EXPECT_EQ(answer["AddQtyGold"].as<int32_t>(), 120);
    EXPECT_EQ(answer["TotalQtyGold"].as<int32_t>(), before + 120);
    EXPECT_EQ(answer["AddQtySilver"].as<int32_t>(), 0);
    EXPECT_EQ(answer["AddQtyBronze"].as<int32_t>(), 0);
    EXPECT_EQ(gold(), before + 120);
    for (const char* pieces : {"pieces:5", "pieces:13", "pieces:14"})
        EXPECT_EQ(held(pieces), 0) << pieces;
    EXPECT_EQ(held("pieces:1"), otherPieces);

    // With those pieces gone, a second conversion still succeeds but adds 0, so repeating the
    // command is harmless to the balance.
    ASSERT_EQ(ask("unitToCurrencyConv"), DONE);
    const json::Document again(lastBody);
    EXPECT_EQ(again.root()["result"]["AddQtyGold"].as<int32_t>(), 0);
    EXPECT_EQ(gold(), before + 120);
}

TEST_F(Exchanges, AVeteranWhoseDancersCanStillAwakenConvertsNothing)
{
    logIn("veteran");
    // The collector's pieces of this same dancer are converted above. Here they must stay, since
    // the veteran's dancer can still use them to awaken.
    const int32_t pieces = held("pieces:5");
    ASSERT_EQ(ask("unitToCurrencyConv"), DONE);
    const json::Document body(lastBody);
    for (const char* added : {"AddQtyGold", "AddQtySilver", "AddQtyBronze"})
        EXPECT_EQ(body.root()["result"][added].as<int32_t>(), 0) << added;
    EXPECT_EQ(held("pieces:5"), pieces);
}

TEST_F(Exchanges, ALimitedRewardIsTakenAsOftenAsItsLimitAndThenRefused)
{
    logIn("veteran");
    const int32_t medals = gold(), keys = held("item:3");
    ASSERT_EQ(trade(KEYS_ONCE), DONE);
    const json::Document body(lastBody);
    const json::Value done = body.root()["result"].elements().at(0);
    EXPECT_EQ(done["exchange_result"].as<int32_t>(), 1);
    // The answer carries the balance from before the trade as well as the one after it, 100 medals
    // lower.
    EXPECT_EQ(done["balance"].as<int32_t>(), medals);
    EXPECT_EQ(done["balance_after_exchange"].as<int32_t>(), medals - 100);
    EXPECT_EQ(gold(), medals - 100);
    EXPECT_EQ(held("item:3"), keys + 5);

    ASSERT_EQ(ask("listExchangeableReward"), DONE);
    const json::Document list(lastBody);
    const auto listed = listedReward(list, server::assets::Gold, KEYS_ONCE);
    ASSERT_TRUE(listed);
    EXPECT_EQ((*listed)["exchange_count"].as<int32_t>(), 1);
    EXPECT_EQ((*listed)["exchange_limit"].as<int32_t>(), 1);
    EXPECT_EQ((*listed)["reward_master_id"].as<int32_t>(), GOLDEN_KEY);
    EXPECT_FALSE(listedReward(list, server::assets::Silver, KEYS_ONCE));

    // The limit is 1 and the count has reached it, so the refusal is NotAvailable, even though the
    // reward exists and is listed.
    EXPECT_EQ(trade(KEYS_ONCE), Code::NotAvailable);
    EXPECT_EQ(gold(), medals - 100);
    EXPECT_EQ(held("item:3"), keys + 5);
    // The count is still 1, so the refused second try was not counted.
    EXPECT_EQ(held("medal_exchanges:301"), 1);
}

TEST_F(Exchanges, ARewardBeyondTheMedalsOrUnknownIsRefusedAndChangesNothing)
{
    logIn("veteran");
    const int32_t medals = gold(), shards = held("item:36");
    // Three refusals with two codes: a known reward that is too dear is CannotAfford, while an
    // unknown reward, or a known one asked for in the wrong group, is BadArgument.
    EXPECT_EQ(trade(SHARDS), Code::CannotAfford);
    EXPECT_EQ(trade(999), Code::BadArgument);
    EXPECT_EQ(ask("exchangeWithReward", {{"reward_group_id", "2"}, {"reward_id", "301"}}), Code::BadArgument);
    EXPECT_EQ(gold(), medals);
    EXPECT_EQ(held("item:36"), shards);
    EXPECT_EQ(held("medal_exchanges:304"), 0);
}

TEST_F(Exchanges, ADancerThatIsOwnedAlreadyComesAsPieces)
{
    logIn("collector");
    const int32_t pieces = held("pieces:13");
    ASSERT_EQ(trade(SHIZUKU), DONE);
    EXPECT_EQ(held("pieces:13"), pieces + server::assets::PIECES_FOR_DUPLICATE);
    // The dancer is not added a second time: the account still has one, and the medals bought
    // pieces instead.
    EXPECT_EQ(held("unit:13"), 1);
}

TEST_F(Exchanges, ProductsAreListedWithTheirContentsAndBonusDays)
{
    logIn("veteran");
    ASSERT_EQ(ask("listExchangeableProduct"), DONE);
    const json::Document body(lastBody);
    const json::Value list = body.root()["exchangeableProductsList"];
    ASSERT_EQ(list["paid_only"].elements().size(), 2u);
    ASSERT_EQ(list["free_and_paid"].elements().size(), 2u);
    const json::Value bundle = list["paid_only"].elements()[0];
    EXPECT_EQ(bundle["product_id"].as<int32_t>(), BUNDLE);
    // The key is spelled this way in the answer and in the game's record, so both sides must keep
    // the spelling.
    EXPECT_EQ(bundle["priduct_list_id"].as<int32_t>(), PAID_ONLY);
    EXPECT_EQ(bundle["asset_list"].elements().size(), 2u);
    const auto days = bundle["sp_login_bonus_list"].elements();
    ASSERT_EQ(days.size(), 7u);
    // grant_order counts from 1, so the entry at index 6 is day 7.
    EXPECT_EQ(days[6]["grant_order"].as<int32_t>(), 7);
    EXPECT_EQ(list["free_and_paid"].elements()[0]["exchange_upper_limit"].as<int32_t>(), -1);
    // Year 136 is 2036, so the listing must stay open beyond the start of that year.
    EXPECT_GT(list["exhibit_end_timestamp"].as<int64_t>(), engine::Clock::fromLocal({.tm_mday = 1, .tm_year = 136}));
}

TEST_F(Exchanges, EachListPaysWithItsOwnDisks)
{
    logIn("veteran");
    const int32_t disks = held("disks"), paid = held("paid_disks"), tickets = held("item:1");
    ASSERT_EQ(buy(FREE_AND_PAID, TICKET_PAIR), DONE);
    // disks counts free and paid ones together. This purchase takes 50 free ones; the bundle then
    // takes 100 paid ones, which lowers paid_disks by 100 and disks by 150 in total.
    EXPECT_EQ(held("disks"), disks - 50);
    EXPECT_EQ(held("paid_disks"), paid);  // free ones first
    EXPECT_EQ(held("item:1"), tickets + 2);

    ASSERT_EQ(buy(PAID_ONLY, BUNDLE), DONE);
    EXPECT_EQ(held("paid_disks"), paid - 100);
    EXPECT_EQ(held("disks"), disks - 150);
    EXPECT_EQ(held("item:1"), tickets + 5);
    EXPECT_EQ(buy(PAID_ONLY, BUNDLE), Code::NotAvailable);     // once only
    EXPECT_EQ(buy(FREE_AND_PAID, BUNDLE), Code::BadArgument);  // a product of the other list
}

TEST_F(Exchanges, FreeDisksDoNotPayForAPaidOnlyProduct)
{
    logIn("registered");
    const int32_t disks = held("disks");
    ASSERT_GE(disks, 50);
    EXPECT_EQ(buy(PAID_ONLY, BUNDLE), Code::CannotAfford);
    EXPECT_EQ(held("disks"), disks);
    // A purchase that cannot be paid must not use up the one time the bundle may be bought.
    EXPECT_EQ(held("disk_exchanges:11"), 0);
    ASSERT_EQ(buy(FREE_AND_PAID, RAMUNE_CRATE), DONE);
    EXPECT_EQ(buy(FREE_AND_PAID, RAMUNE_CRATE), Code::CannotAfford);  // 20 disks left
}

TEST_F(Exchanges, ABoughtLoginBonusArrivesOneDayAGameDayFromTheNext)
{
    logIn("veteran");
    ASSERT_EQ(buy(PAID_ONLY, BUNDLE), DONE);
    ASSERT_EQ(ask("updateLoginInfo"), DONE);
    // The day of purchase does not count: a login on it leaves the bonus at day 0.
    EXPECT_EQ(held("bought_bonus_day:101"), 0);
    // Read after that login, so that presents it may have brought are not taken for the bonus.
    const int32_t presents = held("presents");
    for (int32_t day = 1; day <= 7; ++day) {
        // A full day moves the clock to the same hour of the next game day, so the login in step N
        // reaches day N.
        clock.advance(std::chrono::hours(24));
        ASSERT_EQ(ask("updateLoginInfo"), DONE);
        EXPECT_EQ(held("bought_bonus_day:101"), day);
        const json::Document body(lastBody);
        const auto reached = body.root()["sp_login_bonus_data"].elements();
        ASSERT_EQ(reached.size(), 1u);
        EXPECT_EQ(reached[0]["m_sp_login_bonus_id"].as<int32_t>(), BUNDLE_BONUS);
        EXPECT_EQ(reached[0]["day"].as<int32_t>(), day);
        ASSERT_EQ(ask("updateLoginInfo"), DONE);  // a second login the same day brings nothing
        EXPECT_EQ(countOf("sp_login_bonus_data"), 0u);
    }
    // A lower bound, as the daily logins may bring other presents besides the seven of the bonus.
    EXPECT_GE(held("presents"), presents + 7);
    // The eighth day: the bonus has run out and is no longer reported.
    clock.advance(std::chrono::hours(24));
    ASSERT_EQ(ask("updateLoginInfo"), DONE);
    EXPECT_EQ(countOf("sp_login_bonus_data"), 0u);
}

TEST_F(Exchanges, TheGameReadsTheAnswersIntoItsRecords)
{
    logIn("collector");
    ASSERT_EQ(ask("unitToCurrencyConv"), DONE);
    const auto converted = answered<ResponseUnitToCurrencyConv>("result");
    EXPECT_EQ(converted.TotalQtyGold - converted.OrgQtyGold, converted.AddQtyGold);
    EXPECT_EQ(converted.AddQtyGold, 120);

    ASSERT_EQ(ask("listExchangeableReward"), DONE);
    const json::Document list(lastBody);
    // The gold rewards are read as typed records from the member named after the medal's number.
    // The checks on the first entry rely on 301 being listed first.
    const auto gold = list.root()["result"].get<std::vector<ResponseListExchangeableRewardElement>>("3");
    ASSERT_FALSE(gold.empty());
    EXPECT_EQ(gold[0].reward_id, KEYS_ONCE);
    EXPECT_EQ(gold[0].currency_type, server::assets::Gold);
    EXPECT_EQ(gold[0].end_datetime, "2037/12/31 23:59:59");

    ASSERT_EQ(trade(KEYS_ONCE), DONE);
    const auto results = answered<std::vector<ResponseExchangeWithReward>>("result");
    // The result of a trade is an array even for a single reward, so it is read as a vector.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].exchange_result, 1);
    EXPECT_EQ(results[0].reward_master_id, GOLDEN_KEY);

    // The disk exchange's list is kept in the account by the game's own handler.
    ASSERT_EQ(send(PostDataKVS_listExchangeableProduct()), 0);
    // Reads what the request's handler stored in the account, not the answer's text, so it must
    // come after the send.
    const ResponseListExchangeableProduct& products = AccountData::getInstance()->getListExchangeableProduct();
    ASSERT_EQ(products.paid_only.size(), 2u);
    EXPECT_EQ(products.paid_only[0].sp_login_bonus_list.size(), 7u);
    EXPECT_EQ(products.free_and_paid[0].priduct_list_id, FREE_AND_PAID);
}
