/*
 * Checks that disks are credited only for a receipt that the store signed and that matches an
 * announced purchase, and once for each order. announce() comes first, as its answer carries the
 * transaction id that credit() hands in with the receipt and its signature. The order id in the
 * receipt tells whether a payment is new, while the transaction ties it to a player and a product.
 */
#include "RulesTest.h"
#include "base/text/Encoding.h"
#include "engine/services/Config.h"
#include "host/desktop/DesktopStore.h"
#include "host/desktop/Md5.h"

namespace {

constexpr const char* PRODUCT = "disks_300";  // 300 bought and 20 given

/// What only the store can make.
std::string signedByStore(const std::string& data)
{
    return host::hmacMd5Hex(engine::Config::text(host::DesktopStore::RECEIPT_KEY), data);
}

class Purchases : public RulesTest {
protected:
    Purchases() { logIn("registered"); }

    std::string announce(const std::string& product = PRODUCT)
    {
        EXPECT_EQ(ask("notifyPurchaseTransactionStart", {{"product_id", product}}), DONE);
        return answered<std::string>("tolvaTransId");
    }

    static std::string receipt(const std::string& order, const std::string& product = PRODUCT)
    {
        // The signature covers this exact text. The same order and product always give the same
        // text, so a receipt built twice counts as the same one.
        return R"({"orderId":")" + order + R"(","productId":")" + product + R"(","purchaseTime":1})";
    }

    // The receipt travels in Base64, but the signature is made over the plain text, so the server
    // has to decode before it can compare.
    Code credit(const std::string& transaction, const std::string& data, const std::string& signature,
                const std::string& product = PRODUCT)
    {
        return ask("depositePurchasedInGameItems", {{"product_id", product},
                                                    {"tolva_trans_id", transaction},
                                                    {"purchase_data", Encoding::base64Encode(data)},
                                                    {"data_signature", signature}});
    }

    Code credit(const std::string& transaction, const std::string& data)
    {
        return credit(transaction, data, signedByStore(data));
    }
};

}  // namespace

TEST_F(Purchases, AReceiptIsCreditedOnceHoweverOftenItIsHandedIn)
{
    const int32_t disks = held("disks");
    const std::string transaction = announce();
    EXPECT_EQ(credit(transaction, receipt("order-1")), DONE);
    EXPECT_EQ(held("paid_disks"), 300);
    // 300 bought and 20 given. Only the bought ones count as paid.
    EXPECT_EQ(held("disks"), disks + 320);

    // Handing in the same receipt again is answered with DONE and adds nothing.
    EXPECT_EQ(credit(transaction, receipt("order-1")), DONE);
    EXPECT_EQ(held("paid_disks"), 300);
    EXPECT_EQ(held("purchases"), 1);

    // Under another announcement it is only acknowledged; a receipt of a later payment is credited as well.
    EXPECT_EQ(credit(announce(), receipt("order-1")), DONE);
    EXPECT_EQ(held("paid_disks"), 300);
    // The first announcement serves again for a new order, so it is not used up by a credit.
    EXPECT_EQ(credit(transaction, receipt("order-2")), DONE);
    EXPECT_EQ(held("paid_disks"), 600);
    EXPECT_EQ(held("purchases"), 2);
}

TEST_F(Purchases, AForgedOrMismatchedReceiptIsRefused)
{
    const std::string transaction = announce();
    const std::string data = receipt("order-1");
    // A well-formed transaction that was not announced for this player and product is NotOwned; a
    // malformed id or a receipt that fails its checks is BadArgument. Thirty nines are more than a
    // 64-bit number can hold. No case may use up the announcement, because the genuine receipt is
    // credited with it afterwards.
    const struct {
        std::string transaction, data, signature, product;
        Code code;
    } cases[] = {
        {transaction, data, signedByStore(data + " "), PRODUCT, Code::BadArgument},          // signed for other data
        {transaction, data, host::md5Hex(data), PRODUCT, Code::BadArgument},                 // digest anyone can make
        {transaction, data, host::hmacMd5Hex("guessed", data), PRODUCT, Code::BadArgument},  // another key
        {transaction, receipt("order-1", "disks_60"), "", PRODUCT, Code::BadArgument},       // unsigned
        {transaction, receipt("order-1", "disks_60"), signedByStore(receipt("order-1", "disks_60")), PRODUCT,
         Code::BadArgument},                                                   // for another product
        {transaction, data, signedByStore(data), "disks_60", Code::NotOwned},  // announced for another
        {"T999", data, signedByStore(data), PRODUCT, Code::NotOwned},          // never announced
        {"1; DROP TABLE purchases", data, signedByStore(data), PRODUCT, Code::BadArgument},
        {"T" + std::string(30, '9'), data, signedByStore(data), PRODUCT, Code::BadArgument},  // no such number
        {transaction, "not JSON", signedByStore("not JSON"), PRODUCT, Code::BadArgument},
    };
    for (const auto& c : cases)
        EXPECT_EQ(credit(c.transaction, c.data, c.signature, c.product), c.code) << c.transaction << ' ' << c.data;
    EXPECT_EQ(held("paid_disks"), 0);
    EXPECT_EQ(ask("notifyPurchaseTransactionStart", {{"product_id", "disks_1"}}), Code::BadArgument);

    // Another player can neither use the announcement nor a receipt that was credited to someone else.
    EXPECT_EQ(credit(transaction, data), DONE);
    logIn("registered", "someone-else");
    // The announcement belongs to the first player, so even the genuine receipt does not help.
    EXPECT_EQ(credit(transaction, data), Code::NotOwned);
    // Here the announcement is the player's own, but the order was credited to another account.
    // The first player's repeat would get DONE; this one is refused.
    EXPECT_EQ(credit(announce(), data), Code::NotAvailable);
    EXPECT_EQ(held("paid_disks"), 0);
}
