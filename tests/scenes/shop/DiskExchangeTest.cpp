/*
 * Checks the disk exchange screen. One test builds the layer and inspects the node tree of its
 * confirm window; the others call static helpers that turn a server response into rows, place
 * icons and pick the balance a price is held against.
 */
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "engine/widgets/Panel.h"
#include "screens/exchange/DiamondTradeLayer.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

using Self = DiamondTradeLayer;
using Product = ResponseListExchangeableProduct::Product;

// Builds a product from the values that decide whether it is listed; the price is the same for
// each. A limit of -1 means no limit, so such a product stays listed however often it was
// exchanged.
Product product(int32_t id, int32_t limit, int32_t count)
{
    Product p;
    p.product_id = id;
    p.exchange_upper_limit = limit;
    p.exchange_count = count;
    p.product_price = 10;
    return p;
}

class DiskExchange : public support::GameTest {};

}  // namespace

TEST_F(DiskExchange, TheConfirmWindowsContentIsClippedOnThePaperBetweenShadowAndInsertPoint)
{
    auto* layer = create<DiamondTradeLayer>();
    show(layer);
    ASSERT_TRUE(layer->initWithIntent(nullptr, nullptr));
    auto* clip = layer->find<Panel>("//pq_ScrollFrame_L/Panel/Node/GeneratedLayout");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isClippingEnabled());
    EXPECT_EQ(clip->getPosition(), Vec2(0, 0));
    EXPECT_EQ(clip->getContentSize(), Size(640, 900));  // the shadow at 900, the insert point at 0
    // Both lookups start at the clip, so they succeed only if the button and the scroll view hang
    // below it, where its clipping reaches them.
    EXPECT_NE(clip->tryFind<Node>("namelessNode/pq_OKButton"), nullptr);
    EXPECT_NE(clip->tryFind<Node>("namelessNode/Contents/pq_ScrollView"), nullptr);
}

TEST_F(DiskExchange, AProductUsedUpIsNotListedAndTheOthersKeepTheirPlaceInTheirList)
{
    ResponseListExchangeableProduct list;
    // Product 2 has used 1 of 1 and drops out; product 3 has used 1 of 2 and stays. Its index
    // remains 2, its position in the response, although it is now row 1.
    list.paid_only = {product(1, -1, 4), product(2, 1, 1), product(3, 2, 1)};
    list.free_and_paid = {product(9, -1, 0)};
    const auto rows = Self::commoditiesOf(list, Self::TAB_PAID_ONLY);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].productId, 1);
    EXPECT_EQ(rows[1].productId, 3);
    EXPECT_EQ(rows[1].index, 2);
    EXPECT_EQ(rows[1].payKind, Self::PAY_PAID_ONLY);
    const auto any = Self::commoditiesOf(list, Self::TAB_FREE_AND_PAID);
    ASSERT_EQ(any.size(), 1u);
    EXPECT_EQ(any[0].payKind, Self::PAY_FREE_AND_PAID);
    EXPECT_TRUE(Self::commoditiesOf({}, Self::TAB_PAID_ONLY).empty());
}

TEST_F(DiskExchange, EachContentListStartsAFreshRowOfFive)
{
    std::vector<Vec2> places;
    // Columns and rows are 94 apart, starting at (57, -58). The fifth icon lands at x = 57 + 376 =
    // 433, and the result is the bottom edge of the two rows, -188.
    const float lowest = Self::layOutIcons(5, 1, [&](Vec2 at) { places.push_back(at); });
    ASSERT_EQ(places.size(), 6u);
    EXPECT_EQ(places[4], Vec2(57 + 4 * 94, -58));
    EXPECT_EQ(places[5], Vec2(57, -58 - 94));  // the bonus day begins a row of its own
    EXPECT_EQ(lowest, -2 * 94);
    EXPECT_EQ(Self::layOutIcons(0, 0, [](Vec2) {}), 0);
}

TEST_F(DiskExchange, AProductIsMeasuredAgainstBoughtDisksOrAllOfThem)
{
    UserData& user = AccountData::getInstance()->getUserData();
    user.disks = 50;
    user.disks_purchased = 10;
    EXPECT_EQ(Self::balanceFor(Self::PAY_PAID_ONLY), 10);
    // The total already includes the bought disks, so the balance is 50 and not 60.
    EXPECT_EQ(Self::balanceFor(Self::PAY_FREE_AND_PAID), 50);
}
