#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CustomListener;
}

namespace IAP {

struct Product {
    std::string productId;
    std::string price;
    std::string title;
    std::string description;
};

struct Receipt {
    std::string productId;
    std::string purchaseData;  ///< the text that the store signed
    std::string signature;
};

enum class EventType : int32_t {
    Initialized = 1,
    PaymentSucceeded = 2,
    PaymentFailed = 3,
    PaymentCanceled = 4,
    ProductRequestSucceeded = 5,
    ProductRequestFailed = 6,
    ConsumeSucceeded = 8,
    ConsumeFailed = 9,
};

/// One result from the store; valid during the event only.
struct EventData {
    EventType type;
    bool succeeded = false;                ///< Initialized
    bool alreadyOwned = false;             ///< PaymentFailed
    std::string text;                      ///< the store's own words, for failures, cancelling and consuming
    const Receipt* receipt = nullptr;      ///< PaymentSucceeded
    std::vector<const Product*> products;  ///< ProductRequestSucceeded
};

}  // namespace IAP

/// The link to the platform's store. Every request is answered by an "IAP" event on the main thread, in a later frame.
class IAPController {
public:
    static IAPController* getInstance();

    /// For the caller to register. A handler that answers true keeps the event from later listeners.
    static engine::CustomListener* createIAPEventListener(std::function<bool(const IAP::EventData*)> handler);

    IAPController();
    ~IAPController();

    bool init() { return true; }
    void finalize() {}
    void restoreTransaction() {}

    void initLibrary();
    /// Both forms also fetch the receipts of purchases that are not consumed yet.
    void refreshProducts();
    void refreshProducts(const std::vector<std::string>& productIds);
    void purchase(const std::string& productId);
    void consume(const std::string& productId);

    /// The lists are in the order of the product ids.
    std::vector<const IAP::Product*> getProducts() const;
    const IAP::Product* getProduct(const std::string& productId) const;
    std::vector<const IAP::Receipt*> getReceipts() const;
    const IAP::Receipt* getReceipt(const std::string& productId) const;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};
