/*
 * Runs the medal exchange screen: three tabs of rewards that share one scroll view, the counts of
 * medals held, and the trade itself. The first requests store the conversion and the reward lists,
 * from which initWithIntent then builds the screen, so their answers have to be read before it. A
 * press on a row leads through an optional loss warning and the confirm dialog to tradeMedal,
 * which sends the exchange, refreshes the account and, on success, fetches the lists again. The
 * totals in _conversion are the shared source for the counts shown and for which rows are
 * affordable.
 */
#include "screens/medal/MedalTradeLayer.h"

#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/json/Json.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/ShopRequests.h"
#include "screens/medal/DialogMedalTradeAutoTrade.h"
#include "screens/medal/DialogMedalTradeConfirm.h"
#include "screens/medal/MedalTradeElement.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/MedalTradeIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/touch/ScreenTouches.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>

using namespace engine;

namespace {

using Self = MedalTradeLayer;

constexpr int32_t SLOT_FIRST = 0, SLOT_SECOND = 1;
constexpr int32_t MESSAGE_TITLE = 230000;
constexpr int32_t MESSAGE_HELP_TITLE = 230001;
constexpr int32_t MESSAGE_DONE_TITLE = 230008, MESSAGE_DONE_TEXT = 230009, MESSAGE_DONE_BUTTON = 230010;
constexpr int32_t MESSAGE_PIECES_TITLE = 230013, MESSAGE_PIECES_TEXT = 230014, MESSAGE_PIECES_BUTTON = 230015;
constexpr int32_t MESSAGE_LOSS_TITLE = 230016, MESSAGE_LOSS_TEXT = 230017, MESSAGE_LOSS_YES = 230018,
                  MESSAGE_LOSS_NO = 230019;
constexpr Vec2 LIST_START{10, -10};
// Room added once to the content height, below the last row.
constexpr float LIST_BOTTOM = 12;

/// The lists of the three medals, as "listExchangeableReward" answers them.
struct RewardLists {
    std::vector<ResponseListExchangeableRewardElement> gold, silver, bronze;

    void serialize(json::Archive& ar)
    {
        // The keys are the medal types as text, with 3 for gold and 1 for bronze.
        ar("3", gold);
        ar("2", silver);
        ar("1", bronze);
    }
};

std::string countText(int32_t count)
{
    return fmt::format("{}", std::min(count, Self::MOST_SHOWN));
}

}  // namespace

// One callback serves the rows of all three lists. A row receives it when it is created, so it has
// to be set before the first list is filled; setting it later does not reach existing rows.
Self::MedalRewardList::ButtonCallback Self::MedalRewardList::_buttonCallback;

// One tab's list

std::vector<Self::Element> Self::MedalRewardList::listed(const std::vector<Element>& elements)
{
    std::vector<Element> shown;
    for (const Element& element : elements) {
        // Drops rewards that are used up. A limit of 3 with 3 taken leaves 0 and is dropped, with
        // 2 taken it stays, and a limit of 0 stays however often it was taken.
        if (!(element.exchange_limit > 0 && element.exchange_limit - element.exchange_count < 1))
            shown.push_back(element);
    }
    return shown;
}

float Self::MedalRewardList::percentFor(float savedY, float contentHeight, float viewHeight)
{
    // Nothing can scroll when both heights are equal, and the division below would be by zero.
    // Content is never lower than the view, because renew raises it to the view's height.
    if (contentHeight == viewHeight)
        return 100;
    // The inner position runs from view height minus content height at the top up to 0 at the
    // bottom. With content 1000 and view 400, -600 gives 0 percent, -300 gives 50 and 0 gives 100.
    // The clamp covers a position saved while the list was longer: -600 with content now 900 would
    // give -20 and becomes 0.
    return std::clamp((savedY / (contentHeight - viewHeight) + 1) * 100, 0.0f, 100.0f);
}

void Self::MedalRewardList::setup(Node* tab, ScrollView* view, Vec2 start, Size rowSize, float viewHeight,
                                  int32_t ownedMedals, const std::vector<Element>& elements,
                                  Pemo::DetailDialogs* details)
{
    _tab = tab;
    _view = view;
    _start = start;
    _rowSize = rowSize;
    _viewHeight = viewHeight;
    _details = details;
    // Without a scroll view no rows are made, and the tab node keeps the visibility it has.
    if (!_view)
        return;
    renew(ownedMedals, elements);
    const Vec2 current = _view->getInnerPosition();
    // Closes the list and saves the topmost position, so its first opening starts at the first
    // row. It is forced because the list may already count as closed, and an unforced call would
    // then save nothing. The content height used here comes from the renew just above.
    setEnable(false, {current.x, std::min(0.0f, _viewHeight - _contentSize.height)}, true);
}

