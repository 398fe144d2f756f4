/*
 * Shows the missions in three tabs and lets the player receive rewards. Buttons do not act
 * themselves: they leave a wish in _requestedTab or _requestedStep, and update carries it out.
 * There _runStep advances a state machine that sends a request, waits for _requestInFlight to
 * clear, checks the outcome, shows the rewards and marks the missions as received. Steps that
 * change the data set _listChanged, and update calls _rebuildList after the steps. Leaving the
 * scene goes through the same machine, so it cannot cut into a request that is still running.
 */
#include "scenes/home/mission/MissionLayer.h"

#include "data/account/AccountData.h"
#include "engine/widgets/ScrollView.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/HomeRequests.h"
#include "scenes/home/rewards/DialogLargeReceiveRewards.h"
#include "scenes/home/rewards/DialogReceiveRewards.h"
#include "shell/app/GameApp.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/sound/SoundUtils.h"
#include "ui/Ui.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/MenuNode.h"
#include "ui/chrome/StatusBarNode.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE_BAND = 30001;
constexpr int32_t LINGER_FRAMES = 3;
constexpr float TAP_TOLERANCE = 10;
constexpr int32_t MENU_WINDOW_Z = 100;
constexpr int32_t DIALOG_Z = 101;

}  // namespace

std::vector<std::string> MissionLayer::precreateCsbFilename()
{
    std::vector<std::string> files = UtilDialogManager::precreateCsbFilename();
    std::ranges::copy(MenuNode::precreateCsbFilename(), std::back_inserter(files));
    return files;
}

void MissionLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
}

