// The flows of a purchase, and what happens when they fail.

#include "shell/store/IAPManager.h"

#include "base/app/GameApp.h"
#include "base/platform/IAPController.h"
#include "engine/events/EventDispatcher.h"
#include "net/call/ServerAPICall.h"
#include "ui/dialogs/DialogCommError.h"

namespace {

constexpr const char* LOADING_REASON = "iap_connecting";
constexpr int32_t LISTENER_PRIORITY = -1;
constexpr int32_t HANDLING_GENERAL = 12;
constexpr int32_t HANDLING_NO_STORE = 200000;

}  // namespace

bool IAPManager::init(ServerAPICall* call)
{
    loadTolvaID(_pending);
    _call = call;
    makeCommandList();
    _listener = IAPController::createIAPEventListener([this](const IAP::EventData* event) {
        _onStoreEvent(*event);
        return false;
    });
    engine::events().add(_listener, LISTENER_PRIORITY);
    return true;
}

void IAPManager::finalize()
{
    if (_listener)
        engine::events().remove(std::exchange(_listener, nullptr));
}

bool IAPManager::startPurchase(const std::string& productId, Callback onFinished, bool consumes)
{
    if (isRunningPurchase())
        return false;
    using enum Command;
    // The second Refresh stands between Pay and Credit, and Credit fails unless the store has a
    // receipt for the product.
    _startFlow(Flow::Purchase, {InitStore, Refresh, Announce, Pay, Refresh, Credit}, std::move(onFinished), false);
    if (consumes)
        _commands.push_back(Consume);
    // Set only now because _startFlow clears the product id; the commands run from update, so none
    // of them sees it empty.
    _productId = productId;
    return true;
}

bool IAPManager::bootIAPLibrary(Callback onFinished, bool skipsServer)
{
    return restartSuspendedPurchase(std::move(onFinished), skipsServer);
}

bool IAPManager::restartSuspendedPurchase(Callback onFinished, bool skipsServer)
{
    if (isRunningPurchase())
        return false;
    _startFlow(Flow::Resume, {Command::InitStore, Command::Refresh, Command::Resume}, std::move(onFinished),
               skipsServer);
    return true;
}

bool IAPManager::updateProducts(const std::vector<std::string>& productIds, Callback onFinished)
{
    if (isRunningPurchase())
        return false;
    // The list outlives this flow, so the Refresh of later flows asks for the same products until
    // another call replaces it.
    _productsToRefresh = productIds;
    _startFlow(Flow::Refresh, {Command::InitStore, Command::Refresh}, std::move(onFinished), false);
    return true;
}

void IAPManager::_startFlow(Flow flow, const std::vector<Command>& commands, Callback onFinished, bool skipsServer)
{
    _flow = flow;
    _commands = commands;
    _onFinished = std::move(onFinished);
    _skipsServer = skipsServer;
    _result = eIAPResultCode::Ok;
    _productId.clear();
    _step = Step::Start;
    scheduleUpdate();
    if (_call)
        _call->setLoading(LOADING_REASON, flow == Flow::Purchase);
}

void IAPManager::update(float)
{
    // Tested before the step, so an emptied list ends the flow whatever the step says. After the
    // last command, Done empties the list, startCurrentCommand finds nothing to start, and the
    // next update finishes.
    if (_commands.empty())
        return _finishFlow();

    switch (_step) {
    case Step::Waiting: return;
    case Step::Done: stepCommandList(); [[fallthrough]];
    case Step::Start: return startCurrentCommand();
    case Step::Cancel: return cancelCommandList();
    case Step::Failed: return _handleFailure();
    }
}

void IAPManager::startCurrentCommand()
{
    // Set before the command runs, because some commands finish at once: cmdResumeUpdate sets Done
    // itself, and a later Waiting would overwrite that and stall the flow.
    _step = Step::Waiting;
    if (!_commands.empty() && !_commandTable.at(_commands.front())())
        _fail(_commands.front() == Command::Pay ? eIAPResultCode::PaymentFailed : eIAPResultCode::ServerRefused);
}

void IAPManager::_finishFlow()
{
    // The flow is ended and unscheduled before the callback, which may start another: a flow still
    // marked as running would refuse it, and a later unschedule would stop it.
    _flow = Flow::None;
    unscheduleUpdate();
    if (_call)
        _call->setLoading(LOADING_REASON, false);
    if (const Callback onFinished = std::exchange(_onFinished, {}))
        onFinished();
}

void IAPManager::_fail(eIAPResultCode result)
{
    _result = result;
    _step = Step::Failed;
}

void IAPManager::_handleFailure()
{
    if (_result == eIAPResultCode::AlreadyOwned) {
        // Both the commands and the flow have to be cleared, or isRunningPurchase would make the
        // restart refuse. The caller's callback moves along and runs when the resume flow ends.
        cancelCommandList();
        _flow = Flow::None;
        restartSuspendedPurchase(std::exchange(_onFinished, {}), false);
        return;
    }
    // Waiting keeps update from opening another dialog on the next frame; the dialog's buttons
    // move the flow on.
    _step = Step::Waiting;
    const bool hasStore = _result != eIAPResultCode::StoreUnavailable;
    showErrorWindow(hasStore ? HANDLING_GENERAL : HANDLING_NO_STORE, hasStore);
}

void IAPManager::showErrorWindow(int32_t handlingId, bool resetsOnCancel)
{
    // A resume flow goes by the result alone: StoreUnavailable arrives here with false and turns
    // it to true, ProductRequestFailed arrives with true and turns it to false.
    if (_flow == Flow::Resume)
        resetsOnCancel = _result != eIAPResultCode::ProductRequestFailed;

    // The overlay would take the dialog's touches.
    const auto showOverlay = [this](bool shows) {
        if (_call)
            _call->setLoading(LOADING_REASON, shows);
    };
    showOverlay(false);

    auto* dialog = add<DialogCommError>();
    dialog->setupWithHandleID(handlingId);
    dialog->setDecideCloseFunc([this, dialog, showOverlay] {
        dialog->removeFromParent();
        showOverlay(_flow == Flow::Purchase);
        // The failed command is still first in the list, so Start repeats that command and not the
        // whole flow.
        _result = eIAPResultCode::Ok;
        _step = Step::Start;
    });
    dialog->setCancelCloseFunc([this, dialog, resetsOnCancel] {
        dialog->removeFromParent();
        // Without a reset, the next update finds the list empty and runs the callback; the result
        // still holds the failure, so isSucceed answers false there.
        cancelCommandList();
        if (resetsOnCancel)
            GameApp::resetApplication();
    });
}
