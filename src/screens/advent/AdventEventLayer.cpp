/*
 * Runs the screen of an advent event: a list of stages, the event banner, the player's points with
 * the next reward, and the way from a tapped stage into a battle. Everything shown is looked up
 * through the current event id held by AdventEventData, so that id has to be right before the
 * list, banner and standing are built. A tap may first play a story scene, then offers solo or
 * multi where the stage has both, and ends in the setup dialog or the multi room list. Dialogs,
 * buttons and chrome share one lock, and the back stack closes what is open before it leaves the
 * scene.
 */
#include "screens/advent/AdventEventLayer.h"

#include "base/platform/UserPreferences.h"
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "engine/widgets/ScrollView.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/HomeRequests.h"
#include "net/requests/StageBeginRequests.h"
#include "parts/events/DialogSelectSoloOrMulti.h"
#include "parts/news/NewsDialogNode.h"
#include "parts/setup/DialogSetup.h"
#include "parts/team/TeamSelectParts.h"
#include "screens/advent/DialogAdventRewardList.h"
#include "shell/intents/AdventEventIntent.h"
#include "shell/intents/MultiRoomListIntent.h"
#include "shell/intents/SetupReturnIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/text/Formats.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 171000;
constexpr int32_t MESSAGE_TERM = 171001;
constexpr int32_t MESSAGE_RULES = 171002;
constexpr int32_t MESSAGE_RECOMMENDED_TEAM = 40003;
constexpr float ROW_GAP = 4;
constexpr float ROW_MARGIN = 6;
constexpr float ROW_X = 10;
// A touch that ends this far or farther from where it began counts as a drag, not a tap.
constexpr float TAP_TOLERANCE = 10;
using ui::DIALOG_Z;
using ui::MENU_WINDOW_Z;
constexpr int32_t CALL_Z = 1;

AdventEventData& advent()
{
    return *AdventEventData::getInstance();
}

// Null when the account holds no record of the stage, so callers must check before reading counts.
const ResponseStageInfoList* recordOf(int32_t stageId)
{
    return AccountData::getInstance()->getResponseStageInfoFromStageID(stageId);
}

}  // namespace

bool AdventEventLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // The join state is requested for the event that is current at this step. If the intent names
    // a different event, _showEvent sends the same request again for that one.
    return _entry
        .then([](ServerAPICall* call, ui::RequestChain& chain, ui::RequestChain::Completion answer) {
            PostDataKVS_adventGetJoinUserState state;
            state.event_id = advent().currentEventId;
            call->request(state, std::move(answer), chain.nextSlot());
        })
        .then<PostDataKVS_getFreqUsedUserData>()
        .then<PostDataKVS_getNewsList>()
        .start(this, call, completion);
}

// The order matters here. The buttons and chrome need the layout, _followRecommendedTeam
// dereferences the setup dialog, and openBattleSetup at the end needs that dialog as well.
bool AdventEventLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    loadCharaGekiPlayedList();
    AccountData& account = *AccountData::getInstance();
    const auto askedEvent = AdventEventIntent::readFrom(intent).eventId;
    const SetupReturnIntent way = SetupReturnIntent::readFrom(intent);
    const bool namesEvent = askedEvent.has_value();
    const int32_t eventId = askedEvent.value_or(advent().currentEventId);
    // -1 stands for no stage to return to; an id of 0 or more reopens that stage's setup at the
    // end.
    const int32_t backToStage = way.stageId.value_or(-1);
    // Team numbers start at 1 and the dialog takes an index from 0, so current team 3 becomes
    // index 2. A team index named by the intent is used unchanged.
    const int32_t teamIndex = way.teamIndex.value_or(account.getCurrentTeamNo() - 1);

    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE, 1234);
    if (_layout)
        addChild(_layout);
    scheduleUpdate();
    initButtons();
    _placeChrome();

    _addSetupDialog(teamIndex);
    _buildBackStack();
    _followRecommendedTeam();
    _choice = ui::addDialog<DialogSelectSoloOrMulti>({this, DIALOG_Z}, &_lock);
    _layout.loop("ScrollAnim");

    _showEvent(namesEvent, eventId);
    UserPreferences& preferences = *UserPreferences::getInstance();
    // Clears the stage id that openBattleSetup stored on an earlier visit. This has to come before
    // the openBattleSetup call below, which stores a new id that would otherwise be deleted at
    // once.
    if (preferences.getIntegerForKey(PREF_LAST_PLAYED, 0) > 0)
        preferences.deleteValueForKey(PREF_LAST_PLAYED);
    playResultCharaGeki();
    if (backToStage >= 0)
        openBattleSetup(backToStage);
    return true;
}

