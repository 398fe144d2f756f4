/*
 * Lets the player exchange diamonds for products, listed on two tabs by the kind of payment. Two
 * step machines run from update: the scene's builds the list and waits for input, the confirm
 * window's shows the contents, checks the balance, sends the exchange and reads list and account
 * again. Buttons mostly leave a request that a machine picks up in its Input step. A tapped row
 * travels as a copy through _selected to _confirm.product, and the scene waits for _confirm.open
 * to turn false before it rebuilds the rows from AccountData.
 */
#include "screens/exchange/DiamondTradeLayer.h"

#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Clock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/ShopRequests.h"
#include "parts/shop/dialogs/DialogShortageResult.h"
#include "shell/intents/DiamondTradeIntent.h"
#include "shell/scene/Leave.h"
#include "shell/scene/LeaveStep.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/rewards/Rewards.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/touch/TouchCovers.h"
#include "ui/touch/ScreenTouches.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

using Self = DiamondTradeLayer;

// The list needed on entry and the requests of the confirm window use different slots; everything
// sent through _send goes to SLOT_EXCHANGE.
constexpr int32_t SLOT_LIST = 1, SLOT_EXCHANGE = 0;
constexpr int32_t MESSAGE_TITLE = 70013;
constexpr int32_t MESSAGE_SHORT_TITLE = 70014, MESSAGE_SHORT = 70015, MESSAGE_SHORT_PAID = 70016;
constexpr int32_t MESSAGE_CONFIRM_TITLE = 70017, MESSAGE_DONE_TITLE = 70018, MESSAGE_DONE = 70019;
constexpr int32_t MESSAGE_PIECES = 230014, MESSAGE_SPENT_DANCER = 230017;
constexpr float ROW_X = 10, LIST_PADDING = 10;
/// Our icons are drawn 112 wide: at 0.82 they keep apart on the 94-point step.
constexpr float ICON_SCALE = 0.82f;
// Added to the corner of each cell in layOutIcons. The y is negative because the rows of icons run
// downwards from the top of the content.
constexpr Vec2 ICON_OFFSET{57, -58};
// Becomes free space under the last row of icons, as the content itself hangs from the top of the
// inner area.
constexpr float CONTENT_TOP_GAP = 22;

const char* FRAME = "pq_ScrollFrame_L";

}  // namespace

Self::DiamondTradeLayer() = default;
Self::~DiamondTradeLayer() = default;

// Any kind other than paid only is measured against the disks field. Price colours, the check
// before the exchange and the shortage dialog all use this, so they agree on what counts as
// enough.
int32_t Self::balanceFor(int32_t payKind)
{
    const UserData& user = AccountData::getInstance()->getUserData();
    return payKind == PAY_PAID_ONLY ? user.disks_purchased : user.disks;
}

// Builds the rows of one tab and leaves out products whose limit is used up. With a limit of 3, a
// count of 2 stays and a count of 3 goes; a limit of -1 means no limit.
std::vector<Self::Commodity> Self::commoditiesOf(const ResponseListExchangeableProduct& list, int32_t tab)
{
    const auto& products = tab == TAB_PAID_ONLY ? list.paid_only : list.free_and_paid;
    std::vector<Commodity> rows;
    for (size_t n = 0; n < products.size(); ++n) {
        const ResponseListExchangeableProduct::Product& product = products[n];
        if (product.exchange_upper_limit != -1 && product.exchange_count >= product.exchange_upper_limit)
            continue;
        // The index is the place in the server's list, not among the rows, because _fillContents
        // looks the product up there. If the second of three products is used up, the rows carry 0
        // and 2.
        rows.push_back(
            {.contentsCount = static_cast<int32_t>(product.asset_list.size() + product.sp_login_bonus_list.size()),
             .exchangeCount = product.exchange_count,
             .upperLimit = product.exchange_upper_limit,
             .productListId = product.priduct_list_id,
             .productId = product.product_id,
             .icon = product.product_icon,
             .name = product.product_name,
             .price = product.product_price,
             .payKind = tab == TAB_PAID_ONLY ? PAY_PAID_ONLY : PAY_FREE_AND_PAID,
             .index = static_cast<int32_t>(n)});
    }
    return rows;
}

