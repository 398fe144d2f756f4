/*
 * Runs the map of one live event on top of the shared local map, adding stages that open by the
 * clock as well as by clears. The data requests go out first, then the event's records and times
 * are read, and after that the map, its terms nodes, start times and stage icons are built in that
 * order. The stage list, the start times and the queue of pending effects are shared state: set-up
 * fills them, and the silhouettes, terms nodes and touch dialogs read them. Time checks use the
 * server's clock. An event without a detail record has no panel and counts as out of session, so
 * code that uses the panel or the times must allow for that.
 */
#include "screens/localmap/LiveLocalMapLayer.h"

#include "base/platform/UserPreferences.h"
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/saves/SaveParams.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Clock.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/EventRequests.h"
#include "net/requests/HomeRequests.h"
#include "parts/drama/CharaGekiLayer.h"
#include "parts/news/NewsDialogNode.h"
#include "parts/setup/DialogSetup.h"
#include "parts/shop/DialogShop.h"
#include "screens/localmap/live/LiveTermsNode.h"
#include "screens/localmap/live/LiveTopNode.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;
using namespace engine::act;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr int32_t DEFAULT_ANIMATION_ID = 1;
constexpr int32_t FADE_OPACITY = 128;
constexpr float MAP_OFFSET_Y = 90;
constexpr float DEFERRED_EFFECTS_DELAY = 0.5f;
constexpr int32_t DRAMA_Z = 1000;
// Used when the preferences hold nothing for an event, so a first visit parses as ten zero entries
// rather than as an empty text.
constexpr const char* DEFAULT_FLAGS = "0,0,0,0,0,0,0,0,0,0";
constexpr const char* TITLE_IN_SESSION = "ライブイベント開催中！";
constexpr const char* TITLE_ENDED = "イベントは終了しました。";

constexpr int32_t MESSAGE_NOT_OPEN_BUTTON = 172000;
constexpr int32_t MESSAGE_NOT_OPEN_TITLE = 172001;
constexpr int32_t MESSAGE_NOT_OPEN_TEXT = 172002;

// These values arrive as the plain number given to onBannerPushed, where a number outside this
// list does nothing.
enum BannerDestination : int32_t { BANNER_GACHA = 1, BANNER_SHOP = 2, BANNER_EVENT_LIST = 3 };

LiveEventData& live()
{
    return *LiveEventData::getInstance();
}

// Counts a stage as played from its first play, whether or not it was cleared, and passes over
// null records. The ranking requests and isUserPlayEvent both rest on this rule.
std::vector<const ResponseStageInfoList*> playedRecordsOf(int32_t eventId)
{
    std::vector<const ResponseStageInfoList*> played;
    for (const ResponseStageInfoList* record :
         AccountData::getInstance()->getResponseStageInfoFromStageInfoList(live().getStageInfoFromEventID(eventId)))
        if (record && record->play_count > 0)
            played.push_back(record);
    return played;
}

}  // namespace

// Event 12 gives "live_12_stg_start_chara_geki_played" for the start flags and the "end" key for
// the others. A changed format would no longer find the flags that players have already stored.
std::string LiveLocalMapLayer::liveFlagsKey(int32_t eventId, bool start)
{
    return formatText(start ? "live_%d_stg_start_chara_geki_played" : "live_%d_stg_end_chara_geki_played", eventId);
}

// The trip through seconds and back carries surplus minutes into hours and days. A start at 23:30
// with 90 minutes added holds tm_min 120 for a moment and comes back as 01:00 on the next day.
std::tm LiveLocalMapLayer::stageStartTime(const std::tm& eventStart, int32_t minutes)
{
    std::tm time = eventStart;
    time.tm_min += minutes;
    return Clock::toLocal(Clock::fromLocal(time));
}

// Entering

