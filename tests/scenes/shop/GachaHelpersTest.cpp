/*
 * Checks the free functions in Pemo that tell what a gacha button costs, how much of its currency
 * the player holds, which icon stands for it and where a banner picture lies. The amounts come
 * from the shared AccountData, so the currency test fills the user record and the item list before
 * asking. The price and banner tests need only their arguments.
 */
#include "screens/gacha/GachaPurchaseButton.h"

#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "support/GameTest.h"

namespace {

using GachaHelpers = support::GameTest;

// The ticket id is set for every type but matters only for Ticket, where it must match the item
// with id 1 that the currency test puts into the item list.
GachaDetailButtonData paidWith(eGachaConsumeItemType type, int32_t price = 100)
{
    GachaDetailButtonData button;
    button.gacha_consume_item_id = static_cast<int32_t>(type);
    button.gacha_consume_item_num = price;
    button.gacha_consume_ticket_id = 1;
    return button;
}

}  // namespace

TEST_F(GachaHelpers, EachCurrencyIsCountedAndCappedForShowingAlone)
{
    // Each currency gets a different amount, so that reading the wrong field shows up as a wrong
    // number.
    UserData& user = AccountData::getInstance()->getUserData();
    user.chips = 123'456'789;
    user.disks = 250'000;
    user.disks_purchased = -5;  // read as none
    user.currency_gold = 1200;
    user.currency_silver = 7;
    user.currency_bronze = 0;
    AccountData::getInstance()->setItemData({{.id = 1, .num = 1500}});

    struct Case {
        eGachaConsumeItemType type;
        int64_t owned, shown;
        std::string icon;
    };
    // Owned is the amount to calculate with, shown the one to display. Disks stop at 99,999 on
    // screen while all 250,000 still count; chips stop at 99,999,999, medals and tickets at 999.
    // None and the value 0 give no amount and an empty icon path.
    const Case cases[] = {
        {eGachaConsumeItemType::None, 0, 0, ""},
        {eGachaConsumeItemType::Chips, 123'456'789, 99'999'999, "menu/00_common/ui_00_common/00_IconOval.png"},
        {eGachaConsumeItemType::Disks, 250'000, 99'999, "menu/00_common/ui_00_common/00_chargingicon.png"},
        {eGachaConsumeItemType::PaidDisks, 0, 0, "menu/00_common/ui_00_common/00_chargingicon.png"},
        {eGachaConsumeItemType::GoldMedals, 1200, 999, "menu/00_common/ui_00_common/00_IconGoldMedal.png"},
        {eGachaConsumeItemType::SilverMedals, 7, 7, "menu/00_common/ui_00_common/00_IconSilverMedal.png"},
        {eGachaConsumeItemType::BronzeMedals, 0, 0, "menu/00_common/ui_00_common/00_IconBronzeMedal.png"},
        {eGachaConsumeItemType::Ticket, 1500, 999, "menu/00_common/ui_00_common/00_GachaTicketIcon.png"},
        {static_cast<eGachaConsumeItemType>(0), 0, 0, ""},
    };
    for (const Case& c : cases) {
        const GachaDetailButtonData button = paidWith(c.type);
        EXPECT_EQ(Pemo::getAmountOfOwnCorrespondToGachaDetailButtonDataForCalc(button), c.owned) << int(c.type);
        EXPECT_EQ(Pemo::getAmountOfOwnCorrespondToGachaDetailButtonDataForShow(button), c.shown) << int(c.type);
        EXPECT_EQ(Pemo::getGachaPurchaseTypeIconPath(button), c.icon);
        // The overload that takes the bare type id must agree with the one that reads it from the
        // button.
        EXPECT_EQ(Pemo::getGachaPurchaseTypeIconPath(static_cast<int32_t>(c.type)), c.icon);
    }
}

TEST_F(GachaHelpers, AWaitingFreeDrawCostsNothing)
{
    GachaDetailButtonData single = paidWith(eGachaConsumeItemType::Disks, 50);
    EXPECT_EQ(Pemo::getGachaPriceFromGachaDetailButtonData(single), 50);
    single.free_gacha_enabled = 1;
    EXPECT_EQ(Pemo::getGachaPriceFromGachaDetailButtonData(single), 0);
    // The free draw counts only while enabled and not yet drawn, so once it is used the price
    // returns from 0 to 50.
    single.free_gacha_drawn = 1;
    EXPECT_EQ(Pemo::getGachaPriceFromGachaDetailButtonData(single), 50);

    // Owned comes first, price second. Holding exactly the price is enough, and a price of 0 is
    // met with nothing held.
    EXPECT_TRUE(Pemo::isGachaPricePaid(0, 0));
    EXPECT_TRUE(Pemo::isGachaPricePaid(50, 50));
    EXPECT_FALSE(Pemo::isGachaPricePaid(49, 50));
}

TEST_F(GachaHelpers, ABannerNameThatLeavesItsFolderIsNoPicture)
{
    EXPECT_EQ(Pemo::getGachaBannerImagePath("banner_festival.png"), "gacha_banner/banner_festival.png");
    EXPECT_EQ(Pemo::getGachaBannerImagePath("sub/banner.png"), "gacha_banner/sub/banner.png");
    // An empty path is the answer for a refused name. Parent folders, absolute paths, backslashes
    // and colons are refused, and so is a/../../b.png, which begins inside the folder but climbs
    // above it. A plain subfolder stays allowed.
    for (const std::string bad :
         {"", "../dat/sysmes.json", "/etc/passwd", "a/../../b.png", "c:\\x.png", "a\\b.png", "file:x.png"})
        EXPECT_EQ(Pemo::getGachaBannerImagePath(bad), "") << bad;
}