// Calls place for each asset and then each bonus, in that order, and returns the y under the last
// row. If five fit a row, 7 assets and 2 bonuses fill rows of 5, 2 and 2, and the result is minus
// three pitches.
float Self::layOutIcons(size_t assets, size_t bonuses, const std::function<void(Vec2 at)>& place)
{
    Vec2 cursor{0, 0};
    int32_t inRow = 0;
    for (const size_t count : {assets, bonuses}) {
        for (size_t n = 0; n < count; ++n) {
            // The wrap waits until another icon really needs the room, so a group that exactly
            // fills its row does not leave an empty one behind.
            if (inRow == ICONS_A_ROW) {
                cursor = {0, cursor.y - ICON_PITCH};
                inRow = 0;
            }
            place(cursor + ICON_OFFSET);
            cursor.x += ICON_PITCH;
            ++inRow;
        }
        // Closes the group's last row so that bonuses begin on a new one. An empty group takes no
        // height.
        if (inRow > 0) {
            cursor = {0, cursor.y - ICON_PITCH};
            inRow = 0;
        }
    }
    return cursor.y;
}

// Asks for the product list as the screen is entered.
bool Self::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    return _entry.alternateSlots(SLOT_LIST).then<PostDataKVS_listExchangeableProduct>().start(this, call, completion);
}

bool Self::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _connecting.setup(getServerAPICall(), 3);
    // An intent that names no scene to go back to leads home.
    _values.backwardScene = DiamondTradeIntent::readFrom(intent).backwardScene.value_or(SCENE_HOME);
    scheduleUpdate();

    LayoutCache::loadData(CSB_FILE_NAME, 0);
    _root = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    // The setup below and the later steps use _root without testing it, so a missing layout must
    // end here.
    if (!_root)
        return false;
    addChild(_root);
    const ui::Element layout(_root);

    _wireTabs();
    _setupList();
    _buildConfirmWindow();

    _chrome = ui::placeChrome(this, layout,
                              {.lock = &_touchManager,
                               .dialogsUseCall = false,
                               .statusBackground = false,
                               .menuWindowZ = ui::MENU_WINDOW_Z,
                               .dialogHolderZ = ui::DIALOG_Z,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE,
                               .titleAt = Vec2{0, 0},
                               .titleOnEntrance = false});
    ui::listenToTouches(this, &_touchManager, {.firstFinger = true, .release = ui::Release::Always});

    _addDialogs();

    // Covers the screen from the start, so no touch gets through before the scene's Unblock step
    // lifts it.
    _touchproof = Pemo::Touchproof::create();
    addChild(_touchproof, 1000);
    _touchproof->setup();
    _touchproof->activate();
    // Just the request is set here. The first Rebuild step turns it into the current tab.
    _requestedTab = TAB_PAID_ONLY;
    setOnEnterTransitionFinished(guarded(this, [this] { _chrome.playTitle(); }));
    return true;
}

// The two tabs: products paid for with paid diamonds only, or with either kind.
void Self::_wireTabs()
{
    const ui::Element layout(_root);
    for (const auto& [name, tab] : {std::pair{"//pq_YuusyouButton", int32_t{TAB_PAID_ONLY}},
                                    std::pair{"//pq_BothButton", int32_t{TAB_FREE_AND_PAID}}}) {
        if (auto* button = layout.find<Widget>(name)) {
            // The button merely notes the wanted tab. The Input step sees that it differs from the
            // current one and rebuilds, so a list is not replaced in the middle of a touch
            // handler.
            button->setOnTouch([this, tab](TouchPhase phase) {
                if (phase == TouchPhase::Ended && _currentTab != tab) {
                    SoundUtils::playSe(SE_SYS_TAP_SELECT);
                    _requestedTab = tab;
                }
            });
        }
    }
}

void Self::_setupList()
{
    _list = ui::Element(_root).find<ScrollView>("//pq_ScrollView");
    // Without a scroll view _list stays null, and _rebuildList then updates the labels but adds no
    // rows.
    if (!_list)
        return;
    // Rows live in a container of their own, so a rebuild can remove them all without touching the
    // view's other children.
    _container = Node::create();
    _container->setName("namelessNode");
    _list->addChild(_container);
    _touchpad.setUiParts(_list);
    _touchpad.vertical = true;
    _touchpad.reversed = true;
    _touchpad.engineInertia = true;
    _touchpad.stepSize = ROW_PITCH;
    // The weak reference makes the check answer blocked, instead of reaching for a view that is
    // gone.
    _touchpad.blocked = [list = Weak<ScrollView>(_list)] { return !list || !Pemo::isVisibleNode(list.get()); };
    _list->setDirection(ScrollView::Direction::Vertical);
    _list->setBarEnabled(true);
    Pemo::setupScrollbar(_list, {0, 0});
    _list->setInnerSize(_list->getContentSize());
}

