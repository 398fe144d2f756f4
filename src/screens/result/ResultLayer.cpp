/*
 * Runs the result scene as a queue of pages. initWithIntent builds the scenery, queues the pages
 * with their pre-data, marks the rewards in that data and shows the first page. A page that ends
 * only raises a flag; the next update acts on it by taking the following page from the queue. Once
 * the queue is used up and no page is shown, the end chain sends its requests and leaves the
 * scene. Code without a pointer to the scene can still reach it through the result event, which
 * turns on skip mode, changes the next scene or controls the disconnection.
 */
#include "screens/result/ResultLayer.h"

#include "base/app/GameApp.h"
#include "base/platform/AchievementManager.h"
#include "battle/engine/controller/StageController.h"
#include "chrome/StatusBarNode.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/TutorialRequests.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/ResultLayer_Advent.h"
#include "screens/result/ResultLayer_Base.h"
#include "screens/result/ResultLayer_Battle.h"
#include "screens/result/ResultLayer_CheckRensen.h"
#include "screens/result/ResultLayer_Contribution.h"
#include "screens/result/ResultLayer_Experience.h"
#include "screens/result/ResultLayer_FirstMeeting.h"
#include "screens/result/ResultLayer_FriendInvite.h"
#include "screens/result/ResultLayer_Live.h"
#include "screens/result/ResultLayer_StageMission.h"
#include "screens/result/ResultLayer_Tower.h"
#include "screens/result/ResultLayer_Treasure.h"
#include "screens/result/ResultLayer_TreasureGet.h"
#include "screens/result/ResultLayer_TreasureLuck.h"
#include "screens/result/UIResultBottomSet.h"
#include "session/NetworkLogic.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/pemo/saves/Knowledge.h"

#include <algorithm>
#include <map>

using namespace engine;
using namespace engine::act;

namespace {

// The door number is padded to two digits: 3 loads ui_05_fusuma03.csb.
constexpr const char* FUSUMA_LAYOUT = "stage/fusuma/ui_05_fusuma%02d.csb";
constexpr const char* TITLE_BAND_LAYOUT = "menu/06_result/ui_06_TitleBG2.csb";
constexpr const char* DEFAULT_EDGE_LAYOUT = "stage/ui_05_stage_ui_edge.csb";
constexpr float FUSUMA_SCALE = 1.05f;
constexpr int32_t DEFAULT_STAGE_ID = 1;
// Pages go in at Z_PAGE, 1000, and so lie above the background but below the edge, the status bar
// and the bottom set. The fade layout covers all of these, while pop-ups stay above it.
constexpr int32_t Z_BACKGROUND = 0;
constexpr int32_t Z_EDGE = 1500;
constexpr int32_t Z_STATUS_BAR = 1700;
constexpr int32_t Z_BOTTOM_SET = 2000;
constexpr int32_t Z_FADE_LAYOUT = 4000;
constexpr int32_t Z_POPUP = 5000;
constexpr float ENABLE_DELAY = 0.5f;

// A slot counts as open only if its mission id is in the master data and its star is still 0. With
// stars 1, 1 and 0 the answer hangs on the third id: true if the master data has that mission,
// false if not.
bool isMissionOpen(const StageInfo& stage, const ResponseStageInfoList* record)
{
    const ConstData& master = *ConstData::getInstance();
    // A stage never played has all its missions open; one without missions, as the ranked stages, has none.
    const std::array<std::pair<int32_t, int32_t>, 3> slots{{{stage.m_mission_id1, record ? record->star1 : 0},
                                                            {stage.m_mission_id2, record ? record->star2 : 0},
                                                            {stage.m_mission_id3, record ? record->star3 : 0}}};
    return std::ranges::any_of(slots, [&master](const auto& slot) {
        return master.getStageMissionInfoFromMissionID(slot.first) && slot.second == 0;
    });
}

}  // namespace

ResultLayer::ResultLayer() = default;
ResultLayer::~ResultLayer() = default;

// Loading

