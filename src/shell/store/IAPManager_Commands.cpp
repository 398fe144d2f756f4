// What each command asks of the store or the server, and what their answers mean.

#include "shell/store/IAPManager.h"

#include "base/platform/IAPController.h"
#include "base/platform/UserPreferences.h"
#include "base/text/Encoding.h"
#include "data/json/Json.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/ShopRequests.h"

namespace {

constexpr const char* PENDING_KEY = "iap_map";

/// The server's results that do not end a purchase.
constexpr int32_t SERVER_BUSY = 90001;
constexpr int32_t SERVER_ALREADY_ANNOUNCED = 90004;
constexpr int32_t SERVER_SETTLED[] = {CONNECTION_OK, 90006, 90008};

// Filled and unpacked by position in saveTolvaID and loadTolvaID, so key, the product id, has to
// stay in front of value, the transaction id.
struct SavedPurchase {
    std::string key;
    std::string value;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, key, value); }
};

struct SavedPurchases {
    std::vector<SavedPurchase> tolvaTransID;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, tolvaTransID); }
};

IAPController& store()
{
    return *IAPController::getInstance();
}

}  // namespace

// startCurrentCommand looks a command up with at, which throws on a missing key, so every Command
// needs a row. Announce and AnnounceUnlessKnown share one method and differ only in the flag.
void IAPManager::makeCommandList()
{
    _commandTable = {
        {Command::InitStore, [this] { return cmdInitLibrary(); }},
        {Command::Refresh, [this] { return cmdRefreshProductToStore(); }},
        {Command::Announce, [this] { return cmdDepositCreateToGameServer(false); }},
        {Command::Pay, [this] { return cmdPurchaseToStore(); }},
        {Command::Credit, [this] { return cmdDepositUpdateToGameServer(); }},
        {Command::Consume, [this] { return cmdComsumeToStore(); }},
        {Command::Resume, [this] { return cmdResumeUpdate(); }},
        {Command::AnnounceUnlessKnown, [this] { return cmdDepositCreateToGameServer(true); }},
    };
}

// True means only that the request was made; the step stays at Waiting until the Initialized event
// reaches _onStoreEvent.
bool IAPManager::cmdInitLibrary()
{
    store().initLibrary();
    return true;
}

bool IAPManager::cmdRefreshProductToStore()
{
    if (_productsToRefresh.empty())
        store().refreshProducts();
    else
        store().refreshProducts(_productsToRefresh);
    return true;
}

bool IAPManager::cmdPurchaseToStore()
{
    if (_productId.empty())
        return false;
    store().purchase(_productId);
    return true;
}

bool IAPManager::cmdComsumeToStore()
{
    store().consume(_productId);
    return true;
}

// Works through the store's receipts one at a time. With two held, this Resume queues five
// commands for the first receipt, the last of them another Resume. Once the first receipt is
// consumed and gone from the list, that Resume does the same for the second. A Resume that finds
// no receipts queues nothing, and the flow runs out.
bool IAPManager::cmdResumeUpdate()
{
    if (const auto receipts = store().getReceipts(); !receipts.empty()) {
        using enum Command;
        _productId = receipts.front()->productId;
        // Inserted behind the current command, because update erases the first entry when it sees
        // Done.
        _commands.insert(_commands.begin() + 1, {AnnounceUnlessKnown, Credit, Consume, Refresh, Resume});
    }
    _step = Step::Done;
    return true;
}

bool IAPManager::cmdDepositCreateToGameServer(bool unlessKnown)
{
    // When the server is skipped or the id is already known, no request goes out: CONNECTION_OK
    // stands in for the answer and sets Done.
    if (_skipsServer || (unlessKnown && _pending.contains(_productId))) {
        apiResponseErrorFunc(CONNECTION_OK);
        return true;
    }
    if (!_call || _productId.empty())
        return false;

    PostDataKVS_notifyPurchaseTransactionStart request;
    request.product_id = _productId;
    _send(request, [this] {
        if (const ResponseDataKVS& answer = _call->getResponseData(); answer.contains("tolvaTransId")) {
            // The id is kept and saved before the flow moves on to the next command, so a purchase
            // cut off after paying can still be credited on a later launch.
            _pending[_productId] = answer.get("tolvaTransId");
            saveTolvaID(_pending);
        }
    });
    return true;
}