// The result, warning and shortage dialogs with the details, and what the back press closes before it leaves.
void Self::_addDialogs()
{
    const ui::Element dialogs = ui::Element(_root)["pq_DialogNode"];
    _result = ui::addDialog<DialogResult>(dialogs, &_touchManager);
    _warning = ui::addDialog<DialogConfirm>(dialogs, &_touchManager);
    _shortage = ui::addDialog<DialogShortageResult>(dialogs, &_touchManager);
    // The last function tells the details whether the window's list was moving, so that letting go
    // after a drag is not taken for a tap on an icon.
    _details.setup(dialogs.get(), &_touchManager, getServerAPICall(),
                   [this] { return !_confirm.touchpad.wasStilling(); });
    // The entries are listed from the details down to leaving, so a back press deals with whatever
    // is open before it touches the window or the screen.
    _back.sound()
        .closeWith([this] { return _details.closeSomething(); })
        .close(&_result)
        .closeWith([this] {
            if (!_warning || !_warning->isVisible())
                return false;
            // Sets _cancelled before the dialog goes away. The Warned step moves on just when one
            // of its two flags is set, and would otherwise wait without end.
            if (_cancelFunction)
                _cancelFunction();
            _warning->closeDialog();
            return true;
        })
        .close(&_shortage)
        .leave([this] {
            // With the confirm window open, back closes the window instead of the screen. While a
            // request is running it does neither, so the exchange is not abandoned halfway.
            if (!_confirm.open)
                _steps.request(Step::Leave);
            else if (!_confirm.requestInFlight)
                _confirm.steps.request(WindowStep::Close);
        });
}

// Builds the window once, hidden, for reuse by every product; the Open step fills it.
void Self::_buildConfirmWindow()
{
    const ui::Element dialogs(_root->find("//pq_DialogNode"));
    _confirm.layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME_CONFIRM);
    if (!_confirm.layout)
        return;
    dialogs.addChild(_confirm.layout);
    const ui::Element window(_confirm.layout);
    // The window's own parts stay; the rest goes onto the paper, clipped between the shadow and the insert point.
    _confirm.clipContent = ui::moveIntoGeneratedLayout(_confirm.layout, _confirm.nodes, {"fade", FRAME, "Panel"},
                                                       std::string("/Node/") + FRAME + "/Panel/Node");
    _confirm.scrollView = window.find<ScrollView>("//pq_ScrollView");
    if (ScrollView* view = _confirm.scrollView) {
        _confirm.touchpad.setUiParts(view);
        _confirm.touchpad.vertical = true;
        _confirm.touchpad.reversed = true;
        _confirm.touchpad.engineInertia = true;
        _confirm.touchpad.stepSize = ROW_PITCH;
        _confirm.touchpad.blocked = [view = Weak<ScrollView>(view)] {
            return !view || !Pemo::isVisibleNode(view.get());
        };
        view->setDirection(ScrollView::Direction::Vertical);
        view->setBarEnabled(true);
        Pemo::setupScrollbar(view, {0, 0});
        // Holds the icons apart from the view's other children, so _fillContents can clear them
        // for each product.
        _confirm.content = Node::create();
        _confirm.content->setName("namelessNode");
        view->addChild(_confirm.content);
    }
    // The close button and the dimmed background do the same. They answer just in the Input step,
    // so a tap cannot close the window during a check or an exchange.
    for (const char* name : {"//CloseButton", "//fade"}) {
        if (auto* close = window.optional(name).as<Widget>()) {
            close->setOnTouch([this](TouchPhase phase) {
                if (phase == TouchPhase::Ended && _confirm.steps.is(WindowStep::Input)) {
                    SoundUtils::playSe(SE_SYS_CANSEL);
                    _confirm.steps.request(WindowStep::Close);
                }
            });
        }
    }
    if (auto* ok = window.find<Widget>("//pq_OKButton/Button")) {
        Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(ok, window["//pq_OKButton"], nullptr,
                                                                    [this](Widget*, TouchPhase phase) {
                                                                        if (phase == TouchPhase::Ended) {
                                                                            SoundUtils::playSe(SE_SYS_OK);
                                                                            // Leaves the decision to the Input step, which
                                                                            // starts with the balance check.
                                                                            _confirm.steps.request(WindowStep::Decide);
                                                                        }
                                                                        return true;
                                                                    });
    }
    window["//TitleText"].setMessage(MESSAGE_CONFIRM_TITLE);
    _confirm.layout->setVisible(false);
    // A second cover, apart from the screen's own, added after the window. It is active just from
    // the Block step to the Unblock step.
    _confirm.touchproof = Pemo::Touchproof::create();
    dialogs.addChild(_confirm.touchproof);
    _confirm.touchproof->setup();
    _confirm.touchproof->deactivate();
}