bool LiveLocalMapLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // Remembered here because _initStageOpenedList later decides by it whether a fresh clear is
    // celebrated or just marked as seen.
    cameFromResult = CustomSceneManager::getInstance()->getPrevSceneID() == SCENE_RESULT;
    // The member eventId gets its value only in _initLiveEventValues, so the requests take the id
    // from the shared event data. Each step captures it by value and keeps asking for the same
    // event even if the shared id changes while the chain runs.
    const int32_t event = live().currentEventId;
    const auto stageList = live().getStageInfoFromEventID(event);
    const size_t played = playedRecordsOf(event).size();

    requestBatch.then([event](ServerAPICall* call, ui::RequestChain& chain, HttpClient::Completion answer) {
        PostDataKVS_getLiveUserData request;
        request.event_id = event;
        call->request(request, std::move(answer), chain.nextSlot());
    });
    requestBatch.then([event](ServerAPICall* call, ui::RequestChain& chain, HttpClient::Completion answer) {
        PostDataKVS_getLiveSocreBonusList request;
        request.event_id = event;
        call->request(request, std::move(answer), chain.nextSlot());
    });
    const auto ranking = [this, event](int32_t stageId, int32_t slot, bool top) {
        requestBatch.then(
            [event, stageId, slot, top](ServerAPICall* call, ui::RequestChain& chain, HttpClient::Completion answer) {
                PostDataKVS_getLiveRanking request;
                request.event_id = event;
                request.m_stage_id = stageId;
                request.is_top = top ? 1 : 0;
                request.rankingSlot = slot;
                call->request(request, std::move(answer), chain.nextSlot());
            });
    };
    // Slot 0 with stage id 0 is kept apart from the stages, whose slots start at 1. Each slot is
    // asked for twice, once with is_top set and once without. With two played stages that makes
    // six ranking requests, and nine in the whole batch with user data, bonus list and news.
    ranking(0, 0, true);
    ranking(0, 0, false);
    // As many stages as the player has played, from the top of the event's list.
    for (size_t j = 0; j < played && j < stageList.size(); ++j) {
        ranking(stageList[j]->stage_id, static_cast<int32_t>(j) + 1, true);
        ranking(stageList[j]->stage_id, static_cast<int32_t>(j) + 1, false);
    }
    requestBatch.then<PostDataKVS_getNewsList>();
    return requestBatch.start(this, call, completion);
}

// Has to run before _initStage, which looks up the stages by eventId and computes their opening
// from eventStartTime and liveEventInfos. When the detail record is missing, topNode stays null,
// and the later methods test it before use.
void LiveLocalMapLayer::_initLiveEventValues()
{
    eventId = live().currentEventId;
    eventDetail = ConstData::getInstance()->getEventDetailFromEventID(eventId);
    liveEventInfos = live().getEventInfoFromEventID(eventId);
    if (eventDetail) {
        eventStartSeconds = eventDetail->startTime;
        eventEndSeconds = eventDetail->endTime;
        resultPeriodEndSeconds = eventDetail->resultPublicationTime;
        eventStartTime = Clock::toLocal(eventStartSeconds);
        eventEndTime = Clock::toLocal(eventEndSeconds);
        resultPeriodEndTime = Clock::toLocal(resultPeriodEndSeconds);
    }
    // Without its record the event counts as over, and the map has no panel.
    if (!eventDetail)
        return;
    topNode = LiveTopNode::create();
    topNode->setServerAPICall(getServerAPICall());
    topNode->setup(this);
    topNode->setPosition({0, 0});
}

