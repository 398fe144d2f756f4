/*
 * Runs the friend screen: five tabs, of which the first three share one list of people and the
 * other two show a search or a rental node. Entry requests the received and then the sent
 * requests; friends and received requests are read from the account, the sent ones from this
 * layer. Changing the tab or the sort order copies the tab's source into a sorted list, refreshes
 * counts and balloons, and resets the scroll view. Seen ids are loaded at the start, feed the
 * balloons, and are completed, pruned and saved when the player leaves.
 */
#include "screens/friend/FriendLayer.h"

#include "base/logic/GameLogic.h"
#include "base/platform/NativeBridge.h"
#include "base/platform/UserPreferences.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/FriendRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/friend/DialogFriendSearchResult.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "parts/sort/DialogSortCharacter.h"
#include "parts/sort/DialogSortFriend.h"
#include "parts/swap/DialogSwapChara.h"
#include "screens/friend/FriendSearchParts.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

using namespace engine;

namespace {

using Self = FriendLayer;

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr int32_t MESSAGE_TITLE = 90000;
// Both tables are indexed by tab number, so their order must follow the tab constants, and a new
// tab needs an entry in each before TAB_NONE grows.
constexpr const char* TAB_NAMES[] = {"ListTab", "GetTab", "SentTab", "SearchTab", "RentalTab"};
constexpr const char* TAB_BUTTONS[] = {"listButton", "getButton", "sentButton", "searchButton", "rentalButton"};

// Writes ids in the form that splitLocalSaveStringToIntVector reads back: {12, 7} becomes "12,7",
// and an empty list an empty string. The comma goes before every id but the first, so none trails.
std::string joined(const std::vector<int32_t>& ids)
{
    std::string text;
    for (const int32_t id : ids)
        text += (text.empty() ? "" : ",") + fmt::format("{}", id);
    return text;
}

}  // namespace

FriendLayer::FriendLayer() = default;
FriendLayer::~FriendLayer() = default;

// Building

bool FriendLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // The received requests, then the sent ones; the scene shows whatever came.
    return _entry.alternateSlots(ui::RequestChain::FIRST_SLOT)
        .then<PostDataKVS_getFriendWaitList>()
        .then<PostDataKVS_getMyFriendWaitList>()
        .readAnswer([this](HttpResponse* response) { readSentList(response); })
        .start(this, call, completion);
}

bool FriendLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    // The seen ids must be in memory before initTabBalloon counts; otherwise every friend and
    // request would count as unseen.
    loadLocalSave();
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
    _root = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_root)
        return false;
    addChild(_root);
    if (auto* background = _root->tryFind<Widget>("//BG"))
        background->setSwallowTouches(false);
    _window = _root->tryFind("window");
    _searchNode = _root->tryFind("pq_SearchNode");
    _rentalNode = _root->tryFind("pq_RentalNode");

    const ui::Element layout(_root);
    _chrome = ui::placeChrome(
        this, layout,
        {.lock = &_lock, .dialogsUseCall = false, .menuBackground = true, .backStack = &_back, .title = MESSAGE_TITLE});
    if (MenuNode* menu = _chrome.menu) {
        menu->setDrawMailMissionNewsButton(false);
        menu->setDrawMarquee(false);
        // Leaving through the menu has to store the seen marks too, because this path does not go
        // through the back action. The callback stands between the button and the scene change, so
        // it must pass control on: to `pressed` if there is one, which receives the switch
        // function, or else straight to the switch.
        menu->setOverrideSceneSwitchButtonPressedCallback(
            [this](eSceneID, MenuWindowNode::PressedFunc pressed, MenuWindowNode::SwitchFunc switchScene) {
                execFriendListAllNewMarkDisplayed();
                saveLocalSave();
                if (pressed)
                    return pressed(switchScene);
                if (switchScene)
                    switchScene(nullptr);
            });
    }

    initFriendSearchParts();
    initTabRootNode();
    initDialogSortFriend();
    initButton();
    initFriendListScrollView();
    initRentalCharaSprite();
    initRentalCharaList();
    initRentalCharaParameter();
    initFriendCountText();
    initTabBalloon();
    // Opens the first tab only now, since this sorts and fills the list: without the sort dialog
    // sortedFriendData returns early and the list stays empty, and the count texts and balloons
    // must have been looked up to be refreshed.
    setEnableTabButton(TAB_FRIEND_LIST);
    _back
        .ignoreWhile([this] {
            // Back does nothing once leaving has begun, during a request or while its error dialog
            // is up.
            ServerAPICall* call = getServerAPICall();
            return _leaving || call->isConnecting() || call->isShowingErrorDialog();
        })
        .sound()
        .closeWith([this] {
            // The answer tells whether the detail window took the back action; false means it was
            // absent or hidden.
            if (!_detail || !_detail->isVisible())
                return false;
            _detail->closeSomething();
            return true;
        })
        .close(&_result)
        .close(&_confirm)
        .close(&_sortFriend)
        .close(&_searchResult)
        .close(&_sortCharacter)
        .close(&_swap)
        .leave([this] {
            // Mark first, then save, as saving writes only what the seen lists hold at that
            // moment. Updates stop before the scene is left, and `_leaving` makes further back
            // actions ignored.
            execFriendListAllNewMarkDisplayed();
            saveLocalSave();
            unscheduleUpdate();
            _leaving = true;
            ui::leave(SCENE_IROIRO);
        });

    NodeUtils::addEventListenerTouchOneByOne(this);
    scheduleUpdate();
    return true;
}

