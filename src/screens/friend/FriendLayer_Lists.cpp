#include "screens/friend/FriendLayer.h"

#include "base/logic/GameLogic.h"
#include "base/platform/NativeBridge.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/json/Json.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/FriendRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/friend/DialogFriendSearchResult.h"
#include "screens/friend/FriendSearchParts.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_INFO = 90019;  // and the next two, one for each list
constexpr int32_t MESSAGE_WITHDRAW_LABEL = 90026;
constexpr float ROW_TOP = 148;
constexpr float LIST_TOP = 10;
constexpr float INFO_GAP = 20;
constexpr float ROW_X = 10;

enum Messages : int32_t {
    ASK_ACCEPT = 90027,
    ASK_REFUSE = 90031,
    ASK_REMOVE = 90035,
    ASK_WITHDRAW = 90039,
    DONE_WITHDRAW = 90043,
    DONE_ACCEPT = 90047,
    DONE_REFUSE = 90050,
    DONE_REMOVE = 90053,
    DONE_REQUEST = 90056,
    SEARCH_EMPTY = 90001,
    SEARCH_SELF = 90004,
    SEARCH_FULL = 90007,
    SEARCH_FRIEND = 90010,
    SEARCH_SENT = 90013,
    SEARCH_RECEIVED = 90016,
};

enum RowButton : int32_t { BUTTON_ACCEPT, BUTTON_REFUSE, BUTTON_CANCEL };

int32_t numberOf(const std::string& text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// A row

Node* FriendLayer::FriendListElement::loadCsbAndSetup(const std::string& file, bool withTitle)
{
    root = LayoutCache::createNode(file);
    if (!root)
        return nullptr;
    name = root->tryFind<Text>("LabelNode/pq_UserName");
    rank = root->tryFind<Text>("LabelNode/RankNode/pq_RankNum");
    ageLabel = root->tryFind<Text>("LabelNode/finalplay_text");
    ageNumber = root->tryFind<Text>("LabelNode/PlayDataNode/pq_Num");
    ageUnit = root->tryFind<Text>("LabelNode/PlayDataNode/pq_text");
    trophy = nullptr;
    title = nullptr;
    if (withTitle) {
        title = root->tryFind<Text>("LabelNode/ShougouNode/pq_SyougouText");
        if (Node* holder = root->tryFind("LabelNode/ShougouNode/pq_TrophyIcon")) {
            trophy = Sprite::create();
            holder->addChild(trophy);
        }
    } else if (Node* shougou = root->tryFind("LabelNode/ShougouNode")) {
        shougou->setVisible(false);
    }
    icon = CharaIconNode::create();
    if (Node* holder = root->tryFind("LabelNode/pq_CharaIconNode"))
        holder->addChild(icon);
    icon->initSetup();
    icon->startNewMarkAnimation();
    return root;
}

void FriendLayer::FriendListElement::setCharaIconTappedCallback(std::function<void()> tapped)
{
    if (!icon)
        return;
    icon->setTouchCallback([tapped = std::move(tapped)](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && tapped)
            tapped();
    });
}

// The list

void FriendLayer::initFriendListScrollView()
{
    _scrollView = _root->tryFind<ScrollView>("//window/pq_ScrollView");
    if (!_scrollView)
        return;
    _viewHeight = _scrollView->getContentSize().height;
    _scrollView->setDirection(ScrollView::Direction::Vertical);
    _scrollView->setInnerSize({_scrollView->getContentSize().width, _viewHeight * 1.5f});
    _scrollView->setBounceEnabled(false);
    Pemo::setupScrollbar(_scrollView, {0, 0});
    _scrollView->setBarAutoHide(false);
    _scrollView->scrollToTop();
    // How far the finger has moved the list, so that a drag over a row presses nothing.
    auto* listener = _scrollView->listenToTouches(false);
    listener->onBegan = [this](const Touch&) {
        _scrolled = 0;
        _lastInnerY = _scrollView->getInnerPosition().y;
        return true;
    };
    listener->onMoved = [this](const Touch&) {
        const float y = _scrollView->getInnerPosition().y;
        _scrolled += std::abs(std::trunc(y - _lastInnerY));
        _lastInnerY = y;
    };
    listener->onEnded = [this](const Touch&) { _scrolled = 0; };
    listener->onCancelled = [this](const Touch&) { _scrolled = 0; };
}