bool MissionLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // Both are needed again by the completions, which run after this method has returned.
    _initCall = call;
    _initCompletion = completion;
    // Each is sent from the completion of the one before, on the other slot than the one that runs it.
    call->request(
        PostDataKVS_listDailyMission(),
        guarded(this,
                [this](HttpClient*, HttpResponse*) {
                    // The chain goes on whatever the response was; the caller is only given that
                    // of the last request.
                    _initCall->request(
                        PostDataKVS_listMasterMission(),
                        guarded(this,
                                [this](HttpClient*, HttpResponse*) {
                                    _initCall->request(
                                        PostDataKVS_listEventDailyMission(),
                                        guarded(this,
                                                [this](HttpClient*, HttpResponse*) {
                                                    _initCall->request(
                                                        PostDataKVS_listEventMasterMission(),
                                                        guarded(this,
                                                                [this](HttpClient* client, HttpResponse* response) {
                                                                    // Calls a local copy, so that the function lives
                                                                    // through its own call even if that call replaces
                                                                    // the member or destroys the layer.
                                                                    if (const HttpClient::Completion done =
                                                                            _initCompletion)
                                                                        done(client, response);
                                                                }),
                                                        1);
                                                }),
                                        0);
                                }),
                        1);
                }),
        0);
    return true;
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

    _root = LayoutCache::createNodeAndTimeline(CSB_MISSION);
    if (!_root)
        return true;
    const Size visible = GameApp::getVisibleSize();
    const Size design = GameApp::getDesignSize();
    // Centres the layout, which is made for the design size: a visible width of 1200 against 1000
    // moves it right by 100.
    _root->setPosition((visible.width - design.width) / 2, (visible.height - design.height) / 2);
    addChild(_root);
    const ui::Element root(_root);
    _buttons.setTouchManager(_lock);

    // Lets touches pass on to what lies beneath the clipping area.
    if (auto* clipping = root.find<Widget>("Scroll_Clipping"))
        clipping->setSwallowTouches(false);
    const std::pair<const char*, int32_t> tabButtons[] = {
        {"DailyButton", TAB_DAILY}, {"SpeedrunButton", TAB_MASTER}, {"EventButton", TAB_EVENT}};
    // A tap only notes the wanted tab; update compares it with the shown one and switches.
    for (const auto& [name, tab] : tabButtons)
        _buttons.wire(_node(name), [this, tab] { _requestedTab = tab; }, {SE_SYS_KIRIKAE, Grow::None});

    // The starting state has to agree in itself: the daily tab visible and the daily list as the
    // one shown.
    ui::Element(_node("pq_DailyTab")).show();
    ui::Element(_node("pq_SpeedrunTab")).hide();
    ui::Element(_node("pq_EventTab")).hide();
    _shownList = &_sources.daily;
    for (const char* balloon : {"pq_Balloon_0", "pq_Balloon_1", "pq_Balloon_2"})
        ui::Element(_node(balloon)).hide();

    _buttons.wire(root["BlockReceiveButton/Button"], [this] { _requestedStep = STEP_RECEIVE_ALL; },
                  {JNG_MISSION_GET, Grow::Parent});
    root["BlockReceiveButton/Button"].setUsable(false);
    root["BlockReceiveButton/Text"].setTextColor({127, 127, 127, 255});

    getServerAPICall()->setParentNode(this, 0);

    _list = root.find<ScrollView>("pq_ScrollView");
    if (_list) {
        _touchpad.setUiParts(_list);
        _touchpad.vertical = true;
        _touchpad.reversed = true;
        _touchpad.loop = false;
        _touchpad.engineInertia = true;
        _touchpad.tapRadius = TAP_TOLERANCE;
        _touchpad.stepSize = ROW_HEIGHT;
        // The list must not follow a finger while it is hidden or while the menu window lies open
        // over it.
        _touchpad.blocked = [this] {
            return !_list || !_list->isVisibleInTree() || (_menu && _menu->isDrawMenuWindow());
        };
        _list->setDirection(ScrollView::Direction::Vertical);
        _list->setBarEnabled(true);
        Pemo::setupScrollbar(_list, {0, 0});
        // As large as the view itself, so there is nothing to scroll yet.
        _list->setInnerSize(_list->getContentSize());
    }

    // Registered before the Initialized call further down, which would otherwise pass without
    // effect. It puts the layout at the end of its "transition" animation.
    _opening.addCallback([this](Pemo::OpeningManager::CallbackType::Enum type) {
        if (type == Pemo::OpeningManager::CallbackType::Initialized)
            ui::Element(_root).pauseAtEnd("transition");
    });
    setOnEnterTransitionFinished(
        guarded(this, [this] { _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Opened); }));

    ui::Element dialogs = root["pq_DialogNode"];
    _messageDialog = dialogs.add<DialogResult>();
    _messageDialog->setTouchManager(_lock);
    _messageDialog->setup();
    _rewardDialog = dialogs.add<DialogReceiveRewards>();
    _rewardDialog->setTouchManager(_lock);
    _rewardDialog->setup();
    _largeRewardDialog = dialogs.add<DialogLargeReceiveRewards>();
    _largeRewardDialog->setTouchManager(_lock);
    _largeRewardDialog->setup();
    _dialogs = UtilDialogManager::createOn(dialogs, _lock);
    dialogs.setZOrder(DIALOG_Z);

    _menu = MenuNode::create();
    if (_menu) {
        _menu->setTouchManager(_lock);
        _menu->setUtilDialog(_dialogs);
        _menu->windowParentNode = root["pq_Menuwindow"];
        root["pq_Menuwindow"].setZOrder(MENU_WINDOW_Z);
        _menu->setup();
        root["pq_MenuNode"].addChild(_menu);
        _menu->setupMultiInviteIcon(root["pq_Menuwindow"]);
        if (_menu->statusBarNode) {
            if (Node* background = _menu->statusBarNode->tryFind("//status_bg_01"))
                background->setVisible(true);
        }
        _menu->playRhythmAnimation();
        _rewardDialog->setMenuNode(_menu);
        _largeRewardDialog->setMenuNode(_menu);
    }

    auto* back = BackButton::create();
    back->setup();
    back->setTouchManager(_lock);
    back->setTouchFunc([this] { backButtonFunc(); });
    root["pq_BackButtonNode"].addChild(back);
    _titleBand = TitleBand::create();
    _titleBand->setup(MESSAGE_TITLE_BAND);
    const Size safe = GameApp::getSafeAdjustSize();
    _titleBand->setPosition(safe.width, safe.height);
    root["pq_TitleBandNode"].addChild(_titleBand);
    // The title band waits for the Opened call, which comes when the scene's enter transition has
    // finished.
    _opening.addCallback([this](Pemo::OpeningManager::CallbackType::Enum type) {
        if (type == Pemo::OpeningManager::CallbackType::Opened && _titleBand)
            _titleBand->playAnim();
    });
    // Registered without a sound, because backButtonFunc plays the cancel sound itself for both
    // the button and the key.
    NodeUtils::addEventListenerBackKey(
        this,
        [this] {
            backButtonFunc();
            return true;
        },
        SE_NONE);

    _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Initialized);

    // Prepares the data and raises the flags, but builds no rows; that is left to the first
    // update.
    _sources.prepareToAccessToMissionData();
    _listChanged = true;
    _requestedTab = TAB_DAILY;
    _badgesChanged = true;

    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_MISSION);
    return true;
}

