/*
 * Runs the shop as one state machine, which update() moves on. Opening checks that the account has
 * a birth date, with DialogAgeVerification in between if not, then fetches the shop menu, builds a
 * row for each pack on sale, unrolls the layout and rests in Input. A tapped row stores its pack
 * in _chosen and requests CheckPurchase; the purchase steps judge it by the server's clock, hand
 * it to the store, read the account again and return to Input. The server calls and the store's
 * answer share _request, so one has to end before the next begins.
 */
#include "parts/shop/DialogShop.h"

#include "data/account/AccountData.h"
#include "engine/layout/Timeline.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/ShopRequests.h"
#include "parts/shop/DialogAgeVerification.h"
#include "shell/store/IAPManager.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/lists/ListGrid.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"

using namespace engine;

namespace {

constexpr const char* FRAME = "pq_ScrollFrame_M";
constexpr const char* FRAME_PANEL = "/Node/pq_ScrollFrame_M/Panel/Node";
constexpr const char* PACK_PICTURE = "item/icon/00026.png";
/// Room below the last row and above the first.
constexpr float LIST_PADDING = 29;
constexpr float ROW_X = 16;
// This is 46 - ROW_HEIGHT. _buildList negates it, so the first row starts at y = ROW_HEIGHT - 46.
constexpr float FIRST_ROW_OFFSET = 60 - DialogShop::ROW_HEIGHT - 14;
/// How far a finger may move and still buy.
constexpr float TAP_RADIUS = 16;
constexpr int32_t STORE_Z = 1;

enum Message : int32_t {
    MESSAGE_TITLE = 70004,
    MESSAGE_DISKS_BEFORE = 70005,
    MESSAGE_DISKS_AFTER = 70006,
    MESSAGE_SALE_OVER = 70007,
    MESSAGE_LIMIT_REACHED = 70008,
    MESSAGE_PAYMENT_LAW = 190005,
    MESSAGE_SELLER = 190006,
};

}  // namespace

DialogShop::~DialogShop() = default;

Node* DialogShop::_find(const std::string& name)
{
    return Pemo::findNodeByName(_layout, name, &_nodes);
}

void DialogShop::setup(TouchManager* lock, ServerAPICall* call)
{
    scheduleUpdate();
    _lock = lock;
    _call = call;
    _connecting.setup(call, 3);
    _root = ui::addDialogRoots(*this, _content).root;
    setName("DialogShop");
    _root.hide();
    setTouchManager(lock);

    _layout = ui::load(CSB_FILE_NAME, _root);
    ui::Element(_find("pq_HomeNavigatorNode")).hide();
    _buildClipping();

    // Both nodes close the shop, though only in Input: during a purchase or while the list loads,
    // the touch is ignored.
    for (const char* closer : {"CloseButton", "fade"}) {
        if (auto* widget = dynamic_cast<Widget*>(_find(closer))) {
            widget->setTouchEnabled(true);
            widget->setOnTouch([this](TouchPhase phase) {
                if (phase == TouchPhase::Ended && _steps.is(State::Input))
                    _onClose();
            });
        }
    }

    ui::Element(_find("pq_button/Text")).setMessage(MESSAGE_PAYMENT_LAW);
    ui::Element(_find("pq_button2/Text")).setMessage(MESSAGE_SELLER);
    _buttons.wire(_find("pq_button/BgButton"), [this] { _openLegalPage(true); }, {SE_SYS_OK, Grow::Parent});
    _buttons.wire(_find("pq_button2/BgButton"), [this] { _openLegalPage(false); }, {SE_SYS_OK, Grow::Parent});

    _list = dynamic_cast<ScrollView*>(_find("pq_ScrollView"));
    if (_list) {
        _touchpad.setUiParts(_list);
        _touchpad.vertical = true;
        _touchpad.reversed = true;
        _touchpad.loop = false;
        _touchpad.engineInertia = true;
        _touchpad.tapRadius = TAP_RADIUS;
        // The list is held weakly, so once it is gone the check blocks touches instead of reaching
        // for a dead pointer.
        _touchpad.blocked = [list = Weak<ScrollView>(_list)] { return !list || !Pemo::isVisibleNode(list.get()); };
        _list->setDirection(ScrollView::Direction::Vertical);
        _list->setBarEnabled(true);
        Pemo::setupScrollbar(_list, {0, 0});
    }

    _message = ui::addDialog<DialogResult>(this, lock);
    _ageVerification = ui::addDialog<DialogAgeVerification>(this, nullptr, lock, call);
    _layout.hide();
}