// The order matters: setupOneStageProgress draws silhouettes through setIsStageIconSilhouette,
// which reads termsNodes, stageStartTimes and pendingEffects. _initTermsNodes and
// _initStageOpenedList must therefore have filled them before the loop over the stages.
int32_t LiveLocalMapLayer::_initStage(int32_t)
{
    AccountData* account = AccountData::getInstance();
    stages = live().getStageInfoFromEventID(eventId);
    // The first stage is open from the start, and its record carries the flag of the event's opening drama.
    if (!stages.empty() && !account->getStageSaveParamFromStageID(stages.front()->stage_id)) {
        StageSaveParam first;
        first.initForDefaultOpenSetting(stages.front()->stage_id);
        account->addStageSaveParam(first);
    }
    // Read only after the first stage's record has been added, so that a new player's list already
    // contains it.
    saveParams = account->getStageSaveParamFromStageInfoList(stages);

    _root = LayoutCache::createNodeAndTimeline(CSB_LOCAL_MAP);
    addChild(_root);
    _root.setPosition(ui::designOrigin());
    // From here on _isStageTimeStart compares real start times; until then it answers true for any
    // stage.
    mapBuilt = true;

    eventAreaInfo = live().getEventAreaInfoFromEventID(eventId);
    const std::string mapFile = eventAreaInfo && !eventAreaInfo->filename_localmap_csb.empty()
                                    ? eventAreaInfo->filename_localmap_csb
                                    : std::string(CSB_DEFAULT_EVENT_MAP);
    _placeMap(mapFile);
    _initTermsNodes();
    std::vector<const ResponseStageInfoList*> records = account->getResponseStageInfoFromStageInfoList(stages);
    _initStageOpenedList(&stages, &records);

    // setupOneStageProgress appends exactly one flag per stage, so the list must start empty for
    // flag k to belong to stage k + 1.
    stageButtonFlags.clear();
    for (size_t index = 0; index < stages.size(); ++index)
        setupOneStageProgress(static_cast<int32_t>(index), stages[index]->stage_id,
                              account->getResponseStageInfoFromStageID(stages[index]->stage_id));

    // With every stage cleared the effects are held back, and onCharagekiStageEndFinish starts
    // them later. Otherwise touch is locked at once and the effects start from an action on the
    // map node, outside this set-up.
    if (!pendingEffects.empty()) {
        if (allCleared) {
            effectsDeferred = true;
        } else {
            disableTouchButton(nullptr);
            _mapNode.runAction(
                sequence(delay(0), call([this] { setupAndStartNextStageEffectAnimation(pendingEffects); })));
        }
    }
    setupNextStageIcon();
    areaInfo = nullptr;
    return 1;
}

void LiveLocalMapLayer::_initTermsNodes()
{
    const ui::Element map(_mapNodeRef.get());
    for (int32_t i = 1; i <= static_cast<int32_t>(stages.size()); ++i) {
        Node* icon = map.optional(formatText("//stage_%02d", i));
        Node* smoke = icon ? icon->getChildByName("SmokeNode") : nullptr;
        Node* holder = map.optional(formatText("//ClearStatus/%02d", i));
        if (!icon || !smoke || !holder)
            continue;
        auto* terms = engine::create<LiveTermsNode>();
        if (!terms->setup())
            continue;
        termsNodes.push_back(terms);
        holder->addChild(terms);
        // Converts the place beside the icon into the holder's coordinates. With smoke at (10,
        // 20), icon at (100, 200) and holder at (30, 40), the terms node lands at (90, 200).
        terms->setPosition(smoke->getPosition() * 2 + icon->getPosition() - holder->getPosition());
    }
}