// Goes back one layer at a time: an open message first, then the reward dialogs, and only when
// none of them had something to close does it ask to leave the scene.
void MissionLayer::backButtonFunc()
{
    SoundUtils::playSe(SE_SYS_CANSEL);
    if (_messageDialog && _messageDialog->isVisible()) {
        _messageDialog->closeDialog();
        return;
    }
    if (_rewardDialog && _rewardDialog->closeSomething())
        return;
    if (_largeRewardDialog && _largeRewardDialog->closeSomething())
        return;
    _leaveReason = LEAVE_BACK;
    _requestedStep = STEP_LEAVE;
}

void MissionLayer::update(float dt)
{
    _connecting.update(dt);
    // A step acts on the shown list and its selected row. With a change of tab pending, that list
    // is about to be replaced, so the wish is dropped.
    if (_requestedTab != _shownTab)
        _requestedStep = 0;
    // _runStep returns true as long as the next step can follow at once, so several steps may pass
    // in one frame; false means to wait for the next frame.
    while (_runStep()) {
    }
    _switchTab();
    _rebuildList();
    _showVisibleRows();
    // Taken before the touchpad is updated, so it records how this frame began.
    _touchpadWasAtRest = !_touchpad.isScrolling() || _touchpad.isTapCandidate();
    _touchpad.update(dt);
    _updateBadges();
}

// The steps

const MissionLayer::MissionDataSources::MissionDataSource* MissionLayer::_selected() const
{
    // A list that was rebuilt may be shorter than before, so the row is checked against the
    // present size. No list and a negative row give null as well.
    if (!_shownList || _selectedRow < 0 || static_cast<size_t>(_selectedRow) >= _shownList->size())
        return nullptr;
    return &(*_shownList)[static_cast<size_t>(_selectedRow)];
}

// The flag goes up before the request is sent, so that a completion running at once would still
// leave it cleared. It is cleared on failure too; the CHECK steps ask for the outcome separately.
void MissionLayer::_send(PostDataKVS_Interface&& record)
{
    _requestInFlight = true;
    getServerAPICall()->request(record,
                                guarded(this, [this](HttpClient*, HttpResponse*) { _requestInFlight = false; }));
}

// Sends the collective request for one kind, but only if the shown list has something of that kind
// to receive. The return value tells the caller whether there is a request to wait for.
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
    // Set on sending, whatever comes of it; leaving the scene then fetches the user data anew.
    _receivedThisVisit = true;
    return true;
}

namespace {

// Works for the single-mission records because they share the names of these two fields.
template <class Record>
Record oneMission(const MissionLayer::MissionDataSources::MissionDataSource& source)
{
    Record record;
    record.mission_series_id = source.seriesId;
    record.mission_id = source.missionId;
    return record;
}

}  // namespace

