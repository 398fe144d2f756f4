#include "RulesTest.h"
#include "base/text/Encoding.h"
#include "data/account/AccountData.h"
#include "data/account/records/ShopData.h"
#include "engine/services/Config.h"
#include "host/desktop/DesktopStore.h"
#include "host/desktop/Md5.h"

namespace {

constexpr const char* ONCE_PACK = "disks_starter";  // may be bought once
constexpr int32_t MEDICINE = 5;

class Shop : public RulesTest {
protected:
    Shop() { logIn("registered"); }

    const ListShopMenuData* listed(const std::string& productId)
    {
        EXPECT_EQ(ask("listShopMenu"), DONE);
        for (const ListShopMenuData& product : AccountData::getInstance()->getListShopMenuDataList()) {
            if (product.product_id == productId)
                return &product;
        }
        return nullptr;
    }

    /// Announces, pays and hands in the receipt, as the store manager does.
    Code buy(const std::string& productId, const std::string& order)
    {
        if (const Code announced = ask("notifyPurchaseTransactionStart", {{"product_id", productId}});
            announced != DONE)
            return announced;
        const auto transaction = answered<std::string>("tolvaTransId");
        const std::string data = R"({"orderId":")" + order + R"(","productId":")" + productId + R"("})";
        const std::string signature = host::hmacMd5Hex(engine::Config::text(host::DesktopStore::RECEIPT_KEY), data);
        return ask("depositePurchasedInGameItems", {{"product_id", productId},
                                                    {"tolva_trans_id", transaction},
                                                    {"purchase_data", Encoding::base64Encode(data)},
                                                    {"data_signature", signature}});
    }

    std::string birthDate()
    {
        EXPECT_EQ(ask("getUserData"), DONE);
        return AccountData::getInstance()->getUserData().dob;
    }
};

}  // namespace

TEST_F(Shop, APackWithALimitCountsItsPurchasesAndIsRefusedOnceUsedUp)
{
    const ListShopMenuData* pack = listed(ONCE_PACK);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->purchase_limit, 1);
    EXPECT_EQ(pack->purchase_count, 0);
    EXPECT_EQ(pack->in_game_currrency_paid, 100);
    EXPECT_EQ(pack->in_game_currency_free, 100);
    EXPECT_GT(pack->available_purchase_end_date, engine::Clock::fromLocal({.tm_mday = 1, .tm_year = 136}));  // 2036

    const int32_t disks = held("disks");
    ASSERT_EQ(buy(ONCE_PACK, "order-1"), DONE);
    EXPECT_EQ(held("disks"), disks + 200);
    EXPECT_EQ(listed(ONCE_PACK)->purchase_count, 1);
    EXPECT_EQ(buy(ONCE_PACK, "order-2"), Code::NotAvailable);
    EXPECT_EQ(held("disks"), disks + 200);

    const ListShopMenuData* unlimited = listed("disks_60");
    ASSERT_NE(unlimited, nullptr);
    EXPECT_LT(unlimited->purchase_limit, 0);
}

TEST_F(Shop, WhatWasPaidThisMonthIsReported)
{
    ASSERT_EQ(buy("disks_300", "order-1"), DONE);
    ASSERT_EQ(buy("disks_60", "order-2"), DONE);
    reload();
    EXPECT_EQ(AccountData::getInstance()->getUserData().spend_per_month, 600 + 120);
}

TEST_F(Shop, ABirthDateInThePastIsRegisteredOnce)
{
    EXPECT_EQ(birthDate(), "");
    struct Case {
        const char* year;
        const char* month;
        Code expected;
    };
    const Case refused[] = {
        {"2026", "2", Code::BadArgument},   // next month, by the noon of 2026-01-10
        {"2027", "1", Code::BadArgument},   // next year
        {"1899", "12", Code::BadArgument},  // too early
        {"1990", "13", Code::BadArgument}, {"1990", "0", Code::BadArgument},
    };
    for (const Case& c : refused)
        EXPECT_EQ(ask("setBirthDate", {{"year", c.year}, {"month", c.month}}), c.expected) << c.year << "/" << c.month;
    EXPECT_EQ(birthDate(), "");

    EXPECT_EQ(ask("setBirthDate", {{"year", "2026"}, {"month", "1"}}), DONE);
    EXPECT_EQ(birthDate(), "2026-01-00");
    EXPECT_EQ(ask("setBirthDate", {{"year", "1990"}, {"month", "5"}}), Code::NotAvailable);
    EXPECT_EQ(birthDate(), "2026-01-00");
}

TEST_F(Shop, StaminaIsBoughtBackWithAMedicineOrWithDisks)
{
    give({ServerObjectType_Item, MEDICINE, 1});
    const int32_t stamina = held("stamina"), disks = held("disks");

    EXPECT_EQ(ask("recoverStamina", {{"type", "1"}, {"m_item_id", "5"}}), DONE);
    EXPECT_EQ(held("stamina"), stamina + 50);
    EXPECT_EQ(held("item:5"), 0);
    EXPECT_EQ(ask("recoverStamina", {{"type", "1"}, {"m_item_id", "5"}}), Code::CannotAfford);
    EXPECT_EQ(ask("recoverStamina", {{"type", "1"}, {"m_item_id", "1"}}), Code::BadArgument);  // a ticket

    EXPECT_EQ(ask("recoverStamina", {{"type", "2"}, {"m_item_id", "0"}}), DONE);
    EXPECT_EQ(held("stamina"), stamina + 100);
    EXPECT_EQ(held("disks"), disks - 10);
    EXPECT_EQ(ask("recoverStamina", {{"type", "3"}, {"m_item_id", "0"}}), Code::BadArgument);

    onServer([](server::Context& c) {
        server::assets::charge(c, {ServerObjectType_Disk, 0, server::assets::count(c, ServerObjectType_Disk)});
    });
    EXPECT_EQ(ask("recoverStamina", {{"type", "2"}, {"m_item_id", "0"}}), Code::CannotAfford);
    EXPECT_EQ(held("stamina"), stamina + 100);
}