bool ResultLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // The results read this answer themselves, so the call leaves its response map alone.
    return _entry
        .then([](ServerAPICall* sent, ui::RequestChain& chain, ui::RequestChain::Completion answer) {
            sent->setDispatch(false);
            sent->request(PostDataKVS_getFreqUsedUserData(), std::move(answer), chain.nextSlot());
        })
        .readAnswer([this, call](HttpResponse* response) {
            // Dispatch is switched back on before the result is checked, so that a failed answer
            // restores it too. Only a successful answer leaves a body for initWithIntent to hand
            // on.
            call->setDispatch(true);
            if (call->getResultCode() == CONNECTION_OK && response)
                _freqUsedUserDataBody = response->body;
        })
        .start(this, call, completion);
}

bool ResultLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;

    // Copied because _startEndChain needs the intent when the scene is left, long after this call
    // has returned.
    if (intent)
        _intent = *intent;
    _settingJson = ResultSettingJson::load();
    _designRect = GameApp::getDesignRect();

    // A null setting or one of another type leaves _settingData null. The scene still builds then,
    // with stage 1, door 0, the default edge and the home scene as its way out.
    _settingData = dynamic_cast<ResultSettingData*>(setting);
    if (_settingData)
        _settingData->freqUsedUserData = std::exchange(_freqUsedUserDataBody, {});
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    _nextSceneId = _settingData ? _settingData->backSceneId : SCENE_HOME;
    // A setting whose backSceneId is 0 names no scene to return to, so home takes its place.
    if (_nextSceneId == 0)
        _nextSceneId = SCENE_HOME;

    _popupNode = engine::create<Node>();
    addChild(_popupNode, Z_POPUP);
    addChild(IconLongPressEventReceiver::create(), Z_POPUP);
    getServerAPICall()->setParentNode(_popupNode, 0);

    sendAchievement();

    _statusBar = StatusBarNode::create();
    _statusBar->setup();
    _statusBar->setPosition(_designRect.origin);
    _statusBar->scheduleUpdate();
    addChild(_statusBar, Z_STATUS_BAR);

    const StageInfo* stage =
        ConstData::getInstance()->getStageInfoFromStageID(controller ? controller->getStageID() : DEFAULT_STAGE_ID);

    const ui::Element fusuma =
        ui::load(formatText(FUSUMA_LAYOUT, controller ? controller->getFusumaNo() : 0), this, Z_BACKGROUND);
    // Anchored and placed at the centre, the doors grow evenly when scaled: a layout 1000 wide
    // becomes 1050, with 25 more on each side.
    if (fusuma) {
        fusuma->setAnchorPoint({0.5f, 0.5f});
        fusuma->setPosition(_designRect.origin + Vec2(_designRect.size.width / 2, _designRect.size.height / 2));
        fusuma->setScale(FUSUMA_SCALE);
    }

    const ui::Element band = ui::load(TITLE_BAND_LAYOUT, this, Z_BACKGROUND);
    if (band) {
        band->setPosition(_designRect.origin);
        if (stage)
            band["//pq_stage_name"].setText(stage->name);
        band.play("play");
    }

    const std::string edgeName = _settingData ? _settingData->edgeLayoutName : std::string();
    Node* edge = edgeName.empty() ? nullptr : LayoutCache::createNodeAndTimeline(edgeName);
    // Reached both when the setting names no edge layout and when the named one could not be
    // created.
    if (!edge)
        edge = LayoutCache::createNodeAndTimeline(DEFAULT_EDGE_LAYOUT);
    if (edge) {
        edge->setPosition(_designRect.origin);
        addChild(edge, Z_EDGE);
    }

    _bottomSet = make<UIResultBottomSet>();
    _bottomSet->init(_settingData ? _settingData->mController.get() : nullptr);
    addChild(_bottomSet, Z_BOTTOM_SET);

    // An opaque black cover that hides the scene until _pushCurrentPage removes it with the first
    // page. If no page is ever shown, it stays while the end chain runs.
    Panel* fade = NodeUtils::createFadeLayout(colors::black, 255);
    _fadeLayout = fade;
    addChild(fade, Z_FADE_LAYOUT);

    _currentPage = eResultPage::None;
    _pageEndRequested = false;

    _choosePages(stage);
    // Has to run between its two neighbours: it reads the pre-data of the queued pages, and
    // stepNextPage takes the first of them out of the queue.
    createRewardTable();
    stepNextPage();
    listenTo(EVENT_RESULT_SCENE, [this](CustomEvent& event) { _onResultEvent(event); });
    return true;
}

