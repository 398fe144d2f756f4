/*
 * Runs the setup dialog from the play button to the confirmation, and opens its side dialogs and
 * the ways to other scenes. _onPlay locks the buttons, fixes the team, and checks accessories,
 * opening times and cost in that order; the first check that fails opens its own dialog and ends
 * the attempt. A shortage that gets resolved goes straight to calcStart, while passing the checks
 * leads there through a confirmation. The dialogs' callbacks share the button lock and _openChild,
 * and have to release them when the player backs out. Scene changes carry an intent describing
 * this setup so it can be restored.
 */
#include "base/app/GameApp.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterDates.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "engine/actions/Actions.h"
#include "engine/services/Clock.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/EventRequests.h"
#include "net/requests/StageBeginRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/friend/DialogFriendOrganization.h"
#include "parts/setup/AccessoryLimitQuestion.h"
#include "parts/setup/DialogLiveStageDetail.h"
#include "parts/setup/DialogPlayConfirmWithMission.h"
#include "parts/setup/DialogPlayStageConfirm.h"
#include "parts/setup/DialogSetup.h"
#include "parts/setup/DialogStageDetail.h"
#include "parts/setup/StageMissionList.h"
#include "parts/shop/DialogsOnLivePassShort.h"
#include "parts/shop/DialogsOnStaminaShort.h"
#include "parts/shop/dialogs/DialogShortageResult.h"
#include "parts/team/FriendSelectTeamParts.h"
#include "parts/team/TeamSelectParts.h"
#include "shell/intents/AccessoryIntent.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "shell/intents/SetupReturnIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_CONFIRM_TITLE = 40320;
constexpr int32_t MESSAGE_CONFIRM_TEXT = 40321;
constexpr int32_t MESSAGE_CONFIRM_DECIDE = 40322;
constexpr int32_t MESSAGE_CONFIRM_CANCEL = 40323;
constexpr int32_t MESSAGE_OUT_OF_TERM_TITLE = 40341;
constexpr int32_t MESSAGE_OUT_OF_TERM_TEXT = 40342;
constexpr int32_t MESSAGE_OUT_OF_TERM_BUTTON = 40343;
constexpr int32_t MESSAGE_WEEKDAY_TITLE = 40344;
constexpr int32_t MESSAGE_WEEKDAY_TEXT = 40345;
constexpr int32_t MESSAGE_WEEKDAY_BUTTON = 40346;
constexpr const char* EVENT_BUTTON_TAPPED = "buttonTapped";
constexpr Rgba SHORT_COLOR = {255, 0, 0, 255};
constexpr Rgba ENOUGH_COLOR = {255, 255, 255, 255};
constexpr const char* MASTER_DATE_FORMAT = "%Y/%m/%d %H:%M:%S";

// Text that does not match the format gives 0. In isEventInSession an unreadable start therefore
// counts as long past, and an unreadable end as already over, which closes the event.
int64_t parseLocal(const std::string& text)
{
    // Zeroed first because strptime need not set every member, and the conversion reads the whole
    // structure.
    std::tm fields{};
    if (!strptime(text.c_str(), MASTER_DATE_FORMAT, &fields))
        return 0;
    return Clock::fromLocal(fields);
}

}  // namespace

// Whether a stage is open now

bool DialogSetup::isEventInSession(int32_t eventId) const
{
    // An event without a record counts as closed, unlike a HiRate stage without one.
    const EventDetailInfo* event = ConstData::getInstance()->getEventDetailFromEventID(eventId);
    if (!event)
        return false;
    // Opening times are judged by the server's time, not the device's clock.
    const int64_t now = HttpContext::getInstance()->getServerTime();
    // Both ends are inclusive: an event is still open in the very second of its end time.
    return parseLocal(event->event_start_datetime) <= now && now <= parseLocal(event->event_end_datetime);
}

bool DialogSetup::isHirateStageInSession(int32_t stageId) const
{
    const HiRateStageInfo* stage = ConstData::getInstance()->getHiRateStageInfoFromStageID(stageId);
    // No record means no weekday limit is known, so the stage counts as open. _openPlayConfirm
    // later stops a HiRate play that has no record.
    if (!stage)
        return true;
    const std::tm today = Clock::toLocal(HttpContext::getInstance()->getServerTime());
    // The order matters: tm_wday counts from Sunday as 0, so on a Wednesday index 3 picks is_wed.
    // Starting the array with Monday would shift each day's flag by one.
    const int32_t days[] = {stage->is_sun, stage->is_mon, stage->is_tue, stage->is_wed,
                            stage->is_thu, stage->is_fir, stage->is_sat};
    return days[today.tm_wday] != 0;
}