// The chrome, without the mail, missions and news buttons.
void AdventEventLayer::_placeChrome()
{
    // The back stack is handed over by address while still empty; _buildBackStack fills it
    // afterwards.
    _chrome = ui::placeChrome(this, _layout,
                              {.lock = &_lock,
                               .callZ = CALL_Z,
                               .menuBackground = true,
                               .rhythm = true,
                               .menuWindowZ = MENU_WINDOW_Z,
                               .dialogHolderZ = DIALOG_Z,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE});
    if (_chrome.menu)
        _chrome.menu->setDrawMailMissionNewsButton(false);
}

// The stage's setup, on the team the intent names, among the stage details.
void AdventEventLayer::_addSetupDialog(int32_t teamIndex)
{
    _setupDialog = ui::addDialog<DialogSetup>(ui::DialogPlace::onceSetUp(_layout["pq_StageDetails"]), &_lock,
                                              ui::setUpWith([&](DialogSetup& made) {
                                                  // Both hosts are assigned before setup runs on the
                                                  // dialog. They are optional nodes, so a layout
                                                  // without them is accepted.
                                                  made.menuWindowHost = _layout.optional("pq_Menuwindow");
                                                  made.dialogHost = _layout.optional("pq_DialogNode");
                                                  made.setup(teamIndex, true);
                                                  made.setServerAPICall(getServerAPICall());
                                              }));
}

// The back key waits for the server, closes the solo-or-multi choice, then the setup, and leaves for the events.
void AdventEventLayer::_buildBackStack()
{
    // The steps are tried in the order they are added, so the choice, which lies over the setup,
    // has to come first.
    _back.ignoreWhile([this] { return _connecting(); })
        .closeWith([this] {
            // _choice is created after this stack is built, hence the null check when the key is
            // pressed. Returning false means nothing was closed here and the key goes on to the
            // next step; the cancel sound belongs to a real close.
            if (!_choice || !_choice->closeSomething())
                return false;
            SoundUtils::playSe(SE_SYS_CANSEL);
            return true;
        })
        .close(&_setupDialog)
        .sound()
        .leave([this] {
            // Stops the per-frame banner update before the scene changes.
            unscheduleUpdate();
            ui::leave(SCENE_EVENT);
        });
}

void AdventEventLayer::_followRecommendedTeam()
{
    // Must run after _addSetupDialog, since the dialog is used without a check; the pager itself
    // may be absent.
    if (TeamSelectParts* pager = _setupDialog->getTeamPager()) {
        pager->recommendScrollEndCallback = [this] {
            if (DialogResult* notice = _chrome.dialogs->showMessage(messageText(MESSAGE_RECOMMENDED_TEAM)))
                notice->setEnabledCloseButton(false);
        };
    }
}

// The list, the banner and the player's standing, for the event the intent names once the server has joined it.
void AdventEventLayer::_showEvent(bool namesEvent, int32_t eventId)
{
    // With event 7 current and 9 named by the intent, the id changes to 9 first, because the
    // builders look everything up by the current id. They then wait for the answer, so that the
    // join state of event 9 has been requested before its points are read. If no event is named,
    // or it is the current one, they run at once.
    if (namesEvent && eventId != advent().currentEventId) {
        advent().currentEventId = eventId;
        PostDataKVS_adventGetJoinUserState state;
        state.event_id = eventId;
        getServerAPICall()->request(state, guarded(this, [this](HttpClient*, HttpResponse* response) {
                                        if (!response)
                                            return;
                                        initializeList();
                                        initEventBanner();
                                        initUserInfomation();
                                    }));
    } else {
        initializeList();
        initEventBanner();
        initUserInfomation();
    }
}

void AdventEventLayer::update(float)
{
    // The banner may not exist yet, as it can be waiting for the server's answer in _showEvent.
    if (_banner)
        _banner->updateDateText();
}

