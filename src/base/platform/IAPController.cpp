/*
 * Connects the Java store to the game's event system. Requests go out through host::call, and
 * answers come back through bound native methods, which post them to the scheduler. There they
 * update the products and receipts and are dispatched to listeners as one kind of event. The
 * getters read the same stored state, so they show what the latest answers left.
 */
#include "base/platform/IAPController.h"

#include "base/app/SingletonSlot.h"
#include "data/json/Json.h"
#include "engine/actions/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "host/Java.h"

#include <algorithm>
#include <map>

using IAP::EventData;
using IAP::EventType;

namespace {

constexpr const char* EVENT_NAME = "IAP";
constexpr int32_t ERROR_ALREADY_OWNED = 7;

// Drives both binding and unbinding. A new callback needs a row here and, unless its only argument
// of interest is a leading string, a case in receive.
constexpr std::pair<const char*, EventType> NATIVE_METHODS[] = {
    {"j2nOnInitialized", EventType::Initialized},
    {"j2nOnProductRequestSuccess", EventType::ProductRequestSucceeded},
    {"j2nOnProductRequestFailure", EventType::ProductRequestFailed},
    {"j2nOnPaymentSuccess", EventType::PaymentSucceeded},
    {"j2nOnPaymentFailure", EventType::PaymentFailed},
    {"j2nOnPaymentCanceled", EventType::PaymentCanceled},
    {"j2nOnConsumeSuccess", EventType::ConsumeSucceeded},
    {"j2nOnConsumeFailure", EventType::ConsumeFailed},
};

template <class Record>
std::vector<const Record*> listOf(const std::map<std::string, Record>& records)
{
    std::vector<const Record*> list;
    for (const auto& [id, record] : records)
        list.push_back(&record);
    return list;
}

template <class Record>
const Record* findIn(const std::map<std::string, Record>& records, const std::string& id)
{
    const auto found = records.find(id);
    return found == records.end() ? nullptr : &found->second;
}

}  // namespace

// Shared with the callbacks through weak pointers. Pointers to map entries survive other
// insertions, but not the clearing done when a new list arrives.
struct IAPController::Impl {
    std::map<std::string, IAP::Product> products;
    std::map<std::string, IAP::Receipt> receipts;
    std::vector<std::string> requestedIds;

    // Replaces the whole list, keeping only readable products whose ids were last requested.
    void setProducts(const host::Strings& texts)
    {
        products.clear();
        for (const auto& text : texts) {
            IAP::Product product;
            const auto members = [&](json::Archive& ar) {
                // The names bind to the members by position, so they must follow the order in
                // which Product declares them.
                auto& [productId, price, title, description] = product;
                JSON_FIELDS(ar, productId, price, title, description);
            };
            if (json::read(text, members) && std::ranges::count(requestedIds, product.productId) > 0)
                products[product.productId] = product;
        }
    }

    // The strings come in threes, the first being the key: seven strings give two receipts, and
    // the last is ignored.
    void setReceipts(const host::Strings& fields)
    {
        receipts.clear();
        // Adding to i instead of subtracting from the size keeps an empty list from wrapping
        // around.
        for (size_t i = 0; i + 2 < fields.size(); i += 3)
            receipts[fields[i]] = {fields[i], fields[i + 1], fields[i + 2]};
    }

    void receive(EventType type, const host::Arguments& given)
    {
        const auto text = [&](size_t index) { return std::get<std::string>(given.at(index)); };
        EventData event{type};
        switch (type) {
        case EventType::Initialized: event.succeeded = std::get<bool>(given.at(0)); break;
        case EventType::ProductRequestSucceeded:
            setProducts(std::get<host::Strings>(given.at(0)));
            setReceipts(std::get<host::Strings>(given.at(1)));
            event.products = listOf(products);
            break;
        // A new payment overwrites an earlier receipt under the same id.
        case EventType::PaymentSucceeded: event.receipt = &(receipts[text(0)] = {text(0), text(1), text(2)}); break;
        case EventType::PaymentFailed:
            event.alreadyOwned = std::get<int32_t>(given.at(0)) == ERROR_ALREADY_OWNED;
            event.text = text(1);
            break;
        default: event.text = text(0); break;
        }
        // The event is a local variable, so listeners must not keep its address.
        engine::events().dispatch(EVENT_NAME, &event);
    }
};

IAPController* IAPController::getInstance()
{
    return SingletonSlot<IAPController>::current();
}

// A handler that returns true stops the event from reaching further listeners.
engine::CustomListener* IAPController::createIAPEventListener(std::function<bool(const EventData*)> handler)
{
    return engine::make<engine::CustomListener>(EVENT_NAME, [handler = std::move(handler)](engine::CustomEvent& event) {
        if (handler(event.get<const EventData>()))
            event.stopPropagation();
    });
}

IAPController::IAPController() : _impl(std::make_shared<Impl>())
{
    for (const auto& [name, type] : NATIVE_METHODS) {
        // The store calls on a thread of its choice.
        host::Natives::bind(name, [weak = std::weak_ptr(_impl), type = type](const host::Arguments& given) {
            // The arguments are captured by copy, because the task may run after the callback has
            // returned. If the controller is gone by then, the lock fails and the answer is
            // dropped.
            engine::scheduler().post([weak, type, given] {
                if (const auto impl = weak.lock())
                    impl->receive(type, given);
            });
            return host::JavaValue();
        });
    }
}

IAPController::~IAPController()
{
    for (const auto& [name, type] : NATIVE_METHODS)
        host::Natives::bind(name, nullptr);
}

void IAPController::initLibrary()
{
    host::call({host::STORE_CLASS, "n2jInit", "()V"});
}

// The ids of the last request stay in force as the filter for the answer.
void IAPController::refreshProducts()
{
    host::call({host::STORE_CLASS, "n2jRefresh", "()V"});
}

void IAPController::refreshProducts(const std::vector<std::string>& productIds)
{
    // Must be set before the call, as the answer is filtered by these ids.
    _impl->requestedIds = productIds;
    host::call({host::STORE_CLASS, "n2jRefresh", "([Ljava/lang/String;)V"}, {productIds});
}

void IAPController::purchase(const std::string& productId)
{
    host::call({host::STORE_CLASS, "n2jPurchase", "(Ljava/lang/String;)V"}, {productId});
}

// The stored receipt is not removed here or on success; it stays until a new receipt list arrives.
void IAPController::consume(const std::string& productId)
{
    host::call({host::STORE_CLASS, "n2jConsume", "(Ljava/lang/String;)V"}, {productId});
}

std::vector<const IAP::Product*> IAPController::getProducts() const
{
    return listOf(_impl->products);
}

// Returns null for an unknown id. The pointer should not be kept past the next product answer.
const IAP::Product* IAPController::getProduct(const std::string& productId) const
{
    return findIn(_impl->products, productId);
}

std::vector<const IAP::Receipt*> IAPController::getReceipts() const
{
    return listOf(_impl->receipts);
}

const IAP::Receipt* IAPController::getReceipt(const std::string& productId) const
{
    return findIn(_impl->receipts, productId);
}