// Sorts out in one pass what each stage still has to show. A cleared stage whose clear effect has
// not ended is queued only on return from the result screen, and a stage with a save record that
// is not yet opened is queued for its opening. Both parameters are ignored; the member list of
// stages is used instead.
void LiveLocalMapLayer::_initStageOpenedList(std::vector<const StageInfo*>*, std::vector<const ResponseStageInfoList*>*)
{
    AccountData* account = AccountData::getInstance();
    pendingEffects.clear();
    stageStartTimes.clear();
    std::vector<int32_t> unseenClears;
    int32_t lastPlayed = 0;
    // An event without stages must not count as fully cleared, which a plain true would make it
    // do.
    bool everyCleared = !stages.empty();
    for (const StageInfo* stage : stages) {
        const int32_t number = stage->area_index;
        const StageSaveParam* save = account->getStageSaveParamFromStageID(stage->stage_id);
        const ResponseStageInfoList* record = account->getResponseStageInfoFromStageID(stage->stage_id);
        const bool cleared = record && record->clear_count > 0;
        everyCleared = everyCleared && cleared;
        if (cleared && save && !save->isClearEffectEnd()) {
            if (cameFromResult)
                pendingEffects.push_back({number, EFFECT_CLEAR});
            else
                unseenClears.push_back(stage->stage_id);
        }
        const auto info = std::ranges::find(liveEventInfos, stage->stage_id, &LiveEventInfo::stage_id);
        // A stage without a live record gets 0 minutes and so starts together with the event. One
        // time is stored per stage in any case, which keeps stage n at index n - 1.
        const int32_t minutes = info != liveEventInfos.end() ? (*info)->start_time : 0;
        stageStartTimes.push_back(Clock::fromLocal(stageStartTime(eventStartTime, minutes)));
        if (save && !save->isOpend())
            pendingEffects.push_back({number, EFFECT_OPEN});
        if (save && save->isLastPlayed())
            lastPlayed = number;
    }
    allCleared = everyCleared;
    // Once all is cleared, the map's current stage is the one played last. In the other case the
    // value is left for setupOneStageProgress to work out.
    if (lastPlayed > 0 && allCleared)
        lastOpenStageNum = lastPlayed;
    // A clear that the player did not come back to this map from is never celebrated.
    if (!cameFromResult)
        account->setFlagClearEffectEndToStageSaveParam(unseenClears);
    std::ranges::sort(pendingEffects);
}

// Draws one stage as open, waiting for its time, or locked, and gives it a button if it has a save
// record. It must be called in stage order, because it appends to stageButtonFlags and moves
// lastOpenStageNum forward.
void LiveLocalMapLayer::setupOneStageProgress(int32_t index, int32_t stageId, const ResponseStageInfoList* record)
{
    const StageSaveParam* save = AccountData::getInstance()->getStageSaveParamFromStageID(stageId);
    bool opened = save && save->isOpend();
    const bool shown = save && save->isClearEffectEnd();
    if (index == 0)
        opened = true;
    const int32_t stageNum = index + 1;
    const bool isLast = stageNum >= static_cast<int32_t>(stages.size());
    // The bar numbered index leads to this stage from the one before it: for a locked stage 3 the
    // index is 2, and bar "02" is emptied.
    if (!opened && index > 0)
        progressParent.optional("load").optional(formatText("%02d", index)).setPercent(0);

    Node* icon = ui::Element(_mapNodeRef.get()).optional(formatText("stage_%02d", stageNum));
    if (opened) {
        // An opened stage whose time has not come takes the other branch, where the silhouette
        // call shows its start time. The last stage shows its clear status without waiting for the
        // clock.
        if (_isStageTimeStart(stageNum) || isLast)
            _setClearStatusVisible(true, shown, record, stageNum);
        else
            setIsStageIconSilhouette(icon, stageNum, false);
    } else {
        setIsStageIconSilhouette(icon, stageNum, !isLast);
        _setClearStatusVisible(false, false, record, stageNum);
    }
    _addStageIcon(icon);

    // The false flag holds this stage's place in the list, so the flags of the stages after it
    // keep their index.
    if (!save) {
        stageButtonFlags.push_back(false);
        return;
    }
    _addStageButton(icon, index);
    stageButtonFlags.push_back(true);
    // Moves on to the highest stage that is both opened and started. With stages 1 to 3 opened but
    // 3 not started, the value goes 0, 1, 2 and stays at 2. When all are cleared, a last played
    // stage found earlier is kept.
    if (opened && _isStageTimeStart(stageNum) &&
        (lastOpenStageNum == 0 || (!allCleared && lastOpenStageNum < stageNum)))
        lastOpenStageNum = stageNum;
}

