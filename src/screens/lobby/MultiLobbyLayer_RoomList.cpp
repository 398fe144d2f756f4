/*
 * Shows the open rooms for one co-op stage and takes the player into one, by a tap on a row, by a
 * room number or by making a new room. A first list is requested on entry, and later answers
 * replace the rooms and rebuild the rows. Joining and creating share a path: the server's answer
 * is kept as the room info, the network session is entered with it, and the standby scene follows.
 * A room made for the messenger first goes through the invitation dialog. Most steps run in
 * callbacks, so what they need later is held in members.
 */
#include "screens/lobby/MultiLobbyLayer_RoomList.h"

#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "base/text/Encoding.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/net/OpenUrl.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Config.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/RoomRequests.h"
#include "parts/shop/DialogsOnStaminaShort.h"
#include "screens/lobby/DialogMultiInvateLINE.h"
#include "screens/lobby/DialogMultiLobbyRoomSetting.h"
#include "session/NetworkLogic.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/MultiRoomListIntent.h"
#include "shell/intents/MultiStandbyIntent.h"
#include "shell/intents/SetupReturnIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/profile/DialogInputText.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {

// Indexed by a room's stance, which a new room takes from DialogMultiLobbyRoomSetting's policy.
// The order has to match that enum.
constexpr const char* RIBBONS[] = {
    "menu/14_multi/ui_14_multi/14_Ribbon00_Beginners.png",
    "menu/14_multi/ui_14_multi/14_Ribbon01_Relax.png",
    "menu/14_multi/ui_14_multi/14_Ribbon02_Walkthrough.png",
    "menu/14_multi/ui_14_multi/14_Ribbon03_Professional.png",
};
// A high-rate stage that costs this item keeps the ordinary cost label in the title.
constexpr int32_t STAMINA_ITEM_ID = 6;
constexpr int32_t HIGH_RATE_TYPE = 1;

}  // namespace

MultiLobbyLayer_RoomList::CRoomElement::~CRoomElement()
{
    // The node is null for a row whose layout could not be created.
    if (node) {
        if (node->isRunning())
            node->removeFromParent();
        else
            node->cleanup();
    }
}

MultiLobbyLayer_RoomList::MultiLobbyLayer_RoomList() = default;

MultiLobbyLayer_RoomList::~MultiLobbyLayer_RoomList()
{
    // Lifts the stop that callOpJoinRoom() sets once a room has been joined, so it does not
    // outlast this scene.
    NetworkLogic::getInstance()->setStopIncomingCommand(SCENE_MULTI_ROOM_LIST, false);
}

// Returns indexes into the given list, not copies, so they hold only as long as that list is
// unchanged. Two passes over the rooms, newest first, share one limit: friends' rooms come first,
// then the others fill what is left. With a friend's room from 9:00, a stranger's from 11:00 and a
// friend's from 10:00, the result is 2, 0, 1.
std::vector<size_t> MultiLobbyLayer_RoomList::chooseRows(const std::vector<ResponseMultiRoomList>& rooms,
                                                         int32_t stageId)
{
    std::vector<size_t> order(rooms.size());
    for (size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    // Sorts the indexes and leaves the rooms in place; rooms made at the same time keep the order
    // in which the server sent them.
    std::stable_sort(order.begin(), order.end(), [&rooms](size_t a, size_t b) {
        return ConstData::serverTimeToUnixTime(rooms[a].create_date) >
               ConstData::serverTimeToUnixTime(rooms[b].create_date);
    });
    std::vector<size_t> rows;
    if (stageId <= 0)
        return rows;
    AccountData& account = *AccountData::getInstance();
    // Marks what the first pass took, so that the second does not list a friend's room again.
    std::vector<bool> taken(rooms.size(), false);
    for (const size_t index : order) {
        if (rows.size() >= MOST_ROWS)
            break;
        const ResponseMultiRoomList& room = rooms[index];
        if (room.m_stage_id == stageId && account.getFriendDataFromAUID(room.host_u_user_id)) {
            rows.push_back(index);
            taken[index] = true;
        }
    }
    for (const size_t index : order) {
        if (rows.size() >= MOST_ROWS)
            break;
        if (!taken[index] && rooms[index].m_stage_id == stageId)
            rows.push_back(index);
    }
    return rows;
}

bool MultiLobbyLayer_RoomList::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // Refuses to start while another request is running on the same call.
    if (call->isConnecting())
        return false;
    return _entry.then<PostDataKVS_getRoomList>()
        .readAnswer([this, call](HttpResponse* response) {
            if (!response || !call->isCompleted())
                return;
            // An answer that cannot be read leaves the list as it was, so the scene can still open
            // and ask again.
            if (auto rooms = ResponseMultiRoomList::readList(response->body))
                _rooms = std::move(*rooms);
        })
        .start(this, call, completion);
}