void FriendLayer::initTabRootNode()
{
    // A missing node is kept as null; setEnableTabButton then leaves that tab's pair alone.
    for (int32_t tab = 0; tab < TAB_NONE; ++tab) {
        _tabOn[tab] = _root->tryFind(fmt::format("pq_AllTab/{0}/{0}_on", TAB_NAMES[tab]));
        _tabOff[tab] = _root->tryFind(fmt::format("pq_AllTab/{0}/{0}_off", TAB_NAMES[tab]));
    }
}

void FriendLayer::initButton()
{
    for (int32_t tab = 0; tab < TAB_NONE; ++tab) {
        auto* button = _root->tryFind<Widget>(fmt::format("//{}", TAB_BUTTONS[tab]));
        if (!button)
            continue;
        button->setTag(tab);
        // The tab is captured by value, so each button keeps its own number after the loop has
        // ended.
        _buttons.wire(button, [this, tab] { setEnableTabButton(tab); }, {.sound = SE_SYS_KIRIKAE, .grow = Grow::None});
    }
    if (Node* sort = _root->tryFind("window/pq_SortButton/Button")) {
        _buttons.wire(sort,
                      [this] {
                          // The tab is read when the button is pressed, so the dialog is told
                          // whether the friend list or a request list is open at that time.
                          if (_sortFriend)
                              _sortFriend->openDialog(_tab != TAB_FRIEND_LIST);
                      },
                      {.sound = SE_SYS_OK, .grow = Grow::Parent});
    }
}

void FriendLayer::initDialogSortFriend()
{
    _sortFriend = ui::addDialog<DialogSortFriend>(ui::Element(_root)["pq_DialogNode"], &_lock);
    // The new condition takes effect by sorting the open tab again, as sortedFriendData asks the
    // dialog for its condition and direction each time.
    _sortFriend->setDecidedFunc([this] {
        _sortFriend->closeDialog(false);
        resetFriendList(_tab);
    });
}

void FriendLayer::initFriendCountText()
{
    // The count and the limit each exist twice, in the list window and in the search node, because
    // the two are shown on different tabs. Both copies are kept in step.
    _countTexts = {_root->tryFind<Text>("window/FriendValue/pq_OwnNum"),
                   _root->tryFind<Text>("pq_SearchNode/window/FriendValue_0/pq_OwnNum")};
    _limitTexts = {_root->tryFind<Text>("window/FriendValue/pq_Maxnum"),
                   _root->tryFind<Text>("pq_SearchNode/window/FriendValue_0/pq_Maxnum")};
    const PlayerExperienceInfo* info =
        ConstData::getInstance()->getPlayerExp(static_cast<int32_t>(AccountData::getInstance()->getUserData().level));
    // A level without an entry in the player table gives a limit of 1.
    _friendLimit = info ? info->friend_max : 1;
    for (Text* text : _limitTexts) {
        if (text)
            text->setString(fmt::format("{}", _friendLimit));
    }
    updateFriendCurrentNum();
}

void FriendLayer::updateFriendCurrentNum()
{
    for (Text* text : _countTexts) {
        if (text)
            text->setString(fmt::format("{}", AccountData::getInstance()->getFriends().size()));
    }
}

void FriendLayer::initTabBalloon()
{
    _friendBalloons = {_root->tryFind("pq_AllTab/ListTab/ListTab_off/pq_Balloon"),
                       _root->tryFind("pq_AllTab/ListTab/ListTab_on/pq_Balloon")};
    _requestBalloons = {_root->tryFind("pq_AllTab/GetTab/GetTab_off/pq_Balloon"),
                        _root->tryFind("pq_AllTab/GetTab/GetTab_on/pq_Balloon")};
    updateTabBalloon(TAB_FRIEND_LIST);
    updateTabBalloon(TAB_RECEIVED);
}

