#pragma once

#include "ui/nodes/TNodeObject.h"

#include <map>

class PostDataKVS_Interface;
class ServerAPICall;

namespace IAP {
struct EventData;
}

enum class eIAPResultCode : int32_t {
    Ok = 0,
    ServerRefused = 1,
    Cancelled = 2,
    ProductRequestFailed = 3,
    PaymentFailed = 4,
    ConsumeFailed = 5,
    AlreadyOwned = 6,
    StoreUnavailable = 7,
};

/// Takes a purchase through the store and the game server: announce, pay, credit, consume. The server's transaction
/// id is saved until the end, so that a purchase that was cut off can be finished after the next launch.
///
/// Make one with `create(call)` and add it to the scene; the call object must outlive it. One flow runs at a time, and
/// starting another meanwhile answers false.
class IAPManager : public TNodeObject<IAPManager> {
public:
    using Callback = std::function<void()>;
    /// The server's transaction ids by product id.
    using PendingPurchases = std::map<std::string, std::string>;

    static bool saveTolvaID(const PendingPurchases& pending);
    /// False, with the map untouched, when nothing readable is saved.
    static bool loadTolvaID(PendingPurchases& pending);

    ~IAPManager() override { finalize(); }
    using TNodeObject::init;
    bool init(ServerAPICall* call);
    void finalize();
    void update(float) override;

    bool startPurchase(const std::string& productId, Callback onFinished, bool consumes);
    /// Both credit and consume every purchase that the store still holds.
    bool bootIAPLibrary(Callback onFinished, bool skipsServer);
    bool restartSuspendedPurchase(Callback onFinished, bool skipsServer);
    bool updateProducts(const std::vector<std::string>& productIds, Callback onFinished);
    void cancelCommandList() { _commands.clear(); }

    bool isRunningPurchase() const { return !_commands.empty() || _flow != Flow::None; }
    bool isSucceed() const { return !isRunningPurchase() && _result == eIAPResultCode::Ok; }
    eIAPResultCode getResultCode() const { return _result; }
    void setResultCode(eIAPResultCode result) { _result = result; }
    /// When off, a flow ends without a word if the device has no store.
    void setReportsInitFailure(bool reports) { _reportsInitFailure = reports; }

private:
    enum class Command { InitStore, Refresh, Announce, Pay, Credit, Consume, Resume, AnnounceUnlessKnown };
    enum class Step { Waiting, Done, Failed, Start, Cancel };
    enum class Flow { None, Refresh, Purchase, Resume };

    void makeCommandList();
    void _startFlow(Flow flow, const std::vector<Command>& commands, Callback onFinished, bool skipsServer);
    void startCurrentCommand();
    void stepCommandList() { _commands.erase(_commands.begin()); }
    void _finishFlow();
    void _fail(eIAPResultCode result);
    void _handleFailure();
    void showErrorWindow(int32_t handlingId, bool resetsOnCancel);

    /// Each answers false when it cannot even begin.
    bool cmdInitLibrary();
    bool cmdRefreshProductToStore();
    bool cmdDepositCreateToGameServer(bool unlessKnown);
    bool cmdPurchaseToStore();
    bool cmdDepositUpdateToGameServer();
    bool cmdComsumeToStore();
    bool cmdResumeUpdate();

    void _onStoreEvent(const IAP::EventData& event);
    void _send(PostDataKVS_Interface& request, Callback onSuccess = {});
    void apiResponseErrorFunc(int32_t serverResult);

    engine::Ref<engine::CustomListener> _listener;
    ServerAPICall* _call = nullptr;
    std::map<Command, std::function<bool()>> _commandTable;
    std::vector<Command> _commands;  ///< still to do, the current one first
    int32_t _requestCount = 0;
    std::vector<std::string> _productsToRefresh;
    std::string _productId;
    Step _step = Step::Waiting;
    eIAPResultCode _result = eIAPResultCode::Ok;
    Flow _flow = Flow::None;
    PendingPurchases _pending;
    Callback _onFinished;
    bool _skipsServer = false;
    bool _reportsInitFailure = true;
};