void Self::MedalRewardList::renew(int32_t ownedMedals, const std::vector<Element>& elements)
{
    const std::vector<Element> shown = listed(elements);
    _listedCount = shown.size();
    const float pitch = _rowSize.height + ROW_GAP;
    // With a pitch of 100, five rows need 512. A short list is raised to the view's height, so its
    // rows still start at the top of the view.
    _contentSize = {_view ? _view->getContentSize().width : 0,
                    std::max(_viewHeight, LIST_BOTTOM + pitch * static_cast<float>(shown.size()))};
    _origin = _start;
    // Positions count upward from the bottom of the content, so rows are placed downward from
    // here. A height of 512 and a start of -10 put the first row at 502 and, with a pitch of 100,
    // the second at 402.
    _top = _start.y + _contentSize.height;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Element& element = shown[i];
        const bool affordable = ownedMedals >= element.price;
        MedalTradeElement* row = nullptr;
        // Rows are reused by index and new ones are made just for the part of the list that has
        // grown. After a reward disappears, the rows behind it take on the next reward each.
        if (i < _rows.size()) {
            row = _rows[i];
            // Compared before row->renew, which overwrites the element that the row remembers.
            const bool changed = row->getElement().reward_object_id != element.reward_object_id ||
                                 row->getElement().reward_master_id != element.reward_master_id;
            row->renew(element, affordable);
            // The touch cover was made with the ids of the reward whose details it opens, so
            // another reward needs a new one.
            if (changed && _details) {
                if (Node* icon = row->getLayout()->tryFind("//Node/LabelNode/pq_IconNode"))
                    _details->createTouchableCoverWidget(element.reward_object_id, element.reward_master_id,
                                                         element.grant_num, false, icon, true);
            }
        } else {
            row = MedalTradeElement::create();
            if (_view)
                _view->addChild(row);
            row->setup(element, affordable, _buttonCallback, nullptr);
            if (_details && row->getLayout()) {
                if (Node* icon = row->getLayout()->tryFind("//Node/LabelNode/pq_IconNode"))
                    _details->createTouchableCoverWidget(element.reward_object_id, element.reward_master_id,
                                                         element.grant_num, false, icon, true);
            }
            _rows.push_back(row);
        }
        row->setPosition({_origin.x, _top - pitch * static_cast<float>(i)});
        row->setEnable(true);
    }
    // Spare rows are switched off, not removed, and serve again when the list grows.
    for (size_t i = shown.size(); i < _rows.size(); ++i)
        _rows[i]->setEnable(false);
}

bool Self::MedalRewardList::setEnable(bool enabled, Vec2 position, bool force)
{
    // An unforced call that changes nothing returns false. That leaves the saved position of a
    // closed list untouched, and switchTab relies on it to play no sound when the open tab is
    // pressed again.
    if (!force && enabled == _enabled)
        return false;
    _enabled = enabled;
    for (size_t i = 0; i < _rows.size(); ++i)
        _rows[i]->setVisible(enabled && i < _listedCount);
    if (_tab)
        _tab->setVisible(enabled);
    if (enabled) {
        // An unforced opening ignores the given position, which belongs to the tab being left, and
        // goes back to the list's own saved one.
        if (force)
            _saved = position;
        if (_view) {
            // The view is shared, so a glide started on the previous tab has to stop first. The
            // inner size is set before scrolling because the percentage is measured against it.
            _view->stopAutoScroll();
            _view->setInnerSize(_contentSize);
            _view->scrollToPercentVertical(percentFor(_saved.y, _contentSize.height, _viewHeight));
        }
    } else if (_view) {
        // Closing stores where the list was left, for the next time it opens.
        _saved = position;
    }
    return true;
}

// The scene

Self::MedalTradeLayer() = default;
Self::~MedalTradeLayer() = default;

std::string Self::_response()
{
    return getServerAPICall()->getResponseData().get("response");
}

bool Self::parseConversion(const std::string& body)
{
    // Read into a local first, so an empty or unreadable body leaves the stored conversion as it
    // was. The two parsers below work the same way.
    ResponseUnitToCurrencyConv read;
    if (body.empty() || !json::read(body, [&](json::Archive& ar) { ar("result", read); }))
        return false;
    _conversion = read;
    return true;
}