void ResultLayer::onEnterTransitionFinished()
{
    // Updates start only after the transition, so no page is stepped or ended during it. The check
    // keeps a scene whose end chain has begun from being scheduled again.
    SceneBaseLayer::onEnterTransitionFinished();
    if (!_isEnding)
        scheduleUpdate();
}

void ResultLayer::onExitTransitionStarted()
{
    SceneBaseLayer::onExitTransitionStarted();
    // Disconnecting is the default on leaving; RESULT_EVENT_DISCONNECT_ON_EXIT with the value 0
    // keeps the connection for the next scene.
    if (NetworkLogic::getIsServerConnected() && _disconnectOnExit)
        if (NetworkLogic* session = NetworkLogic::getInstance())
            session->disconnect();
}

// The pages

bool ResultLayer::_checkShowStageMissionPage(const StageInfo* stage) const
{
    return stage && isMissionOpen(*stage, AccountData::getInstance()->getResponseStageInfoFromStageID(stage->stage_id));
}

// The order of the calls here is the order in which the player sees the pages. A cleared
// multiplayer stage, for example, queues the mission page if one is open, then Contribution,
// TreasureGet, TreasureLuck and Treasure, then the page of its game mode, and Experience after
// that.
void ResultLayer::_choosePages(const StageInfo* stage)
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    const bool showsExperience = ResultLayer_Experience::checkShowPage(_settingData.get());
    const bool showsMission = _checkShowStageMissionPage(stage);
    const bool showsTreasure = ResultLayer_Treasure::checkShowPage(_settingData.get());
    const bool isCleared = _settingData && _settingData->getResult() == static_cast<int32_t>(eStageResult::Cleared);

    if (showsMission)
        makePageWork(eResultPage::StageMission);
    if (isCleared) {
        if (controller && controller->isMultiPlayMode()) {
            makePageWork(eResultPage::Contribution);
            makePageWork(eResultPage::TreasureGet);
            makePageWork(eResultPage::TreasureLuck);
        }
        if (showsTreasure)
            makePageWork(eResultPage::Treasure);
    }
    // Without a controller the mode counts as Normal, which adds no page of its own.
    switch (controller ? controller->getGameMode() : eGameMode::Normal) {
    case eGameMode::Advent:
        if (ResultLayer_Advent::checkShowPage(_settingData.get()))
            makePageWork(eResultPage::Advent);
        break;
    case eGameMode::Tower: makePageWork(eResultPage::Tower); break;
    case eGameMode::Live:
        // The Live page's pre-data is built while it is being queued, so its isNewHighScore can
        // decide at once whether the high score page follows.
        if (const auto* live = dynamic_cast<const ResultPreData_Live*>(makePageWork(eResultPage::Live)->preData.get());
            live && live->isNewHighScore)
            makePageWork(eResultPage::LiveHighScore);
        break;
    case eGameMode::EndContents: makePageWork(eResultPage::Battle); break;
    default: break;
    }
    if (showsExperience)
        makePageWork(eResultPage::Experience);
    AccountData& account = *AccountData::getInstance();
    const std::string* answer = _settingData ? &_settingData->endStageResponse : nullptr;
    // Inviting needs a free place in the friend list: 49 friends of 50 pass, 50 of 50 do not.
    if (isCleared && static_cast<int32_t>(account.getFriends().size()) < account.getUserData().friend_max &&
        ResultLayer_FriendInvite::checkCanRequestUser(controller, answer))
        makePageWork(eResultPage::FriendInvite);
    if (answer && ResultLayer_FirstMeeting::checkExistData(*answer))
        makePageWork(eResultPage::FirstMeeting);
    if (controller && controller->isMultiPlayConnecting())
        makePageWork(eResultPage::CheckRensen);
}

