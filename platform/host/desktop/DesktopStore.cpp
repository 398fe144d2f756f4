/*
 * Plays an app store whose only lasting record is a JSON ledger of unconsumed purchases, read
 * afresh for each operation that needs it. Results are not returned but sent to the game through
 * Natives handlers, during the call itself unless a sheet has to be answered first. A purchase is
 * written to the ledger, signed and announced; refresh announces it again until consume removes
 * it.
 */
#include "host/desktop/DesktopStore.h"

#include "engine/services/Clock.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/ValueJson.h"
#include "host/desktop/Md5.h"
#include "host/desktop/Uuid.h"

#include <map>

using engine::Files;
using engine::ValueMap;

namespace host {

namespace {

constexpr int32_t ERROR_GENERAL = 6;
constexpr int32_t ERROR_ALREADY_OWNED = 7;

std::string ledgerFile()
{
    return Files::writablePath() + "store.json";
}

/// The purchase data of what is bought and not yet consumed, by product id.
ValueMap loadOwned()
{
    // A missing file is read as empty text, and text that does not parse becomes an empty Value,
    // so no ledger has to exist before the first purchase.
    return engine::parseJsonValue(Files::readDisk(ledgerFile()).value_or("")).value_or(engine::Value()).asMap();
}

bool saveOwned(const ValueMap& owned)
{
    return Files::write(ledgerFile(), engine::toJsonText(owned));
}

/// What the store vouches for a receipt with; only it and the game server hold the key.
std::string sign(const std::string& data)
{
    // The signature covers the exact bytes of the data, so the text must reach the verifier
    // unchanged; the same spaces and field order are needed.
    return hmacMd5Hex(engine::Config::text(DesktopStore::RECEIPT_KEY), data);
}

/// The listing's names by product id; empty when the listing cannot be read.
std::map<std::string, std::string> readListing()
{
    std::map<std::string, std::string> names;
    const auto path = engine::Config::path(DesktopStore::LISTING);
    if (path.empty())
        return names;
    const auto text = Files::readDisk(path.string());
    const auto rows = engine::parseJsonValue(text.value_or(""));
    if (!rows || rows->getType() != engine::Value::Type::Vector)
        return names;
    // Rows without both fields, or with an empty name, are left out, so title falls back to the id
    // for them. When an id occurs twice, the later usable row wins.
    for (const engine::Value& row : rows->asVector()) {
        if (row.getType() != engine::Value::Type::Map)
            continue;
        const ValueMap& fields = row.asMap();
        const auto id = fields.find("product_id");
        const auto name = fields.find("name");
        if (id != fields.end() && name != fields.end() && !name->second.asString().empty())
            names[id->second.asString()] = name->second.asString();
    }
    return names;
}

void failPayment(int32_t code, const std::string& reason)
{
    Natives::call("j2nOnPaymentFailure", {code, reason});
}

}  // namespace

std::string DesktopStore::title(const std::string& productId)
{
    const auto names = readListing();
    const auto found = names.find(productId);
    return found == names.end() ? productId : found->second;
}

void DesktopStore::initialize() const
{
    Natives::call("j2nOnInitialized", {_reachable});
}

void DesktopStore::refresh(const Strings& productIds) const
{
    if (!_reachable) {
        Natives::call("j2nOnProductRequestFailure", {std::string("The store cannot be reached.")});
        return;
    }
    const auto names = readListing();
    Strings products;
    // An id that is not in the listing still yields a product, with the id as its title.
    for (const auto& id : productIds) {
        const auto name = names.find(id);
        const ValueMap product = {{"productId", id},
                                  {"price", "Free"},
                                  {"title", name == names.end() ? id : name->second},
                                  {"description", ""}};
        products.push_back(engine::toJsonText(product));
    }
    Strings receipts;
    // Receipts form one flat list of id, data and signature, so two owned products give six
    // strings. They cover everything in the ledger, whichever ids were asked for; a purchase left
    // unconsumed by an earlier run is delivered this way.
    for (const auto& [id, data] : loadOwned())
        receipts.insert(receipts.end(), {id, data.asString(), sign(data.asString())});
    Natives::call("j2nOnProductRequestSuccess", {products, receipts});
}

void DesktopStore::purchase(const std::string& productId) const
{
    if (!_sheet.ask)
        return _complete(productId);
    // What a store sheet would not offer is refused before it asks.
    if (!_reachable)
        return failPayment(ERROR_GENERAL, "The payment failed.");
    if (loadOwned().contains(productId))
        return failPayment(ERROR_ALREADY_OWNED, "This item is already owned.");
    // The answer may come after this function has returned, so the id is copied, and the weak
    // pointer tells whether the store still exists before any member is touched.
    _sheet.ask(title(productId), [this, productId, alive = std::weak_ptr<bool>(_alive)](bool buys) {
        if (alive.expired())
            return;
        if (!buys) {
            Natives::call("j2nOnPaymentCanceled", {std::string("The payment was cancelled.")});
            return;
        }
        _complete(productId);
    });
}

void DesktopStore::_complete(const std::string& productId) const
{
    // Checks everything again, because the ledger or the connection may have changed while the
    // sheet was open, and without a sheet nothing was checked before. Ownership comes before the
    // Cancel outcome, so an owned product is reported as owned even then.
    ValueMap owned = loadOwned();
    if (!_reachable || _outcome == Outcome::Fail)
        return failPayment(ERROR_GENERAL, "The payment failed.");
    if (owned.contains(productId))
        return failPayment(ERROR_ALREADY_OWNED, "This item is already owned.");
    if (_outcome == Outcome::Cancel) {
        Natives::call("j2nOnPaymentCanceled", {std::string("The payment was cancelled.")});
        return;
    }

    const std::string orderId = makeUuid();
    const std::string data = engine::toJsonText(
        ValueMap{{"orderId", orderId}, {"productId", productId}, {"purchaseTime", engine::Clock::unixMilliseconds()}});
    // The data is kept as text, not as a nested map, so that refresh later signs the same bytes
    // and sends the same receipt.
    owned[productId] = data;
    // Saved before success is announced, because the handler may call consume at once, and that
    // looks for the product in the file.
    if (!saveOwned(owned))
        return failPayment(ERROR_GENERAL, "The purchase could not be recorded.");
    Natives::call("j2nOnPaymentSuccess", {productId, data, sign(data)});
    if (_sheet.showReceipt)
        _sheet.showReceipt(title(productId), orderId);
}

void DesktopStore::consume(const std::string& productId) const
{
    ValueMap owned = loadOwned();
    // The order matters: the ledger is rewritten only if the store is reachable and the product
    // was in it. Consuming the same purchase twice succeeds once; the second time erase returns 0
    // and failure is reported without a write.
    const bool consumed = _reachable && owned.erase(productId) > 0 && saveOwned(owned);
    Natives::call(consumed ? "j2nOnConsumeSuccess" : "j2nOnConsumeFailure", {productId});
}

}  // namespace host