bool Self::parseRewards(const std::string& body)
{
    RewardLists read;
    if (body.empty() || !json::read(body, [&](json::Archive& ar) { ar("result", read); }))
        return false;
    _goldElements = std::move(read.gold);
    _silverElements = std::move(read.silver);
    _bronzeElements = std::move(read.bronze);
    return true;
}

bool Self::parseExchange(const std::string& body)
{
    std::vector<ResponseExchangeWithReward> read;
    if (body.empty() || !json::read(body, [&](json::Archive& ar) { ar("result", read); }))
        return false;
    // An empty result still counts as read; _lastExchange then keeps what it held, which
    // tradeMedal has cleared beforehand.
    if (!read.empty())
        _lastExchange = read.front();
    return true;
}

bool Self::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // An answer is read just when a response came and the call completed; otherwise the stored
    // data stays as it is.
    const auto ok = [call](HttpResponse* response) { return response && call->isCompleted(); };
    // The conversion is requested before the reward lists and the user data. The first two answers
    // are parsed into members here; the third has no reader in this chain.
    return _entry.alternateSlots(SLOT_FIRST)
        .then<PostDataKVS_unitToCurrencyConv>()
        .readAnswer([this, ok](HttpResponse* response) {
            if (ok(response))
                parseConversion(_response());
        })
        .then<PostDataKVS_listExchangeableReward>()
        .readAnswer([this, ok](HttpResponse* response) {
            if (ok(response))
                parseRewards(_response());
        })
        .then<PostDataKVS_getFreqUsedUserData>()
        .start(this, call, completion);
}

bool Self::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    // Copied because _leave needs it much later, to find the scene to go back to.
    if (intent)
        _intent = *intent;
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
    _root = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_root)
        return false;
    addChild(_root);
    scheduleUpdate();

    // The medals held are the conversion's totals, until the account says otherwise.
    const UserData& user = AccountData::getInstance()->getUserData();
    // Three zero totals are replaced by the account's counts. This has to come before
    // initializePart, where the texts and the affordability of the rows are worked out from these
    // totals.
    if (_conversion.TotalQtyGold == 0 && _conversion.TotalQtySilver == 0 && _conversion.TotalQtyBronze == 0) {
        _conversion.TotalQtyGold = user.currency_gold;
        _conversion.TotalQtySilver = user.currency_silver;
        _conversion.TotalQtyBronze = user.currency_bronze;
    }
    initializePart();

    const ui::Element layout(_root);
    _chrome = ui::placeChrome(this, layout,
                              {.lock = &_touchManager,
                               .callZ = 1,
                               .menuBackground = true,
                               .rhythm = true,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE,
                               .titleOnEntrance = false});
    // Back does nothing while the scene is leaving or a request is running. Otherwise an open
    // detail comes first, then the loss dialog, and leaving the scene is the last step.
    _back.ignoreWhile([this] { return _leaving || getServerAPICall()->isConnecting(); })
        .sound()
        .closeWith([this] {
            if (!_details.closeSomething())
                return false;
            SoundUtils::playSe(SE_SYS_CANSEL);
            return true;
        })
        .close(&_lossDialog)
        .leave([this] { _leave(); });
    ui::listenToTouches(this, &_touchManager, {.whileUnlocked = true});
    runAction(act::sequence({act::delay(TITLE_DELAY), act::call(guarded(this, [this] { _chrome.playTitle(); }))}));

    // The same test as in the dialog's linesOf, where a medal needs at least 1 added, so the
    // dialog opened here has at least one line to count.
    if (_conversion.AddQtyGold > 0 || _conversion.AddQtySilver > 0 || _conversion.AddQtyBronze > 0) {
        runAction(act::sequence(
            {act::delay(CONVERSION_DELAY), act::call(guarded(this, [this] {
                 auto* dialog = ui::addDialog<DialogMedalTradeAutoTrade>({this, 200}, &_touchManager, _conversion);
                 dialog->openScrollDialog();
             }))}));
    }
    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_MEDAL_TRADE);
    return true;
}

