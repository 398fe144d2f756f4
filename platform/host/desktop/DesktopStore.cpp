#include "host/desktop/DesktopStore.h"

#include "engine/services/Clock.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/ValueJson.h"
#include "host/desktop/Md5.h"
#include "host/desktop/Uuid.h"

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
    return engine::parseJsonValue(Files::readDisk(ledgerFile()).value_or("")).value_or(engine::Value()).asMap();
}

bool saveOwned(const ValueMap& owned)
{
    return Files::write(ledgerFile(), engine::toJsonText(owned));
}

/// What the store vouches for a receipt with; only it and the game server hold the key.
std::string sign(const std::string& data)
{
    return hmacMd5Hex(engine::Config::text(DesktopStore::RECEIPT_KEY), data);
}

void failPayment(int32_t code, const std::string& reason)
{
    Natives::call("j2nOnPaymentFailure", {code, reason});
}

}  // namespace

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
    Strings products;
    for (const auto& id : productIds) {
        const ValueMap product = {{"productId", id}, {"price", "Free"}, {"title", id}, {"description", ""}};
        products.push_back(engine::toJsonText(product));
    }
    Strings receipts;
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
    _sheet.ask(productId, [this, productId, alive = std::weak_ptr<bool>(_alive)](bool buys) {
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
    owned[productId] = data;
    if (!saveOwned(owned))
        return failPayment(ERROR_GENERAL, "The purchase could not be recorded.");
    Natives::call("j2nOnPaymentSuccess", {productId, data, sign(data)});
    if (_sheet.showReceipt)
        _sheet.showReceipt(productId, orderId);
}

void DesktopStore::consume(const std::string& productId) const
{
    ValueMap owned = loadOwned();
    const bool consumed = _reachable && owned.erase(productId) > 0 && saveOwned(owned);
    Natives::call(consumed ? "j2nOnConsumeSuccess" : "j2nOnConsumeFailure", {productId});
}

}  // namespace host