void AdventEventLayer::initButtons()
{
    _buttons.wire(_layout.optional("//InfoNode/RuleButton/Button"), [this] { _openRules(); },
                  {SE_SYS_OK, Grow::Parent});
    _buttons.wire(_layout.optional("//InfoNode/RewardButton/Button"), [this] { _openRewards(); },
                  {SE_SYS_OK, Grow::Parent});
}

void AdventEventLayer::_openRules()
{
    // The dialog is created on the first press and reused after that, as is the web view inside
    // the callback.
    if (!_news) {
        _news = ui::addDialog<NewsDialogNode>({this, DIALOG_Z}, nullptr, getServerAPICall(), &_lock);
    }
    _news->openEventHelp(advent().currentEventId, messageText(MESSAGE_RULES), [this] {
        if (!_webView) {
            _webView = ui::addDialog<DialogWebView>({this, DIALOG_Z}, &_lock);
        }
        _webView->loadURL(URL_HELP_ADVENT);
        _webView->openDialog();
    });
}

void AdventEventLayer::_openRewards()
{
    if (!_rewardList) {
        // initSetup is passed as the set-up step of the new dialog, so later presses skip it and
        // just open the list again.
        _rewardList = ui::addDialog<DialogAdventRewardList>(_layout["pq_Menuwindow"], &_lock,
                                                            ui::setUpWith(&DialogAdventRewardList::initSetup));
    }
    _rewardList->openScrollDialog();
}

void AdventEventLayer::initEventBanner()
{
    const ui::Element holder = _layout.optional("pq_BannerNode");
    if (!holder)
        return;
    _banner = AdventEventBanner::create();
    if (_banner->setup(advent().getEventDetailInfoFromCurrentEventID()))
        holder.addChild(_banner);
}

// Lists the unlocked stages with the highest level first. Old rows are removed before new ones are
// added, so a second call replaces the list.
void AdventEventLayer::initializeList()
{
    auto* view = _layout.find<ScrollView>("//ScrollView");
    if (!view)
        return;
    std::vector<const StageInfo*> stages;
    // An unlock_stage_id below 1 means no condition. Otherwise the named stage must have been
    // cleared, and a clear of its multi counterpart can count, as isMetConditionStage decides.
    for (const StageInfo* stage : advent().getStageInfoFromCurrentEventID())
        if (stage->unlock_stage_id < 1 || isClearedStage(stage->unlock_stage_id))
            stages.push_back(stage);
    // Equal levels keep the table's order.
    std::ranges::stable_sort(stages, std::greater{}, &StageInfo::level);
    const EventDetailInfo* event = advent().getEventDetailInfoFromCurrentEventID();
    // The list is emptied once the server's time has passed the end; at the exact end time the
    // stages are still listed. Without event details no end is applied.
    if (event && HttpContext::getInstance()->getServerTime() > event->endTime)
        stages.clear();

    view->setDirection(ScrollView::Direction::Vertical);
    view->removeAllChildren();
    // A stage's row is as tall as its layout.
    const float rowHeight = ui::layoutSize(AdventEventListElement::CSB_FILE).height;
    // Each pitch includes a gap, so extra takes back the one after the last row and adds both
    // margins. For three rows 100 high, 3 × 104 + 8 = 320, which equals three rows, two gaps of 4
    // and two margins of 6.
    ui::ListFiller(view, {.pitch = {0, rowHeight + ROW_GAP},
                          .first = {ROW_X, ROW_MARGIN + rowHeight},
                          .extra = 2 * ROW_MARGIN - ROW_GAP,
                          .fillView = true})
        .fill(std::ssize(stages), [&](int32_t k, Vec2 at) { _addStageRow(view, stages[static_cast<size_t>(k)], at); });
    view->setBarEnabled(true);
    Pemo::setupScrollbar(view, {14, 14});
    view->scrollToTop();
}