void Self::initializePart()
{
    // Set before initializeList creates the rows. The affordable flag is ignored, as the confirm
    // dialog works it out again from the medals held.
    MedalRewardList::setButtonCallback([this](const Element& element, bool) { _onRowButton(element); });
    const auto button = [this](const char* name, std::function<void()> action) {
        auto* found = _root->find<Widget>(std::string("//") + name);
        if (!found)
            return;
        found->setOnTouch([this, action = std::move(action)](TouchPhase phase) {
            // Acts on release and not once the scene has begun to leave.
            if (phase == TouchPhase::Ended && !_leaving)
                action();
        });
        _buttons.push_back(found);
    };
    button("HelpButton", [this] { pressHelpButton(); });
    button("TabWindow/BronzeMedalButton", [this] { switchTab(MEDAL_BRONZE, true); });
    button("TabWindow/SilverMedalButton", [this] { switchTab(MEDAL_SILVER, true); });
    button("TabWindow/GoldMedalButton", [this] { switchTab(MEDAL_GOLD, true); });
    initializeText();
    initializeList();
    // The lists were set up closed, so this opens the first tab; being part of the build-up, it
    // makes no sound.
    switchTab(MEDAL_GOLD, false);
}

std::tm Self::readEndTime(const std::string& text)
{
    std::tm time{};
    std::istringstream in(text);
    in >> std::get_time(&time, "%Y/%m/%d %H:%M:%S");
    // A failed read can leave some fields filled, so the whole time is reset to zeros.
    if (in.fail())
        time = {};
    return time;
}

void Self::initializeText()
{
    // The date comes from the first bronze reward and stays the same for whichever tab is open.
    const std::tm end = readEndTime(_bronzeElements.empty() ? "00000/00/00 00:00:00" : _bronzeElements[0].end_datetime);
    const ui::Element limit(_root->find("//pq_ListLimit"));
    limit["pq_MinuteNum"].setText(fmt::format("{:02d}", end.tm_min));
    limit["pq_HourNum"].setText(fmt::format("{:02d}", end.tm_hour));
    limit["pq_DayNum"].setText(fmt::format("{:02d}", end.tm_mday));
    // std::tm counts months from 0 and years from 1900: March 2030 is held as 2 and 130, so 1 and
    // 1900 are added back.
    limit["pq_MonthNum"].setText(fmt::format("{:02d}", end.tm_mon + 1));
    limit["pq_YearNum"].setText(fmt::format("{:04d}", end.tm_year + 1900));
    _setOwnedTexts();
}

void Self::_setOwnedTexts()
{
    const ui::Element own(_root->find("//TabWindow/OwnMedalNode"));
    own["//pq_BronzeMedalNum"].setText(countText(getMedalCount(MEDAL_BRONZE)));
    own["//pq_SilverMedalNum"].setText(countText(getMedalCount(MEDAL_SILVER)));
    own["//pq_GoldMedalNum"].setText(countText(getMedalCount(MEDAL_GOLD)));
}

void Self::initializeList()
{
    Node* bronzeTab = _root->find("//TabWindow/pq_BronzeMedalTab");
    Node* silverTab = _root->find("//TabWindow/pq_SilverMedalTab");
    Node* goldTab = _root->find("//TabWindow/pq_GoldMedalTab");
    // The row size and the view height are needed by the list setups below, which lay out their
    // rows at once.
    _rowSize = MedalTradeElement::getSizeWithLoad();
    _view = _root->find<ScrollView>("//TabWindow/pq_ScrollView");
    float viewHeight = 0;
    if (_view) {
        _view->setDirection(ScrollView::Direction::Vertical);
        NodeUtils::setupCommonDesignScrollViewBar(_view);
        _view->setBarAutoHide(false);
        _view->scrollToTop();
        viewHeight = _view->getContentSize().height;
    }
    // Set up before the lists, because they create the touch covers of their rows through it.
    _details.setup(_root->find("//pq_DialogNode"), &_touchManager, getServerAPICall(),
                   [this] { return !_holding.wasStilling(); });
    _holding.stillRadius = 10;
    _holding.setEventListner(nullptr);
    _bronze.setup(bronzeTab, _view, LIST_START, _rowSize, viewHeight, getMedalCount(MEDAL_BRONZE), _bronzeElements,
                  &_details);
    _silver.setup(silverTab, _view, LIST_START, _rowSize, viewHeight, getMedalCount(MEDAL_SILVER), _silverElements,
                  &_details);
    _gold.setup(goldTab, _view, LIST_START, _rowSize, viewHeight, getMedalCount(MEDAL_GOLD), _goldElements, &_details);
}