void FriendLayer::updateTabBalloon(int32_t tab)
{
    if (tab != TAB_FRIEND_LIST && tab != TAB_RECEIVED)
        return;
    const std::vector<FriendData>& list = sourceOf(tab);
    // isAuidNewDisplayed answers true for an id that has already been seen, so the negation counts
    // the new ones.
    const auto unseen =
        std::ranges::count_if(list, [&](const FriendData& data) { return !isAuidNewDisplayed(data.auid, tab); });
    for (Node* balloon : tab == TAB_FRIEND_LIST ? _friendBalloons : _requestBalloons) {
        if (!balloon)
            continue;
        // The balloon disappears at zero, and its number stops at MOST_BALLOON however many are
        // unseen. The on and off variants of the tab each have a balloon, so both are set.
        balloon->setVisible(unseen > 0);
        if (auto* value = balloon->tryFind<Text>("value"))
            value->setString(fmt::format("{}", std::min<int64_t>(unseen, MOST_BALLOON)));
    }
}

// Tabs

void FriendLayer::setEnableTabButton(int32_t tab)
{
    // Choosing the open tab again changes nothing, so it neither sorts the list again nor resets
    // the strip of units.
    if (tab == _tab || tab < 0 || tab >= TAB_NONE)
        return;
    for (int32_t i = 0; i < TAB_NONE; ++i) {
        if (!_tabOn[i] || !_tabOff[i])
            continue;
        _tabOn[i]->setVisible(i == tab);
        _tabOff[i]->setVisible(i != tab);
    }
    // `_tab` still holds the previous tab here and changes only at the end, so the list is reset
    // with the argument.
    resetFriendList(tab);
    if (_window)
        _window->setVisible(tab <= TAB_SENT);
    if (_searchNode)
        _searchNode->setVisible(tab == TAB_SEARCH);
    if (_rentalNode) {
        _rentalNode->setVisible(tab == TAB_RENTAL);
        // The strip of units starts over from 0 each time the rental tab is opened.
        if (tab == TAB_RENTAL && _strip)
            _strip->initUnitIcon(0);
    }
    _tab = tab;
}

std::vector<FriendData>& FriendLayer::sourceOf(int32_t tab)
{
    AccountData& account = *AccountData::getInstance();
    if (tab == TAB_FRIEND_LIST)
        return account.getFriends();
    if (tab == TAB_RECEIVED)
        return account.getFriendRequests();
    // Any other tab falls through to the sent requests, so callers check the range first. The
    // reference leads to the live list, not to a copy.
    return _sent;
}

// Turns one sort condition into a number, so that a single comparison serves them all. An unknown
// kind gives 0 for everyone, which makes all entries equal.
int64_t FriendLayer::sortKey(const FriendData& data, int32_t kind, int32_t tab)
{
    switch (kind) {
    case 0: return data.friend_level;
    case 1: return data.friend_unit_level;
    case 2: {
        const UnitDataBase* base = ConstData::getInstance()->getUnitBase(data.friend_leader);
        // Integer division drops the last digit, so rarities 40 and 45 both give 4 and tie. A
        // leader missing from the master data counts as 0.
        return base ? base->rarity / 10 : 0;
    }
    case 3: return tab == TAB_FRIEND_LIST ? data.friend_play_minutes : -(24 * data.since_days + data.since_min);
    case 4: return data.friend_id;
    default: return 0;
    }
}

void FriendLayer::sortedFriendData(int32_t tab)
{
    if (!_sortFriend || tab < 0 || tab > TAB_SENT)
        return;
    std::vector<FriendData>& sorted = _sorted[static_cast<size_t>(tab)];
    // Sorting works on a copy, which leaves the order in the account and in the sent list
    // untouched.
    sorted = sourceOf(tab);
    const int32_t kind = _sortFriend->getCondition();
    const bool descending = _sortFriend->isDescending();
    std::ranges::sort(sorted, [&](const FriendData& a, const FriendData& b) {
        // The sign of the difference decides: for 30 and 10 it is 20, so 30 comes first when
        // descending and 10 when ascending.
        const auto before = [descending](int64_t x, int64_t y) {
            const int32_t difference = static_cast<int32_t>(x - y);
            return descending ? difference > 0 : difference < 0;
        };
        const int64_t ka = sortKey(a, kind, tab);
        const int64_t kb = sortKey(b, kind, tab);
        if (ka != kb)
            return before(ka, kb);
        // Requests with equal keys are ordered by kind 3, in the same direction as the main key.
        if (tab != TAB_FRIEND_LIST)
            return before(sortKey(a, 3, tab), sortKey(b, 3, tab));
        // Equal entries must answer false both ways round, as std::ranges::sort requires a strict
        // ordering.
        return false;
    });
}

