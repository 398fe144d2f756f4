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
    EXPECT_EQ(DialogShop::judgePurchase(pack(NOW, -1, 0), NOW), DialogShop::STATE_SALE_OVER);
    EXPECT_EQ(DialogShop::judgePurchase(pack(NOW + 1, -1, 0), NOW), DialogShop::STATE_PURCHASE);
}

TEST(ShopWindow, ALimitedPackIsRefusedOnceBoughtUp)
{
    struct Case {
        int32_t limit;
        int32_t bought;
        DialogShop::State expected;
    };
    const Case cases[] = {
        {-1, 1000, DialogShop::STATE_PURCHASE},   // no limit
        {3, 2, DialogShop::STATE_PURCHASE},       // one left
        {3, 3, DialogShop::STATE_LIMIT_REACHED},  // none left
        {0, 0, DialogShop::STATE_LIMIT_REACHED},  // never sold
        {1, 5, DialogShop::STATE_LIMIT_REACHED},  // more than the limit, as a stale list may say
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogShop::judgePurchase(pack(NOW + 60, c.limit, c.bought), NOW), c.expected)
            << c.limit << " " << c.bought;
}