int32_t Self::getMedalCount(int32_t medalType) const
{
    switch (medalType) {
    case MEDAL_BRONZE: return _conversion.TotalQtyBronze;
    case MEDAL_SILVER: return _conversion.TotalQtySilver;
    case MEDAL_GOLD: return _conversion.TotalQtyGold;
    default: return 0;
    }
}

const std::vector<Self::Element>& Self::getElements(eMedalType type) const
{
    // Any type other than bronze or silver yields the gold list.
    return type == MEDAL_BRONZE ? _bronzeElements : type == MEDAL_SILVER ? _silverElements : _goldElements;
}

bool Self::isLoss(int32_t rewardObjectId, int32_t rewardMasterId)
{
    if (rewardObjectId != ServerObjectType_Unit)
        return false;
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromBaseUBID(rewardMasterId);
    // A warning is due for a unit that the account already has and that cannot be awakened.
    // Rewards that are not units, and units without account data, count as no loss.
    return unit && !GameLogic::isCanUnitAwaken(unit->m_unit_id);
}

bool Self::isGetSoul() const
{
    // Works from the ids that tradeMedal stored, since this is asked after several requests have
    // been answered.
    if (_tradedObjectId != ServerObjectType_Unit)
        return false;
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromBaseUBID(_tradedMasterId);
    return unit && unit->piece_num > 0;
}

void Self::switchTab(eMedalType type, bool withSound)
{
    // Read once before the lists change. Opening one of them scrolls the shared view, and a list
    // closed after that would otherwise save the new tab's position as its own.
    const Vec2 position = _view ? _view->getInnerPosition() : Vec2{};
    const bool bronze = _bronze.setEnable(type == MEDAL_BRONZE, position, false);
    const bool silver = _silver.setEnable(type == MEDAL_SILVER, position, false);
    const bool gold = _gold.setEnable(type == MEDAL_GOLD, position, false);
    if ((bronze || silver || gold) && withSound)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
}

void Self::renew(eMedalType type)
{
    // The position is read before the rows change. The forced calls below give it to each list as
    // its saved position, and percentFor clamps it where the content is now shorter.
    const Vec2 position = _view ? _view->getInnerPosition() : Vec2{};
    _bronze.renew(getMedalCount(MEDAL_BRONZE), _bronzeElements);
    _bronze.setEnable(type == MEDAL_BRONZE, position, true);
    _silver.renew(getMedalCount(MEDAL_SILVER), _silverElements);
    _silver.setEnable(type == MEDAL_SILVER, position, true);
    _gold.renew(getMedalCount(MEDAL_GOLD), _goldElements);
    _gold.setEnable(type == MEDAL_GOLD, position, true);
    _setOwnedTexts();
}

void Self::_onRowButton(const Element& element)
{
    if (_leaving)
        return;
    // The reference points into the row, which may be renewed for another reward while the dialogs
    // are open. The copy keeps the reward that was pressed.
    const Element copy = element;
    if (isLoss(copy.reward_object_id, copy.reward_master_id))
        openLossConfirmDialog([this, copy] { openTradeConfirmDialog(copy); });
    else
        openTradeConfirmDialog(copy);
}

void Self::openLossConfirmDialog(std::function<void()> decided)
{
    // Made once and kept, so the back handling can close it. The texts and the decided function
    // are set at each opening, because the function carries the reward just pressed.
    if (!_lossDialog) {
        _lossDialog = ui::addDialog<DialogConfirm>({this, 200}, &_touchManager);
        _lossDialog->setEnabledCloseButton(false);
    }
    _lossDialog->setDialogText(messageText(MESSAGE_LOSS_TITLE), messageText(MESSAGE_LOSS_TEXT),
                               messageText(MESSAGE_LOSS_YES), messageText(MESSAGE_LOSS_NO));
    _lossDialog->setDecidedFunc(std::move(decided));
    _lossDialog->setCanceledFunc([] {});
    _lossDialog->openDialog();
}

void Self::openTradeConfirmDialog(const Element& element)
{
    auto* dialog = ui::addDialog<DialogMedalTradeConfirm>(
        {this, 200}, &_touchManager, ui::setUpWith([&](DialogMedalTradeConfirm& made) {
            // Has to come before setup, which passes the call on to the dialog's details.
            made.setServerAPICall(getServerAPICall());
            const Element copy = element;
            made.setup(getMedalCount(element.currency_type), element, [this, copy] { tradeMedal(copy); });
        }));
    dialog->openScrollDialog();
}

