/*
 * Covers the medal exchange from the server's answers to the rows and dialogs that show them.
 * Static helpers for filtering, scrolling, number texts and counting are called directly, while
 * rows and dialogs are created and shown before their layout is read. The last test feeds JSON to
 * a scene that is never shown and checks that a refused answer leaves the earlier data alone.
 */
#include "parts/shop/dialogs/DialogShortageResult.h"
#include "screens/medal/DialogMedalTradeAutoTrade.h"
#include "screens/medal/DialogMedalTradeConfirm.h"
#include "screens/medal/MedalTradeElement.h"
#include "screens/medal/MedalTradeLayer.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

using Element = ResponseListExchangeableRewardElement;
using List = MedalTradeLayer::MedalRewardList;

// A gold reward, type 3, that grants two of its object per exchange. Only the id, limit, count and
// price vary between the tests; the order here is limit before count.
Element reward(int32_t id, int32_t limit, int32_t count, int32_t price = 10)
{
    return {.currency_type = 3,
            .exchange_count = count,
            .exchange_limit = limit,
            .price = price,
            .reward_id = id,
            .reward_object_id = 5,
            .reward_master_id = 3,
            .grant_num = 2,
            .reward_name = "Golden Keys"};
}

class MedalExchange : public support::GameTest {};

}  // namespace

TEST_F(MedalExchange, OnlyRewardsWithoutALimitOrWithSomethingLeftAreListed)
{
    // A limit of -1 or 0 means none, so rewards 1 and 2 stay despite their counts. Reward 3 is
    // used up at 1 of 1, reward 4 has one of three left, and reward 5 is past its limit with 7 of
    // 2.
    const std::vector<Element> shown =
        List::listed({reward(1, -1, 5), reward(2, 0, 9), reward(3, 1, 1), reward(4, 3, 2), reward(5, 2, 7)});
    std::vector<int32_t> ids;
    for (const Element& element : shown)
        ids.push_back(element.reward_id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4}));
}

TEST_F(MedalExchange, EachTabComesBackToItsOwnScroll)
{
    // The arguments are the container's position, its height and the view's height. With 1000 -
    // 600 = 400 to scroll, -400 is 0 percent, -200 is 50 and 0 is 100. A position beyond the top
    // is held at 0, and without room to scroll the answer is 100, which avoids dividing by zero.
    EXPECT_EQ(List::percentFor(-300, 600, 600), 100);  // no room to scroll
    EXPECT_EQ(List::percentFor(-400, 1000, 600), 0);   // the top
    EXPECT_EQ(List::percentFor(0, 1000, 600), 100);    // the bottom
    EXPECT_EQ(List::percentFor(-200, 1000, 600), 50);
    EXPECT_EQ(List::percentFor(-900, 1000, 600), 0);
}

TEST_F(MedalExchange, ARowShowsWhatIsLeftAgainAfterAnUnlimitedReward)
{
    auto* row = MedalTradeElement::create();
    show(row);
    ASSERT_TRUE(row->setup(reward(1, 3, 1), true, nullptr));
    EXPECT_TRUE(row->isRemainingShown());
    // The same row is filled again with another reward, so renew must both hide the remaining
    // count and bring it back later.
    row->renew(reward(2, -1, 0), false);
    EXPECT_FALSE(row->isRemainingShown());
    row->renew(reward(3, 0, 0), false);
    EXPECT_FALSE(row->isRemainingShown());
    // 12 - 2 leaves 10, two digits. The next renewal leaves 9, and the kai node moves 5 to the
    // left, from 47.5 to 42.5, to stay beside the shorter number.
    row->renew(reward(4, 12, 2), true);
    EXPECT_TRUE(row->isRemainingShown());
    EXPECT_EQ(row->getLayout()->find<Text>("//pq_RemainingNumber/pq_Num")->getString(), "10");
    EXPECT_EQ(row->getLayout()->find("//pq_RemainingNumber/kai")->getPosition(), Vec2(47.5f, 2));
    row->renew(reward(4, 12, 3), true);
    EXPECT_EQ(row->getLayout()->find("//pq_RemainingNumber/kai")->getPosition(), Vec2(42.5f, 2));
    EXPECT_EQ(row->getLayout()->find<Text>("//LabelNode/pq_RewardNum")->getString(), "*2");
    // A medal type without a picture of its own falls back to image 1.
    EXPECT_EQ(MedalTradeElement::convertMedalTypeToImageId(7), 1);
}

TEST_F(MedalExchange, TheConfirmCapsTheMedalsAndNamesTheShortMedal)
{
    // The number is capped first and grouped after, so 123456 reads 99,999, while 999 needs no
    // comma.
    EXPECT_EQ(DialogMedalTradeConfirm::ownedText(123456), "99,999");
    EXPECT_EQ(DialogMedalTradeConfirm::ownedText(1000), "1,000");
    EXPECT_EQ(DialogMedalTradeConfirm::ownedText(999), "999");
    EXPECT_EQ(DialogMedalTradeConfirm::medalNameMessage(3), 230004);
    EXPECT_EQ(DialogMedalTradeConfirm::shortageTypeOf(1), DialogShortageResult::TYPE_BRONZE_MEDAL);
    EXPECT_EQ(DialogMedalTradeConfirm::shortageTypeOf(3), DialogShortageResult::TYPE_GOLD_MEDAL);

    auto* dialog = DialogMedalTradeConfirm::create();
    show(dialog);
    dialog->setup(10, reward(1, -1, 0, 10), [] {});
    EXPECT_TRUE(dialog->isAffordable());  // a price equal to the medals held
    // A second dialog is made for the short case, so its answer cannot come from the first setup.
    // One medal below the price of 10 is already too few.
    auto* shortDialog = DialogMedalTradeConfirm::create();
    show(shortDialog);
    shortDialog->setup(9, reward(1, -1, 0, 10), [] {});
    EXPECT_FALSE(shortDialog->isAffordable());
}