void LiveLocalMapLayer::setIsStageIconSilhouette(Node* icon, int32_t stageNum, bool silhouette)
{
    LocalMapLayer::setIsStageIconSilhouette(icon, stageNum, silhouette);
    const size_t index = static_cast<size_t>(stageNum - 1);
    if (stageNum < 1 || index >= termsNodes.size())
        return;
    LiveTermsNode* terms = termsNodes[index];
    // The clock takes precedence over the clear condition. Before its start time a stage shows
    // that time, whatever the silhouette; afterwards a locked stage 3 asks for the clear of stage
    // 2. Stage 1 has no stage before it and so never shows such a condition.
    if (stageStartTimes.empty() || _isStageTimeStart(stageNum)) {
        // A stage that waits only for its open presentation has had the stage before it cleared: asking for that clear
        // would be wrong while the presentations of the clear play.
        const bool opening =
            std::ranges::find(pendingEffects, st_cell_effect_info{stageNum, EFFECT_OPEN}) != pendingEffects.end();
        const bool shown = stageNum != 1 && silhouette && !opening;
        if (shown) {
            terms->setStageRequirement(stageNum - 1);
            terms->renew();
        }
        terms->setVisible(shown);
        return;
    }
    terms->setStartTime(Clock::toLocal(stageStartTimes[index]));
    terms->renew();
    terms->setVisible(true);
}

// Turns over the nodes that show a start time once that time has come, so a player who stays on
// the map sees the change. The check runs only every TERMS_CHECK_SECONDS, and the timer stands
// still while a stage effect is active.
void LiveLocalMapLayer::updateTermNode(float dt)
{
    if (isStageEffectActive())
        return;
    termsTimer += dt;
    if (termsTimer < TERMS_CHECK_SECONDS)
        return;
    for (size_t k = 0; k < termsNodes.size(); ++k) {
        LiveTermsNode* terms = termsNodes[k];
        const int32_t stageNum = static_cast<int32_t>(k) + 1;
        if (!terms->isVisible() || terms->getMode() != LiveTermsNode::Mode::StartTime || !_isStageTimeStart(stageNum))
            continue;
        if (k < stageButtonFlags.size() && stageButtonFlags[k]) {
            terms->setVisible(false);
        } else {
            // The index from zero equals the number of the stage before: k = 2 is stage 3, which
            // requires stage 2.
            terms->setStageRequirement(static_cast<int32_t>(k));
            terms->renew();
        }
    }
    termsTimer = 0;
}

// A stage number without a stored start time counts as not started, and a stage starts in the very
// second of its time. The lower bound has to be tested as well, because stage 0 would turn into a
// huge unsigned index.
bool LiveLocalMapLayer::_isStageTimeStart(int32_t stageNum)
{
    if (!mapBuilt)
        return true;
    const size_t index = static_cast<size_t>(stageNum - 1);
    if (stageNum < 1 || index >= stageStartTimes.size())
        return false;
    return _now() >= stageStartTimes[index];
}

// Returns false without opening anything when the stage has no stored start time, so the caller
// can tell whether a dialog is now up. The dialog is built once and reused, and only its texts are
// set anew for each stage.
bool LiveLocalMapLayer::_callDialogStageNotInSession(int32_t stageNum)
{
    const size_t index = static_cast<size_t>(stageNum - 1);
    if (stageNum < 1 || index >= stageStartTimes.size())
        return false;
    if (!notInSessionDialog) {
        notInSessionDialog = ui::addDialog<DialogResult>(ui::DialogPlace::onceSetUp(_getDialogJointNode()), nullptr,
                                                         ui::setUpWith([this](DialogResult& made) {
                                                             made.setup();
                                                             made.setEnabledCloseButton(false);
                                                             made.setTouchActionPointer(&notInSessionTouch);
                                                             // Confirming the dialog goes through touchButtonEnd,
                                                             // which releases the map's buttons and the panel's
                                                             // together.
                                                             made.setDecidedFunc([this] { touchButtonEnd(nullptr); });
                                                         }));
    }
    // The month in std::tm counts from 0, so July arrives as 6 and is shown as 7.
    const std::tm opens = Clock::toLocal(stageStartTimes[index]);
    notInSessionDialog->setString(
        messageText(MESSAGE_NOT_OPEN_TITLE),
        formatMessage(MESSAGE_NOT_OPEN_TEXT, opens.tm_mon + 1, opens.tm_mday, opens.tm_hour, opens.tm_min),
        messageText(MESSAGE_NOT_OPEN_BUTTON));
    notInSessionDialog->openDialog();
    return true;
}