void DialogShop::_buildClipping()
{
    if (!Pemo::tryFindNodeByName(_layout, "GeneratedLayout", &_nodes))
        ui::moveIntoGeneratedLayout(_layout, _nodes, {"fade", FRAME, "Panel"}, FRAME_PANEL);
}

void DialogShop::_openLegalPage(bool paymentLaw)
{
    if (!_steps.is(State::Input))
        return;
    DialogWebView* page = ui::openForOneUse(ui::addDialog<DialogWebView>(this, ui::DialogLock::own()));
    if (paymentLaw)
        page->setParamKessai();
    else
        page->setParamActOnSpec();
}

void DialogShop::_onClose()
{
    // closeButtonFunc may drop the last outside reference to the dialog. The held reference keeps
    // it alive until _loan and _steps have been used.
    const Ref<DialogShop> held = this;
    if (closeButtonFunc)
        closeButtonFunc();
    _loan.giveBack();
    _steps.set(State::Close);
}

// Does nothing, so a call to it leaves the shop open; the closing code here names
// DialogBase::closeDialog instead.
void DialogShop::closeDialog(bool) {}

bool DialogShop::_isMessageShown() const
{
    return _message && _message->isVisible();
}

bool DialogShop::closeSomething()
{
    // While a request runs, the store's purchase included, the press is swallowed and the shop
    // stays. Otherwise the message closes first, then whatever the age dialog has open, then the
    // shop.
    if (_request.pending())
        return true;
    if (_isMessageShown()) {
        _message->closeDialog(false);
        return true;
    }
    if (_ageVerification && _ageVerification->closeSomething())
        return true;
    if (!_root.isVisible())
        return false;
    DialogBase::closeDialog(false);
    return true;
}

// The list

bool DialogShop::isListed(const Commodity& commodity, int64_t now)
{
    // At the end date itself a pack is still listed, while judgePurchase already calls its sale
    // over.
    return commodity.available_purchase_end_date >= now;
}

DialogShop::State DialogShop::judgePurchase(const Commodity& commodity, int64_t now)
{
    if (now >= commodity.available_purchase_end_date)
        return State::SaleOver;
    // A negative limit means no limit. With a limit of 3, two purchases leave 1 and pass, three
    // leave 0 and stop.
    if (commodity.purchase_limit >= 0 && commodity.purchase_limit - commodity.purchase_count <= 0)
        return State::LimitReached;
    return State::Purchase;
}

void DialogShop::_buildList()
{
    if (!_list)
        return;
    _list->removeAllChildren();
    _commodities.clear();
    const int64_t now = HttpContext::getInstance()->getServerTime();
    for (const ListShopMenuData& product : AccountData::getInstance()->getListShopMenuDataList()) {
        if (isListed(product, now))
            _commodities.push_back(product);
    }

    ui::Element(_find("TitleText")).setMessage(MESSAGE_TITLE);
    ui::ListFiller(_list, {.pitch = {0, ROW_HEIGHT}, .first = {ROW_X, -FIRST_ROW_OFFSET}, .extra = LIST_PADDING})
        .fill(std::ssize(_commodities), [this](int32_t n, Vec2 at) { _addRow(_commodities[n], at); });
    _touchpad.setSelectedValue(0);
}