// Play

void DialogSetup::_onPlay()
{
    // From here on, each path that ends without a battle has to unlock the buttons again, mostly
    // in the callback of the dialog it opened.
    _lockButtons();
    // Fixed before the checks because a shortage chain can call calcStart without returning here.
    // Without a pager the first team, index 0, is used.
    _chosenTeamNo = AccountData::getInstance()->getTeamNoFromTeamIndex(_pager ? _pager->getCurrentTeamIndex() : 0);
    if (AccountData::getInstance()->isAccessoryUpperLimitFull())
        return _openAccessoryLimitConfirm();

    // The opening time is checked before the cost, so the player is not asked to restore stamina
    // or buy passes for a stage that is closed. Modes without a case go straight to the
    // confirmation.
    switch (_mode) {
    case eGameMode::Normal:
        if (_checkStaminaShort())
            return;
        break;
    case eGameMode::Advent:
        if (!isEventInSession(_eventId))
            return _openSessionMessage(false);
        if (_checkStaminaShort())
            return;
        break;
    case eGameMode::HiRate:
        if (!isHirateStageInSession(_stageId))
            return _openSessionMessage(true);
        if (_checkKeyItemShort())
            return;
        break;
    case eGameMode::Live:
        // _liveInSession is an optional function supplied from outside; when it is not set, the
        // stage counts as open.
        if (_liveInSession && !_liveInSession())
            return _openSessionMessage(false);
        if (_checkLivePassShort())
            return;
        break;
    default: break;
    }
    // Reached only when no check has opened a dialog, so listeners are not told of a tap that was
    // turned away.
    events().dispatch(EVENT_BUTTON_TAPPED);
    _openPlayConfirm();
}

void DialogSetup::_openAccessoryLimitConfirm()
{
    // Built on first need and reused, so its closing callback must leave things ready for another
    // opening: buttons unlocked and no open child.
    if (!_accessoryLimitConfirm) {
        _accessoryLimitConfirm =
            addAccessoryLimitQuestion(dialogHost, ui::DialogLock::touchFlag(&_childTouchFlag), [this] {
                _unlockButtons();
                _openChild = nullptr;
            });
    }
    // The question was given a pointer to this flag as its touch lock, so the flag is cleared
    // before each opening.
    _childTouchFlag = false;
    _openChild = _accessoryLimitConfirm.get();
    _accessoryLimitConfirm->openDialog();
}

// Accepting the message leaves the setup altogether: for the home scene when the weekday is wrong,
// for the event scene when the term is over.
void DialogSetup::_openSessionMessage(bool weekday)
{
    if (!_sessionMessage) {
        // Made once, with the texts of the first need, and shown unchanged afterwards.
        const eSceneID scene = weekday ? SCENE_HOME : SCENE_EVENT;
        _sessionMessage =
            ui::addMessage(dialogHost, ui::DialogLock::touchFlag(&_childTouchFlag),
                           {messageText(weekday ? MESSAGE_WEEKDAY_TITLE : MESSAGE_OUT_OF_TERM_TITLE),
                            messageText(weekday ? MESSAGE_WEEKDAY_TEXT : MESSAGE_OUT_OF_TERM_TEXT),
                            messageText(weekday ? MESSAGE_WEEKDAY_BUTTON : MESSAGE_OUT_OF_TERM_BUTTON), [this, scene] {
                                _unlockButtons();
                                _openChild = nullptr;
                                ui::leaveWithoutFade(scene);
                            }});
    }
    _childTouchFlag = false;
    _lockButtons();
    _openChild = _sessionMessage.get();
    _sessionMessage->openDialog();
}