void FriendLayer::resetFriendList(int32_t tab)
{
    // These two tabs have no sorted list, so the method must return before `_sorted` is indexed
    // with them. `_shown` keeps pointing at the last list.
    if (tab == TAB_SEARCH || tab == TAB_RENTAL) {
        if (_scrollView)
            _scrollView->setVisible(false);
        return;
    }
    if (_scrollView)
        _scrollView->setVisible(true);
    sortedFriendData(tab);
    updateFriendCurrentNum();
    updateTabBalloon(TAB_FRIEND_LIST);
    updateTabBalloon(TAB_RECEIVED);
    // Points at the sorted copy itself, so sorting the same tab again changes what `_shown` refers
    // to without a new assignment.
    _shown = &_sorted[static_cast<size_t>(tab)];
    resetFriendScrollView(tab);
}

// The seen marks

void FriendLayer::loadLocalSave()
{
    UserPreferences* saved = UserPreferences::getInstance();
    _seenFriends = splitLocalSaveStringToIntVector(saved->getStringForKey(KEY_SEEN_FRIENDS, ""), ',');
    _seenRequests = splitLocalSaveStringToIntVector(saved->getStringForKey(KEY_SEEN_REQUESTS, ""), ',');
}

void FriendLayer::saveLocalSave()
{
    // Pruning before writing keeps the saved text from growing with ids that are no longer listed.
    // Someone who drops out and later returns therefore counts as new again.
    setUnnecessaryAuidRemove(TAB_FRIEND_LIST);
    setUnnecessaryAuidRemove(TAB_RECEIVED);
    UserPreferences* saved = UserPreferences::getInstance();
    saved->setStringForKey(KEY_SEEN_FRIENDS, joined(_seenFriends));
    saved->setStringForKey(KEY_SEEN_REQUESTS, joined(_seenRequests));
    saved->flush();
}

// Reads the saved ids leniently: a piece that is empty, not wholly a number or too large for 32
// bits is dropped, and the rest is kept. "12,,x7,5" gives {12, 5}.
std::vector<int32_t> FriendLayer::splitLocalSaveStringToIntVector(const std::string& text, char separator)
{
    std::vector<int32_t> values;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view piece(text.data() + start, end - start);
        int32_t value = 0;
        const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Checking `last` rejects pieces such as "7a", from which from_chars would accept the 7
        // and stop.
        if (!piece.empty() && error == std::errc() && last == piece.data() + piece.size())
            values.push_back(value);
        // Steps over the separator. After the last piece this passes the end of the text, which
        // ends the loop.
        start = end + 1;
    }
    return values;
}

bool FriendLayer::isAuidNewDisplayed(int32_t auid, int32_t tab) const
{
    if (tab != TAB_FRIEND_LIST && tab != TAB_RECEIVED)
        return false;
    const std::vector<int32_t>& seen = getSeen(tab);
    return std::ranges::find(seen, auid) != seen.end();
}

void FriendLayer::setAuidNewDisplayed(int32_t auid, int32_t tab)
{
    // The check for a known id keeps the list free of duplicates, so marking the same person again
    // is harmless.
    if ((tab != TAB_FRIEND_LIST && tab != TAB_RECEIVED) || isAuidNewDisplayed(auid, tab))
        return;
    (tab == TAB_FRIEND_LIST ? _seenFriends : _seenRequests).push_back(auid);
}

void FriendLayer::setUnnecessaryAuidRemove(int32_t tab)
{
    // Every tab but the friend list is treated as the received requests, because only these two
    // have seen marks.
    const int32_t list = tab == TAB_FRIEND_LIST ? TAB_FRIEND_LIST : TAB_RECEIVED;
    std::erase_if(list == TAB_FRIEND_LIST ? _seenFriends : _seenRequests,
                  [&](int32_t auid) { return !isFriendAuidFriendListExist(auid, list); });
}

void FriendLayer::execFriendListAllNewMarkDisplayed()
{
    // Marks both lists whole, whichever tabs were opened. This changes memory only; the callers
    // follow it with saveLocalSave.
    for (const FriendData& data : AccountData::getInstance()->getFriends())
        setAuidNewDisplayed(data.auid, TAB_FRIEND_LIST);
    for (const FriendData& data : AccountData::getInstance()->getFriendRequests())
        setAuidNewDisplayed(data.auid, TAB_RECEIVED);
}

bool FriendLayer::isFriendAuidFriendListExist(int32_t auid, int32_t tab) const
{
    if (tab < TAB_FRIEND_LIST || tab > TAB_SENT)
        return false;
    // The cast is needed because sourceOf is not const; the list is only read here.
    const std::vector<FriendData>& list = const_cast<FriendLayer*>(this)->sourceOf(tab);
    return std::ranges::any_of(list, [auid](const FriendData& data) { return data.auid == auid; });
}

// Leaving

void FriendLayer::update(float dt)
{
    // Runs each frame from scheduleUpdate until leaving by the back action unschedules it.
    updateFriendListScrollLoadReduction();
    _rental.update(dt);
    if (_strip)
        _strip->updateShowCondition(dt);
}