// The panel, the banner and the opening drama

void LiveLocalMapLayer::_initLiveLocalMap()
{
    Node* holder = _root.optional("//" + std::string(NN_LIVE_TOP_NODE));
    if (holder) {
        auto* container = engine::create<Node>();
        holder->addChild(container);
        // The half-transparent black cover joins the container before the panel and so lies
        // beneath it, dimming only the map. It takes no touches, which leaves the map usable after
        // the event has ended.
        if (!isEventInSession()) {
            Panel* fade = NodeUtils::createFadeLayout(colors::black, FADE_OPACITY);
            fade->setVisible(true);
            fade->setSwallowTouches(false);
            fade->setTouchEnabled(false);
            container->addChild(fade);
        }
        if (topNode) {
            topNode->setDialogLayer(_root.optional(NN_DIALOG_NODE_SUB));
            container->addChild(topNode.get());
            newsNode = ui::addDialog<NewsDialogNode>(holder, nullptr, getServerAPICall(), &_touchManager);
            topNode->setNewsDialogNode(newsNode);
        }
    }
    _root.optional(NN_MAP_NODE).setPosition({0, MAP_OFFSET_Y});
    _checkLiveStartCharageki();
}

// Looks for the stage whose area_index is 1 rather than the first in the list, because the played
// flag sits in that stage's save record. A drama id of 0 or less means that the event has no
// opening drama.
void LiveLocalMapLayer::_checkLiveStartCharageki()
{
    const auto first = std::ranges::find(stages, 1, &StageInfo::area_index);
    if (first == stages.end())
        return;
    const StageSaveParam* save = AccountData::getInstance()->getStageSaveParamFromStageID((*first)->stage_id);
    if (save && save->isLiveStartCharagekiPlayed())
        return;
    const auto info = std::ranges::find(liveEventInfos, (*first)->stage_id, &LiveEventInfo::stage_id);
    if (info != liveEventInfos.end() && (*info)->chara_geki_event_start > 0)
        playCharagekiLiveStart((*info)->chara_geki_event_start, (*first)->stage_id);
}

// The played flag is set and saved only when the drama reports that it finished, so one that was
// broken off plays again on the next visit. The callback is set before load, so that no trigger is
// missed.
void LiveLocalMapLayer::playCharagekiLiveStart(int32_t dramaId, int32_t stageId)
{
    CharaGekiLayer* drama = CharaGekiLayer::create();
    addChild(drama, DRAMA_Z);
    // The layer keeps this callback, so a strong reference inside it would make the layer hold
    // itself alive.
    Weak<CharaGekiLayer> weak(drama);
    drama->setTriggerCallback([this, weak, stageId](nsCharaGeki::TriggerType type, const void* data) {
        if (type == nsCharaGeki::TriggerType::Finished) {
            AccountData::getInstance()->setFlagLiveStartCharagekiPlayedToStageSaveParam(stageId, true);
            AccountData::getInstance()->saveMapSaveData();
            if (CharaGekiLayer* layer = weak.get())
                layer->removeFromParent();
        } else if (type == nsCharaGeki::TriggerType::Pan) {
            onTutorialCameraPan(data);
        }
    });
    drama->load(dramaId);
}

// Starts the effects that _initStage held back. Clearing effectsDeferred makes a second call do
// nothing, so the queue is not started twice.
void LiveLocalMapLayer::onCharagekiStageEndFinish()
{
    if (!effectsDeferred)
        return;
    _mapNode.runAction(sequence(delay(DEFERRED_EFFECTS_DELAY),
                                call([this] { setupAndStartNextStageEffectAnimation(pendingEffects); })));
    effectsDeferred = false;
}

