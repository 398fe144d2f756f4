/*
 * Runs the mission screen: it asks the server for four mission lists on entry, builds the tabs,
 * the list and the dialogs, and then lets update() drive everything frame by frame. Button presses
 * only note a wanted tab or step, and the step chain takes a wanted step up when it is idle.
 * Receiving goes from the request through its answer and a refresh of the user data to a reward
 * dialog, and only after that are the missions marked and the lists rebuilt. The steps share
 * _request, _shownList and _selectedRow, so the order in which they send, show and mark has to
 * stay as it is.
 */
#include "screens/mission/MissionLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "data/account/AccountData.h"
#include "engine/widgets/ScrollView.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/HomeRequests.h"
#include "parts/rewards/DialogLargeReceiveRewards.h"
#include "parts/rewards/DialogReceiveRewards.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE_BAND = 30001;
constexpr int32_t LINGER_FRAMES = 3;
constexpr float TAP_TOLERANCE = 10;

}  // namespace

std::vector<std::string> MissionLayer::precreateCsbFilename()
{
    return withChromeLayouts();
}

void MissionLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
}

bool MissionLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // Each on the other slot than the one before, beginning with the first.
    return _entry.alternateSlots(ui::RequestChain::FIRST_SLOT)
        .then<PostDataKVS_listDailyMission>()
        .then<PostDataKVS_listMasterMission>()
        .then<PostDataKVS_listEventDailyMission>()
        .then<PostDataKVS_listEventMasterMission>()
        .start(this, call, completion);
}

Node* MissionLayer::_node(const std::string& name)
{
    return _nodes.find(_root, name);
}

bool MissionLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _connecting.setup(getServerAPICall(), LINGER_FRAMES);
    scheduleUpdate();

    // When the layout cannot be loaded the scene still counts as started, but the tabs, the list,
    // the chrome and the dialogs are not set up.
    _root = LayoutCache::createNodeAndTimeline(CSB_MISSION);
    if (!_root)
        return true;
    _root->setPosition(ui::designOrigin());
    addChild(_root);

    _wireTabs();
    _setupList();

    // This has to be registered before the Initialized call further down, or the transition would
    // not be paused at its end.
    _opening.addCallback([this](Pemo::OpeningManager::CallbackType::Enum type) {
        if (type == Pemo::OpeningManager::CallbackType::Initialized)
            ui::Element(_root).pauseAtEnd("transition");
    });
    // Opened is reported only once the scene's enter transition is over, apart from Initialized,
    // which is reported during this setup.
    setOnEnterTransitionFinished(
        guarded(this, [this] { _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Opened); }));

    _placeChrome();

    _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Initialized);

    // The lists are filled here, but rows and badges are left to update(), which the flags below
    // tell that there is something to draw.
    _sources.prepareToAccessToMissionData();
    _listChanged = true;
    _requestedTab = TAB_DAILY;
    _badgesChanged = true;

    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_MISSION);
    return true;
}

// The three tabs, the daily one shown first, and the button that receives every reward at once.
void MissionLayer::_wireTabs()
{
    const ui::Element root(_root);
    // The clipping area lets touches pass on, so that it does not keep them from the widgets
    // beneath it.
    if (auto* clipping = root.find<Widget>("Scroll_Clipping"))
        clipping->setSwallowTouches(false);
    const std::pair<const char*, int32_t> tabButtons[] = {
        {"DailyButton", TAB_DAILY}, {"SpeedrunButton", TAB_MASTER}, {"EventButton", TAB_EVENT}};
    // A press only notes the tab. update() compares it with the one shown and makes the switch at
    // its own place in the frame.
    for (const auto& [name, tab] : tabButtons)
        _buttons.wire(_node(name), [this, tab] { _requestedTab = tab; }, {SE_SYS_KIRIKAE, Grow::None});

    ui::Element(_node("pq_DailyTab")).show();
    ui::Element(_node("pq_SpeedrunTab")).hide();
    ui::Element(_node("pq_EventTab")).hide();
    // The steps read rewards through this pointer, so it has to be set before the first of them
    // runs. It stays good when the lists are rebuilt, since they are cleared and refilled in
    // place.
    _shownList = &_sources.daily;
    for (const char* balloon : {"pq_Balloon_0", "pq_Balloon_1", "pq_Balloon_2"})
        ui::Element(_node(balloon)).hide();

    _buttons.wire(root["BlockReceiveButton/Button"], [this] { _steps.request(Step::ReceiveAll); },
                  {JNG_MISSION_GET, Grow::Parent});
    // The button starts unusable, with its label greyed to match.
    root["BlockReceiveButton/Button"].setUsable(false);
    root["BlockReceiveButton/Text"].setTextColor({127, 127, 127, 255});
}

