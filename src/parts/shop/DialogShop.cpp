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

    for (const char* closer : {"CloseButton", "fade"}) {
        if (auto* widget = dynamic_cast<Widget*>(_find(closer))) {
            widget->setTouchEnabled(true);
            widget->setOnTouch([this](TouchPhase phase) {
                if (phase == TouchPhase::Ended && _steps.is(STATE_INPUT))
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
    if (!_steps.is(STATE_INPUT))
        return;
    DialogWebView* page = ui::openForOneUse(ui::addDialog<DialogWebView>(this, ui::DialogLock::own()));
    if (paymentLaw)
        page->setParamKessai();
    else
        page->setParamActOnSpec();
}

void DialogShop::_onClose()
{
    const Ref<DialogShop> held = this;
    if (closeButtonFunc)
        closeButtonFunc();
    _loan.giveBack();
    _steps.set(STATE_CLOSE);
}

void DialogShop::closeDialog(bool) {}

bool DialogShop::_isMessageShown() const
{
    return _message && _message->isVisible();
}

bool DialogShop::closeSomething()
{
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
    return commodity.available_purchase_end_date >= now;
}

DialogShop::State DialogShop::judgePurchase(const Commodity& commodity, int64_t now)
{
    if (now >= commodity.available_purchase_end_date)
        return STATE_SALE_OVER;
    if (commodity.purchase_limit >= 0 && commodity.purchase_limit - commodity.purchase_count <= 0)
        return STATE_LIMIT_REACHED;
    return STATE_PURCHASE;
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
    _buttons.wire(button,
                  [this, commodity] {
                      if (!_steps.is(STATE_INPUT) || !_touchpad.wasStilling())
                          return;
                      _purchaseRequested = true;
                      _chosen = commodity;
                      _steps.request(STATE_CHECK_PURCHASE);
                  },
                  {SE_SYS_OK, Grow::Parent});
}

void DialogShop::_showMessage(int32_t messageId)
{
    _message->setString(Pemo::getNotifyDialogTitleText_mono(), messageText(messageId),
                        Pemo::getNotifyDialogOkButtonText());
    _message->openDialog();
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
    _steps.run(dt, [this](int32_t state) {
        if (state >= STATE_CHECK_PURCHASE)
            _runPurchaseStep(state);
        else
            _runWindowStep(state);
    });
    _touchpad.update(dt);
    _followStatus();
}

// From opening, through the birth date and the list, to showing it, and from closing to idle.
void DialogShop::_runWindowStep(int32_t state)
{
    const auto go = [this](int32_t next) { _steps.go(next); };
    switch (state) {
    case STATE_ATTACH:
        _loan.lend(_call, this);
        go(STATE_CHECK_BIRTH_DATE);
        break;
    case STATE_CHECK_BIRTH_DATE:
        go(DialogAgeVerification::isUnregistered(AccountData::getInstance()->getUserData().dob)
               ? STATE_OPEN_AGE_VERIFICATION
               : STATE_REQUEST_LIST);
        break;
    case STATE_OPEN_AGE_VERIFICATION:
        _ageVerification->openDialog();
        _connecting.endImmediate();
        go(STATE_WAIT_AGE_VERIFICATION);
        break;
    case STATE_WAIT_AGE_VERIFICATION:
        if (!_ageVerification->isVisible())
            go(STATE_CHECK_BIRTH_DATE_AGAIN);
        break;
    case STATE_CHECK_BIRTH_DATE_AGAIN:
        go(DialogAgeVerification::isUnregistered(AccountData::getInstance()->getUserData().dob) ? STATE_CLOSE
                                                                                                : STATE_REQUEST_LIST);
        break;
    case STATE_REQUEST_LIST:
        _requestThenCheck(false);
        go(STATE_WAIT_LIST);
        break;
    case STATE_WAIT_LIST:
        if (!_request.pending())
            go(STATE_LIST_ANSWERED);
        break;
    case STATE_LIST_ANSWERED: go(_request.succeeded() ? STATE_BUILD_LIST : STATE_LIST_FAILED); break;
    case STATE_LIST_FAILED:
    case STATE_LIST_FAILED_WAIT:
        if (!_isMessageShown())
            go(STATE_CLOSE);
        break;
    case STATE_BUILD_LIST:
        _buildList();
        _connecting.endImmediate();
        go(STATE_APPEAR);
        break;
    case STATE_APPEAR: {
        bool waits = false;
        _appear(waits);
        if (!waits)
            go(STATE_APPEARED);
        break;
    }
    case STATE_APPEARED:
    case STATE_RETURN: go(STATE_INPUT); break;
    case STATE_INPUT:
        if (_steps.take(STATE_CHECK_PURCHASE))
            go(STATE_CHECK_PURCHASE);
        break;
    case STATE_CLOSE:
        if (closedFunc)
            closedFunc();
        _loan.giveBack();
        go(STATE_CLOSING);
        break;
    case STATE_CLOSING:
        _rewind();
        _layout.hide();
        DialogBase::closeDialog(false);
        go(STATE_IDLE);
        break;
    case STATE_IDLE: break;
    default: go(STATE_IDLE); break;
    }
}

// From a tap on a pack, through the checks and the store, to the refreshed list.
void DialogShop::_runPurchaseStep(int32_t state)
{
    const auto go = [this](int32_t next) { _steps.go(next); };
    switch (state) {
    case STATE_CHECK_PURCHASE:
    case STATE_CHECK_PURCHASE_AGAIN: go(judgePurchase(_chosen, HttpContext::getInstance()->getServerTime())); break;
    case STATE_SALE_OVER:
        _showMessage(MESSAGE_SALE_OVER);
        go(STATE_SALE_OVER_WAIT);
        break;
    case STATE_LIMIT_REACHED:
        _showMessage(MESSAGE_LIMIT_REACHED);
        go(STATE_LIMIT_REACHED_WAIT);
        break;
    case STATE_SALE_OVER_WAIT:
    case STATE_LIMIT_REACHED_WAIT:
    case STATE_REFRESH_FAILED:
    case STATE_REFRESH_FAILED_WAIT:
    case STATE_PURCHASE_FAILED:
    case STATE_PURCHASE_FAILED_WAIT:
        if (!_isMessageShown())
            go(STATE_RETURN);
        break;
    case STATE_PURCHASE:
        if (!std::exchange(_purchaseRequested, false)) {
            go(STATE_RETURN);
            break;
        }
        if (!_store) {
            _store = IAPManager::create(_call);
            addChild(_store, STORE_Z);
        }
        _store->startPurchase(
            _chosen.product_id, [answered = _request.expect(this)] { answered(true); }, true);
        go(STATE_WAIT_PURCHASE);
        break;
    case STATE_WAIT_PURCHASE:
        if (!_request.pending())
            go(STATE_PURCHASED);
        break;
    case STATE_PURCHASED: go(_call->isCompleted() ? STATE_REFRESH : STATE_PURCHASE_FAILED); break;
    case STATE_REFRESH:
        _requestThenCheck(true);
        go(STATE_WAIT_REFRESH);
        break;
    case STATE_WAIT_REFRESH:
        if (!_request.pending())
            go(STATE_REFRESHED);
        break;
    case STATE_REFRESHED: go(_request.succeeded() ? STATE_RETURN : STATE_REFRESH_FAILED); break;
    case STATE_UNUSED: go(STATE_RETURN); break;
    default: go(STATE_IDLE); break;
    }
}

// Opening starts the steps over; a close from outside runs the closing steps unless they run already.
void DialogShop::_followStatus()
{
    if (const Status status = getStatus(); status != _lastStatus) {
        _lastStatus = status;
        if (status == STATUS_OPENING) {
            _root.show();
            _steps.set(STATE_ATTACH);
        } else if (status == STATUS_CLOSED) {
            _root.hide();
            if (!_steps.is(STATE_CLOSE) && !_steps.is(STATE_CLOSING) && !_steps.is(STATE_IDLE))
                _steps.set(STATE_CLOSE);
        }
    }
}