void LiveLocalMapLayer::onTutorialCameraPan(const void* request)
{
    const auto* pan = static_cast<const nsCharaGeki::PanRequest*>(request);
    if (!pan || !_mapNode)
        return;
    const Node* background = ui::Element(_mapNodeRef.get()).optional("bg_area");
    // The pan is given relative to the background, whose height is cut to a whole number first.
    // With the background at 45.7 and a pan to y 100, the map moves to 145.
    const float offset = background ? std::trunc(background->getPositionY()) : 0;
    _mapNode->runAction(moveTo(pan->duration, {pan->x, pan->y + offset}));
}

void LiveLocalMapLayer::onBannerPushed(int32_t destination)
{
    switch (destination) {
    case BANNER_GACHA: ui::leaveWithoutFade(SCENE_GACHA); return;
    case BANNER_EVENT_LIST: ui::leaveWithoutFade(SCENE_EVENT); return;
    case BANNER_SHOP: {
        if (shopDialog)
            return;
        // Both the close button and the dialog's own closing end here, and whichever comes second
        // finds a null pointer and does nothing. Clearing the pointer is also what lets the banner
        // open the shop again.
        const auto forget = guarded(this, [this] {
            if (shopDialog)
                shopDialog->removeFromParent();
            shopDialog = nullptr;
        });
        shopDialog = ui::addDialog<DialogShop>(ui::DialogPlace::onceSetUp({this, DRAMA_Z}), nullptr,
                                               ui::setUpWith([this, forget](DialogShop& made) {
                                                   made.setup(&_touchManager, getServerAPICall());
                                                   made.closeButtonFunc = [forget] {
                                                       SoundUtils::playSe(SE_SYS_CANSEL);
                                                       forget();
                                                   };
                                                   made.closedFunc = forget;
                                               }));
        shopDialog->openDialog();
        return;
    }
    default: return;
    }
}

// What the panel and the set-up ask

bool LiveLocalMapLayer::isEventInSession() const
{
    if (!eventDetail)
        return false;
    const int64_t now = _now();
    return eventStartSeconds <= now && now <= eventEndSeconds;
}

bool LiveLocalMapLayer::isUserPlayEvent() const
{
    return !playedRecordsOf(live().currentEventId).empty();
}

// Null for a negative index or one past the end, so callers can ask for successive rewards until
// nothing comes back.
const LiveScoreAchieveRewardInfo* LiveLocalMapLayer::getScoreRewardInfoByIdx(int32_t index) const
{
    const auto rewards = live().getScoreRewardInfoListFromEventID(eventId);
    if (index < 0 || index >= static_cast<int32_t>(rewards.size()))
        return nullptr;
    return rewards[static_cast<size_t>(index)];
}

// Stage starts and the event's session are both judged by this one clock, so they cannot disagree,
// and the time set on the device plays no part.
int64_t LiveLocalMapLayer::_now() const
{
    return HttpContext::getInstance()->getServerTime();
}

std::string LiveLocalMapLayer::_getAreaName() const
{
    return isEventInSession() ? TITLE_IN_SESSION : TITLE_ENDED;
}

int32_t LiveLocalMapLayer::_getLocalmapAnimId() const
{
    return eventAreaInfo ? eventAreaInfo->localmap_anim_id : DEFAULT_ANIMATION_ID;
}

// Needs the map node and eventAreaInfo, so it belongs after _initStage; without area info the
// default animation is used. The tempo is taken from the background music and set before the
// decorations start, and a fresh object drops whatever an earlier call had loaded.
void LiveLocalMapLayer::_initAnimation()
{
    _bpm.setBpm(SoundUtils::getBgmBpm(SoundUtils::getLastedBgmPlayer(true)), 4);
    _decorations = LocalMapAnimation();
    _decorations.setBpm(_bpm.bpm);
    _decorations.parseLiveJson(_getLocalmapAnimId());
    _decorations.startAnimation(_mapNodeRef.get());
    _decorationsRunning = true;
}