// Fills a list row or the confirm window's label, which keep the price under different nodes. The
// commodity's node has to be set first; without one nothing is drawn.
void Self::updateInfo(Commodity& commodity, bool inConfirmWindow, bool withTexts)
{
    if (!commodity.node)
        return;
    const ui::Element label(commodity.node);
    if (withTexts) {
        label["//pq_RewardName"].setText(commodity.name);
        label["//pq_RewardNum"].hide();
    }
    // A balance equal to the price is enough: at a price of 300, a balance of 300 stays white and
    // 299 takes the deficit colour. The Decide step compares in the same way.
    const bool short_ = balanceFor(commodity.payKind) < commodity.price;
    label[inConfirmWindow ? "//PayNode/pq_Num" : "//PayMedalNode/pq_Num"]
        .setText(Pemo::decimalToString(commodity.price, 0))
        .setTextColor(short_ ? Rgba(Pemo::Colors::getColorDeficit()) : Rgba(Pemo::Colors::getColorWhite()));
    const ui::Element icons = label["//pq_IconNode"];
    // The confirm window's label is reused for each product, so the last icon has to go first.
    icons.removeAllChildren();
    auto* sprite = Sprite::create();
    Pemo::setPngToSpriteSafely(sprite, "shop_icon/" + commodity.icon);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition({0, 0});
    sprite->setScale(1);
    sprite->setVisible(true);
    icons.addChild(sprite);
    // Keeps the parts of the label from holding on to touches, so a drag across it can still move
    // the list.
    Pemo::disableAllSwallowers(commodity.node);
    const bool limited = commodity.upperLimit != -1;
    // With a limit of 5 and 2 exchanges made it shows 3. A negative count is treated as 0, so the
    // number cannot exceed the limit.
    if (limited)
        label["//pq_RemainingNumber/pq_Num"].setText(commodity.upperLimit - std::max(0, commodity.exchangeCount));
    label["//pq_RemainingNumber"].setVisible(limited);
}

void Self::_rebuildList()
{
    const UserData& user = AccountData::getInstance()->getUserData();
    // The Input step compares these two values with the account and rebuilds on a difference.
    // Storing them here, with the labels they describe, stops it from rebuilding again and again.
    _shownFree = user.disks_free;
    _shownPaid = user.disks_purchased;
    const ui::Element layout(_root);
    layout["//pq_YuusyouTab"].setVisible(_currentTab == TAB_PAID_ONLY);
    layout["//pq_BothTab"].setVisible(_currentTab == TAB_FREE_AND_PAID);
    layout["//TabWindow/OwnDiamondNode/MusyouNode/pq_value_musyou"].setText(Pemo::decimalToString(user.disks_free, 0));
    layout["//TabWindow/OwnDiamondNode/YuusyouNode/pq_value_yuusyou"].setText(
        Pemo::decimalToString(user.disks_purchased, 0));
    const ResponseListExchangeableProduct& list = AccountData::getInstance()->getListExchangeableProduct();
    const std::tm end = Clock::toLocal(list.exhibit_end_timestamp);
    // The time structure counts years from 1900 and months from 0, so year 125 and month 0 are
    // shown as 2025 and 01.
    layout["//pq_YearNum"].setText(fmt::format("{:4d}", end.tm_year + 1900));
    layout["//pq_MonthNum"].setText(fmt::format("{:02d}", end.tm_mon + 1));
    layout["//pq_DayNum"].setText(fmt::format("{:02d}", end.tm_mday));
    layout["//pq_HourNum"].setText(fmt::format("{:02d}", end.tm_hour));
    layout["//pq_MinuteNum"].setText(fmt::format("{:02d}", end.tm_min));

    _rows = commoditiesOf(list, _currentTab);
    if (!_list || !_container)
        return;
    // Kept and restored around the rebuild, so the list does not jump to the top after an
    // exchange.
    const float scroll = _touchpad.getScrollValue();
    _container->removeAllChildren();
    const ui::ListGrid grid{
        .pitch = {0, ROW_PITCH}, .first = {ROW_X, LIST_PADDING}, .extra = LIST_PADDING, .fillView = true};
    ui::ListFiller(_list, grid).fill(std::ssize(_rows), [&](int32_t index, Vec2 at) {
        Commodity& row = _rows[static_cast<size_t>(index)];
        Node* node = LayoutCache::createNode(CSB_FILE_NAME_ROW);
        if (!node)
            return;
        node->setPosition(at);
        _container->addChild(node);
        row.node = node;
        if (auto* button = ui::Element(node).find<Widget>("//Button")) {
            // The handler owns a copy, because _rows is replaced at the next rebuild and a
            // reference into it would dangle.
            const Commodity copy = row;
            Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(
                button, ui::Element(node)["//pq_TradeButton"], nullptr, [this, copy](Widget*, TouchPhase phase) {
                    // A tap counts just if the list was at rest and the scene waits for input. The
                    // first keeps a drag from opening the window, the second keeps it from opening
                    // twice.
                    if (phase == TouchPhase::Ended && _touchpad.wasStilling() && _steps.is(Step::Input)) {
                        _selected = copy;
                        _steps.request(Step::Confirm);
                        SoundUtils::playSe(SE_SYS_OK);
                    }
                    return true;
                });
        }
        updateInfo(row, false, true);
    });
    _touchpad.setSelectedValue(0);
    _touchpad.setScrollValueAndConverge(scroll);
}