void MissionLayer::_setupList()
{
    _list = ui::Element(_root).find<ScrollView>("pq_ScrollView");
    if (!_list)
        return;
    _touchpad.setUiParts(_list);
    _touchpad.vertical = true;
    _touchpad.reversed = true;
    _touchpad.loop = false;
    _touchpad.engineInertia = true;
    _touchpad.tapRadius = TAP_TOLERANCE;
    _touchpad.stepSize = ROW_HEIGHT;
    // The conditions are tested at each call and not at setup, because the menu is created only
    // later, in _placeChrome(), and is null until then.
    _touchpad.blocked = [this] { return !_list || !_list->isVisibleInTree() || (_menu && _menu->isDrawMenuWindow()); };
    _list->setDirection(ScrollView::Direction::Vertical);
    _list->setBarEnabled(true);
    Pemo::setupScrollbar(_list, {0, 0});
    // With the inner size equal to the visible size there is nothing to scroll until rows are laid
    // out.
    _list->setInnerSize(_list->getContentSize());
}

// The chrome, the message and reward dialogs, and what the back press closes before it leaves.
void MissionLayer::_placeChrome()
{
    const ui::Element root(_root);
    const ui::Chrome chrome = ui::placeChrome(this, root,
                                              {.lock = _lock,
                                               .place = false,
                                               .dialogsUseCall = false,
                                               .holders = {.invite = root["pq_Menuwindow"].get()},
                                               .rhythm = true,
                                               .windowHolderZ = ui::MENU_WINDOW_Z,
                                               .dialogHolderZ = ui::DIALOG_Z,
                                               .backStack = &_back,
                                               .title = MESSAGE_TITLE_BAND});
    _dialogs = chrome.dialogs;
    _menu = chrome.menu;
    const ui::Element dialogs = root["pq_DialogNode"];
    _messageDialog = ui::addDialog<DialogResult>(dialogs, _lock);
    _rewardDialog = ui::addDialog<DialogReceiveRewards>(dialogs, _lock);
    _rewardDialog->setMenuNode(_menu);
    _largeRewardDialog = ui::addDialog<DialogLargeReceiveRewards>(dialogs, _lock);
    _largeRewardDialog->setMenuNode(_menu);
    // The order is that of closing: the message dialog first, then whatever the reward dialogs
    // have open, and leaving comes last.
    _back.sound()
        .close(&_messageDialog)
        .closeWith([this] { return _rewardDialog && _rewardDialog->closeSomething(); })
        .closeWith([this] { return _largeRewardDialog && _largeRewardDialog->closeSomething(); })
        .leave([this] {
            // The reason is noted before the step is requested, since _stepSwitch() reads it to
            // choose between home and a mission's challenge scene.
            _leaveReason = LEAVE_BACK;
            _steps.request(Step::Leave);
        });
}

// The order within a frame matters. The steps run first, against the list still shown; the tab
// switch and the rebuild follow, so a change that a step flags is picked up in the same frame.
// Whether the touchpad was at rest is noted before its own update, and so describes the state
// before this frame's movement.
void MissionLayer::update(float dt)
{
    _connecting.update(dt);
    // A waiting request was made for the tab being left, and its row number would point to a
    // different mission in the new tab's list.
    if (_requestedTab != _shownTab)
        _steps.dropRequest();
    _steps.run(dt, [this](Step step) { _runStep(step); });
    _switchTab();
    _rebuildList();
    _showVisibleRows();
    _touchpadWasAtRest = !_touchpad.isScrolling() || _touchpad.isTapCandidate();
    _touchpad.update(dt);
    _updateBadges();
}