void FriendLayer::setupFriendInfoText(int32_t tab)
{
    if (_info)
        _info->removeFromParent();
    _info = LayoutCache::createNode(INFO_TEXT);
    if (auto* text = _info ? _info->tryFind<Text>("pq_Text") : nullptr)
        text->setString(messageText(MESSAGE_INFO + tab));
}

void FriendLayer::resetFriendScrollView(int32_t tab)
{
    if (!_scrollView || !_shown)
        return;
    setupFriendInfoText(tab);
    const float infoHeight = _info ? _info->getContentSize().height : 0;
    _rows = static_cast<int32_t>(_shown->size());
    _scrollView->scrollToTop();
    _innerHeight = LIST_TOP + static_cast<float>(_rows) * ROW_PITCH + infoHeight + INFO_GAP;
    _scrollView->setInnerSize({_scrollView->getContentSize().width, std::max(_innerHeight, _viewHeight)});
    _innerHeight = _scrollView->getInnerSize().height;

    const bool rebuild = !_elementsBuilt || (_tab == TAB_RECEIVED && (tab == TAB_FRIEND_LIST || tab == TAB_SENT)) ||
                         (tab == TAB_RECEIVED && _tab != TAB_RECEIVED) || _tab >= TAB_SEARCH;
    if (rebuild) {
        for (FriendListElement& element : _elements) {
            if (element.root)
                element.root->removeFromParent();
            element = {};
        }
        _rowButtons.clear();
        const bool requests = tab == TAB_RECEIVED;
        for (size_t n = 0; n < _elements.size(); ++n) {
            FriendListElement& element = _elements[n];
            if (Node* row = element.loadCsbAndSetup(requests ? ROW_REQUEST : ROW_WITH_TITLE, !requests))
                _scrollView->addChild(row);
            element.icon->setTouchManager(&_lock);
            element.setCharaIconTappedCallback([this, n] {
                if (!isFriendListScrolled())
                    openLeaderDetail(static_cast<int32_t>(n));
            });
            const std::pair<const char*, int32_t> buttons[] = {{"ConsentButton/Button", BUTTON_ACCEPT},
                                                               {"RejectionButton/Button", BUTTON_REFUSE},
                                                               {"pq_CancelButton/Button", BUTTON_CANCEL}};
            for (const auto& [path, kind] : buttons) {
                auto* button = element.root ? element.root->tryFind<Widget>(path) : nullptr;
                if (!button)
                    continue;
                button->setSwallowTouches(false);
                _rowButtons.wire(button,
                                 [this, button, kind] {
                                     if (!isFriendListScrolled())
                                         onRowButton(button->getTag(), kind);
                                 },
                                 {.sound = SE_SYS_OK, .grow = Grow::Parent});
            }
        }
        _elementsBuilt = true;
    }
    if (_info) {
        _scrollView->addChild(_info);
        _info->setPosition(_scrollView->getContentSize().width / 2,
                           _innerHeight - (LIST_TOP + static_cast<float>(_rows) * ROW_PITCH));
    }
    for (size_t n = 0; n < _elements.size(); ++n) {
        FriendListElement& element = _elements[n];
        if (!element.root)
            continue;
        const bool shown = static_cast<int32_t>(n) < _rows;
        element.root->setVisible(shown);
        if (shown)
            setupFriendListParameter(static_cast<int32_t>(n), static_cast<int32_t>(n), tab);
    }
    _scrollView->scrollToTop();
    _firstRow = 0;
    _pitch = _rows >= RECYCLE_FROM ? (_innerHeight - infoHeight) / static_cast<float>(_rows) : ROW_PITCH;
}

