#pragma once

#include "host/Java.h"

#include <functional>
#include <memory>

namespace host {

/// A store that sells any product for nothing. Purchases stay in the profile's folder until they are consumed.
///
/// With a sheet it asks before each purchase, as a phone's store sheet does, and shows the receipt after one that it
/// approved; without one, every purchase goes through at once with the outcome that was set.
///
/// A receipt's data is a JSON object with "orderId", "productId" and "purchaseTime"; its signature is the keyed MD5
/// digest of the data under the setting `RECEIPT_KEY`, which the game server checks.
/// The answer to a consumption is the product id.
///
/// What a product is called comes from the listing that the setting `LISTING` names, as a phone's store takes it from
/// what the seller entered: a JSON array of rows with "product_id" and "name" (the game server's own catalogue of store
/// products fits). A product the listing lacks is called by its id.
class DesktopStore {
public:
    enum class Outcome { Approve, Cancel, Fail };

    /// How the player is asked and told. `ask` must call its answer once, with true to buy; it may do so later.
    struct Sheet {
        std::function<void(const std::string& title, std::function<void(bool buys)> answer)> ask;
        std::function<void(const std::string& title, const std::string& orderId)> showReceipt;
    };

    static constexpr const char* RECEIPT_KEY = "store.receiptKey";
    static constexpr const char* LISTING = "store.listing";

    /// The product's name in the listing, or its id.
    static std::string title(const std::string& productId);

    /// What becomes of purchases from now on.
    void setOutcome(Outcome outcome) { _outcome = outcome; }

    /// While false, every request fails.
    void setReachable(bool reachable) { _reachable = reachable; }

    /// Nothing asks from then on when the sheet is empty.
    void setSheet(Sheet sheet) { _sheet = std::move(sheet); }
    bool asks() const { return static_cast<bool>(_sheet.ask); }

    void initialize() const;
    void refresh(const Strings& productIds) const;
    void purchase(const std::string& productId) const;
    void consume(const std::string& productId) const;

private:
    /// After the player has said yes, or at once without a sheet.
    void _complete(const std::string& productId) const;

    Outcome _outcome = Outcome::Approve;
    bool _reachable = true;
    Sheet _sheet;
    /// An answer that comes after the store has gone does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace host