// Returns true when a chain of dialogs has taken over, and the caller must then stop. The chain's
// end decides what follows: resolved, it begins the battle directly without the play confirmation;
// otherwise it unlocks the buttons.
bool DialogSetup::_checkStaminaShort()
{
    // The buttons stay locked until the chain has ended.
    const auto* chain = ui::addDialog<DialogsOnStaminaShort>(
        ui::DialogPlace::onceSetUp(dialogHost), nullptr, ui::setUpWith([this](DialogsOnStaminaShort& made) {
            // Returning false from the set-up rejects the dialog, so addDialog yields null and the
            // check reports no shortage.
            if (!made.isStaminaShort(_stageId))
                return false;
            made.serverCall = getServerAPICall();
            // The closure is stored in the chain itself, so it refers back weakly; a strong
            // reference would make the chain keep itself alive.
            made.closedFunc = [this, chain = Weak<DialogsOnStaminaShort>(&made)] {
                if (chain && chain->isResolved)
                    calcStart();
                else
                    _unlockButtons();
            };
            made.setup(_stageId, _statusBar, -1);
            return true;
        }));
    return chain != nullptr;
}

// Checks the item a HiRate stage costs. A stage paid with stamina is passed on to the stamina
// check, and one without a record is reported as not short.
bool DialogSetup::_checkKeyItemShort()
{
    const HiRateStageInfo* hiRate = ConstData::getInstance()->getHiRateStageInfoFromStageID(_stageId);
    if (!hiRate)
        return false;
    if (hiRate->m_item_id == HiRateStageInfo::StaminaItemId)
        return _checkStaminaShort();
    // Holding exactly the cost is enough: 3 items against a cost of 3 pass, 2 open the shortage
    // dialog.
    if (AccountData::getInstance()->getItemHaveNum(hiRate->m_item_id) >= hiRate->cost)
        return false;
    const ItemDataBase* item = ConstData::getInstance()->getItemBase(hiRate->m_item_id);
    const std::string name = item ? item->name : "";
    auto* shortage = ui::addDialog<DialogShortageResult>(
        ui::DialogPlace::onceSetUp(dialogHost), ui::DialogLock::touchFlag(&_childTouchFlag),
        ui::setUpWith([&](DialogShortageResult& made) {
            made.setup();
            made.setDialogText(name + "不足", name + "が足りません", "ＯＫ");
            made.setNumTextColor(SHORT_COLOR, ENOUGH_COLOR);
            made.setDrawValueByServerObjectType(hiRate->cost,
                                                AccountData::getInstance()->getItemHaveNum(hiRate->m_item_id),
                                                ServerObjectType_Item, hiRate->m_item_id, false);
            // Deciding frees the setup for the next tap, while the closed callback below removes
            // the node. This dialog is built anew for each shortage, so it must not stay behind
            // under dialogHost.
            made.setDecidedFunc([this] {
                _openChild = nullptr;
                _unlockButtons();
            });
            made.setClosedCallback([shortage = Weak<DialogShortageResult>(&made)] {
                if (shortage)
                    shortage->runAction(act::removeSelf());
            });
        }));
    _childTouchFlag = false;
    _openChild = shortage;
    shortage->openDialog();
    return true;
}

// Works like the stamina check, including the direct start once the chain is resolved. Tickets
// equal to the cost suffice: 2 held against a price of 2 open nothing.
bool DialogSetup::_checkLivePassShort()
{
    const LiveEventData* live = LiveEventData::getInstance();
    const LiveEventInfo* event = live ? live->getEventInfoFromStageID(_stageId) : nullptr;
    // The chain opens only with live data and the stage's record; without them it would open nothing.
    if (!event || live->userData.live_ticket >= event->tickets_num || !getServerAPICall())
        return false;
    ui::addDialog<DialogsOnLivePassShort>(ui::DialogPlace::onceSetUp(dialogHost), nullptr,
                                          ui::setUpWith([this](DialogsOnLivePassShort& chain) {
                                              chain.serverCall = getServerAPICall();
                                              chain.closedFunc = [this, weak = Weak<DialogsOnLivePassShort>(&chain)] {
                                                  if (weak && weak->isResolved)
                                                      calcStart();
                                                  else
                                                      _unlockButtons();
                                              };
                                              chain.setup(_eventId, _stageId);
                                          }));
    return true;
}