void FriendLayer::setupFriendListParameter(int32_t index, int32_t row, int32_t tab)
{
    if (!_shown || _shown->empty() || row < 0 || row >= static_cast<int32_t>(_shown->size()))
        return;
    FriendListElement& element = _elements[static_cast<size_t>(index)];
    element.root->setPosition(ROW_X, _innerHeight - (ROW_TOP + static_cast<float>(row) * ROW_PITCH));
    element.data = (*_shown)[static_cast<size_t>(row)];
    DialogFriendSearchResult::drawRow(element.root, element.icon, element.trophy, element.data, tab != TAB_RECEIVED,
                                      tab == TAB_FRIEND_LIST);
    if (element.icon) {
        const bool marks = tab == TAB_FRIEND_LIST || tab == TAB_RECEIVED;
        element.icon->setupNewIconOnly(marks && !isAuidNewDisplayed(element.data.auid, tab));
    }
    for (const char* path : {"ConsentButton/Button", "RejectionButton/Button", "pq_CancelButton/Button"}) {
        if (auto* button = element.root->tryFind<Widget>(path))
            button->setTag(row);
    }
    if (auto* label = element.root->tryFind<Text>("pq_CancelButton/pq_Text"))
        label->setString(messageText(tab == TAB_SENT ? MESSAGE_WITHDRAW_LABEL : ASK_REMOVE));
}

void FriendLayer::updateFriendListScrollLoadReduction()
{
    if (!_scrollView || !_shown || _tab > TAB_SENT || _rows < RECYCLE_FROM)
        return;
    const float viewTop = _innerHeight - _viewHeight;
    const float scrolled = viewTop + _scrollView->getInnerPosition().y;  // how far down from the top
    while (scrolled > static_cast<float>(_firstRow + 1) * _pitch && _firstRow + ROWS < _rows) {
        setupFriendListParameter((_firstRow + ROWS) % ROWS, _firstRow + ROWS, _tab);
        ++_firstRow;
    }
    while (_firstRow > 0 && static_cast<float>(_firstRow) * _pitch > scrolled) {
        --_firstRow;
        setupFriendListParameter(_firstRow % ROWS, _firstRow, _tab);
    }
}

// Dialogs

void FriendLayer::setupDialogResultIfNeeded()
{
    if (!_result)
        _result = ui::addDialog<DialogResult>(ui::Element(_root)["pq_DialogNode"], &_lock);
}

void FriendLayer::setupDialogConfirmIfNeeded()
{
    if (!_confirm)
        _confirm = ui::addDialog<DialogConfirm>(ui::Element(_root)["pq_DialogNode"], &_lock);
}

void FriendLayer::setupDialogCharaDetailIfNeeded()
{
    if (_detail)
        return;
    _detail = ui::addDialog<DialogCharaDetail>(ui::Element(_root)["pq_DialogNode"], &_lock);
}

void FriendLayer::showResult(int32_t first, std::function<void()> onOk)
{
    setupDialogResultIfNeeded();
    _result->setString(messageText(first), messageText(first + 1), messageText(first + 2));
    _result->setDecidedFunc([this, onOk = std::move(onOk)] {
        _result->closeDialog(false);
        if (onOk)
            onOk();
    });
    _result->openDialog();
}

void FriendLayer::ask(int32_t first, std::function<void()> onDecided)
{
    setupDialogConfirmIfNeeded();
    _confirm->setDialogText(messageText(first), messageText(first + 1), messageText(first + 2), messageText(first + 3));
    _confirm->setDecidedFunc(std::move(onDecided));
    _confirm->setCanceledFunc([] {});
    _confirm->openDialog();
}

void FriendLayer::openLeaderDetail(int32_t index)
{
    FriendListElement& element = _elements[static_cast<size_t>(index)];
    FriendData data = element.data;
    GameLogic::calcFriendUnitData(&data, index + 1);
    std::vector<AccessoryData> accessories;
    for (const AccessoryData& accessory : data.accessories) {
        if (accessory.user_accessory_id != 0 && accessory.m_accessory_id != 0)
            accessories.push_back(accessory);
    }
    setupDialogCharaDetailIfNeeded();
    _detail->_onUnitShown = [](int32_t) {};
    _detail->setArgByUnitDataListWithAccessory(getServerAPICall(), {data.unit}, {false}, &accessories, 0, false);
    _detail->openDialog();
    setAuidNewDisplayed(data.auid, _tab);
    updateTabBalloon(_tab);
    if (element.icon)
        element.icon->setupNewIconOnly(false);
}