// Looks up the chosen product's contents, stores them for the later checks, and lays out their
// icons. The lists are refilled before the view is tested, so the checks work even without a
// scroll view.
void Self::_fillContents()
{
    _confirm.assets.clear();
    _confirm.bonuses.clear();
    const ResponseListExchangeableProduct list = AccountData::getInstance()->getListExchangeableProduct();
    const auto& products = _confirm.product.payKind == PAY_FREE_AND_PAID ? list.free_and_paid : list.paid_only;
    // The index comes from commoditiesOf and refers to the server's list. The bounds test covers a
    // list that has become shorter since; the window then shows no contents.
    if (_confirm.product.index >= 0 && _confirm.product.index < static_cast<int32_t>(products.size())) {
        const auto& product = products[_confirm.product.index];
        // Turns the server's type and id into the pair used for reward icons. Assets all get the
        // order 0, while bonuses keep the order in which they are granted.
        const auto add = [](std::list<ConfirmWindowInfo::Inclusion>& into, const auto& entry, int32_t order) {
            int32_t type = 0, id = entry.object_master_id;
            Pemo::getRewardTypeAndIdFromServerObjectTypeAndObjectMasterId(entry.object_type, entry.object_master_id,
                                                                          type, id);
            into.push_back({type, id, entry.grant_num, order});
        };
        for (const auto& entry : product.asset_list)
            add(_confirm.assets, entry, 0);
        for (const auto& entry : product.sp_login_bonus_list)
            add(_confirm.bonuses, entry, entry.grant_order);
    }
    if (!_confirm.content || !_confirm.scrollView)
        return;
    _confirm.content->removeAllChildren();
    // Assets first, then bonuses, to match the order in which layOutIcons asks for places. The
    // pointers refer to list elements, which stay put as long as the lists are not changed.
    std::vector<const ConfirmWindowInfo::Inclusion*> all;
    for (const auto& entry : _confirm.assets)
        all.push_back(&entry);
    for (const auto& entry : _confirm.bonuses)
        all.push_back(&entry);
    size_t next = 0;
    const float lowest = layOutIcons(_confirm.assets.size(), _confirm.bonuses.size(), [&](Vec2 at) {
        // Moves on even if no icon can be made, so a missing one leaves its cell empty and the
        // following icons keep their places.
        const ConfirmWindowInfo::Inclusion& entry = *all[next++];
        Node* icon = Pemo::createRewardIconNode(entry.type, entry.id, entry.count, false, false, nullptr);
        if (!icon)
            return;
        icon->setScale(ICON_SCALE);
        _details.createTouchableCoverWidget(entry.type, entry.id, entry.count, false, icon, true);
        icon->setPosition(at);
        _confirm.content->addChild(icon);
        Pemo::disableAllSwallowers(icon);
    });
    // The lowest y is zero or negative, so subtracting it gives a height. Two rows at a pitch of
    // 94 end at -188, which makes 210 with the gap.
    const float innerHeight = CONTENT_TOP_GAP - lowest;
    _confirm.scrollView->setInnerSize({_confirm.scrollView->getContentSize().width, innerHeight});
    // Uses the size read back from the view and not innerHeight, so the icons hang from the top
    // even if the view keeps a larger inner area.
    _confirm.content->setPosition({0, _confirm.scrollView->getInnerSize().height});
    _confirm.scrollView->scrollToTop();
}