// Normal and Live stages that have missions get the dialog listing them; the rest get the plain
// one showing the cost. Both lead to calcStart when decided and unlock the buttons when cancelled.
void DialogSetup::_openPlayConfirm()
{
    const ConstData& master = *ConstData::getInstance();
    // May be null. The stage then counts as having no missions, and a stamina cost is shown as 0.
    const StageInfo* stage = master.getStageInfoFromStageID(_stageId);
    const bool withMissions =
        (_mode == eGameMode::Normal || _mode == eGameMode::Live) && stage && StageMissionList::hasMission(*stage);
    const std::string title = messageText(MESSAGE_CONFIRM_TITLE);
    const std::string text = messageText(MESSAGE_CONFIRM_TEXT);
    const std::string decide = messageText(MESSAGE_CONFIRM_DECIDE);
    const std::string cancel = messageText(MESSAGE_CONFIRM_CANCEL);
    if (withMissions) {
        auto* confirm = ui::addDialog<DialogPlayConfirmWithMission>(
            ui::DialogPlace::onceSetUp(dialogHost), nullptr, ui::setUpWith([&](DialogPlayConfirmWithMission& made) {
                made.setup(_stageId, _mode);
                made.setDialogText(title, text, decide, cancel);
                made.setDecidedFunc([this] {
                    calcStart();
                    events().dispatch(EVENT_BUTTON_TAPPED);
                });
                made.setCanceledFunc([this] { _unlockButtons(); });
            }));
        // Leaves the buttons locked under the confirmation, whichever state they were in before.
        _unlockButtons();
        _lockButtons();
        confirm->openDialog();
        return;
    }

    const HiRateStageInfo* hiRate =
        _mode == eGameMode::HiRate ? master.getHiRateStageInfoFromStageID(_stageId) : nullptr;
    // Without its record a HiRate stage has no cost to show, so the attempt ends here and the lock
    // taken by _onPlay is given back.
    if (_mode == eGameMode::HiRate && !hiRate) {
        _unlockButtons();
        return;
    }
    auto* confirm = ui::addDialog<DialogPlayStageConfirm>(
        ui::DialogPlace::onceSetUp(dialogHost), getTouchManager(), ui::setUpWith([&](DialogPlayStageConfirm& made) {
            made.setup();
            made.setDialogText(title, text, decide, cancel);
            AccountData& account = *AccountData::getInstance();
            // The order of the branches picks the currency: a HiRate key item first, then Live
            // tickets, then stamina. A HiRate stage paid with stamina fails the first test and the
            // second, and so lands in the last.
            if (hiRate && hiRate->m_item_id != HiRateStageInfo::StaminaItemId) {
                made.setDrawValueByServerObjectType(hiRate->cost, account.getItemHaveNum(hiRate->m_item_id),
                                                    ServerObjectType_Item, hiRate->m_item_id, true);
            } else if (_mode == eGameMode::Live) {
                const LiveEventData* live = LiveEventData::getInstance();
                const LiveEventInfo* event = live ? live->getEventInfoFromStageID(_stageId) : nullptr;
                made.setDrawValue(event ? event->tickets_num : 0, live ? live->userData.live_ticket : 0,
                                  DialogPlayStageConfirm::CONSUME_LIVE_TICKET, true);
            } else {
                made.setDrawValue(stage ? stage->stamina : 0, account.getStamina(),
                                  DialogPlayStageConfirm::CONSUME_STAMINA, true);
            }
            // Weak because both callbacks are stored in this dialog, which must not hold itself
            // alive.
            const Weak<DialogPlayStageConfirm> weak = &made;
            // Removing the dialog comes last, since it can destroy the object that stores this
            // callback.
            made.setDecidedFunc([this, weak] {
                _openChild = nullptr;
                calcStart();
                if (weak)
                    weak->removeFromParent();
            });
            made.setCanceledFunc([this, weak] {
                _unlockButtons();
                _openChild = nullptr;
                if (weak)
                    weak->removeFromParent();
            });
        }));
    _unlockButtons();
    _lockButtons();
    _openChild = confirm;
    confirm->openDialog();
}

// The helper, the characters and the stage's details

void DialogSetup::_openHelperDialogWithCheck()
{
    AccountData& account = *AccountData::getInstance();
    // The helper list is fetched only when the account has none. Without a server call the dialog
    // opens at once, with an empty list if need be.
    if (!account.getHelpers().empty() || !getServerAPICall())
        return _callFriendOrganizationDialog();
    // A null response means the request failed: the dialog stays closed and the buttons are
    // released.
    getServerAPICall()->request(PostDataKVS_getHelperList(), [this](HttpClient*, HttpResponse* response) {
        if (response)
            _callFriendOrganizationDialog();
        else
            _unlockButtons();
    });
}

