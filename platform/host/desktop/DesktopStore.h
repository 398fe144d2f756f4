#pragma once

#include "host/Java.h"

namespace host {

/// A store that sells any product for nothing. Purchases stay in the profile's folder until they are consumed.
///
/// A receipt's data is a JSON object with "orderId", "productId" and "purchaseTime"; its signature is the keyed MD5
/// digest of the data under the setting `RECEIPT_KEY`, which the game server checks.
/// The answer to a consumption is the product id.
class DesktopStore {
public:
    enum class Outcome { Approve, Cancel, Fail };

    static constexpr const char* RECEIPT_KEY = "store.receiptKey";

    /// What becomes of purchases from now on.
    void setOutcome(Outcome outcome) { _outcome = outcome; }

    /// While false, every request fails.
    void setReachable(bool reachable) { _reachable = reachable; }

    void initialize() const;
    void refresh(const Strings& productIds) const;
    void purchase(const std::string& productId) const;
    void consume(const std::string& productId) const;

private:
    Outcome _outcome = Outcome::Approve;
    bool _reachable = true;
};

}  // namespace host
