// Store purchases: the game announces one and gets a transaction id, pays in the store, and then hands in the
// store's receipt, which is checked and credited once, however often it is handed in.

#include "data/json/Json.h"
#include "engine/services/Clock.h"
#include "engine/services/Config.h"
#include "host/desktop/DesktopStore.h"
#include "host/desktop/Md5.h"
#include "server/areas/Assets.h"
#include "server/areas/Store.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"
#include "server/frame/Catalog.h"

#include <algorithm>

namespace server {

namespace {

// `order_id` and `credited_at` stay null from the announcement until a receipt is credited. Any
// number of rows may have a null order, but UNIQUE holds each store order to one row.
const Schema schema("purchases", {R"(
    CREATE TABLE purchases (
        trans_id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL REFERENCES accounts,
        product_id TEXT NOT NULL,
        order_id TEXT UNIQUE,
        announced_at INTEGER NOT NULL,
        credited_at INTEGER);
)"});

constexpr const char* TRANSACTION_PREFIX = "T";

/// What the desktop store writes into a receipt; it signs the text with the key that it shares with us.
struct Receipt {
    std::string orderId;
    std::string productId;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, orderId, productId); }
};

using store::Product;

Product product(Call& call)
{
    return store::product(call, call.text("product_id"));
}

/// The transaction's number, from the id that the game was given.
int64_t transactionOf(Call& call)
{
    const std::string& id = call.text("tolva_trans_id");
    constexpr size_t LONGEST_NUMBER = 18;  // what an int64 always holds
    // An id is the prefix and 1 to 18 digits, so "T42" gives 42. The check must come before
    // `stoll`, which throws when there are no digits or the number overflows, and accepts a sign
    // or trailing letters.
    const bool isOurs = id.size() > 1 && id.size() <= LONGEST_NUMBER + 1 && id.starts_with(TRANSACTION_PREFIX) &&
                        std::all_of(id.begin() + 1, id.end(), [](char c) { return c >= '0' && c <= '9'; });
    require(isOurs, ResultCode::BadArgument, "That purchase is unknown.");
    return std::stoll(id.substr(1));
}

Object announce(Call& call)
{
    const Product sold = product(call);
    require(isWithin(call.now, sold.start, sold.end), ResultCode::NotAvailable, "This product is not on sale.");
    // A negative limit means no limit. Only credited purchases count, so an announcement that was
    // never paid uses up nothing: with a limit of 3, another is allowed while two are credited.
    require(sold.limit < 0 || store::countPurchases(call, sold.product_id) < sold.limit, ResultCode::NotAvailable,
            "You have bought this product as often as it may be bought.");
    const int64_t transaction =
        call.db.insert("INSERT INTO purchases (user_id, product_id, announced_at) VALUES (?, ?, ?)", call.userId,
                       sold.product_id, call.now);
    return {{"tolvaTransId", TRANSACTION_PREFIX + std::to_string(transaction)}};
}

// Checks the announcement, then the receipt, then the order, and writes nothing until all have
// passed. The sale dates are not asked about again, so a product that went off sale after it was
// announced is still credited while its row is in the table.
Object credit(Call& call)
{
    const Product sold = product(call);
    const int64_t transaction = transactionOf(call);
    // The id must match the player and the product too; one given to another account is as unknown
    // as one never given.
    const auto purchase = call.db.row("SELECT credited_at FROM purchases WHERE trans_id = ? AND user_id = ? "
                                      "AND product_id = ?",
                                      transaction, call.userId, sold.product_id);
    require(purchase.has_value(), ResultCode::NotOwned, "That purchase is unknown.");

    const std::string data = call.decodedText("purchase_data");
    // The signature covers the decoded text as received, so it is computed from `data` and not
    // from the parsed receipt, which could be written out with different bytes.
    const std::string genuine = host::hmacMd5Hex(engine::Config::text(host::DesktopStore::RECEIPT_KEY), data);
    require(call.text("data_signature") == genuine, ResultCode::BadArgument, "The receipt is not genuine.");
    Receipt receipt;
    require(json::read(data, receipt) && !receipt.orderId.empty() && receipt.productId == sold.product_id,
            ResultCode::BadArgument, "The receipt is not for this product.");

    // What is credited is the store's order, once: handed in again, under this announcement or another, it is only
    // acknowledged.
    if (const auto credited = call.db.row("SELECT user_id FROM purchases WHERE order_id = ?", receipt.orderId)) {
        // The order is looked up across all accounts, so one credited to a player is refused to
        // any other.
        require(credited->integer64("user_id") == call.userId, ResultCode::NotAvailable,
                "This receipt belongs to another player.");
        return {{"result", true}};
    }
    // Either branch records the order id, so the same receipt stops at the lookup above next time
    // and the disks below are not granted again.
    if (std::holds_alternative<std::nullptr_t>((*purchase)["credited_at"].value))
        call.db.run("UPDATE purchases SET order_id = ?, credited_at = ? WHERE trans_id = ?", receipt.orderId, call.now,
                    transaction);
    else  // a later payment under an announcement that was kept
        call.db.insert("INSERT INTO purchases (user_id, product_id, order_id, announced_at, credited_at) "
                       "VALUES (?, ?, ?, ?, ?)",
                       call.userId, sold.product_id, receipt.orderId, call.now, call.now);
    assets::grantPaidDisks(call, sold.paid);
    assets::grant(call, {ServerObjectType_Disk, 0, sold.free});
    return {{"result", true}};
}

const Command commands[] = {
    {"notifyPurchaseTransactionStart", announce},
    {"depositePurchasedInGameItems", credit},
};

const AccountValue purchases("purchases",
                             "SELECT count(*) FROM purchases WHERE user_id = ?1 AND credited_at IS NOT NULL");

}  // namespace

std::vector<Product> store::products(Context& context)
{
    return context.catalog.rows<Product>("store_products");
}

// Returns a copy, as the rows searched live in a local vector. Dates are left to the caller.
Product store::product(Context& context, const std::string& productId)
{
    const auto sold = products(context);
    const auto found = std::ranges::find(sold, productId, &Product::product_id);
    require(found != sold.end(), ResultCode::BadArgument, "The store does not sell that.");
    return *found;
}

int32_t store::countPurchases(Context& context, const std::string& productId)
{
    return context.db
        .row("SELECT count(*) AS n FROM purchases WHERE user_id = ? AND product_id = ? AND credited_at IS NOT NULL",
             context.userId, productId)
        ->integer("n");
}

// Prices are the table's present ones, as a purchase stores none: three at 120 and one at 600 make
// 960.
int32_t store::spentThisMonth(Context& context)
{
    // The month begins at local midnight on its first day: 17 March 14:05 becomes 1 March
    // 00:00:00.
    std::tm monthBegan = engine::Clock::toLocal(context.now);
    monthBegan.tm_mday = 1;
    monthBegan.tm_hour = monthBegan.tm_min = monthBegan.tm_sec = 0;
    int32_t spent = 0;
    for (const Product& sold : products(context)) {
        // A purchase not yet credited has a null `credited_at`, which the comparison leaves out.
        const auto bought = context.db.row("SELECT count(*) AS n FROM purchases WHERE user_id = ? AND product_id = ? "
                                           "AND credited_at >= ?",
                                           context.userId, sold.product_id, engine::Clock::fromLocal(monthBegan));
        spent += sold.price * bought->integer("n");
    }
    return spent;
}

}  // namespace server