// Looks at the assets, not the bonuses. A unit the account has no data for does not count; one
// that can no longer awaken makes the window warn before the exchange.
bool Self::_containsSpentDancer() const
{
    for (const auto& entry : _confirm.assets) {
        if (entry.type != ServerObjectType_Unit)
            continue;
        const UnitData* unit = AccountData::getInstance()->getUnitDataFromBaseUBID(entry.id);
        if (unit && !GameLogic::isCanUnitAwaken(unit->m_unit_id))
            return true;
    }
    return false;
}

// Runs after the exchange and after the account has been requested again, so it judges by the
// newest data. _fillContents must have stored the assets before.
bool Self::_containsOwnedPieces() const
{
    for (const auto& entry : _confirm.assets) {
        if (entry.type != ServerObjectType_Unit)
            continue;
        const UnitData* unit = AccountData::getInstance()->getUnitDataFromBaseUBID(entry.id);
        if (unit && unit->piece_num > 0)
            return true;
    }
    return false;
}

void Self::_send(PostDataKVS_Interface&& request)
{
    // Set before the request goes out: a completion that ran at once would otherwise be
    // overwritten, and the waiting step would hang. The single flag allows for one request at a
    // time.
    _confirm.requestInFlight = true;
    getServerAPICall()->request(request,
                                guarded(this, [this](HttpClient*, HttpResponse*) { _confirm.requestInFlight = false; }),
                                SLOT_EXCHANGE);
}

// Used for both messages after an exchange. The step that follows waits until the dialog is no
// longer visible, so the second cannot open over the first.
void Self::_showResult(int32_t textId)
{
    _result->setString(messageText(MESSAGE_DONE_TITLE), messageText(textId), Pemo::getNotifyDialogOkButtonText());
    _result->openDialog();
}

// The confirm window opens, waits for the player, and closes; the checks and the exchange run from it.
void Self::_stepConfirm(WindowStep state)
{
    // The split depends on the order of the WindowStep values: checks lie from Decide up to Block,
    // the exchange from Block up to Close. A new step must be placed in the range of the method
    // that handles it.
    if (state >= WindowStep::Decide && state < WindowStep::Block)
        return _stepConfirmChecks(state);
    if (state >= WindowStep::Block && state < WindowStep::Close)
        return _stepConfirmExchange(state);
    ConfirmWindowInfo& w = _confirm;
    const ui::Element window(w.layout);
    const ui::Element frame = window.optional(FRAME);
    switch (state) {
    case WindowStep::Idle:
        if (w.steps.take(WindowStep::Open))
            w.steps.go(WindowStep::Open);
        return;
    case WindowStep::Open: {
        // The scene's WaitConfirm step watches this flag, and it stays true through all checks and
        // requests until Close.
        w.open = true;
        // Read on opening and written back in WriteSeen, so closing the window without an exchange
        // writes nothing.
        w.knowledge.readUp(Pemo::RewardKnowledge::KEY);
        frame.pauseAtStart("animation_00");
        window.show();
        const UserData& user = AccountData::getInstance()->getUserData();
        window["//pq_value_musyou"].setText(Pemo::decimalToString(user.disks_free, 0));
        window["//pq_value_yuusyou"].setText(Pemo::decimalToString(user.disks_purchased, 0));
        // The copied product still points at its list row. It must be turned to the window's label
        // before updateInfo draws, or the row would be changed instead.
        w.product.node = window["//LabelNode"].get();
        updateInfo(w.product, true, true);
        _fillContents();
        return w.steps.go(WindowStep::Appear);
    }
    case WindowStep::Appear:
        // The first pass holds the animation at its first frame, and a later one plays it with the
        // sound.
        if (w.steps.time() == 0) {
            frame.pauseAtStart("animation_00");
            return;
        }
        SoundUtils::playSe(SE_SYS_POPUP);
        frame.play("animation_00");
        window.show();
        return w.steps.go(WindowStep::Input);
    case WindowStep::Input:
        // Close is looked at before Decide, so if both were requested the window closes and
        // nothing is spent.
        if (w.steps.take(WindowStep::Close))
            return w.steps.go(WindowStep::Close);
        if (w.steps.take(WindowStep::Decide))
            return w.steps.go(WindowStep::Decide);
        return;
    // Lets the scene go on, while the next step hides the window.
    case WindowStep::Close: w.open = false; return w.steps.go(WindowStep::Closed);
    case WindowStep::Closed:
        frame.pauseAtStart("animation_00");
        window.hide();
        return w.steps.go(WindowStep::Idle);
    default: return w.steps.go(WindowStep::Idle);
    }
}