// The set-up dialog

void LiveLocalMapLayer::selectStageFunc()
{
    selectState = SELECT_PREPARED;
    if (!_setupDialog || targetStageIndex < 0 || targetStageIndex >= static_cast<int32_t>(liveEventInfos.size()))
        return;
    // Stage numbers count from 1 and the target index from 0, so index 2 prepares stage 3. The
    // session check is passed as a function and gives the answer at the time of asking, which
    // matters if the event ends while the dialog is in use.
    _setupDialog->setupStageLive(eventId, targetStageIndex + 1,
                                 liveEventInfos[static_cast<size_t>(targetStageIndex)]->stage_id,
                                 [this] { return isEventInSession(); });
    _setupDialog->pause();  // it resumes when it opens
}

void LiveLocalMapLayer::_initWithOpenStageSetup(int32_t stageNum, int32_t)
{
    // Both indexes are set even when the number is then rejected or there is no dialog, so they
    // can lie outside liveEventInfos. selectStageFunc checks the range again for that reason.
    currentStageIndex = targetStageIndex = stageNum - 1;
    if (!_setupDialog || stageNum < 1 || stageNum > static_cast<int32_t>(liveEventInfos.size()))
        return;
    _setupDialog->setupStageLive(eventId, stageNum, liveEventInfos[static_cast<size_t>(stageNum - 1)]->stage_id,
                                 [this] { return isEventInSession(); });
    _openSetupDialog(false);
}

void LiveLocalMapLayer::_openSetupDialog(bool withSound)
{
    if (withSound)
        SoundUtils::playSe(SE_SYS_POPUP);
    // The base is told to stay silent because the sound, if wanted, has already been played above.
    LocalMapLayer::_openSetupDialog(false);
    if (!topNode)
        return;
    // The panel's decorations are paused as well as hidden, so they do not run on behind the
    // dialog. Each one is noted in _hiddenNodes, which is the record of what has to be brought
    // back.
    for (Node* node : {topNode->getBannerNode(), topNode->getInfoNode(), topNode->getilluminationNode1(),
                       topNode->getilluminationNode2(), topNode->getIconEventListenerNode()}) {
        if (!node)
            continue;
        node->setVisible(false);
        node->pause();
        _hiddenNodes.emplace_back(node);
    }
}

// Locks, dramas and frames

void LiveLocalMapLayer::touchButtonBegan(Node* node)
{
    LocalMapLayer::touchButtonBegan(node);
    if (topNode)
        topNode->disableTouchButton();
}

void LiveLocalMapLayer::touchButtonEnd(Node* node)
{
    LocalMapLayer::touchButtonEnd(node);
    if (topNode)
        topNode->enableTouchButton();
}

// The keys contain eventId, so _initLiveEventValues must have run first; otherwise the flags of
// another event would be read.
void LiveLocalMapLayer::loadCharaGekiLocalData()
{
    UserPreferences* preferences = UserPreferences::getInstance();
    startDramaPlayed = parsePlayedFlags(preferences->getStringForKey(liveFlagsKey(eventId, true), DEFAULT_FLAGS));
    endDramaPlayed = parsePlayedFlags(preferences->getStringForKey(liveFlagsKey(eventId, false), DEFAULT_FLAGS));
}

// Writes one of the two lists per call. The same argument picks the key and the list, so start
// flags cannot end up under the end key.
void LiveLocalMapLayer::saveCharaGekiLocalData(bool start)
{
    UserPreferences::getInstance()->setStringForKey(liveFlagsKey(eventId, start),
                                                    joinPlayedFlags(start ? startDramaPlayed : endDramaPlayed));
}

// The base goes first, so updateTermNode sees whether a stage effect is active as of this frame.
void LiveLocalMapLayer::update(float dt)
{
    LocalMapLayer::update(dt);
    updateTermNode(dt);
}