void FriendLayer::onRowButton(int32_t row, int32_t button)
{
    if (!_shown || row < 0 || row >= static_cast<int32_t>(_shown->size()))
        return;
    const FriendData data = (*_shown)[static_cast<size_t>(row)];
    const std::string auid = fmt::format("{}", data.auid);
    const std::string shard = data.shard_id;
    if (button == BUTTON_ACCEPT) {
        ask(ASK_ACCEPT, [this, auid, shard] {
            callAPI_friendStaus(true, auid, shard, [this] {
                updateTabBalloon(TAB_FRIEND_LIST);
                updateTabBalloon(TAB_RECEIVED);
            });
        });
    } else if (button == BUTTON_REFUSE) {
        ask(ASK_REFUSE, [this, auid, shard] {
            callAPI_friendStaus(false, auid, shard, [this] { updateTabBalloon(TAB_RECEIVED); });
        });
    } else if (_tab == TAB_FRIEND_LIST) {
        ask(ASK_REMOVE, [this, auid, shard] { callAPI_friendCancel(auid, shard); });
    } else if (_tab == TAB_SENT) {
        ask(ASK_WITHDRAW, [this, auid, shard] { callAPI_cancelFriendRequest(auid, shard); });
    }
}

// The commands

bool FriendLayer::busy()
{
    return getServerAPICall()->isConnecting();
}

std::optional<std::vector<FriendData>> FriendLayer::readFriendData(std::string_view body)
{
    // The server answers a flag in place of the list when it has none to give.
    std::optional<std::vector<FriendData>> list;
    json::attempt([&] {
        const json::Document document(body);
        if (const json::Value found = document.root()["friend_data"]; !found.isBool())
            list = found.as<std::vector<FriendData>>();
    });
    return list;
}

bool FriendLayer::readSentList(HttpResponse* response)
{
    if (!response)
        return false;
    std::optional<std::vector<FriendData>> sent = readFriendData(response->body);
    if (!sent)
        return false;
    _sent = std::move(*sent);
    return true;
}

void FriendLayer::readList(List list, std::function<void()> then, int32_t slot)
{
    // The account keeps the friends and the requests received from their answers; the sent ones are the screen's own.
    ServerAPICall::Completion answered = [this, list, then = std::move(then)](HttpClient*, HttpResponse* response) {
        if (list == List::Sent && !readSentList(response))
            return;
        if (then)
            then();
    };
    switch (list) {
    case List::Received: getServerAPICall()->request(PostDataKVS_getFriendWaitList(), std::move(answered), slot); break;
    case List::Sent: getServerAPICall()->request(PostDataKVS_getMyFriendWaitList(), std::move(answered), slot); break;
    case List::Friends: getServerAPICall()->request(PostDataKVS_getFriendList(), std::move(answered), slot); break;
    }
}

void FriendLayer::rereadAfterLostAnswer(std::function<void(std::function<void()>)> read)
{
    if (getServerAPICall()->getResultCode() != CONNECTION_NO_ANSWER)
        return;
    read([this] { resetFriendList(_tab); });
}

void FriendLayer::callAPI_friendStaus(bool accept, const std::string& auid, const std::string& shard,
                                      std::function<void()> then)
{
    if (busy())
        return;
    PostDataKVS_updateFriendStaus request;
    request.r_auid = auid;
    request.r_shard_id = shard;
    request.friend_status = accept ? PostDataKVS_updateFriendStaus::Accept : PostDataKVS_updateFriendStaus::Refuse;
    const auto done = [this, accept, then] {
        showResult(accept ? DONE_ACCEPT : DONE_REFUSE, [this, then] {
            if (then)
                then();
            resetFriendList(_tab);
        });
    };
    getServerAPICall()->request(request, [this, accept, done](HttpClient*, HttpResponse* response) {
        if (!response)
            return rereadAfterLostAnswer([this](std::function<void()> then) {
                readList(
                    List::Received, [this, then] { readList(List::Friends, then, 0); }, 1);
            });
        readList(
            List::Received,
            [this, accept, done] {
                if (accept)
                    readList(List::Friends, done, 0);
                else
                    done();
            },
            1);
    });
}