void AdventEventLayer::_addStageRow(ScrollView* view, const StageInfo* stage, Vec2 at)
{
    // Cleared is tested before Played, because a cleared stage will normally have plays too and
    // would otherwise get the lesser state.
    auto state = AdventEventListElement::ClearState::NeverPlayed;
    if (isClearedStage(stage->stage_id))
        state = AdventEventListElement::ClearState::Cleared;
    else if (isPlayedStage(stage->stage_id))
        state = AdventEventListElement::ClearState::Played;
    AdventEventListElement* row = AdventEventListElement::create();
    row->setup(stage, state);
    row->setPosition(at);
    view->getInnerContainer()->addChild(row);
    auto* button = dynamic_cast<Widget*>(row->getButton());
    if (!button)
        return;
    // Lets the touch reach the scroll view as well, so that a drag can start on a row.
    button->setSwallowTouches(false);
    _buttons.add(button);
    // The handler keeps a copy of the id, not the pointer to the stage record.
    const int32_t stageId = stage->stage_id;
    button->setOnTouch([this, button, stageId](TouchPhase phase) {
        if (phase == TouchPhase::Began)
            _buttons.touchButtonBegan(button);
        if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled)
            return;
        // Read before touchButtonEnd closes the touch. A cancelled touch is closed in the same way
        // but does not open the stage.
        const bool live = _buttons.getTouchAction();
        _buttons.touchButtonEnd();
        // A tap needs a live button and a movement below the tolerance: 9 units opens the stage,
        // 10 does not.
        if (phase == TouchPhase::Ended && live &&
            button->getTouchEndPosition().distance(button->getTouchBeganPosition()) < TAP_TOLERANCE)
            executeButtonPressedCallback(stageId);
    });
}

void AdventEventLayer::initUserInfomation()
{
    const AdventEventDetail* detail = advent().getAdventEventDetailFromCurrentEventID();
    const std::string pointName = detail ? detail->event_point_name : std::string();
    _layout["//InfoNode/pq_KikanNode/text"].setText(formatMessage(MESSAGE_TERM, pointName));
    _layout["//InfoNode/point/title"].setText(pointName);

    // Finds the next reward and the highest requirement in one pass. With rewards at 100, 300 and
    // 500 and 120 points, next is the 300 one and 180 are still needed. The first match in list
    // order wins, so the nearest reward is found when the list rises by need_point.
    const int32_t points = advent().getCurrentEventPoint();
    const AdventAchieveRewardInfo* next = nullptr;
    int32_t top = 0;
    for (const AdventAchieveRewardInfo* reward : advent().getRewardInfoListFromCurrentEventID()) {
        if (!next && reward->need_point > points)
            next = reward;
        top = std::max(top, reward->need_point);
    }
    // The points shown stop at the highest requirement: 620 points with a top reward at 500 are
    // shown as 500.
    _layout["//InfoNode/point/num"].setText(fmt::format("{}", std::min(points, top)));
    if (next) {
        RewardIconNode* icon = RewardIconNode::create();
        icon->setup(next->reward_item_type, next->reward_item_id, next->num, false);
        _layout["//InfoNode/next/icon"].addChild(icon);
    }
    // Without a next reward the all-received mark appears and the remaining points become a dash.
    _layout["//InfoNode/next/allget"].setVisible(!next);
    _layout["//InfoNode/next/num"].setText(next ? fmt::format("{}", next->need_point - points) : std::string("-"));
}

// True if the stage's own record passes the test, or that of its multi counterpart where the event
// has multiplayer. The records are tested one at a time and their counts are not added up.
bool AdventEventLayer::isMetConditionStage(int32_t stageId,
                                           const std::function<bool(int32_t clears, int32_t plays)>& test) const
{
    const auto passes = [&](int32_t id) {
        const ResponseStageInfoList* record = recordOf(id);
        // A stage without a record fails whatever the test is, so the test receives real counts.
        return record && test(record->clear_count, record->play_count);
    };
    if (passes(stageId))
        return true;
    const EventDetailInfo* event = advent().getEventDetailInfoFromCurrentEventID();
    // Multiplayable 0 ends the search here; missing event details do not, and the counterpart is
    // still looked up.
    if (event && event->multiplayable == 0)
        return false;
    const int32_t multiStage = advent().getCurrentEventMultiStageId(stageId);
    // An id of 0 or less is taken as no counterpart.
    return multiStage > 0 && passes(multiStage);
}

bool AdventEventLayer::isClearedStage(int32_t stageId) const
{
    return isMetConditionStage(stageId, [](int32_t clears, int32_t) { return clears > 0; });
}