TEST_F(MedalExchange, TheReportHasALineForEachMedalThatGrewGoldFirst)
{
    // Silver is left out, so only gold and bronze grew and two lines come back. Each carries the
    // new total, such as 10 for gold, not the 3 that were added.
    const auto lines = DialogMedalTradeAutoTrade::linesOf(
        {.AddQtyGold = 3, .AddQtyBronze = 1, .TotalQtyGold = 10, .TotalQtyBronze = 4});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].medalType, 3);
    EXPECT_EQ(lines[0].total, 10);
    EXPECT_EQ(lines[1].medalType, 1);
    EXPECT_TRUE(DialogMedalTradeAutoTrade::linesOf({}).empty());

    auto* dialog = DialogMedalTradeAutoTrade::create();
    show(dialog);
    dialog->setup({.AddQtyBronze = 5, .TotalQtyBronze = 8});
    ASSERT_EQ(dialog->getCounts().size(), 1u);  // the layout of one line

    // The arguments are the starting count, the amount added and the progress from 0 to 1.
    // Halfway, 3 + 2.5 is cut to 5; at the end 99990 + 100 is held at 99999.
    EXPECT_EQ(MedalTradeCount::countAt(3, 5, 0), 3);
    EXPECT_EQ(MedalTradeCount::countAt(3, 5, 0.5f), 5);
    EXPECT_EQ(MedalTradeCount::countAt(3, 5, 1), 8);
    EXPECT_EQ(MedalTradeCount::countAt(99990, 100, 1), 99999);
}

TEST_F(MedalExchange, AnswersThatCannotBeReadKeepWhatWasRead)
{
    auto* scene = create<MedalTradeLayer>();
    ASSERT_TRUE(scene->parseExchange(R"({"result": [{"balance": 500, "balance_after_exchange": 400, "currency_type": 3,
        "exchange_result": 1, "grant_num": 1, "price": 100, "reward_master_id": 3, "reward_object_id": 5}]})"));
    EXPECT_EQ(scene->getLastExchange().exchange_result, 1);
    EXPECT_TRUE(scene->parseExchange(R"({"result": []})"));  // an empty list keeps the last result
    EXPECT_EQ(scene->getLastExchange().price, 100);
    // A result that is not a list, or an entry without all its members, is refused as a whole. The
    // exchange_result of 0 in the second answer must not reach the stored exchange, which still
    // reads 1 below.
    EXPECT_FALSE(scene->parseExchange(R"({"result": false})"));
    EXPECT_FALSE(scene->parseExchange(R"({"result": [{"exchange_result": 0}]})"));  // a member missing
    EXPECT_EQ(scene->getLastExchange().exchange_result, 1);
    EXPECT_FALSE(scene->parseConversion("not json"));
    // A null reads as 0.
    ASSERT_TRUE(scene->parseConversion(R"({"result": {"OrgQtyGold": null, "OrgQtySilver": 1, "OrgQtyBronze": 2,
        "AddQtyGold": 3, "AddQtySilver": null, "AddQtyBronze": 0, "TotalQtyGold": 3, "TotalQtySilver": 1,
        "TotalQtyBronze": 2}})"));
    EXPECT_EQ(scene->getConversion().OrgQtyGold, 0);
    EXPECT_EQ(scene->getConversion().AddQtyGold, 3);
    // The rewards are grouped under the medal type as a text key, with 3 for gold. Empty lists for
    // the other medals are accepted.
    ASSERT_TRUE(scene->parseRewards(R"({"result": {"3": [{"currency_type": 3, "exchange_count": 0,
        "exchange_limit": 1, "own": 0, "price": 100, "reward_group_id": 1, "reward_id": 7, "reward_master_id": 3,
        "reward_object_id": 5, "grant_num": 5, "reward_name": "Golden Keys", "start_datetime": "2020/01/01 00:00:00",
        "end_datetime": "2037/12/31 23:59:59"}], "2": [], "1": []}})"));
    ASSERT_EQ(scene->getElements(MedalTradeLayer::MEDAL_GOLD).size(), 1u);
    // A number where a list belongs makes the parse fail, and the gold list read before must
    // survive it.
    EXPECT_FALSE(scene->parseRewards(R"({"result": {"3": 5}})"));
    EXPECT_EQ(scene->getElements(MedalTradeLayer::MEDAL_GOLD)[0].reward_id, 7);

    const std::tm end = MedalTradeLayer::readEndTime("2037/12/31 23:59:58");
    // std::tm counts years from 1900 and months from 0, hence the additions.
    EXPECT_EQ(end.tm_year + 1900, 2037);
    EXPECT_EQ(end.tm_mon + 1, 12);
    EXPECT_EQ(end.tm_sec, 58);
    // A date of zeros cannot be read as a time and gives a tm_year of 0, not the -1900 that plain
    // subtraction would leave.
    EXPECT_EQ(MedalTradeLayer::readEndTime("00000/00/00 00:00:00").tm_year, 0);
}