// Whether the exchange may go ahead: the balance, and a warning where it spends a dancer.
void Self::_stepConfirmChecks(WindowStep state)
{
    ConfirmWindowInfo& w = _confirm;
    switch (state) {
    case WindowStep::Decide:
        // Checked again at this moment rather than relying on the colour of the price, since the
        // balance may have changed while the window was open.
        return w.steps.go(balanceFor(w.product.payKind) < w.product.price ? WindowStep::Short
                                                                          : WindowStep::CheckDancers);
    case WindowStep::CheckDancers: return w.steps.go(_containsSpentDancer() ? WindowStep::Warn : WindowStep::Block);
    case WindowStep::Warn:
        // Cleared before the dialog opens, so an answer to an earlier warning cannot decide this
        // one.
        _decided = _cancelled = false;
        _warning->setDialogText(Pemo::getNotifyDialogTitleText_mono(), messageText(MESSAGE_SPENT_DANCER),
                                Pemo::getNotifyDialogYesButtonText(), Pemo::getNotifyDialogNoButtonText());
        _warning->setDecidedFunc([this] { _decided = true; });
        // Kept in a member as well, so the back press can give the same answer as the dialog's own
        // refusal.
        _cancelFunction = [this] { _cancelled = true; };
        _warning->setCanceledFunc(_cancelFunction);
        _warning->openDialog();
        return w.steps.go(WindowStep::Warning);
    case WindowStep::Warning:
        if (!_warning->isVisible())
            w.steps.go(WindowStep::Warned);
        return;
    case WindowStep::Warned:
        // Yes goes on to the exchange, and no returns to the open window. With neither flag set
        // the step keeps waiting.
        if (_decided)
            return w.steps.go(WindowStep::Block);
        if (_cancelled)
            return w.steps.go(WindowStep::Input);
        return;
    case WindowStep::Short:
        // The text depends on the kind of payment, since a paid-only product can be out of reach
        // while the other balance is large enough.
        _shortage->setDialogText(messageText(MESSAGE_SHORT_TITLE),
                                 messageText(w.product.payKind == PAY_PAID_ONLY ? MESSAGE_SHORT_PAID : MESSAGE_SHORT),
                                 Pemo::getNotifyDialogOkButtonText());
        _shortage->setDrawValue(w.product.price, balanceFor(w.product.payKind), DialogShortageResult::TYPE_DISK, false);
        _shortage->setNumTextColor(Rgba(Pemo::Colors::getColorDeficit()), Rgba(Pemo::Colors::getColorWhite()));
        _shortage->openDialog();
        return w.steps.go(WindowStep::ShortShown);
    case WindowStep::ShortShown:
        if (!_shortage->isVisible())
            w.steps.go(WindowStep::ShortClosed);
        return;
    // The window stays open after a shortage, and it is up to the player to close it.
    case WindowStep::ShortClosed: return w.steps.go(WindowStep::Input);
    default: return w.steps.go(WindowStep::Idle);
    }
}