// Builds the page in a fixed order, since later steps use what earlier ones made: the chrome
// before the stage information that writes into its title, and the scroll view before the rows
// that go into it. Fails only if the base scene or the layout does.
bool MultiLobbyLayer_RoomList::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _stageId = DEFAULT_STAGE_ID;
    // The default stage stands unless the intent names one, and a named stage is first turned into
    // its multi-play id.
    if (const auto asked = MultiRoomListIntent::readFrom(intent).stageId)
        _stageId = GameLogic::stageID2MultiStageID(*asked, 0);
    // Copied because the back action reads it long after this call, when the caller's intent may
    // be gone.
    if (intent)
        _intent = *intent;
    setLastSelectStageID(_stageId);

    _root = ui::Element(LayoutCache::createNode(CSB_FILE_NAME));
    if (!_root)
        return false;
    addChild(_root);
    _root->setPosition({0, 0});
    _chrome = ui::placeChrome(this, _root,
                              {.lock = &_touchManager,
                               .callZ = 1,
                               .windowHolderZ = 1,
                               .dialogHolderZ = 1,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE});
    // The back key does nothing while a request or a connection is under way. Otherwise the search
    // and message dialogs are closed before the scene is left, and SCENE_EVENT is the goal when
    // the intent names no scene to return to.
    _back.ignoreWhile([this] { return getServerAPICall()->isConnecting() || NetworkLogic::getIsConnecting(); })
        .sound()
        .close(&_search)
        .close(&_message)
        .leave([this] { _leaveTo(MultiRoomListIntent::readFrom(&_intent).backScene.value_or(SCENE_EVENT), &_intent); });
    initStageInfo();
    initButtons();
    initScrollView();
    // Shows the rooms that the entry request brought, without waiting for the new request made
    // below.
    resetRoomDataList();
    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_MULTI_ROOM_LIST);
    _callServerAPI_getRoomList();
    addCallbackToNetworkLogic();
    setParentOfConnectingLayout(this, 1);
    return true;
}