template <class Request>
void FriendLayer::sendChange(const std::string& auid, const std::string& shard, List changed,
                             std::function<void()> done)
{
    if (busy())
        return;
    Request request;
    request.r_auid = auid;
    request.r_shard_id = shard;
    getServerAPICall()->request(request, [this, changed, done = std::move(done)](HttpClient*, HttpResponse* response) {
        // Only a change that went through is reported.
        if (!response)
            return rereadAfterLostAnswer([this, changed](std::function<void()> then) { readList(changed, then, 1); });
        readList(changed, done, 1);
    });
}

void FriendLayer::callAPI_friendCancel(const std::string& auid, const std::string& shard)
{
    sendChange<PostDataKVS_updateFriendStausCancel>(
        auid, shard, List::Friends, [this] { showResult(DONE_REMOVE, [this] { resetFriendList(_tab); }); });
}

void FriendLayer::callAPI_cancelFriendRequest(const std::string& auid, const std::string& shard)
{
    sendChange<PostDataKVS_cancelFriendRequest>(
        auid, shard, List::Sent, [this] { showResult(DONE_WITHDRAW, [this] { resetFriendList(_tab); }); });
}

void FriendLayer::callAPI_friendRequest(const std::string& auid, const std::string& shard)
{
    sendChange<PostDataKVS_friendRequest>(auid, shard, List::Sent, [this] { showResult(DONE_REQUEST); });
}

// The search

void FriendLayer::initFriendSearchParts()
{
    _search = make<FriendSearchParts>();
    _search->setTouchManager(&_lock);
    Node* panel = _searchNode ? _searchNode->tryFind("SearchPanel") : nullptr;
    _search->initSetup(panel ? panel : _searchNode);
    _search->copyButtonCallback = [] {
        NativeBridge::setClipBoardString(fmt::format("{}", AccountData::getInstance()->getUserData().auid));
    };
    _search->searchButtonCallback = [this](const std::string& typed) { searchFor(typed); };
}

void FriendLayer::searchFor(const std::string& typed)
{
    AccountData& account = *AccountData::getInstance();
    const int32_t number = numberOf(typed);
    if (typed.empty())
        return showResult(SEARCH_EMPTY);
    if (static_cast<int32_t>(account.getFriends().size()) >= _friendLimit)
        return showResult(SEARCH_FULL);
    if (typed == fmt::format("{}", account.getUserData().auid))
        return showResult(SEARCH_SELF);
    if (isFriendAuidFriendListExist(number, TAB_FRIEND_LIST))
        return showResult(SEARCH_FRIEND);
    if (isFriendAuidFriendListExist(number, TAB_RECEIVED))
        return showResult(SEARCH_RECEIVED);
    if (isFriendAuidFriendListExist(number, TAB_SENT))
        return showResult(SEARCH_SENT);
    callAPI_friensSearch(typed);
}

void FriendLayer::callAPI_friensSearch(const std::string& text)
{
    if (busy())
        return;
    PostDataKVS_friendSearch request;
    request.auid = text;
    getServerAPICall()->request(request, [this](HttpClient*, HttpResponse* response) {
        // Only this answer's own hit is offered, never one left over from an earlier search.
        const std::optional<std::vector<FriendData>> found =
            response ? readFriendData(response->body) : std::optional<std::vector<FriendData>>();
        if (!found || found->empty())
            return;
        const FriendData hit = found->front();
        _foundAuid = fmt::format("{}", hit.auid);
        _foundShard = hit.shard_id;
        if (!_searchResult) {
            _searchResult = ui::addDialog<DialogFriendSearchResult>(ui::Element(_root)["pq_DialogNode"], &_lock);
            _searchResult->setDecidedFunc([this] {
                _searchResult->closeDialog(false);
                callAPI_friendRequest(_foundAuid, _foundShard);
            });
            _searchResult->setCanceledFunc([this] { _searchResult->closeDialog(false); });
            _searchResult->leaderCallback = [this](const FriendData& data) {
                UnitData unit;
                unit.m_unit_id = data.friend_leader;
                unit.unit_level = data.friend_unit_level;
                unit.unit_exp = data.friend_unit_exp;
                GameLogic::calcUnitData(&unit, false, false);
                setupDialogCharaDetailIfNeeded();
                _detail->_onUnitShown = [](int32_t) {};
                _detail->setArgByUnitDataList(getServerAPICall(), {unit}, {false}, 0, false);
                _detail->openDialog();
            };
        }
        _searchResult->openDialog(&hit);
    });
}