void Self::tradeMedal(const Element& element)
{
    // Remembered for isGetSoul, as the element itself is not kept once the request is sent.
    _tradedObjectId = element.reward_object_id;
    _tradedMasterId = element.reward_master_id;
    // An exchange that is answered without a result must not report the one before.
    _lastExchange = {};
    PostDataKVS_exchangeWithReward request;
    request.reward_group_id = element.reward_group_id;
    request.reward_id = element.reward_id;
    ServerAPICall* call = getServerAPICall();
    call->request(request,
                  guarded(this,
                          [this, call](HttpClient*, HttpResponse* response) {
                              // A failed exchange ends the chain here; the lists and the counts
                              // shown stay as they were.
                              if (!response || !call->isCompleted())
                                  return;
                              parseExchange(_response());
                              // The account is refreshed whatever the exchange answered, and the
                              // lists are not touched until that is done, so they are judged by
                              // the counts after the trade.
                              call->request(PostDataKVS_getFreqUsedUserData(),
                                            guarded(this,
                                                    [this](HttpClient*, HttpResponse*) {
                                                        const UserData& user =
                                                            AccountData::getInstance()->getUserData();
                                                        _conversion.TotalQtyBronze = user.currency_bronze;
                                                        _conversion.TotalQtySilver = user.currency_silver;
                                                        _conversion.TotalQtyGold = user.currency_gold;
                                                        // Result 1 is the success that leads on to new lists
                                                        // and the message. With any other result just the
                                                        // counts held are rewritten.
                                                        if (_lastExchange.exchange_result == 1)
                                                            updateList();
                                                        else
                                                            _setOwnedTexts();
                                                    }),
                                            SLOT_SECOND);
                          }),
                  SLOT_FIRST);
}

void Self::updateList()
{
    ServerAPICall* call = getServerAPICall();
    call->request(PostDataKVS_listExchangeableReward(),
                  guarded(this,
                          [this, call](HttpClient*, HttpResponse* response) {
                              if (!response || !call->isCompleted())
                                  return;
                              // Has to come before renew, which fills the rows from these lists.
                              // If the body cannot be read, the rows are renewed from the old
                              // lists with the new counts.
                              parseRewards(_response());
                              // Opens the tab of the medal that was paid with. The conversion
                              // keeps the number within 1 to 3 before the cast, so 0 becomes 1.
                              renew(static_cast<eMedalType>(
                                  MedalTradeElement::convertMedalTypeToImageId(_lastExchange.currency_type)));
                              auto* done = ui::addMessage({this, 200}, &_touchManager,
                                                          {messageText(MESSAGE_DONE_TITLE),
                                                           messageText(MESSAGE_DONE_TEXT),
                                                           messageText(MESSAGE_DONE_BUTTON),
                                                           {}});
                              // The message about pieces waits until this one is closed, so the
                              // two do not overlap. The callback is set before the dialog opens.
                              if (isGetSoul())
                                  done->setClosedCallback(guarded(this, [this] { showSoulGetDialog(); }));
                              done->openDialog();
                          }),
                  SLOT_SECOND);
}

void Self::showSoulGetDialog()
{
    ui::addMessage(
        {this, 200}, &_touchManager,
        {messageText(MESSAGE_PIECES_TITLE), messageText(MESSAGE_PIECES_TEXT), messageText(MESSAGE_PIECES_BUTTON), {}})
        ->openDialog();
}

void Self::pressHelpButton()
{
    // It has a lock of its own, opens at once and removes itself when it closes.
    DialogWebView* web = ui::openForOneUse(ui::addDialog<DialogWebView>({this, 200}, ui::DialogLock::own()));
    web->setTitleText(messageText(MESSAGE_HELP_TITLE));
    web->loadURL(URL_HELP_MEDAL);
}

void Self::update(float dt)
{
    SceneBaseLayer::update(dt);
    // The details set up in initializeList ask _holding through their condition, so it has to be
    // advanced here with each update.
    _holding.update(dt);
}

void Self::_leave()
{
    // Set first, so the back key, the screen's buttons and the rows ignore further presses while
    // the scene changes.
    _leaving = true;
    unscheduleUpdate();
    // The intent may name the scene to go back to, and is then handed on to it. Without one the
    // way leads home.
    if (const auto back = MedalTradeIntent::readFrom(&_intent).backScene)
        ui::leave(static_cast<eSceneID>(*back), &_intent);
    else
        ui::leave(SCENE_HOME);
}
