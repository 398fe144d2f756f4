/*
 * Hosts the event list box and turns its selections into scene changes. An incoming intent is read
 * into a selection that the list box restores; on the way out, the list box's last selection is
 * packed into an intent for the co-op room list. Both selection callbacks answer whether the
 * hand-over took place, and the list box returns to its own lists on a refusal. They refuse until
 * the opening has been announced.
 */
#include "screens/events/EventLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/LiveEventData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "screens/events/EventListbox.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/MultiRoomListIntent.h"
#include "shell/intents/SetupReturnIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/touch/ScreenTouches.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 170008;

enum EventType : int32_t { EVENT_LIVE = 1, EVENT_TOWER = 2, EVENT_ADVENT = 3 };

}  // namespace

std::vector<std::string> EventLayer::precreateCsbFilename()
{
    return withChromeLayouts();
}

bool EventLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // The chain starts only if the list box had its requests added; otherwise the answer is false
    // and nothing is sent from here.
    return EventListbox::addLiveUserDataRequests(_entry) && _entry.start(this, call, completion);
}

bool EventLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    AccountData& account = *AccountData::getInstance();
    const SetupReturnIntent way = SetupReturnIntent::readFrom(intent);
    // A team index in the intent wins over the account's current team, whose number is first
    // turned into an index.
    const int32_t teamIndex = way.teamIndex.value_or(account.getTeamIndexFromTeamNo(account.getCurrentTeamNo()));
    // The stage id alone decides whether anything is restored; other values that the intent lacks
    // fall back to 0 or false.
    const bool restores = way.stageId.has_value();
    const EventListbox::ListValues restore{.stageId = way.stageId.value_or(0),
                                           .bannersSelectedValue = way.bannersSelectedValue.value_or(0),
                                           .itemsSelectedValue = way.itemsSelectedValue.value_or(0),
                                           .isMulti = way.isMulti.value_or(false),
                                           .searchIn = way.searchIn.value_or(0)};
    scheduleUpdate();
    // One finger at a time; a lifted finger ends the button lock, and a second listener takes every touch.
    ui::listenToTouches(this, &_lock, {.firstFinger = true, .release = ui::Release::Always, .swallows = false});
    listenToTouches(false)->onBegan = [](const Touch&) { return true; };

    _listbox = EventListbox::create();
    addChild(_listbox);
    // The restore record lives on this stack frame, which is enough because setup() copies what it
    // needs before it returns. Mode 1 is the mode in which the list box honours it.
    _listbox->setup(1, getServerAPICall(), teamIndex, restores ? &restore : nullptr);
    _listbox->onEventSelected = [this](const EventDetailInfo* event) { return _onEventSelected(event); };
    _listbox->onStageSelected = [this](const EventDetailInfo* event, const StageInfo* stage) {
        return _onStageSelected(event, stage);
    };

    const ui::Element layout(_listbox->getRootNode());
    _chrome = ui::placeChrome(this, layout,
                              {.lock = &_lock,
                               .placed = _listbox,
                               .place = false,
                               .menuWindowZ = ui::MENU_WINDOW_Z,
                               .dialogHolderZ = ui::DIALOG_Z,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE,
                               .titleOnEntrance = false});
    if (_chrome.menu)
        _chrome.menu->setDrawMailMissionNewsButton(false);
    // True means that the list box used up the press: it closed a dialog or the choice, or took a
    // request to go back from the stages to the banners.
    _back
        .closeWith([this] {
            if (!_listbox || !_listbox->closeSomething())
                return false;
            SoundUtils::playSe(SE_SYS_CANSEL);
            return true;
        })
        .sound()
        .leave([this] {
            _lock.touchButtonBegin();
            MenuNode::setBackSceneMenuButtonPosition();
            ui::leave(SCENE_HOME);
        });

    // The callback also hears Initialized, which is raised during init below, so anything but
    // Opened is filtered out. Otherwise selections would be accepted before the screen has come
    // in.
    _opening.addCallback([this](Pemo::OpeningManager::CallbackType::Enum type) {
        if (type != Pemo::OpeningManager::CallbackType::Opened)
            return;
        _chrome.playTitle();
        _ready = true;
    });
    // Opened is raised only at the end of the entrance transition. A restored selection may hand
    // over earlier; it is then refused, and the list box stays on its lists.
    setOnEnterTransitionFinished([this] { _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Opened); });
    _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Initialized);
    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_EVENT);
    return true;
}

bool EventLayer::_onEventSelected(const EventDetailInfo* event)
{
    if (!_ready || !event)
        return false;
    // Event scenes are entered with an empty intent, so they receive no list selection from here.
    const Intent empty;
    switch (event->event_type) {
    case EVENT_TOWER: ui::leaveWithoutFade(SCENE_EVENT, &empty); return true;
    case EVENT_ADVENT:
        // The event id travels through the shared data object, not the intent, so it has to be set
        // before the scene change.
        AdventEventData::getInstance()->currentEventId = event->event_id;
        ui::leaveWithoutFade(SCENE_ADVENT_EVENT, &empty);
        return true;
    case EVENT_LIVE:
        LiveEventData::getInstance()->currentEventId = event->event_id;
        ui::leaveWithoutFade(SCENE_LIVE_LOCAL_MAP, &empty);
        return true;
    // An event type without a scene is refused, which brings the banners back.
    default: return false;
    }
}

bool EventLayer::_onStageSelected(const EventDetailInfo*, const StageInfo* stage)
{
    if (!_ready || !stage || !_listbox)
        return false;
    const int32_t kind = _listbox->getChosenKind();
    // A high-rate stage goes to the rooms only for co-op; the list box opens its own set-up dialog
    // for solo play.
    if (kind == EventListKind_HiRate && !_listbox->getMultiResult())
        return false;
    if (kind != EventListKind_HiRate && kind != EventListKind_Multi)
        return false;
    // The list box fills its last selection before it calls here, so the intent describes this
    // very stage. The room list's stage id is then written into the same intent.
    Intent intent = getValueMapForIntent();
    MultiRoomListIntent{.stageId = stage->stage_id}.writeTo(intent);
    ui::leave(SCENE_MULTI_ROOM_LIST, &intent);
    return true;
}

Intent EventLayer::getValueMapForIntent() const
{
    if (!_listbox)
        return {};
    const EventListbox::ListValues& values = _listbox->lastSelection;
    return SetupReturnIntent{.stageId = values.stageId,
                             .bannersSelectedValue = values.bannersSelectedValue,
                             .itemsSelectedValue = values.itemsSelectedValue,
                             .isMulti = values.isMulti,
                             .searchIn = values.searchIn}
        .toIntent();
}