// Builds the pre-data when the page is queued and not when it is shown, so that createRewardTable
// can look at the rewards of all pages together. Kinds without a case keep a null preData. The
// queue holds the reference; use the returned pointer while the work is still queued.
ResultLayer::PageWork* ResultLayer::makePageWork(eResultPage kind)
{
    auto* work = make<PageWork>();
    work->page = kind;
    switch (kind) {
    case eResultPage::StageMission: work->preData = ResultLayer_StageMission::makePreData(_settingData.get()); break;
    case eResultPage::Treasure: work->preData = ResultLayer_Treasure::makePreData(_settingData.get()); break;
    case eResultPage::Advent: work->preData = ResultLayer_Advent::makePreData(_settingData.get()); break;
    case eResultPage::Battle: work->preData = ResultLayer_Battle::makePreData(_settingData.get()); break;
    case eResultPage::Live: work->preData = ResultLayer_Live::makePreData(_settingData.get()); break;
    case eResultPage::LiveHighScore: work->preData = ResultLayer_LiveHighScore::makePreData(_settingData.get()); break;
    default: break;
    }
    _pageQueue.emplace_back(work);
    return work;
}

// The page on show is not in this list, since stepNextPage takes its work out of the queue before
// setting it.
std::vector<ResultLayer::eResultPage> ResultLayer::getQueuedPages() const
{
    std::vector<eResultPage> pages;
    for (const Ref<PageWork>& work : _pageQueue)
        pages.push_back(work->page);
    return pages;
}

// Returns null for None and for a kind without a case; setPage then has nothing to set up and goes
// on with an empty page.
ResultLayer_Base* ResultLayer::_createPage(eResultPage kind)
{
    switch (kind) {
    case eResultPage::StageMission: return make<ResultLayer_StageMission>();
    case eResultPage::Experience: return ResultLayer_Experience::create();
    case eResultPage::Treasure: return make<ResultLayer_Treasure>();
    case eResultPage::Advent: return make<ResultLayer_Advent>();
    case eResultPage::Live: return make<ResultLayer_Live>();
    case eResultPage::LiveHighScore: return make<ResultLayer_LiveHighScore>();
    case eResultPage::Tower: return make<ResultLayer_Tower>();
    case eResultPage::Battle: return make<ResultLayer_Battle>();
    case eResultPage::Contribution: return make<ResultLayer_Contribution>();
    case eResultPage::TreasureGet: return make<ResultLayer_TreasureGet>();
    case eResultPage::TreasureLuck: return make<ResultLayer_TreasureLuck>();
    case eResultPage::FriendInvite: return make<ResultLayer_FriendInvite>();
    case eResultPage::FirstMeeting: return make<ResultLayer_FirstMeeting>();
    case eResultPage::CheckRensen: return make<ResultLayer_CheckRensen>();
    default: return nullptr;
    }
}