// Carries out one step and returns true if the next can follow at once. The steps come in groups:
// send, WAIT, CHECK, show, wait for the dialog, and mark, after which the machine is idle again.
bool MissionLayer::_runStep()
{
    // Says how the last request went. Only the CHECK steps use it, and they are reached after the
    // WAIT step has seen the request end.
    const bool succeeded = getServerAPICall()->isCompleted();
    switch (_step) {
    case 0:
    case STEP_IDLE:
    case 2:
    case 3:
        // At rest only these three wishes are accepted. The wish is cleared as it is taken, so it
        // runs once.
        if (_requestedStep == STEP_LEAVE || _requestedStep == STEP_RECEIVE_ONE || _requestedStep == STEP_RECEIVE_ALL) {
            _setStep(_requestedStep);
            _requestedStep = 0;
            return true;
        }
        return false;
    case STEP_RECEIVE_ONE: {
        const MissionDataSources::MissionDataSource* source = _selected();
        // The selected row may no longer exist by the time the step runs.
        if (!source) {
            _setStep(STEP_IDLE);
            return true;
        }
        switch (source->kind) {
        case KIND_DAILY: _send(oneMission<PostDataKVS_receiveDMReward>(*source)); break;
        case KIND_MASTER: _send(oneMission<PostDataKVS_receiveMasterMissionReward>(*source)); break;
        case KIND_EVENT_DAILY: _send(oneMission<PostDataKVS_receiveEventDailyMissionReward>(*source)); break;
        case KIND_EVENT_MASTER: _send(oneMission<PostDataKVS_receiveEventMasterMissionReward>(*source)); break;
        default: _setStep(STEP_IDLE); return true;
        }
        _receivedThisVisit = true;
        _setStep(STEP_RECEIVE_ONE_WAIT);
        return true;
    }
    case STEP_RECEIVE_ONE_WAIT:
        if (_requestInFlight)
            return false;
        _setStep(STEP_RECEIVE_ONE_CHECK);
        return true;
    case STEP_RECEIVE_ONE_CHECK: _setStep(succeeded ? STEP_SHOW_ONE : STEP_FAILED); return true;
    case STEP_RECEIVE_ALL:
    case 9:
        // The event tab holds two kinds of missions and therefore goes through two requests, the
        // daily ones first; the other tabs need one.
        _setStep(_shownTab == TAB_MASTER  ? STEP_RECEIVE_MASTER
                 : _shownTab == TAB_EVENT ? STEP_RECEIVE_EVENT_DAILY
                                          : STEP_RECEIVE_DAILY);
        return true;
    case STEP_RECEIVE_DAILY: _setStep(_sendReceiveAll(KIND_DAILY) ? STEP_RECEIVE_DAILY_WAIT : STEP_IDLE); return true;
    case STEP_RECEIVE_MASTER:
        _setStep(_sendReceiveAll(KIND_MASTER) ? STEP_RECEIVE_MASTER_WAIT : STEP_IDLE);
        return true;
    case STEP_RECEIVE_EVENT_DAILY:
        // Nothing to receive among the daily event missions is no reason to stop, as the event
        // master missions may still have something.
        _setStep(_sendReceiveAll(KIND_EVENT_DAILY) ? STEP_RECEIVE_EVENT_DAILY_WAIT : STEP_RECEIVE_EVENT_MASTER);
        return true;
    case STEP_RECEIVE_EVENT_MASTER:
        // Goes on to the rewards even without a request of its own, because the daily event
        // missions may have been received just before.
        _setStep(_sendReceiveAll(KIND_EVENT_MASTER) ? STEP_RECEIVE_EVENT_MASTER_WAIT : STEP_SHOW_ALL);
        return true;
    case STEP_RECEIVE_DAILY_WAIT:
    case STEP_RECEIVE_MASTER_WAIT:
    case STEP_RECEIVE_EVENT_DAILY_WAIT:
    case STEP_RECEIVE_EVENT_MASTER_WAIT:
        if (_requestInFlight)
            return false;
        // Relies on the order of the enumeration: the CHECK step has to follow directly after its
        // WAIT step.
        _setStep(_step + 1);
        return true;
    case STEP_RECEIVE_DAILY_CHECK:
    case STEP_RECEIVE_MASTER_CHECK:
    case STEP_RECEIVE_EVENT_MASTER_CHECK: _setStep(succeeded ? STEP_SHOW_ALL : STEP_FAILED); return true;
    // Success leads to the second request of the event tab; a failure ends the run before it.
    case STEP_RECEIVE_EVENT_DAILY_CHECK: _setStep(succeeded ? STEP_RECEIVE_EVENT_MASTER : STEP_FAILED); return true;
    case STEP_SHOW_ONE: {
        const MissionDataSources::MissionDataSource* source = _selected();
        const MissionData* mission = source ? source->getMissionData() : nullptr;
        // A mission that is not found gives an empty list of rewards.
        _rewardDialog->setArg(ReceiveRewardsDialogBase::MODE_CONGRATULATION,
                              mission ? mission->rewards : std::vector<MissionRewardData>(), nullptr);
        _rewardDialog->closedFunc = [this] { _rewardDialogOpen = false; };
        // Raised before the dialog opens and cleared by closedFunc; the next step waits on it.
        _rewardDialogOpen = true;
        _rewardDialog->openDialog();
        _connecting.endImmediate();
        _setStep(STEP_SHOW_ONE_WAIT);
        return true;
    }
    case STEP_SHOW_ONE_WAIT:
        if (_rewardDialogOpen)
            return false;
        _setStep(STEP_MARK_ONE);
        return true;
    // Marks the mission in the local data once the dialog is closed. The sources are prepared
    // after that, so that they already see the mark.
    case STEP_MARK_ONE:
        if (const MissionDataSources::MissionDataSource* source = _selected()) {
            if (MissionData* mission = source->getMissionData())
                mission->is_received = 1;
        }
        _sources.prepareToAccessToMissionData();
        _listChanged = true;
        _setStep(STEP_IDLE);
        return true;
    case STEP_SHOW_ALL: {
        // Gathered before STEP_MARK_ALL changes the missions. Without rewards the dialog is left
        // out and the marking follows directly.
        const std::vector<MissionRewardData> rewards = MissionDataSources::gatherRewards(*_shownList);
        if (rewards.empty()) {
            _setStep(STEP_MARK_ALL);
            return true;
        }
        _largeRewardDialog->setArg(ReceiveRewardsDialogBase::MODE_CONGRATULATION, rewards, nullptr);
        _largeRewardDialog->closedFunc = [this] { _largeRewardDialogOpen = false; };
        _largeRewardDialogOpen = true;
        _largeRewardDialog->openDialog();
        _connecting.endImmediate();
        _setStep(STEP_SHOW_ALL_WAIT);
        return true;
    }
    case STEP_SHOW_ALL_WAIT:
        if (_largeRewardDialogOpen)
            return false;
        _setStep(STEP_MARK_ALL);
        return true;
    case STEP_MARK_ALL:
        // Goes by the same test as _sendReceiveAll, so on the event tab it covers both kinds of
        // missions.
        for (const MissionDataSources::MissionDataSource& source : *_shownList) {
            if (source.isReceivable())
                source.getMissionData()->is_received = 1;
        }
        _sources.prepareToAccessToMissionData();
        _listChanged = true;
        _setStep(STEP_IDLE);
        return true;
    case STEP_FAILED:
    case 29:
        // An open message holds the machine here, and the player comes back to the list after
        // closing it.
        if (_messageDialog->isVisible())
            return false;
        _setStep(STEP_IDLE);
        return true;
    case STEP_LEAVE:
    case 31:
        // Only a visit that sent a request for rewards needs fresh user data before the next
        // scene; otherwise the switch follows at once.
        if (!_receivedThisVisit) {
            _setStep(STEP_SWITCH);
            return true;
        }
        _receivedThisVisit = false;
        _send(PostDataKVS_getFreqUsedUserData());
        _setStep(STEP_REFRESH_WAIT);
        return true;
    case STEP_REFRESH_WAIT:
        if (_requestInFlight)
            return false;
        _setStep(STEP_REFRESH_CHECK);
        return true;
    case STEP_REFRESH_CHECK: _setStep(succeeded ? STEP_SWITCH : STEP_REFRESH_FAILED); return true;
    case STEP_REFRESH_FAILED:
    case 35:
        // A failed refresh does not keep the player here: once the message is closed, the scene is
        // left all the same.
        if (_messageDialog->isVisible())
            return false;
        _setStep(STEP_SWITCH);
        return true;
    case STEP_SWITCH:
    case 37: {
        _touchManager.touchButtonBegin();
        MenuNode::setBackSceneMenuButtonPosition();
        // Home is the target unless a challenge names another scene; it also stands in when the
        // selected mission is gone or its destination gives SCENE_NONE.
        eSceneID target = SCENE_HOME;
        if (_leaveReason == LEAVE_CHALLENGE) {
            const MissionDataSources::MissionDataSource* source = _selected();
            const MissionData* mission = source ? source->getMissionData() : nullptr;
            const eSceneID destination = mission ? getMissionChallengeScene(mission->challenge_dest_id) : SCENE_NONE;
            target = destination == SCENE_NONE ? SCENE_HOME : destination;
        }
        CustomSceneManager* scenes = GameApp::getSceneManager();
        scenes->setTransitionMode(TRANSITION_FADE);
        scenes->toReplaceScene(target);
        // STEP_GONE has no case of its own and falls to the default, so nothing more runs while
        // the scene is being replaced.
        _setStep(STEP_GONE);
        return false;
    }
    default: return false;
    }
}