// The steps

const MissionLayer::MissionDataSources::MissionDataSource* MissionLayer::_selected() const
{
    // The selected row is a position in the sorted list on show, so it names the same mission only
    // until the lists are rebuilt. Null stands for no list or a row outside it.
    if (!_shownList || _selectedRow < 0 || static_cast<size_t>(_selectedRow) >= _shownList->size())
        return nullptr;
    return &(*_shownList)[static_cast<size_t>(_selectedRow)];
}

// All the steps share one _request, so the outcome of a call has to be read before the next one is
// sent.
void MissionLayer::_send(PostDataKVS_Interface&& record)
{
    _request.send(this, getServerAPICall(), record);
}

// Sends the request that receives everything of one kind, but only if the list on show has
// something receivable of that kind. False means that nothing was sent, and the caller must not
// wait for an answer.
bool MissionLayer::_sendReceiveAll(int32_t kind)
{
    const bool any = std::ranges::any_of(*_shownList, [kind](const MissionDataSources::MissionDataSource& source) {
        return source.kind == kind && source.isReceivable();
    });
    if (!any)
        return false;
    switch (kind) {
    case KIND_DAILY: _send(PostDataKVS_receiveAllDMReward()); break;
    case KIND_MASTER: _send(PostDataKVS_receiveAllMasterMissionReward()); break;
    case KIND_EVENT_DAILY: _send(PostDataKVS_receiveAllEventDailyMissionReward()); break;
    default: _send(PostDataKVS_receiveAllEventMasterMissionReward()); break;
    }
    // Set on sending and not on success, so leaving refreshes the user data even when the answer
    // was an error.
    _receivedThisVisit = true;
    return true;
}

namespace {

// Fills the two fields that the four single-mission requests have in common; the series id is the
// one found in the master tables when the source was built.
template <class Record>
Record oneMission(const MissionLayer::MissionDataSources::MissionDataSource& source)
{
    Record record;
    record.mission_series_id = source.seriesId;
    record.mission_id = source.missionId;
    return record;
}

}  // namespace

// Does the work of the current step and names the next. The Await steps return without moving on
// while an answer or a dialog is outstanding, so they are entered again on a later run.
void MissionLayer::_runStep(Step step)
{
    switch (step) {
    case Step::Idle: return _stepIdle();
    case Step::ReceiveOne: return _stepReceiveOne();
    case Step::AwaitReceiveOne: return _afterAnswer(Step::ShowOne);
    case Step::ShowOne: return _stepShowOne();
    // The dialog's closedFunc clears the flag, and only then is the mission marked.
    case Step::AwaitShowOne:
        if (!_rewardDialogOpen)
            _steps.go(Step::MarkOne);
        return;
    case Step::MarkOne: return _stepMarkOne();
    case Step::ReceiveAll:
        // The event tab holds two kinds and needs two requests in a row, daily before master; the
        // other tabs need one.
        return _steps.go(_shownTab == TAB_MASTER  ? Step::ReceiveMaster
                         : _shownTab == TAB_EVENT ? Step::ReceiveEventDaily
                                                  : Step::ReceiveDaily);
    case Step::ReceiveDaily: return _steps.go(_sendReceiveAll(KIND_DAILY) ? Step::AwaitReceiveAll : Step::Idle);
    case Step::ReceiveMaster: return _steps.go(_sendReceiveAll(KIND_MASTER) ? Step::AwaitReceiveAll : Step::Idle);
    case Step::ReceiveEventDaily:
        // Cleared first, so that a grant from an earlier round is not taken for one of this round.
        // With no daily reward to receive, the chain goes straight on to the master ones.
        _eventDailyGranted = false;
        return _steps.go(_sendReceiveAll(KIND_EVENT_DAILY) ? Step::AwaitEventDaily : Step::ReceiveEventMaster);
    case Step::AwaitEventDaily:
        if (_request.pending())
            return;
        // Kept in a flag of its own because the next request replaces the outcome held in
        // _request.
        _eventDailyGranted = _request.succeeded();
        return _steps.go(_eventDailyGranted ? Step::ReceiveEventMaster : Step::Failed);
    case Step::ReceiveEventMaster: return _stepReceiveEventMaster();
    case Step::AwaitReceiveAll: return _afterAnswer(Step::ShowAll);
    case Step::ShowAll: return _stepShowAll();
    case Step::AwaitShowAll:
        if (!_largeRewardDialogOpen)
            _steps.go(Step::MarkAll);
        return;
    case Step::MarkAll: return _stepMarkAll();
    case Step::Failed:
        // New requests are taken up again only after the message dialog has gone.
        if (!_messageDialog->isVisible())
            _steps.go(Step::Idle);
        return;
    case Step::GrantedRefresh: _send(PostDataKVS_getFreqUsedUserData()); return _steps.go(Step::AwaitGrantedRefresh);
    case Step::AwaitGrantedRefresh:
        // A failed refresh leaves the old counts, which the refresh on leaving mends.
        if (!_request.pending())
            _steps.go(_afterGrantRefresh);
        return;
    case Step::Leave: return _stepLeave();
    case Step::AwaitRefresh:
        // A failed refresh does not hold the player here: once the message is closed,
        // RefreshFailed goes on to the same Switch.
        if (!_request.pending())
            _steps.go(_request.succeeded() ? Step::Switch : Step::RefreshFailed);
        return;
    case Step::RefreshFailed:
        if (!_messageDialog->isVisible())
            _steps.go(Step::Switch);
        return;
    case Step::Switch: return _stepSwitch();
    // The last step. It leads nowhere, so nothing more is sent or opened while the scene is on its
    // way out.
    case Step::Gone: return;
    }
}