bool AdventEventLayer::isPlayedStage(int32_t stageId) const
{
    return isMetConditionStage(stageId, [](int32_t, int32_t plays) { return plays > 0; });
}

// Plays the stage's story scene first if it has one that is not in the played list, and otherwise
// goes straight to the solo or multi choice. The first matching row starts its scene and ends the
// search.
void AdventEventLayer::executeButtonPressedCallback(int32_t stageId)
{
    SoundUtils::playSe(SE_SYS_OK);
    for (const AdventStageInfo* row : advent().getAdventStageInfoFromEventID(advent().currentEventId)) {
        if (row->stage_id != stageId || row->stage_choice_chara_geki_id <= 0 ||
            isCharaGekiIdPlayedList(row->stage_choice_chara_geki_id))
            continue;
        setupAndStartCharaGeki(row->stage_choice_chara_geki_id,
                               [this, stageId](nsCharaGeki::TriggerType type, const void* data) {
                                   // The end of the story leads to the usual choice, while its
                                   // "open_stage_detail" trigger goes directly to the setup. The
                                   // data is read as a string for Trigger alone and after the null
                                   // check; other events are ignored.
                                   if (type == nsCharaGeki::TriggerType::Finished)
                                       selectSoloOrMulti(stageId);
                                   else if (type == nsCharaGeki::TriggerType::Trigger && data &&
                                            *static_cast<const std::string*>(data) == "open_stage_detail")
                                       openBattleSetup(stageId);
                               });
        return;
    }
    selectSoloOrMulti(stageId);
}

void AdventEventLayer::selectSoloOrMulti(int32_t stageId)
{
    const EventDetailInfo* event = advent().getEventDetailInfoFromCurrentEventID();
    // The choice is skipped when the event rules out multiplayer or the stage has no multi
    // version.
    if ((event && event->multiplayable == 0) || !advent().existsMultiCurrentEvent(stageId))
        return openBattleSetup(stageId);
    // Set anew for each stage, because the callback carries the stage id it was opened for.
    _choice->resultCallback = [this, stageId] {
        switch (_choice->result) {
        case DialogSelectSoloOrMulti::RESULT_SOLO:
            // The setup opens before the choice is closed and hidden. The flag records that the
            // choice was hidden with a solo result, so the next opening has to restore it.
            openBattleSetup(stageId);
            _choice->closeSomething();
            _choice->setVisible(false);
            _reopenChoice = true;
            return;
        case DialogSelectSoloOrMulti::RESULT_MULTI: {
            // The room list receives the multi counterpart's id, not the id of the tapped stage,
            // and the scene to come back to.
            const Intent intent = MultiRoomListIntent{.stageId = advent().getCurrentEventMultiStageId(stageId),
                                                      .backScene = SCENE_ADVENT_EVENT}
                                      .toIntent();
            ui::leave(SCENE_MULTI_ROOM_LIST, &intent);
            return;
        }
        default: return;
        }
    };
    // The exchange reads and clears the flag together, so one solo pick causes one restore.
    // Without it the choice would open still hidden and with the old result.
    if (std::exchange(_reopenChoice, false)) {
        _choice->result = DialogSelectSoloOrMulti::RESULT_CHOOSING;
        _choice->setVisible(true);
    }
    _choice->openDialog();
}

// Fills the setup for the stage before opening it, then stores the stage id and flushes it to the
// preferences. initWithIntent removes that entry on the next entry to the scene.
void AdventEventLayer::openBattleSetup(int32_t stageId)
{
    _setupDialog->setupStageAdvent(advent().currentEventId, stageId);
    _setupDialog->openDialog();
    UserPreferences& preferences = *UserPreferences::getInstance();
    preferences.setIntegerForKey(PREF_LAST_PLAYED, stageId);
    preferences.flush();
}

// True while the layer's call or the setup dialog's call is busy. Either may be missing, and a
// missing one counts as idle; the back key is ignored as long as this holds.
bool AdventEventLayer::_connecting()
{
    const ServerAPICall* call = getServerAPICall();
    const ServerAPICall* setupCall = _setupDialog ? _setupDialog->getServerAPICall() : nullptr;
    return (call && call->isConnecting()) || (setupCall && setupCall->isConnecting());
}