bool ResultLayer::setPage(eResultPage kind, ResultPagePreData* preData)
{
    _currentPage = kind;
    const Ref<ResultLayer_Base> page = _createPage(kind);
    // Whether a page can be skipped is asked of the page itself, so it has to be created first. A
    // skipped page is dropped before its setup, though _currentPage already names it.
    if (page && _skipMode && page->canSkipLayer())
        return false;
    // These two kinds open over the page before them, so they neither reset the bottom set's state
    // nor clear the stack.
    const bool isOver = kind == eResultPage::FriendInvite || kind == eResultPage::FirstMeeting;
    if (!isOver && _bottomSet)
        _bottomSet->resetParam();
    if (page) {
        // Given before setup runs, so that setup can already use them.
        page->setSettingJson(&_settingJson);
        page->setTouchManager(&_touchManager);
        page->setParentLayer(this);
        ResultSettingData* setting = _settingData.get();
        // The static casts rely on _createPage having built the matching type for the same kind,
        // so a change to one switch must be carried over to the other. A page whose setup takes
        // more than the setting needs its own case here.
        switch (kind) {
        case eResultPage::StageMission:
            static_cast<ResultLayer_StageMission*>(page.get())->setup(setting, preData);
            break;
        case eResultPage::Experience:
            static_cast<ResultLayer_Experience*>(page.get())->setup(setting, _statusBar);
            break;
        case eResultPage::Treasure: static_cast<ResultLayer_Treasure*>(page.get())->setup(setting, preData); break;
        case eResultPage::Advent: static_cast<ResultLayer_Advent*>(page.get())->setup(setting, preData); break;
        case eResultPage::Battle: static_cast<ResultLayer_Battle*>(page.get())->setup(setting, preData); break;
        case eResultPage::FriendInvite:
            static_cast<ResultLayer_FriendInvite*>(page.get())->setup(setting, getServerAPICall());
            break;
        case eResultPage::CheckRensen:
            static_cast<ResultLayer_CheckRensen*>(page.get())->setup(setting, getServerAPICall(), _statusBar);
            break;
        case eResultPage::Live: static_cast<ResultLayer_Live*>(page.get())->setup(setting, preData); break;
        case eResultPage::LiveHighScore:
            static_cast<ResultLayer_LiveHighScore*>(page.get())->setup(setting, preData);
            break;
        default: page->setup(setting); break;
        }
        // The callback captures the kind by value, as it runs long after setPage has returned.
        page->setPageEndCallback([this, kind] { onExitPage(kind); });
    }
    if (isOver)
        _pushCurrentPage(page.get());
    else
        _setCurrentPage(page.get());
    return true;
}

void ResultLayer::_setCurrentPage(ResultLayer_Base* page)
{
    // Keeps the page alive while the stack is cleared, in case its entry there was the last
    // reference to it.
    const Ref<ResultLayer_Base> kept = page;
    for (const Ref<ResultLayer_Base>& shown : _pageStack)
        shown->removeFromParent();
    _pageStack.clear();
    // Dialogs left open by the old pages go with them. A page pushed over another leaves them in
    // place.
    if (_popupNode)
        _popupNode->removeAllChildren();
    _pushCurrentPage(page);
}

void ResultLayer::_pushCurrentPage(ResultLayer_Base* page)
{
    if (!page)
        return;
    if (_fadeLayout) {
        _fadeLayout->removeFromParent();
        _fadeLayout = nullptr;
    }
    // The stack never holds more than two pages, the base page and one over it. FriendInvite
    // pushed onto [Experience] gives [Experience, FriendInvite]; FirstMeeting after it finds two,
    // takes FriendInvite away and leaves [Experience, FirstMeeting].
    if (_pageStack.size() < 2) {
        addChild(page, Z_PAGE);
    } else {
        addChild(page, Z_PAGE_OVER);
        for (size_t index = 1; index < _pageStack.size(); ++index)
            _pageStack[index]->removeFromParent();
        _pageStack.resize(1);
    }
    _pageStack.emplace_back(page);
}

void ResultLayer::stepNextPage()
{
    // Goes on until setPage accepts a page, so skip mode can drop several in one call. The loop
    // surely ends: with the queue empty it sets None, which creates no page that could be skipped,
    // and setPage returns true.
    for (;;) {
        if (_pageQueue.empty()) {
            if (setPage(eResultPage::None, nullptr))
                break;
            continue;
        }
        // The reference must be taken before pop_front, which would otherwise release the work
        // whose pre-data is handed to setPage.
        const Ref<PageWork> work = _pageQueue.front();
        _pageQueue.pop_front();
        if (setPage(work->page, work->preData.get()))
            break;
    }
    if (_popupNode)
        getServerAPICall()->setParentNode(_popupNode, 0);
}

// Only raises a flag, because stepping on from here could take the page off the stack while its
// own callback is still running. Several calls before the next update count as one step.
void ResultLayer::onExitPage(eResultPage)
{
    _pageEndRequested = true;
}