void DialogShop::_addRow(const Commodity& commodity, Vec2 position)
{
    const ui::Element row = ui::load(CSB_FILE_NAME_ROW, _list);
    row.setPosition(position);
    // The icon and the button below let touches through, so a drag that starts on them still
    // reaches the list.
    if (auto* icon = row.find<Widget>("//pq_itemicon/Button"))
        icon->setSwallowTouches(false);
    row["//pq_text"].setText(messageText(MESSAGE_DISKS_BEFORE) +
                             Pemo::decimalToString(commodity.in_game_currency_free + commodity.in_game_currrency_paid) +
                             messageText(MESSAGE_DISKS_AFTER));
    row["//pq_Price"].setText(Pemo::decimalToString(commodity.price));
    row["//pq_Omake"].setText(commodity.product_name);
    row["//pq_item"].setPicture(PACK_PICTURE);
    row["//New"].hide();
    row["//ParaNum"].hide();
    const bool limited = commodity.purchase_limit >= 0;
    if (limited)
        row["//pq_Num"].setText(commodity.purchase_limit - commodity.purchase_count);
    row["//pq_remaining number"].setVisible(limited);

    auto* button = row.find<Widget>("//pq_PurchaseButton/image");
    if (!button)
        return;
    button->setSwallowTouches(false);
    // The handler keeps its own copy of the pack, so it does not depend on _commodities, which the
    // next _buildList clears. wasStilling tells a tap from a drag that ended on the button.
    _buttons.wire(button,
                  [this, commodity] {
                      if (!_steps.is(State::Input) || !_touchpad.wasStilling())
                          return;
                      _purchaseRequested = true;
                      _chosen = commodity;
                      _steps.request(State::CheckPurchase);
                  },
                  {SE_SYS_OK, Grow::Parent});
}

void DialogShop::_showMessage(int32_t messageId)
{
    _message->setString(Pemo::getNotifyDialogTitleText_mono(), messageText(messageId),
                        Pemo::getNotifyDialogOkButtonText());
    _message->openDialog();
    // The loading display takes touches while it is up, so it is ended for the player to reach the
    // message's button.
    _connecting.endImmediate();
}

// The state machine

void DialogShop::_requestThenCheck(bool refresh)
{
    if (refresh)
        _request.send(this, _call, PostDataKVS_getFreqUsedUserData());
    else
        _request.send(this, _call, PostDataKVS_listShopMenu());
}

void DialogShop::_appear(bool& waits)
{
    waits = !ui::unrollScroll(_layout, LayoutCache::getTimelineFromNode(_find(FRAME)), _steps.time());
}

void DialogShop::_rewind()
{
    ui::rollUpScroll(nullptr, LayoutCache::getTimelineFromNode(_find(FRAME)));
}

void DialogShop::onExit()
{
    // Off the screen it updates no more: the call's loading display that it shows would stay, and take every touch.
    _connecting.endImmediate();
    DialogBase::onExit();
}

void DialogShop::update(float dt)
{
    _connecting.update(dt);
    _steps.run(dt, [this](State state) {
        // The split relies on the order of State: a purchase state must be declared at or after
        // CheckPurchase, and a window state before it. In the wrong half, a state would meet the
        // default case and go to Idle.
        if (state >= State::CheckPurchase)
            _runPurchaseStep(state);
        else
            _runWindowStep(state);
    });
    _touchpad.update(dt);
    _followStatus();
}

// From opening, through the birth date and the list, to showing it, and from closing to idle.
void DialogShop::_runWindowStep(State state)
{
    const auto go = [this](State next) { _steps.go(next); };
    switch (state) {
    case State::Attach:
        // The call is on loan from here until State::Close, or until _onClose gives it back
        // sooner.
        _loan.lend(_call, this);
        go(State::CheckBirthDate);
        break;
    case State::CheckBirthDate:
        go(DialogAgeVerification::isUnregistered(AccountData::getInstance()->getUserData().dob)
               ? State::OpenAgeVerification
               : State::RequestList);
        break;
    case State::OpenAgeVerification:
        _ageVerification->openDialog();
        _connecting.endImmediate();
        go(State::WaitAgeVerification);
        break;
    // Waits for the dialog to go, whatever came of it; the next step looks at the account instead,
    // which that dialog has read again after a registration.
    case State::WaitAgeVerification:
        if (!_ageVerification->isVisible())
            go(State::CheckBirthDateAgain);
        break;
    // The second check has its own state because it ends differently: a date still missing closes
    // the shop. Going back to CheckBirthDate would open the age dialog again each time the player
    // cancelled it.
    case State::CheckBirthDateAgain:
        go(DialogAgeVerification::isUnregistered(AccountData::getInstance()->getUserData().dob) ? State::Close
                                                                                                : State::RequestList);
        break;
    case State::RequestList:
        _requestThenCheck(false);
        go(State::WaitList);
        break;
    case State::WaitList:
        if (!_request.pending())
            go(State::ListAnswered);
        break;
    case State::ListAnswered: go(_request.succeeded() ? State::BuildList : State::ListFailed); break;
    // With no message on screen this closes the shop at once; otherwise it closes when the message
    // does.
    case State::ListFailed:
    case State::ListFailedWait:
        if (!_isMessageShown())
            go(State::Close);
        break;
    case State::BuildList:
        _buildList();
        _connecting.endImmediate();
        go(State::Appear);
        break;
    case State::Appear: {
        bool waits = false;
        _appear(waits);
        if (!waits)
            go(State::Appeared);
        break;
    }
    case State::Appeared:
    case State::Return: go(State::Input); break;
    case State::Input:
        if (_steps.take(State::CheckPurchase))
            go(State::CheckPurchase);
        break;
    // The close button, a failed list, a missing birth date and a close from outside meet here, so
    // closedFunc is called for each of them.
    case State::Close:
        if (closedFunc)
            closedFunc();
        _loan.giveBack();
        go(State::Closing);
        break;
    case State::Closing:
        _rewind();
        _layout.hide();
        DialogBase::closeDialog(false);
        go(State::Idle);
        break;
    case State::Idle: break;
    default: go(State::Idle); break;
    }
}