void MissionLayer::_stepIdle()
{
    // Requests are taken up only here, so a press made during a running exchange cannot break into
    // it. Leaving is looked for before the two ways of receiving.
    for (const Step wanted : {Step::Leave, Step::ReceiveOne, Step::ReceiveAll}) {
        if (_steps.take(wanted))
            return _steps.go(wanted);
    }
}

// Shared by the single and the collective way of receiving. It waits while the answer is pending,
// goes to Failed on an error, and otherwise refreshes the user data before onSuccess shows the
// rewards.
void MissionLayer::_afterAnswer(Step onSuccess)
{
    if (_request.pending())
        return;
    if (!_request.succeeded())
        return _steps.go(Step::Failed);
    _refreshAfterGrant(onSuccess);
}

void MissionLayer::_stepReceiveEventMaster()
{
    if (_sendReceiveAll(KIND_EVENT_MASTER))
        return _steps.go(Step::AwaitReceiveAll);
    // The event's daily rewards alone may have been granted.
    if (_eventDailyGranted)
        return _refreshAfterGrant(Step::ShowAll);
    // Neither kind had anything to receive, so no refresh is due. ShowAll then finds no rewards
    // and passes on to MarkAll without a dialog.
    _steps.go(Step::ShowAll);
}

// The refresh steps serve several paths, so the step to continue with is stored before they start.
void MissionLayer::_refreshAfterGrant(Step next)
{
    _afterGrantRefresh = next;
    _steps.go(Step::GrantedRefresh);
}

void MissionLayer::_stepReceiveOne()
{
    const MissionDataSources::MissionDataSource* source = _selected();
    if (!source)
        return _steps.go(Step::Idle);
    switch (source->kind) {
    case KIND_DAILY: _send(oneMission<PostDataKVS_receiveDMReward>(*source)); break;
    case KIND_MASTER: _send(oneMission<PostDataKVS_receiveMasterMissionReward>(*source)); break;
    case KIND_EVENT_DAILY: _send(oneMission<PostDataKVS_receiveEventDailyMissionReward>(*source)); break;
    case KIND_EVENT_MASTER: _send(oneMission<PostDataKVS_receiveEventMasterMissionReward>(*source)); break;
    // An unknown kind returns before the flag below is set, as nothing was sent.
    default: return _steps.go(Step::Idle);
    }
    _receivedThisVisit = true;
    _steps.go(Step::AwaitReceiveOne);
}