ResultLayer_Base* ResultLayer::getTopPage() const
{
    return _pageStack.empty() ? nullptr : _pageStack.back().get();
}

void ResultLayer::update(float dt)
{
    // The flag is cleared before stepping, so that a page which ends during its own setup raises
    // it anew for the next frame.
    if (_pageEndRequested) {
        _pageEndRequested = false;
        stepNextPage();
    }
    if (ResultLayer_Base* top = getTopPage()) {
        // The top page's direction runs here as well as in its own update, and so twice a frame.
        const Ref<ResultLayer_Base> held = top;
        // The reference held above keeps the page alive through this call even if the call changes
        // the stack.
        top->update(dt);
        return;
    }
    _startEndChain();
}

// Rewards

void ResultLayer::createRewardTable()
{
    // Borrowed pointers: the entries belong to the pages' pre-data, so the marks set on them are
    // what the pages later show.
    std::vector<ResultItemData*> entries;
    for (const Ref<PageWork>& work : _pageQueue)
        if (work->preData)
            std::ranges::copy(work->preData->getRewardList(), std::back_inserter(entries));
    Pemo::RewardKnowledge knowledge;
    knowledge.readUp(Pemo::RewardKnowledge::KEY);
    markRewards(entries, knowledge);
    knowledge.writeDown();
}

// Takes the entries of all pages at once, so a character given on two pages is found as one group.
// If an unknown character comes with the numbers 3 and 1, the entry with 1 is no duplicate and the
// one with 3 is; if it was known, both are.
void ResultLayer::markRewards(const std::vector<ResultItemData*>& entries, Pemo::RewardKnowledge& knowledge)
{
    std::map<int32_t, std::vector<ResultItemData*>> characters;
    for (ResultItemData* entry : entries)
        if (entry->getType() == ResultItemData::TYPE_CHARA)
            characters[entry->getID()].push_back(entry);
    for (auto& [id, group] : characters) {
        // A stable sort lets the entry that came first win when the numbers are equal.
        std::ranges::stable_sort(group, {}, &ResultItemData::getNum);
        const bool isKnown = knowledge.isKnown({ResultItemData::TYPE_CHARA, id}, false);
        for (size_t index = 0; index < group.size(); ++index)
            group[index]->isDuplicate = isKnown || index > 0;
    }
    for (ResultItemData* entry : entries)
        entry->isNew = !knowledge.isKnown({entry->getType(), entry->getID()}, false);
}

// The controls, for the pages

void ResultLayer::setEnabledSkipLayout(bool enabled)
{
    // The bottom set is null until initWithIntent has made it; until then this and the other
    // controls below do nothing.
    if (_bottomSet)
        _bottomSet->setSkipLayoutEnable(enabled);
}

void ResultLayer::setEnabledButtonOK(bool enabled)
{
    // Enabling passes a delay of half a second, disabling passes none. The stamp button follows
    // the same rule.
    if (_bottomSet)
        _bottomSet->setButtonEnabled(UIResultBottomSet::BUTTON_OK, enabled, enabled ? ENABLE_DELAY : 0);
}

void ResultLayer::setEnabledButtonStamp(bool enabled)
{
    if (_bottomSet)
        _bottomSet->setButtonEnabled(UIResultBottomSet::BUTTON_STAMP, enabled, enabled ? ENABLE_DELAY : 0);
}

void ResultLayer::setCallbackButtonOK(std::function<bool()> function)
{
    if (_bottomSet)
        _bottomSet->setCallbackButtonTap(UIResultBottomSet::BUTTON_OK, std::move(function));
}

void ResultLayer::setCallbackButtonStamp(std::function<bool()> function)
{
    if (_bottomSet)
        _bottomSet->setCallbackButtonTap(UIResultBottomSet::BUTTON_STAMP, std::move(function));
}

