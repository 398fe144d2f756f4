#pragma once

#include "data/account/records/ShopData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/nodes/ConnectingLayoutControl.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/touch/Touchpad.h"
#include "ui/steps/CallLoan.h"
#include "ui/steps/RequestStep.h"
#include "ui/steps/StepMachine.h"

class DialogAgeVerification;
class DialogResult;
class IAPManager;
class ServerAPICall;

namespace engine {
class ScrollView;
}

/// The window in which disks are bought for money. It first makes sure that the player's birth date is known, then
/// lists the packs on sale, refuses one whose sale is over or that was bought as often as it may be, and hands a
/// purchase to the store. Two links show the pages that the law asks for.
///
/// Create it, add it under a node of your own, `setup` it once, assign the two ending functions and `openDialog`.
class DialogShop : public TNodeObject<DialogShop, DialogBase> {
public:
    /// One pack on sale, as the last product list had it.
    using Commodity = ListShopMenuData;

    enum class State : int32_t {
        None = 0,
        Attach,
        CheckBirthDate,
        OpenAgeVerification,
        WaitAgeVerification,
        CheckBirthDateAgain,
        RequestList,
        WaitList,
        ListAnswered,
        ListFailed,
        ListFailedWait,
        BuildList,
        Appear,
        Appeared,
        Return,
        Input,
        Close,
        Closing,
        Idle,
        CheckPurchase,
        CheckPurchaseAgain,
        SaleOver,
        SaleOverWait,
        LimitReached,
        LimitReachedWait,
        Purchase,
        WaitPurchase,
        Purchased,
        Refresh,
        WaitRefresh,
        Refreshed,
        RefreshFailed,
        RefreshFailedWait,
        PurchaseFailed = 34,
        PurchaseFailedWait,
    };

    static constexpr const char* CSB_FILE_NAME = "menu/09_shop/ui_09_ShopWindow.csb";
    static constexpr const char* CSB_FILE_NAME_ROW = "menu/09_shop/ui_09_Packdetails_label.csb";
    static constexpr float ROW_HEIGHT = 120;

    /// Run when the player closes the window, by its button or beside it.
    std::function<void()> closeButtonFunc;
    /// Run when the window begins to close, however that came about.
    std::function<void()> closedFunc;

    ~DialogShop() override;
    void setup(TouchManager* lock, ServerAPICall* call);
    /// Closes itself through its states; a close from outside does nothing.
    void closeDialog(bool force = false) override;
    bool closeSomething();
    bool isSomethingBusy() const { return _request.pending(); }
    void update(float dt) override;
    void onExit() override;

    /// A pack is listed up to and including the second its sale ends.
    static bool isListed(const Commodity& commodity, int64_t now);
    /// Where a purchase tap leads: the sale is over, the limit is reached, or the purchase goes ahead.
    static State judgePurchase(const Commodity& commodity, int64_t now);

    State getState() const { return _steps.state(); }

private:
    engine::Node* _find(const std::string& name);
    void _buildClipping();
    void _openLegalPage(bool paymentLaw);
    void _onClose();
    void _buildList();
    void _addRow(const Commodity& commodity, engine::Vec2 position);
    void _showMessage(int32_t messageId);
    void _requestThenCheck(bool refresh);
    bool _isMessageShown() const;
    void _appear(bool& waits);
    void _rewind();
    void _runWindowStep(State state);
    void _runPurchaseStep(State state);
    void _followStatus();

    engine::Ref<IAPManager> _store;
    Status _lastStatus = STATUS_INIT;
    ui::Element _root;
    TouchManager* _lock = nullptr;
    ServerAPICall* _call = nullptr;
    ui::CallLoan _loan;
    ui::RequestStep _request;  // the list, a purchase or the refresh after it

    ui::StepMachine<State> _steps{State::None};
    ui::Element _layout;
    Pemo::NodeMap _nodes;

    engine::ScrollView* _list = nullptr;  // belongs to the layout
    Pemo::Touchpad _touchpad;
    std::vector<Commodity> _commodities;
    bool _purchaseRequested = false;
    Commodity _chosen;

    engine::Ref<DialogResult> _message;
    engine::Ref<DialogAgeVerification> _ageVerification;
    Pemo::ConnectingLayoutControl _connecting;
};