bool IAPManager::cmdDepositUpdateToGameServer()
{
    if (_skipsServer) {
        apiResponseErrorFunc(CONNECTION_OK);
        return true;
    }
    const IAP::Receipt* receipt = store().getReceipt(_productId);
    // Credit needs the call object, the store's receipt and the transaction id together; false
    // makes startCurrentCommand fail the flow with ServerRefused.
    if (!_call || !receipt || !_pending.contains(_productId))
        return false;

    PostDataKVS_depositePurchasedInGameItems request;
    request.product_id = _productId;
    request.tolva_trans_id = _pending.at(_productId);
    request.purchase_data = Encoding::base64Encode(receipt->purchaseData);
    request.data_signature = receipt->signature;
    _send(request);
    return true;
}

void IAPManager::_send(PostDataKVS_Interface& request, Callback onSuccess)
{
    const auto onAnswer = [this, onSuccess = std::move(onSuccess)](auto*, auto*) {
        // onSuccess runs before the result is judged, because SERVER_ALREADY_ANNOUNCED is judged
        // by whether _pending holds the id.
        if (_call->isCompleted() && onSuccess)
            onSuccess();
        apiResponseErrorFunc(_call->getResultCode());
    };
    _call->request(request, engine::guarded(this, onAnswer), _requestCount++);
}

// Turns a server result into the next step: a settled one moves on, SERVER_BUSY runs the same
// command again on the next update, and one not listed here cancels the flow without an error
// window.
void IAPManager::apiResponseErrorFunc(int32_t serverResult)
{
    if (std::ranges::count(SERVER_SETTLED, serverResult) > 0) {
        _step = Step::Done;
    } else if (serverResult == SERVER_BUSY) {
        _step = Step::Start;
    } else if (serverResult == SERVER_ALREADY_ANNOUNCED) {
        // With a saved id the flow can go on to Credit; without one it announces again, since
        // Credit would fail.
        _step = _pending.contains(_productId) ? Step::Done : Step::Start;
    } else {
        _step = Step::Cancel;
        _result = eIAPResultCode::ServerRefused;
        return;
    }
    if (_result == eIAPResultCode::ServerRefused)
        _result = eIAPResultCode::Ok;
}

void IAPManager::_onStoreEvent(const IAP::EventData& event)
{
    if (!isRunningPurchase())
        return;

    using enum IAP::EventType;
    switch (event.type) {
    case Initialized:
        // With reporting off, a store that fails to start cancels the flow and leaves the result
        // unchanged, so no window opens.
        if (!event.succeeded && _reportsInitFailure)
            return _fail(eIAPResultCode::StoreUnavailable);
        _step = event.succeeded ? Step::Done : Step::Cancel;
        return;
    case PaymentFailed: return _fail(event.alreadyOwned ? eIAPResultCode::AlreadyOwned : eIAPResultCode::PaymentFailed);
    case ProductRequestFailed: return _fail(eIAPResultCode::ProductRequestFailed);
    case ConsumeFailed: return _fail(eIAPResultCode::ConsumeFailed);
    case PaymentCanceled:
        _result = eIAPResultCode::Cancelled;
        _step = Step::Cancel;
        return;
    case ConsumeSucceeded:
        // The exchange empties _productId and hands its old value to erase. The preferences are
        // written only if an id was really removed.
        if (_pending.erase(std::exchange(_productId, {})) > 0)
            saveTolvaID(_pending);
        [[fallthrough]];
    case PaymentSucceeded:
    case ProductRequestSucceeded: _step = Step::Done; return;
    }
}

bool IAPManager::saveTolvaID(const PendingPurchases& pending)
{
    SavedPurchases saved;
    for (const auto& [product, transaction] : pending)
        saved.tolvaTransID.push_back({product, transaction});

    UserPreferences& preferences = *UserPreferences::getInstance();
    if (!json::attempt([&] { preferences.setStringForKey(PENDING_KEY, json::write(saved)); }))
        return false;
    preferences.flush();
    return true;
}

bool IAPManager::loadTolvaID(PendingPurchases& pending)
{
    const std::string text = UserPreferences::getInstance()->getStringForKey(PENDING_KEY);
    SavedPurchases saved;
    if (text.empty() || !json::read(text, saved))
        return false;
    // Cleared only after a successful read, which keeps the caller's map intact on failure. Were a
    // product saved twice, the later entry would win.
    pending.clear();
    for (const auto& [product, transaction] : saved.tolvaTransID)
        pending[product] = transaction;
    return true;
}