void ResultLayer::setCallbackDirectionSkip(std::function<bool()> function)
{
    if (_bottomSet)
        _bottomSet->setCallbackDirectionSkip(std::move(function));
}

// Nodes added here last only until _setCurrentPage next clears the pop-up node, so nothing should
// hold on to them beyond the page.
void ResultLayer::addChildPopupNode(Node* node, int32_t zOrder)
{
    if (_popupNode && node)
        _popupNode->addChild(node, zOrder);
}

ui::DialogPlace ResultLayer::popupPlace(int32_t zOrder)
{
    return {_popupNode, zOrder};
}

// Events

void ResultLayer::setResultEvent(const std::vector<int32_t>& list)
{
    // The payload is a pointer to the caller's list, often a temporary, so a handler has to copy
    // the values it needs, as _onResultEvent does.
    events().dispatch(EVENT_RESULT_SCENE, &list);
}

// The first number is the kind, the second its value. A list of RESULT_EVENT_NEXT_SCENE and a
// scene id changes where the scene leaves to; the kind alone, without a value, changes nothing.
void ResultLayer::_onResultEvent(CustomEvent& event)
{
    event.stopPropagation();
    const auto* list = event.get<const std::vector<int32_t>>();
    if (!list || list->empty())
        return;
    switch (list->front()) {
    // Skip mode is not switched off again in this scene. It acts on the pages that setPage creates
    // from now on, not on the one already shown.
    case RESULT_EVENT_SKIP_MODE: _skipMode = true; break;
    case RESULT_EVENT_DISCONNECT:
        if (NetworkLogic* session = NetworkLogic::getInstance())
            session->disconnect();
        break;
    case RESULT_EVENT_NEXT_SCENE:
        if (list->size() >= 2)
            _nextSceneId = (*list)[1];
        break;
    case RESULT_EVENT_DISCONNECT_ON_EXIT:
        if (list->size() >= 2)
            _disconnectOnExit = (*list)[1] != 0;
        break;
    default: break;
    }
}

// Leaving

void ResultLayer::_startEndChain()
{
    // The chain must start once only, or the requests and the leaving would be repeated.
    if (_isEnding)
        return;
    _isEnding = true;
    unscheduleUpdate();

    using Link = std::function<void(HttpClient*, HttpResponse*)>;
    Link next = guarded(this, [this](HttpClient*, HttpResponse*) {
        ui::leave(static_cast<eSceneID>(_nextSceneId), &_intent, _settingData.get());
        events().removeAll(this);
    });
    if (_settingData && _settingData->mController) {
        // Captures next by value, and so the link made before. By reference the lambda would find
        // itself there after the assignment.
        next = guarded(this, [this, next](HttpClient*, HttpResponse*) {
            // The number is drawn when the link runs, not when it is built, so the numbers follow
            // the order of sending: with both requests the tutorial progress gets 1 and the user
            // data 2.
            const int32_t number = ++_requestCount;
            PostDataKVS_getFreqUsedUserData request;
            getServerAPICall()->request(request, next, number);
        });
    }
    if (PostDataKVS_setTutorialProgress::checkIsNeedConnection()) {
        next = guarded(this, [this, next](HttpClient*, HttpResponse*) {
            const int32_t number = ++_requestCount;
            PostDataKVS_setTutorialProgress progress;
            progress.send(getServerAPICall(), next, number);
        });
    }
    // Starts the first link by hand; there is no answer yet, and the links do not look at these
    // arguments.
    next(nullptr, nullptr);
}

// Needs _settingData, so initWithIntent calls it after that is set. A controller implies a
// setting, which is why the setting is used unchecked below. The play count goes out whatever the
// result, the stage clear only for a cleared stage.
void ResultLayer::sendAchievement()
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    if (!controller)
        return;
    if (_settingData->getResult() == static_cast<int32_t>(eStageResult::Cleared))
        AchievementManager::sendStageClear(controller->getStageID());
    AchievementManager::sendPlayCount(static_cast<int32_t>(controller->getGameMode()),
                                      static_cast<int32_t>(controller->getConnectType()), 1);
}