void DialogSetup::_callFriendOrganizationDialog()
{
    // A dialog kept from an earlier opening is moved to the team the pager shows now, since the
    // player may have paged on since then. A new one gets that index when it is created.
    if (_friendDialog) {
        if (_pager)
            _friendDialog->getTeamParts()->setTeamPartsNodeReposition(_pager->getCurrentTeamIndex());
    } else {
        // Its setup reads neither the call nor the callbacks: they serve what the player does in it.
        DialogFriendOrganization* dialog =
            ui::addDialog<DialogFriendOrganization>(ui::DialogPlace::onceSetUp(dialogHost ? dialogHost : this),
                                                    getTouchManager(), _pager ? _pager->getCurrentTeamIndex() : 0);
        dialog->setServerAPICall(getServerAPICall());
        // The team may have changed in the dialog, so the pager rebuilds its current team and
        // restarts the compatibility animations before the buttons are released.
        dialog->setClosedCallback([this] {
            if (_pager) {
                _pager->setTeamPartsNodeReposition(_pager->getCurrentTeamIndex());
                _pager->setAllTeamNodeCaclcCharaCompatibleAnimationAndStart();
            }
            _unlockButtons();
        });
        // The callback hands over a base pointer; a dialog of another type fails the cast and is
        // ignored.
        dialog->charaDetailSceneChange = [this](DialogBase* detail) {
            if (auto* chara = dynamic_cast<DialogCharaDetail*>(detail))
                replaceSceneOnCharaDetailCompleted(chara->_resultKind, chara->_resultIntent);
        };
        _friendDialog = dialog;
    }
    // Set on each opening, because the dialog is reused and would otherwise show the mode and
    // enemy attribute of the previous one.
    _friendDialog->setGameMode(_mode);
    _friendDialog->setVisible(true);
    _friendDialog->setEnemyAttribute(_enemyAttribute, true);
    _lockButtons();
    _friendDialog->openDialog();
}

void DialogSetup::_openCharaDetail(int32_t slot)
{
    if (!_pager)
        return;
    // Units and ownership flags are fetched for the same slot and passed on together, so the two
    // lists must stay in step.
    const std::vector<UnitData> units = _pager->getCurrentFocusTeamUnitDataVec(slot);
    const std::vector<bool> mine = _pager->getCurrentFocusTeamIsMineListVec(slot);
    // Nothing opens for an empty team, and no dialog is created for it.
    if (units.empty())
        return;
    if (!_charaDetail) {
        _charaDetail = ui::addDialog<DialogCharaDetail>(dialogHost ? dialogHost : this, getTouchManager());
        // The result is read when the request fires, not when this callback is set, so a reused
        // dialog reports its latest choice.
        _charaDetail->_onSceneChangeRequest = [this] {
            replaceSceneOnCharaDetailCompleted(_charaDetail->_resultKind, _charaDetail->_resultIntent);
        };
        // After an equip, the pager shows the account's new record of the dancer.
        _charaDetail->setClosedCallback([this] {
            if (_pager)
                _pager->setTeamPartsNodeReposition(_pager->getCurrentTeamIndex());
        });
    }
    // A borrowed dancer shows what it wears.
    std::vector<AccessoryData> borrowed;
    if (const HelperUserData* helper = AccountData::getInstance()->getSelectHelperUserDataPtr()) {
        for (const AccessoryData& accessory : helper->accessories) {
            // Entries with either id at zero are left out: one with user_accessory_id 5 and
            // m_accessory_id 0 is not shown as worn.
            if (accessory.user_accessory_id != 0 && accessory.m_accessory_id != 0)
                borrowed.push_back(accessory);
        }
    }
    _charaDetail->setArgByUnitDataListWithAccessory(getServerAPICall(), units, mine, &borrowed, 0, false);
    _charaDetail->openDialog();
}

// Live details wait for an answer from the server, while other modes open theirs at once from
// master data.
void DialogSetup::_openStageDetail()
{
    if (_mode == eGameMode::Live) {
        _openLiveDetailDialog();
    } else {
        const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
        ui::addDialog<DialogStageDetail>(dialogHost, nullptr, _stageId, stage && StageMissionList::hasMission(*stage));
    }
    // Runs without waiting for the Live answer, so the buttons may be free before the Live details
    // appear.
    _unlockButtons();
    events().dispatch(EVENT_BUTTON_TAPPED);
}