void MissionLayer::_stepShowOne()
{
    // The lists have not been rebuilt since the request, so the row still names the mission that
    // was sent. Should it not be found, the dialog gets an empty list of rewards.
    const MissionDataSources::MissionDataSource* source = _selected();
    const MissionData* mission = source ? source->getMissionData() : nullptr;
    _rewardDialog->setArg(ReceiveRewardsDialogBase::MODE_CONGRATULATION,
                          mission ? mission->rewards : std::vector<MissionRewardData>(), nullptr);
    _rewardDialog->closedFunc = [this] { _rewardDialogOpen = false; };
    // Raised before the dialog opens, so that AwaitShowOne cannot take it for closed and a close
    // during opening is not overwritten.
    _rewardDialogOpen = true;
    _rewardDialog->openDialog();
    _connecting.endImmediate();
    _steps.go(Step::AwaitShowOne);
}

// The mark is set in the local account data, without asking the server for the list again. It has
// to come before the rebuild, which drops received missions and makes the source pointer stale.
void MissionLayer::_stepMarkOne()
{
    if (const MissionDataSources::MissionDataSource* source = _selected()) {
        if (MissionData* mission = source->getMissionData())
            mission->is_received = 1;
    }
    _sources.prepareToAccessToMissionData();
    _listChanged = true;
    _steps.go(Step::Idle);
}

void MissionLayer::_stepShowAll()
{
    // Gathered while the missions still count as receivable. On the event tab this covers the
    // daily and the master ones together, so one dialog shows the result of both requests.
    const std::vector<MissionRewardData> rewards = MissionDataSources::gatherRewards(*_shownList);
    // Without rewards there is no dialog to wait for, but any receivable missions still have to be
    // marked.
    if (rewards.empty())
        return _steps.go(Step::MarkAll);
    _largeRewardDialog->setArg(ReceiveRewardsDialogBase::MODE_CONGRATULATION, rewards, nullptr);
    _largeRewardDialog->closedFunc = [this] { _largeRewardDialogOpen = false; };
    _largeRewardDialogOpen = true;
    _largeRewardDialog->openDialog();
    _connecting.endImmediate();
    _steps.go(Step::AwaitShowAll);
}

void MissionLayer::_stepMarkAll()
{
    // Marking changes only the account's records and not the list being walked, so the loop can go
    // on. The rebuild waits until all are marked.
    for (const MissionDataSources::MissionDataSource& source : *_shownList) {
        if (source.isReceivable())
            source.getMissionData()->is_received = 1;
    }
    _sources.prepareToAccessToMissionData();
    _listChanged = true;
    _steps.go(Step::Idle);
}

void MissionLayer::_stepLeave()
{
    // When nothing was requested in this visit the user data needs no refresh, and the scene
    // changes without a call to the server.
    if (!_receivedThisVisit)
        return _steps.go(Step::Switch);
    _receivedThisVisit = false;
    _send(PostDataKVS_getFreqUsedUserData());
    _steps.go(Step::AwaitRefresh);
}

void MissionLayer::_stepSwitch()
{
    _touchManager.touchButtonBegin();
    MenuNode::setBackSceneMenuButtonPosition();
    eSceneID target = SCENE_HOME;
    // A challenge leads to the scene of the selected mission. Home takes its place when the row or
    // its mission is not found, or when the destination gives SCENE_NONE, as destination 3 does
    // while content 1 is closed.
    if (_leaveReason == LEAVE_CHALLENGE) {
        const MissionDataSources::MissionDataSource* source = _selected();
        const MissionData* mission = source ? source->getMissionData() : nullptr;
        const eSceneID destination = mission ? getMissionChallengeScene(mission->challenge_dest_id) : SCENE_NONE;
        target = destination == SCENE_NONE ? SCENE_HOME : destination;
    }
    ui::leave(target);
    // Set in the same run as the departure, so that a further update() does not leave a second
    // time.
    _steps.set(Step::Gone);
}
