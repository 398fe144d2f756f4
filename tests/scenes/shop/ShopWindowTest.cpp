/*
 * Checks the two static rules on a shop pack, whether it is listed and whether it may be bought,
 * against a fixed clock, so that single seconds around the end of its sale can be told apart.
 */
#include "parts/shop/DialogShop.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t NOW = 1768014000;

DialogShop::Commodity pack(int64_t end, int32_t limit, int32_t bought)
{
    DialogShop::Commodity commodity;
    commodity.available_purchase_end_date = end;
    commodity.purchase_limit = limit;
    commodity.purchase_count = bought;
    return commodity;
}

}  // namespace

TEST(ShopWindow, APackIsListedThroughItsLastSecondButCannotBeBoughtThen)
{
    EXPECT_TRUE(DialogShop::isListed(pack(NOW, -1, 0), NOW));
    EXPECT_FALSE(DialogShop::isListed(pack(NOW - 1, -1, 0), NOW));
    // In the end second the two rules part: a pack with end == NOW is still listed, but buying it
    // already answers SaleOver.
    EXPECT_EQ(DialogShop::judgePurchase(pack(NOW, -1, 0), NOW), DialogShop::State::SaleOver);
    EXPECT_EQ(DialogShop::judgePurchase(pack(NOW + 1, -1, 0), NOW), DialogShop::State::Purchase);
}

TEST(ShopWindow, ALimitedPackIsRefusedOnceBoughtUp)
{
    struct Case {
        int32_t limit;
        int32_t bought;
        DialogShop::State expected;
    };
    const Case cases[] = {
        {-1, 1000, DialogShop::State::Purchase},  // no limit
        {3, 2, DialogShop::State::Purchase},      // one left
        {3, 3, DialogShop::State::LimitReached},  // none left
        {0, 0, DialogShop::State::LimitReached},  // never sold
        {1, 5, DialogShop::State::LimitReached},  // more than the limit, as a stale list may say
    };
    // The sale ends 60 seconds after NOW, so SaleOver cannot hide what the limit decides.
    for (const Case& c : cases)
        EXPECT_EQ(DialogShop::judgePurchase(pack(NOW + 60, c.limit, c.bought), NOW), c.expected)
            << c.limit << " " << c.bought;
}