void DialogSetup::_openLiveDetailDialog()
{
    PostDataKVS_getLiveRecord request;
    request.event_id = _eventId;
    request.m_stage_id = _stageId;
    // The details open whatever the answer: without a record they show none.
    getServerAPICall()->request(std::move(request), guarded(this, [this](HttpClient*, HttpResponse*) {
                                    // The setup does not send: the call is needed once a row is touched.
                                    auto* detail = ui::addDialog<DialogLiveStageDetail>(
                                        dialogHost, nullptr, LiveEventData::getInstance()->currentEventId, _stageId,
                                        _stageNumber);
                                    if (detail)
                                        detail->setServerAPICall(getServerAPICall());
                                }));
}

// Leaving for another scene and coming back

void DialogSetup::_getVmapForReplaceScene(Intent& intent) const
{
    // Without a pager the first team is recorded. The same data serves scene changes from this
    // dialog and the battle's mBackIntent, so a new field here reaches both.
    const int32_t teamIndex = _pager ? _pager->getCurrentTeamIndex() : 0;
    SetupReturnIntent way{.stageId = _stageId, .teamIndex = teamIndex};
    if (_mode == eGameMode::Advent)
        way.toAdventTop = true;
    if (_mode == eGameMode::Live)
        way.toLiveSetup = true;
    // HiRate writes the two selections twice: here for the event list, and below with the other
    // modes that are not Normal.
    if (_mode == eGameMode::HiRate) {
        way.toEventListSetup = true;
        way.eventListBanners = _bannersSelectedValue;
        way.eventListItems = _itemsSelectedValue;
    }
    // In Normal mode the search and selection fields keep their defaults.
    if (_mode != eGameMode::Normal) {
        way.bannersSelectedValue = _bannersSelectedValue;
        way.itemsSelectedValue = _itemsSelectedValue;
        way.isMulti = _isMulti;
        way.searchIn = _searchIn;
    }
    way.writeTo(intent);
    CharaStrengthenIntent{.focusTeamIndex = teamIndex}.writeTo(intent);
}

// The scene that a strengthen or accessory visit returns to. Normal mode shares the default with
// modes not named here.
eSceneID DialogSetup::_getBackScene() const
{
    switch (_mode) {
    case eGameMode::HiRate: return SCENE_EVENT;
    case eGameMode::Advent: return SCENE_ADVENT_EVENT;
    case eGameMode::Live: return SCENE_LIVE_LOCAL_MAP;
    default: return SCENE_LOCAL_MAP;
    }
}

void DialogSetup::_leaveTo(eSceneID scene, bool strengthen)
{
    Intent intent;
    // Written first, so that the strengthen data below is added to an intent that already
    // describes the setup.
    _getVmapForReplaceScene(intent);
    if (strengthen)
        CharaStrengthenIntent{.backScene = _getBackScene()}.writeTo(intent);
    _unlockButtons();
    ui::leave(scene, &intent);
    // Once the scene change has been requested, updates and event listeners are taken off so this
    // dialog no longer reacts while it goes away.
    unscheduleUpdate();
    events().removeAll(this);
    SoundUtils::playSe(SE_SYS_OK);
    if (strengthen)
        events().dispatch(EVENT_BUTTON_TAPPED);
}

// The intent is taken by value: the return data is added to a copy, and the _resultIntent held by
// the detail dialog stays unchanged.
void DialogSetup::replaceSceneOnCharaDetailCompleted(int32_t kind, Intent intent)
{
    constexpr int32_t TO_STRENGTHEN = 3;
    constexpr int32_t TO_ACCESSORIES = 4;
    // Any other kind, such as 0, means the detail dialog asked for no scene change, and the setup
    // stays open.
    if (kind != TO_STRENGTHEN && kind != TO_ACCESSORIES)
        return;
    _getVmapForReplaceScene(intent);
    const eSceneID scene = kind == TO_STRENGTHEN ? SCENE_CHARA_STRENGTHEN : SCENE_ACCESSORY;
    // Each target scene reads its way back from its own intent type, so the back scene goes into
    // the one that matches the kind: 3 for strengthening, 4 for accessories.
    if (kind == TO_STRENGTHEN)
        CharaStrengthenIntent{.backScene = _getBackScene()}.writeTo(intent);
    else
        AccessoryIntent{.backTo = _getBackScene()}.writeTo(intent);
    ui::leave(scene, &intent);
}