// From a tap on a pack, through the checks and the store, to the refreshed list.
void DialogShop::_runPurchaseStep(State state)
{
    const auto go = [this](State next) { _steps.go(next); };
    switch (state) {
    // The pack is judged by the server's clock as it stands now, since its sale may have ended
    // after the list was built.
    case State::CheckPurchase:
    case State::CheckPurchaseAgain: go(judgePurchase(_chosen, HttpContext::getInstance()->getServerTime())); break;
    case State::SaleOver:
        _showMessage(MESSAGE_SALE_OVER);
        go(State::SaleOverWait);
        break;
    case State::LimitReached:
        _showMessage(MESSAGE_LIMIT_REACHED);
        go(State::LimitReachedWait);
        break;
    case State::SaleOverWait:
    case State::LimitReachedWait:
    case State::RefreshFailed:
    case State::RefreshFailedWait:
    case State::PurchaseFailed:
    case State::PurchaseFailedWait:
        // A refusal, a failed purchase and a failed refresh end alike: the shop stays open and
        // goes back to Input once the message is gone.
        if (!_isMessageShown())
            go(State::Return);
        break;
    case State::Purchase:
        // A tap sets the flag and it is cleared here, so one tap starts no more than one purchase,
        // however this step is reached.
        if (!std::exchange(_purchaseRequested, false)) {
            go(State::Return);
            break;
        }
        if (!_store) {
            _store = IAPManager::create(_call);
            addChild(_store, STORE_Z);
        }
        // The callback reports true whatever the outcome, so it only ends the wait; Purchased asks
        // the call itself whether the purchase went through.
        _store->startPurchase(
            _chosen.product_id, [answered = _request.expect(this)] { answered(true); }, true);
        go(State::WaitPurchase);
        break;
    case State::WaitPurchase:
        if (!_request.pending())
            go(State::Purchased);
        break;
    case State::Purchased: go(_call->isCompleted() ? State::Refresh : State::PurchaseFailed); break;
    case State::Refresh:
        _requestThenCheck(true);
        go(State::WaitRefresh);
        break;
    case State::WaitRefresh:
        if (!_request.pending())
            go(State::Refreshed);
        break;
    case State::Refreshed: go(_request.succeeded() ? State::Return : State::RefreshFailed); break;
    default: go(State::Idle); break;
    }
}

// Opening starts the steps over; a close from outside runs the closing steps unless they run already.
void DialogShop::_followStatus()
{
    // Runs after the steps, so Attach is first handled in the next frame. When Closing has closed
    // the dialog itself, the step is already Idle and Close is not run a second time.
    if (const Status status = getStatus(); status != _lastStatus) {
        _lastStatus = status;
        if (status == STATUS_OPENING) {
            _root.show();
            _steps.set(State::Attach);
        } else if (status == STATUS_CLOSED) {
            _root.hide();
            if (!_steps.is(State::Close) && !_steps.is(State::Closing) && !_steps.is(State::Idle))
                _steps.set(State::Close);
        }
    }
}