void MultiLobbyLayer_RoomList::initStageInfo()
{
    const ui::Element information = _root.optional("StageInformation");
    if (!information)
        return;
    const ConstData& data = *ConstData::getInstance();
    _stage = data.getStageInfoFromStageID(_stageId);
    if (_stage)
        information["pq_StageName"].setText(_stage->name);

    // The bosses of battles 1 to 4: the last of each battle whose character exists.
    std::array<int32_t, 4> bosses{-1, -1, -1, -1};
    // Later entries overwrite earlier ones of the same battle, and a battle with no usable boss
    // keeps -1.
    for (const BossActionBase* boss : data.getBossActionBase(_stageId)) {
        if (boss->battle_no >= 1 && boss->battle_no <= 4 && data.getUnitBase(boss->ub_id))
            bosses[boss->battle_no - 1] = boss->ub_id;
    }
    const ui::Element attributes = information.optional("EnemyAttribute");
    for (int32_t i = 1; i <= 4; ++i) {
        const ui::Element icon = attributes.optional(fmt::format("pq_AttributeIcon{:02}", i));
        if (!icon)
            continue;
        // The first icon stays even without a boss. For a stage with two battles, icons 3 and 4 go
        // together with arrows 02 and 03, the ones that lead to them.
        if (bosses[i - 1] < 0 && i > 1) {
            icon.hide();
            attributes.optional(fmt::format("pq_Arrow{:02}", i - 1)).hide();
            continue;
        }
        // Without a unit the sprite keeps the picture that the layout gave it.
        const UnitDataBase* unit = bosses[i - 1] > 0 ? data.getUnitBase(bosses[i - 1]) : nullptr;
        if (auto* sprite = icon.as<Sprite>(); sprite && unit)
            sprite->setPicture(fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", unit->attribute));
    }
    // The row is laid out for four battles and stands under the name's middle: so do the battles that the stage has.
    ui::centreShownMembers(attributes);

    _setting = ui::addDialog<DialogMultiLobbyRoomSetting>(_root["pq_DialogNode"], &_touchManager);
    _setting->setDecidedFunc([this] {
        // The request reads the choices from the dialog. They outlast its closing, and
        // onCreateRoomReturn() reads the invitation again later.
        _callServerAPI_createRoom();
        _setting->closeDialog(false);
    });
    _setting->setClosedFunc([] {});

    if (!_stage || !_chrome.title)
        return;
    // The ordinary label is replaced by an item's name only on a high-rate stage that costs
    // something else. With a cost of 20 the second part of the title reads "(label:20)".
    std::string cost = messageText(MESSAGE_COST);
    if (_stage->type_flag == HIGH_RATE_TYPE) {
        if (const HiRateStageInfo* hiRate = data.getHiRateStageInfo(_stageId);
            hiRate && hiRate->m_item_id != STAMINA_ITEM_ID) {
            const ItemDataBase* item = data.getItemBase(hiRate->m_item_id);
            // An item that is not in the tables leaves the title without its cost part.
            if (!item)
                return;
            cost = item->name;
        }
    }
    _chrome.title->setTitleText(messageText(MESSAGE_TITLE), fmt::format("({}:{})", cost, _stage->stamina));
}

// Wires the page's buttons. Those looked up as optional may be absent from the layout.
void MultiLobbyLayer_RoomList::initButtons()
{
    _buttons.wire(_root.optional("pq_RecruitButton"), [this] { _recruit(); }, {.sound = SE_SYS_OK});
    _buttons.wire(
        _root.optional("HelpButton"),
        [this] {
            DialogWebView* web = ui::openForOneUse(ui::addDialog<DialogWebView>({this, 1}, ui::DialogLock::own()));
            web->setTitleText(messageText(MESSAGE_HELP_TITLE));
            web->loadURL(URL_HELP_MULTI);
        },
        {.sound = SE_SYS_KIRIKAE});
    _buttons.wire(_root["SearchButton/Button"], [this] { _openSearch(); }, {.sound = SE_SYS_OK, .grow = Grow::Parent});
    _buttons.wire(_root.optional("MultiTopButton/Button"), [this] { _leaveTo(SCENE_EVENT, nullptr); },
                  {.sound = SE_SYS_OK, .grow = Grow::Parent});
    _buttons.wire(_root.optional("HenseiButton/Button"),
                  [this] {
                      // Carries the stage and this scene along, so that the team screen knows
                      // where to return to.
                      const Intent next =
                          SetupReturnIntent{.stageId = _stageId, .backScene = SCENE_MULTI_ROOM_LIST}.toIntent();
                      _leaveTo(SCENE_CHARA_ORGANIZATION, &next);
                  },
                  {.sound = SE_SYS_OK, .grow = Grow::Parent});
    // The layout may name its refresh button either way; the first name wins if both exist.
    const ui::Element update =
        _root.optional("UpdateButton") ? _root["UpdateButton"] : _root.optional("pq_ReroadButton");
    _buttons.wire(update, [this] { _callServerAPI_getRoomList(); }, {.sound = SE_SYS_KIRIKAE});
}

void MultiLobbyLayer_RoomList::initScrollView()
{
    // The list too goes by one of two names, and without either the page does without rows.
    _scrollView = _root.optional("pq_ScrollView") ? _root.find<ScrollView>("pq_ScrollView")
                                                  : _root.find<ScrollView>("BgScrollView");
    if (!_scrollView)
        return;
    _scrollView->setDirection(ScrollView::Direction::Vertical);
    Pemo::setupScrollbar(_scrollView, {14, 0});
    _scrollView->getBarStyle().width = 8;
    _scrollView->setBarAutoHide(false);
    _scrollView->setBounceEnabled(false);
    // Notes where the list stood when the touch began and where it stands now. _onRowReleased()
    // compares the two to tell a scroll from a tap, so a touch that never moves has a distance of
    // 0.
    _scrollView->setOnTouch([this](TouchPhase phase) {
        if (phase == TouchPhase::Began)
            _innerAtTouch = _innerNow = _scrollView->getInnerPosition();
        else if (phase == TouchPhase::Moved)
            _innerNow = _scrollView->getInnerPosition();
    });
    // The notice for an empty list is made once and lives inside the list, where
    // resetRoomDataList() spares it.
    _emptyLayout = LayoutCache::createNode(EMPTY_TEXT_FILE_NAME);
    if (_emptyLayout && _root.optional("StageInformation")) {
        const Size view = _scrollView->getContentSize();
        _emptyLayout->setPosition({view.width / 2, view.height});
        _scrollView->addChild(_emptyLayout);
        _emptyText = _emptyLayout->tryFind("//pq_Text");
        ui::Element(_emptyText).setMessage(MESSAGE_EMPTY);
    }
}

// Rebuilds every row from _rooms. It first gathers the row data, then sizes the list, then makes
// the labels, because their positions come from the sized list.
void MultiLobbyLayer_RoomList::resetRoomDataList()
{
    if (!_scrollView)
        return;
    // Goes through a copy of the children, as removing one changes the container's own list.
    for (Node* child : std::vector(_scrollView->getInnerContainer()->getChildren())) {
        if (child != _emptyLayout)
            child->removeFromParent();
    }
    _rows.clear();
    const ConstData& data = *ConstData::getInstance();
    AccountData& account = *AccountData::getInstance();
    for (const size_t index : chooseRows(_rooms, _stageId)) {
        const ResponseMultiRoomList& room = _rooms[index];
        Ref<CRoomElement> row = CRoomElement::create();
        row->hostUserId = room.host_u_user_id;
        row->stageId = room.m_stage_id;
        row->hostName = room.name;
        // This is the place in _rooms, not in the list on screen: if room 4 is shown first, the
        // first row holds 4. Taps and labels look the room up by it.
        row->index = static_cast<int32_t>(index);
        row->isFriend = account.getFriendDataFromUserID(room.host_u_user_id) != nullptr;
        row->stage = data.getStageInfoFromStageID(room.m_stage_id);
        _rows.push_back(row);
    }
    const Size view = _scrollView->getContentSize();
    // A row is as tall as its layout; an empty list is as tall as the view.
    const float pitch = ui::layoutSize(ROW_FILE_NAME).height + ROW_MARGIN;
    ui::ListFiller list(_scrollView, {.pitch = {0, pitch}, .first = {ROW_MARGIN, ROW_MARGIN}, .fillView = true});
    list.size(std::ssize(_rows));
    _scrollView->scrollToTop(0, false);
    if (_emptyText)
        _emptyText->setVisible(_rows.empty());
    // The container's height changes with the number of rows, so the notice is hung from its top
    // edge anew.
    if (_emptyLayout)
        _emptyLayout->setPosition({view.width / 2, _scrollView->getInnerSize().height});

    for (size_t j = 0; j < _rows.size(); ++j) {
        CRoomElement& row = *_rows[j];
        const ResponseMultiRoomList& room = _rooms[static_cast<size_t>(row.index)];
        Node* label = LayoutCache::createNode(ROW_FILE_NAME);
        // A label that cannot be made leaves its place empty; the rows after it do not move up.
        if (!label)
            continue;
        row.node = label;
        label->setPosition(list.position(static_cast<int32_t>(j)));
        _scrollView->addChild(label);
        const ui::Element element(label);
        if (Node* holder = element.optional("//CharaIconNode")) {
            row.icon = CharaIconNode::create();
            row.icon->initSetup();
            row.icon->setupIconOnly(room.unit_info.m_unit_id);
            row.icon->setupParamaterOnly(std::to_string(room.unit_info.unit_level), true);
            row.icon->setupNewIconOnly(false);
            row.icon->setSupportIconVisible(row.isFriend);
            holder->addChild(row.icon);
        }
        if (auto* button = label->tryFind<Widget>("//Button")) {
            // Lets the touch through to the list as well, so a drag that starts on a row can
            // scroll it.
            button->setSwallowTouches(false);
            if (auto* pressable = dynamic_cast<Button*>(button)) {
                pressable->setPressZoomEnabled(true);
                pressable->setZoomScale(ROW_PRESS_ZOOM);
            }
            // The index is captured by value, so the handler does not depend on the row object. It
            // is good only for the list the row was built from.
            button->setOnTouch([this, index = row.index](TouchPhase phase) {
                if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                    _onRowReleased(index);
            });
        }
        row.ribbon = label->tryFind<Sprite>("//pq_Ribbon");
        // The check keeps the stance within the four ribbons; with any other value the layout's
        // own picture stays.
        if (row.ribbon && room.stance >= 0 && room.stance < 4)
            row.ribbon->setPicture(RIBBONS[room.stance]);
        element.optional("//pq_UserName").setText(room.name);
        row.friendsOnlyMark = label->tryFind("//pq_FriendOnlyIcon");
        if (row.friendsOnlyMark)
            row.friendsOnlyMark->setVisible(room.room_type == ResponseMultiRoomList::FriendsOnly);
        element.optional("//pq_NumberOfPlayers/pq_Num").setText(std::to_string(room.member_num));
    }
}

// Decides whether letting go of a row was a tap or the end of a scroll. The distance is cut to
// whole units first, so 5.9 counts as 5, and only a distance above SCROLL_SLACK is a scroll, in
// either direction.
void MultiLobbyLayer_RoomList::_onRowReleased(int32_t index)
{
    if (assetLimitOverCheck())
        return;
    // A touch that moved the list was a scroll; a cancelled touch that did not still chooses the room.
    if (std::abs(static_cast<int32_t>(_innerNow.y - _innerAtTouch.y)) > SCROLL_SLACK) {
        // Both positions are reset together, so the distance is 0 again until the next touch.
        _innerNow = _innerAtTouch = {};
        return;
    }
    onTouchRoomButton(index);
}

void MultiLobbyLayer_RoomList::setupDialogResultIfNeeded()
{
    // Made at first need and kept, so later messages reuse the same dialog.
    if (!_message)
        _message = ui::addMessage(_root["pq_DialogNode"], &_touchManager, {});
}

// Takes three messages with consecutive ids, so a new message needs its three texts side by side:
// 500 stands for 500, 501 and 502.
void MultiLobbyLayer_RoomList::showMessage(int32_t first)
{
    setupDialogResultIfNeeded();
    _message->setString(messageText(first), messageText(first + 1), messageText(first + 2));
    _message->openDialog();
}

void MultiLobbyLayer_RoomList::showDialogAssetLimitOverDialog(std::function<void()> onDecide)
{
    // A question that is still open is closed at once, so that the reused dialog can be filled and
    // opened afresh.
    if (_assetLimit && _assetLimit->isVisible())
        _assetLimit->closeDialog(true);
    if (!_assetLimit)
        _assetLimit = ui::addQuestion(_root["pq_DialogNode"], &_touchManager, {});
    _assetLimit->setDialogText(messageText(MESSAGE_ASSET_LIMIT), messageText(MESSAGE_ASSET_LIMIT + 1),
                               messageText(MESSAGE_ASSET_LIMIT + 2), messageText(MESSAGE_ASSET_LIMIT + 3));
    // The function is moved into the dialog's own handler, as it is called long after this method
    // has returned.
    _assetLimit->setDecidedFunc([onDecide = std::move(onDecide)] {
        SoundUtils::playSe(SE_SYS_OK);
        onDecide();
    });
    _assetLimit->openDialog();
}

// True means that the player is stopped here and has been offered the way to the accessories.
// Holding exactly the maximum already counts: with a limit of 100, 100 stops and 99 passes.
// Without the basic data there is no limit.
bool MultiLobbyLayer_RoomList::assetLimitOverCheck()
{
    const MGameBasicInfo* basics = ConstData::getInstance()->getMGameBasicInfo(1);
    const auto held = static_cast<int32_t>(AccountData::getInstance()->getAccessories().size());
    if (!basics || held < basics->max_accessories)
        return false;
    showDialogAssetLimitOverDialog([this] { _leaveTo(SCENE_ACCESSORY, nullptr); });
    return true;
}

void MultiLobbyLayer_RoomList::_leaveTo(int32_t sceneId, const Intent* intent)
{
    if (_isLeaving)
        return;
    // Remembers whether the leave was accepted. From then on further requests do nothing, while a
    // refused one can be tried again.
    _isLeaving = ui::leave(static_cast<eSceneID>(sceneId), intent);
}

// The server's answers

bool MultiLobbyLayer_RoomList::_isAnswered(HttpResponse* response)
{
    return response && getServerAPICall()->isCompleted();
}

// Turns a missing "room_info", one that is not an object, and a body that cannot be parsed into an
// empty result, so callers have one case to handle. The response must not be null, which the
// callers establish with _isAnswered().
std::optional<ResponseMultiRoomInfo> MultiLobbyLayer_RoomList::_readRoomInfo(HttpResponse* response)
{
    try {
        const json::Document document(response->body);
        const json::Value info = document.root().find("room_info");
        if (!info.isObject())
            return std::nullopt;
        return document.root().get<ResponseMultiRoomInfo>("room_info");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void MultiLobbyLayer_RoomList::_callServerAPI_getRoomList()
{
    // Repeated presses of the refresh button during a request are dropped, not queued.
    if (getServerAPICall()->isConnecting())
        return;
    getServerAPICall()->request(PostDataKVS_getRoomList(),
                                [this](HttpClient*, HttpResponse* response) { onGetRoomListReturn(response); });
}

void MultiLobbyLayer_RoomList::onGetRoomListReturn(HttpResponse* response)
{
    if (!_isAnswered(response))
        return;
    // A list that cannot be read leaves the rows as they are.
    auto rooms = ResponseMultiRoomList::readList(response->body);
    if (!rooms)
        return;
    // The rooms and the rows have to change together: rows hold indexes into _rooms, and an old
    // row would otherwise join a different room.
    _rooms = std::move(*rooms);
    resetRoomDataList();
}

void MultiLobbyLayer_RoomList::_openSearch()
{
    if (assetLimitOverCheck())
        return;
    // Built at the first search and reused, so its handlers are set only once.
    if (!_search) {
        _search = ui::addDialog<DialogInputText>(_root["pq_DialogNode"], &_touchManager,
                                                 DialogInputText::InputMode::Decimal, ROOM_NUMBER_DIGITS, false);
        _search->setDialogText(messageText(MESSAGE_SEARCH_TITLE), messageText(MESSAGE_SEARCH_TEXT), "",
                               messageText(MESSAGE_SEARCH_DECIDE), messageText(MESSAGE_SEARCH_CANCEL));
        _search->setCanceledFunc([this] { _search->closeDialog(false); });
        _search->setDecidedFunc([this] {
            // Closed before the text is checked, so that a message or the join that follows does
            // not appear behind it.
            _search->closeDialog(false);
            const std::string typed = _search->getEnteredText();
            if (typed.empty())
                return showMessage(MESSAGE_NO_NUMBER);
            // "007" is room 7; text without leading digits is room 0.
            PostDataKVS_searchRoom record;
            record.room_no = std::to_string(std::atoi(typed.c_str()));
            getServerAPICall()->request(record,
                                        [this](HttpClient*, HttpResponse* response) { onRoomSearchReturn(response); });
        });
    }
    _search->openDialog();
}

void MultiLobbyLayer_RoomList::onRoomSearchReturn(HttpResponse* response)
{
    if (!_isAnswered(response))
        return;
    auto found = ResponseMultiRoomList::readList(response->body);
    // An unreadable answer is treated like an empty one, so the player is told that nothing was
    // found instead of seeing no reaction.
    _found = found ? std::move(*found) : std::vector<ResponseMultiRoomList>();
    if (_found.empty())
        return showMessage(MESSAGE_NOT_FOUND);
    // Only a room of the stage on this page is joined, because the standby scene is later opened
    // with _stageId.
    if (_found.front().m_stage_id != _stageId)
        return showMessage(MESSAGE_OTHER_STAGE);
    _joiningRoomNo = _found.front().room_no;
    // Slot 1 marks a join that follows a search; see the busy test in _callServerAPI_joinRoom().
    _callServerAPI_joinRoom(_found.front(), 1);
}

// True says that the index was valid, not that a request went out: the join itself is still
// dropped while another request is running.
bool MultiLobbyLayer_RoomList::onTouchRoomButton(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(_rooms.size()))
        return false;
    // Kept in a member because the standby scene needs the number after two further asynchronous
    // steps.
    _joiningRoomNo = _rooms[static_cast<size_t>(index)].room_no;
    _callServerAPI_joinRoom(_rooms[static_cast<size_t>(index)], 0);
    return true;
}

// Asks the server for a place in the room, identified by its host, shard, manage id and stage. A
// tap on a row uses slot 0 and is ignored while a request is running. A search calls from inside
// the answer to its own request with slot 1, which skips that test.
void MultiLobbyLayer_RoomList::_callServerAPI_joinRoom(const ResponseMultiRoomList& room, int32_t slot)
{
    if (slot == 0 && getServerAPICall()->isConnecting())
        return;
    PostDataKVS_joinRoom record;
    record.host_u_user_id = room.host_u_user_id;
    record.room_shard = room.room_shard;
    record.manage_id = room.manage_id;
    record.m_stage_id = room.m_stage_id;
    getServerAPICall()->request(
        record, [this](HttpClient*, HttpResponse* response) { onJoinRoomReturn(response); }, slot);
}

void MultiLobbyLayer_RoomList::onJoinRoomReturn(HttpResponse* response)
{
    if (!_isAnswered(response))
        return;
    const auto info = _readRoomInfo(response);
    if (!info)
        return;
    // Stored before connecting, because a retry from the error window joins again with the same
    // info.
    _roomInfo = *info;
    callOpJoinRoom();
}

// Enters the network session for the room in _roomInfo. On an error the window gets this same
// method as its retry, so the server is not asked for a place again. On success the player's data
// is published first, then incoming commands are stopped for this scene, and then the standby
// scene takes over.
void MultiLobbyLayer_RoomList::callOpJoinRoom()
{
    opJoinRoom(
        _roomInfo,
        [this](int32_t code) { NetworkLogic::showPhotonErrorWindow(this, code, [this] { callOpJoinRoom(); }); },
        [this] {
            NetworkLogic::getInstance()->updatePlayerPropUserData(0, nullptr);
            NetworkLogic::getInstance()->setStopIncomingCommand(SCENE_MULTI_ROOM_LIST, true);
            _toStandby(_stageId, _joiningRoomNo);
        });
}

// Opens the room settings, by way of the stamina dialogs if the stage costs more than the player
// has. Nothing is created yet; that waits for the player's confirmation in the settings.
void MultiLobbyLayer_RoomList::_recruit()
{
    if (assetLimitOverCheck())
        return;
    // It joins the dialog node before it is asked whether stamina is short, and is set up only if it is.
    _staminaChain = ui::addDialog<DialogsOnStaminaShort>(_root["pq_DialogNode"], nullptr, ui::setUpLater);
    _staminaChain->serverCall = getServerAPICall();
    if (_staminaChain->isStaminaShort(_stageId)) {
        // The settings open only if the shortage was resolved; closing the stamina dialogs without
        // that ends the attempt.
        _staminaChain->closedFunc = [this] {
            if (_staminaChain && _staminaChain->isResolved)
                _setting->openDialog();
        };
        _staminaChain->setup(_stageId, _chrome.menu ? _chrome.menu->statusBarNode : nullptr, -1);
        return;
    }
    _setting->openDialog();
}

// Collects the two choices of the settings dialog, the stage and the current team into one
// request. The invitation is translated into a room type, while the policy is sent as it is.
void MultiLobbyLayer_RoomList::_callServerAPI_createRoom()
{
    if (!_stage)
        return;
    PostDataKVS_createRoom record;
    record.room_type = DialogMultiLobbyRoomSetting::roomTypeOf(_setting->getInvitation());
    record.stance = _setting->getRoomPolicy();
    record.m_stage_id = _stage->stage_id;
    record.team_no = AccountData::getInstance()->getCurrentTeamNo();
    getServerAPICall()->request(record, [this](HttpClient*, HttpResponse* response) { onCreateRoomReturn(response); });
}

void MultiLobbyLayer_RoomList::onCreateRoomReturn(HttpResponse* response)
{
    if (!_isAnswered(response))
        return;
    const auto info = _readRoomInfo(response);
    if (!info)
        return;
    _roomInfo = *info;
    // Outlives this answer, since an invitation puts more requests and dialogs before the standby
    // scene.
    _createdRoomNo = info->room_no;
    // Unlike a join, a failed connection here hands the error window no retry.
    opCreateRoom(
        _roomInfo, _stage->stage_id, [this](int32_t code) { NetworkLogic::showPhotonErrorWindow(this, code, {}); },
        [this] {
            // The dialog is closed by now but still holds its choice. Only the messenger makes a
            // detour for an invitation address; the other choices go straight to standby.
            if (_setting->getInvitation() == DialogMultiLobbyRoomSetting::MESSENGER)
                return _callServerAPI_createLINEInviteUrl();
            _toStandby(_stage->stage_id, _createdRoomNo);
        });
}

void MultiLobbyLayer_RoomList::_callServerAPI_createLINEInviteUrl()
{
    getServerAPICall()->request(PostDataKVS_createInviteURL(),
                                [this](HttpClient*, HttpResponse* response) { onCreateLINEInviteUrlReturn(response); });
}

// Opens the invitation dialog with the address from the answer. An answer that arrives but holds
// no usable address is not a failure: the configured fallback takes its place.
void MultiLobbyLayer_RoomList::onCreateLINEInviteUrlReturn(HttpResponse* response)
{
    // Without an address the host would stay in a room that nobody can be invited to: it is given up, as a cancel
    // would.
    if (!_isAnswered(response))
        return _callServerAPI_releaseRoom();
    std::string address;
    try {
        const json::Document document(response->body);
        // A value of another type is passed over and leaves the address empty, as a missing one
        // does.
        if (const json::Value url = document.root().find("invite_url"); url.isString())
            address = document.root().get<std::string>("invite_url");
    } catch (const std::exception&) {
    }
    if (address.empty())
        address = engine::Config::text(INVITE_FALLBACK_SETTING);
    // Created once with its two handlers; the text is composed anew at each opening.
    if (!_line) {
        _line = ui::addDialog<DialogMultiInvateLINE>(_root["pq_DialogNode"], &_touchManager);
        _line->sendFunc = [this] { _shareInvitation(); };
        _line->cancelFunc = [this] { _callServerAPI_releaseRoom(); };
    }
    _line->openDialog(_stage, address);
}

// Hands the composed message to the messenger's link, then shows a notice whose confirmation leads
// to the standby scene. The player thus enters the room only after coming back and confirming.
void MultiLobbyLayer_RoomList::_shareInvitation()
{
    // The message contains an address of its own, whose reserved characters would be taken as part
    // of this link if they were not encoded.
    engine::openUrl(fmt::format("line://msg/text/{}", Encoding::URLEncode(_line->getMessage())));
    _line->closeDialog(false);
    setupDialogResultIfNeeded();
    _message->setString(messageText(MESSAGE_SENT), messageText(MESSAGE_SENT + 1), messageText(MESSAGE_SENT + 2));
    _message->setDecidedFunc([this] { _toStandby(_stage->stage_id, _createdRoomNo); });
    _message->openDialog();
}

// Gives up a room that was created but is not going to be used. The answer is not examined: in
// each case the session is disconnected and the settings open again, with the earlier choices in
// place.
void MultiLobbyLayer_RoomList::_callServerAPI_releaseRoom()
{
    getServerAPICall()->request(PostDataKVS_releaseRoom(), [this](HttpClient*, HttpResponse*) {
        NetworkLogic::getInstance()->disconnect();
        // The invitation dialog may not exist or be hidden here, as this is also reached when no
        // answer with an address came.
        if (_line && _line->isVisible())
            _line->closeDialog(false);
        _setting->openDialog();
    });
}

// The last step of joining and of creating. The intent is local, and _leaveTo() lets only the
// first accepted change of scene through.
void MultiLobbyLayer_RoomList::_toStandby(int32_t stageId, int32_t roomNo)
{
    const Intent next = MultiStandbyIntent{.stageId = stageId, .roomNumber = roomNo}.toIntent();
    _leaveTo(SCENE_MULTI_STANDBY, &next);
}