// The exchange, with the screen blocked, the lists and the account read again, and what it brought.
void Self::_stepConfirmExchange(WindowStep state)
{
    ConfirmWindowInfo& w = _confirm;
    switch (state) {
    // The cover stays up through all three requests, so nothing can be tapped between them.
    case WindowStep::Block: w.touchproof->activate(); return w.steps.go(WindowStep::Exchange);
    case WindowStep::Exchange: {
        PostDataKVS_exchangeInGameCurrencyWithProduct request;
        request.product_list_id = w.product.productListId;
        request.product_id = w.product.productId;
        _send(std::move(request));
        return w.steps.go(WindowStep::Exchanging);
    }
    // Waits by looking at the flag on each pass; the completion given to _send clears it.
    case WindowStep::Exchanging:
        if (!w.requestInFlight)
            w.steps.go(WindowStep::WriteSeen);
        return;
    case WindowStep::WriteSeen: w.knowledge.writeDown(); return w.steps.go(WindowStep::List);
    // The exchange count has changed, so the list is asked for again before the scene rebuilds its
    // rows. The account follows in the same way for the balances, one request after the other, as
    // they share a single flag.
    case WindowStep::List: _send(PostDataKVS_listExchangeableProduct()); return w.steps.go(WindowStep::Listing);
    case WindowStep::Listing:
        if (!w.requestInFlight)
            w.steps.go(WindowStep::Account);
        return;
    case WindowStep::Account: _send(PostDataKVS_getFreqUsedUserData()); return w.steps.go(WindowStep::AccountWait);
    case WindowStep::AccountWait:
        if (!w.requestInFlight)
            w.steps.go(WindowStep::Unblock);
        return;
    // Must come before the result dialog, whose button could not be reached under the cover.
    case WindowStep::Unblock: w.touchproof->deactivate(); return w.steps.go(WindowStep::Done);
    case WindowStep::Done:
        _showResult(MESSAGE_DONE);
        _connecting.endImmediate();
        return w.steps.go(WindowStep::DoneShown);
    case WindowStep::DoneShown:
        if (!_result->isVisible())
            w.steps.go(WindowStep::CheckPieces);
        return;
    // The message about pieces follows the first result just when it applies; otherwise the window
    // closes at once.
    case WindowStep::CheckPieces: return w.steps.go(_containsOwnedPieces() ? WindowStep::Pieces : WindowStep::Close);
    case WindowStep::Pieces: _showResult(MESSAGE_PIECES); return w.steps.go(WindowStep::PiecesShown);
    case WindowStep::PiecesShown:
        if (!_result->isVisible())
            w.steps.go(WindowStep::PiecesClosed);
        return;
    case WindowStep::PiecesClosed: return w.steps.go(WindowStep::Close);
    default: return w.steps.go(WindowStep::Idle);
    }
}

void Self::_stepScene(Step state)
{
    switch (state) {
    case Step::Start: return _steps.go(Step::WaitFrame);
    case Step::WaitFrame:
        // One frame after it is built, whether or not its entrance has finished.
        if (_steps.time() > 0)
            _steps.go(Step::Unblock);
        return;
    case Step::Unblock: _touchproof->deactivate(); return _steps.go(Step::Rebuild);
    case Step::Rebuild:
        // The wanted tab becomes the current one just here, right before the rows are built, so
        // the rows and the tab always change together.
        _currentTab = _requestedTab;
        _rebuildList();
        return _steps.go(Step::Built);
    case Step::Built: return _steps.go(Step::Input);
    case Step::Input: {
        // Leaving goes before opening the window, if both were requested.
        if (_steps.take(Step::Leave))
            return _steps.go(Step::Leave);
        if (_steps.take(Step::Confirm))
            return _steps.go(Step::Confirm);
        const UserData& user = AccountData::getInstance()->getUserData();
        // Compares with what the labels show, so a balance that changes for any reason brings a
        // fresh list.
        if (_requestedTab != _currentTab || user.disks_free != _shownFree || user.disks_purchased != _shownPaid)
            return _steps.go(Step::Rebuild);
        return;
    }
    case Step::Confirm:
    case Step::ConfirmAgain:
        // Copied again, so the window can change its product, such as the node it draws on,
        // without touching the selection.
        _confirm.product = _selected;
        _confirm.steps.request(WindowStep::Open);
        return _steps.go(Step::WaitConfirm);
    case Step::WaitConfirm:
        // On the first pass the window may not have taken the request yet, and open would still be
        // false, which would look as if it had already closed.
        if (_steps.time() > 0 && !_confirm.open)
            _steps.go(Step::Confirmed);
        return;
    // Rebuilds after the window closes, whether or not something was exchanged, and keeps the
    // scroll position.
    case Step::Confirmed: return _steps.go(Step::Rebuild);
    case Step::Leave: return ui::leaveStep(_steps, Step::Left, static_cast<eSceneID>(_values.backwardScene));
    // The cover goes up again and no further step follows, so nothing can be tapped while the
    // scene is being left.
    case Step::Left: _touchproof->activate(); return;
    default: return _steps.go(Step::Start);
    }
}

void Self::update(float dt)
{
    _connecting.update(dt);
    // The window's steps run before the scene's, so a window that closes in this update is seen by
    // the scene in the same one.
    _confirm.steps.run(dt, [this](WindowStep state) { _stepConfirm(state); });
    _steps.run(dt, [this](Step state) { _stepScene(state); });
    _touchpad.update(dt);
    _confirm.touchpad.update(dt);
}
