/*
 * Builds the strengthening screen around one node and carries its decisions to the server. The
 * node calls functions that this layer fills in; each becomes a request, and the answer leads back
 * into a start or announce method of the node. Taps, holds and the node's hooks only record a
 * dancer in _markUnit, and update later turns that into the accessory mark. Every request first
 * passes _busy, so no two chains overlap. The ways out set _leaving, which the back stack watches.
 */
#include "screens/strengthen/CharaStrengtenLayer.h"

#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/TutorialRequests.h"
#include "net/requests/UnitRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "parts/sort/DialogSortCharacter.h"
#include "screens/strengthen/CharaStrengthenNode.h"
#include "screens/strengthen/StrengthenMessages.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/touch/ScreenTouches.h"

#include <algorithm>

using namespace engine;

namespace {

/// The line whose dancer the first-time tutorial strengthens.
constexpr int32_t TUTORIAL_LINE = 106;

// Asked anew at each use: for the dancer to open on, for the way back and for the is_tutorial flag
// of the enhance and awakening requests. The two equip requests carry no such flag.
bool tutorialRunning()
{
    return !TutorialOutGame::isFirstTimeTutorialAllEnded();
}

}  // namespace

CharaStrengtenLayer::CharaStrengtenLayer() = default;
CharaStrengtenLayer::~CharaStrengtenLayer() = default;

bool CharaStrengtenLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // Returns false without starting the chain when the first-time tutorial is over or its
    // progress has nothing to send; completion is then left untouched.
    if (TutorialOutGame::isFirstTimeTutorialAllEnded() || !PostDataKVS_setTutorialProgress::checkIsNeedConnection())
        return false;
    return _entry.thenOwnSend<PostDataKVS_setTutorialProgress>().start(this, call, completion);
}

void CharaStrengtenLayer::preloadFile()
{
    UtilDialogManager::preloadFile();
    CharaStrengthenNode::preloadFile();
}

std::vector<std::string> CharaStrengtenLayer::precreateCsbFilename()
{
    return withChromeLayouts({CSB_FILE_NAME}, {CharaStrengthenNode::precreateCsbFilename()});
}

bool CharaStrengtenLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    // A copy is kept because _focusFirstUnit, replaceScene and _onDetailSceneChange read it later.
    // Without an intent it stays empty, and the readers fall back on their defaults.
    if (intent)
        _intent = *intent;
    scheduleUpdate();
    _layout = ui::load(CSB_FILE_NAME, this);

    _node = CharaStrengthenNode::create();
    _layout["CharaSelectNode"].addChild(_node);
    // Must come before initSetup, which hands this lock on to the strip and the dialogs that it
    // builds.
    _node->setTouchManager(&_lock);
    // The strip reads its sort dialog as it is built, before the bars can go into the node's holders.
    UtilDialogManager* dialogs = UtilDialogManager::createOn(_layout["DialogNode"], &_lock);
    _node->setDialogSortCharacter(dialogs->getDialogSortCharacter<DialogSortCharacter>());
    // The hooks go in before initSetup because the node reports its first dancer through
    // initialUnitFunc while it is being set up; installed later, they would miss that call.
    _installUnitHooks();
    _node->initSetup(getServerAPICall(), intent);

    // The bars, the back button and the title go into the node's holders, the dialogs over everything.
    const ui::Element holders(_node);
    _chrome = ui::placeChrome(this, _layout,
                              {.lock = &_lock,
                               .dialogsUseCall = false,
                               .dialogs = dialogs,
                               .holders = {.dialogs = _layout["DialogNode"].get(),
                                           .menu = holders["//Node/pq_MenuNode"].get(),
                                           .window = holders["//Node/pq_Menuwindow"].get(),
                                           .invite = _node->getMultiInviteIconParent(),
                                           .back = holders["//Node/pq_BackButtonNode"].get(),
                                           .title = holders["//Node/pq_TitleBandNode"].get()},
                               .rhythm = true,
                               .backStack = &_back,
                               .title = MESSAGE_STRENGTHEN_TITLE});

    _wireNodeRequests();
    _wireStrip();
    _buildBackStack();

    setName(SCENE_NAME);
    ui::listenToTouches(this, &_lock);

    _focusFirstUnit();
    // The mark is part of the node's layout, so it can be looked up only after initSetup. The node
    // starts it hidden, and update decides about it from then on.
    _accessoryMark = ui::Element(this).optional("//pq_AccessoryInfo");
    _installUnitHooks();
    TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall());
    return true;
}

// What the node asks of the screen: the requests it sends through it and the tutorials it plays.
void CharaStrengtenLayer::_wireNodeRequests()
{
    _node->enhanceUnitViaChipFunc = [this](int32_t unit, int32_t count) { callApi_enhanceUnitViaChip(unit, count); };
    _node->enhanceUnitFunc = [this](int32_t unit, const std::vector<int32_t>& items,
                                    const std::vector<int32_t>& counts) { callApi_enhanceUnit(unit, items, counts); };
    // The equipment dialog names the slot before the accessory; the request takes them the other way round.
    _node->equipAccessoryFunc = [this](int32_t unit, int32_t slot, int32_t accessory) {
        callApi_equipAccessory(unit, accessory, slot);
    };
    _node->equipRequestAccessoryFunc = [this](int32_t unit, const std::vector<int32_t>& ids) {
        callApi_equipRequestAccessory(unit, ids);
    };
    _node->awakenUnitFunc = [this](int32_t unit, int32_t isItem) { callApi_awakenUnit(unit, isItem); };
    // The node passes 1 when the strengthening result closes and 2 when the disc result does. Both
    // continue the tutorial in the same way, so the number is dropped.
    _node->tutorialContinueFunc = [this](int32_t) {
        TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall());
    };
    _node->tutorialDiscPowerUpFunc = [this] {
        TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_STRENGTHEN_1);
    };
    _node->tutorialSkillLevelUpFunc = [this] {
        TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_STRENGTHEN_2);
    };
    _node->tutorialEquipmentFunc = [this] {
        TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_STRENGTHEN_3);
    };
    _node->enhanceSkillFunc = [this](int32_t unit, int32_t item, int32_t count, eEnhanceApiType type) {
        callApi_enhanceSkill(unit, item, count, type);
    };
}

void CharaStrengtenLayer::_wireStrip()
{
    // Runs once, after initSetup has given the strip its own tap function. A second run would wrap
    // this layer's function in itself and handle each tap twice.
    if (UnitIconHorizontalScrollParts* strip = _node->getScroller()) {
        // A tap still selects the dancer: the strip's own function runs first.
        strip->iconTappedFunc = [this, previous = strip->iconTappedFunc](int32_t unit) {
            if (previous)
                previous(unit);
            _onIconTapped(unit);
        };
        strip->iconLongPressedFunc = [this](int32_t unit) { _onIconLongPressed(unit); };
    }
}

void CharaStrengtenLayer::_buildBackStack()
{
    // The order of the steps counts. Leaving and the awakening show are tested before the sound
    // step, the connection after it. Then come the node's dialogs, the detail and, when none of
    // them takes the press, the way out.
    _back.ignoreWhile([this] { return _leaving || _node->isAwakeDirectionActive(); })
        .sound()
        .ignoreWhile([this] {
            const ServerAPICall* call = getServerAPICall();
            return call->isConnecting() || call->isShowingErrorDialog();
        })
        .closeWith([this] { return _node->closeSomething(); })
        .closeWith([this] {
            // The detail is made on the first hold in the strip, so it is null until then.
            if (!_detail || !_detail->isVisible())
                return false;
            // The detail closes its own windows first.
            if (!_detail->closeSomething())
                _detail->closeDialog(false);
            return true;
        })
        .leave([this] { replaceScene(); });
}

// The dancer that the screen opens on: the one it was sent for, or the tutorial's.
void CharaStrengtenLayer::_focusFirstUnit()
{
    // An intent that names no dancer gives -1, which leaves the node on the one that initSetup
    // chose. During the tutorial the tutorial's dancer replaces even a named one.
    int32_t first = CharaStrengthenIntent::readFrom(&_intent).baseUnitId.value_or(-1);
    if (tutorialRunning())
        first = getTutorialUnitId();
    if (first >= 0) {
        _focusedUnit = first;
        _refreshDisplayOrder();
        _node->setSelectedCharaChange(first);
        // setSelectedCharaChange calls neither of the unit hooks, so the mark has to be moved by
        // hand here.
        _markUnit = first;
    }
}

void CharaStrengtenLayer::_installUnitHooks()
{
    // The flag is set as well as the id because the node also reports a dancer whose equipment has
    // changed. The id is then the same as before, and update would see no difference.
    const auto mark = [this](int32_t unit) {
        _markUnit = unit;
        _reevaluate = true;
    };
    _node->initialUnitFunc = mark;
    _node->unitChangedFunc = mark;
}

void CharaStrengtenLayer::update(float)
{
    // Runs every frame but does its work only after a change of dancer or a raised flag, which
    // spares the account and master lookups in between.
    if (_markUnit == _evaluatedUnit && !_reevaluate)
        return;
    _evaluatedUnit = _markUnit;
    _reevaluate = false;
    const UnitData* unit = _markUnit > 0 ? AccountData::getInstance()->getUnitDataFromUBID(_markUnit) : nullptr;
    const UnitDataBase* master = unit ? unit->getUnitBase() : nullptr;
    // Without a record the mark stays as it was. The dancer already counts as evaluated, so the
    // lookup is not repeated until the next change.
    if (!master)
        return;
    // A zero in equipment_item is a free slot. With equip_num at 3 for the dancer's present phase,
    // two worn accessories show the mark and three hide it. Without an awakening record it is
    // hidden too.
    const auto worn = std::ranges::count_if(unit->equipment_item, [](int32_t id) { return id != 0; });
    const UnitAwakenInfo* awakening = ConstData::getInstance()->getUnitAwakenInfo(master, unit->phase);
    _accessoryMark.setVisible(awakening && worn < awakening->equip_num);
}

int32_t CharaStrengtenLayer::getTutorialUnitId()
{
    const ConstData* data = ConstData::getInstance();
    std::vector<const UnitData*> line;
    for (const UnitData& unit : AccountData::getInstance()->getUnits()) {
        const UnitDataBase* master = unit.getUnitBase();
        // The line is found in two steps: from the dancer's record to the record of its base, and
        // from there to that record's own base id, which must be the tutorial line. A dancer with
        // either record missing is passed over.
        const UnitDataBase* first = master ? data->getUnitBase(master->base_m_unit_id) : nullptr;
        if (first && first->base_m_unit_id == TUTORIAL_LINE)
            line.push_back(&unit);
    }
    // Sorts by the time of acquisition, oldest first. The stable sort keeps the account's order
    // among dancers with the same time, so the choice does not change from call to call.
    std::ranges::stable_sort(line, {}, &UnitData::get_unixtime);
    return line.empty() ? 0 : line.front()->m_unit_id;
}

bool CharaStrengtenLayer::_busy()
{
    // A missing call object counts as busy. The request methods rely on this: once past _busy they
    // use the pointer without testing it.
    const ServerAPICall* call = getServerAPICall();
    return !call || call->isConnecting();
}

// The step that follows is a callable rather than a pointer to a member of the node: GCC 12's undefined-behaviour
// sanitizer, checking the node's dynamic type in a call through such a pointer, reads the object's address from a
// register that only the virtual-call branch sets, and so reads the caller's stack.
template <class Refresh, class Then>
void CharaStrengtenLayer::_sendThenRefresh(PostDataKVS_Interface& request, Then then)
{
    // Refresh can't be deduced from the arguments, so callers name it, while Then follows from the
    // callable. The step is captured by copy in both callbacks since it has to outlast this call.
    // When either answer is null it does not run, and the node never shows a result that the
    // account does not hold yet.
    ServerAPICall* call = getServerAPICall();
    call->request(request, guarded(this, [this, call, then](HttpClient*, HttpResponse* response) {
                      if (!response)
                          return;
                      call->request(Refresh(), guarded(this, [then](HttpClient*, HttpResponse* answer) {
                                        if (answer)
                                            then();
                                    }));
                  }));
}

void CharaStrengtenLayer::callApi_enhanceUnitViaChip(int32_t unitId, int32_t count)
{
    if (_busy())
        return;
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* master = unit ? unit->getUnitBase() : nullptr;
    if (!master)
        return;
    // The show starts before the request goes out, so it covers the wait. The checks stand above
    // it because, from here on, one of the two announcements has to end it; a plain return below
    // would leave it running.
    _node->startLevelupDirection();
    PostDataKVS_enhance request;
    request.enhance_type = eEnhanceApiType::Level;
    request.m_unit_id = unitId;
    // The jewels are named by the dancer's attribute, not by an item id, and count is the number
    // of jewels to spend, not the number of levels.
    request.itemIds = {master->attribute};
    request.itemCounts = {count};
    request.is_tutorial = tutorialRunning();
    ServerAPICall* call = getServerAPICall();
    // A failure, of the level-up or of the refresh after it, ends the bar's show on the level the account holds.
    const auto failed = guarded(this, [this] { _node->announceLevelupConnectionFailed(); });
    call->setShowLoading(false);
    call->request(request, guarded(this, [this, call, failed](HttpClient*, HttpResponse* response) {
                      if (!response)
                          return failed();
                      call->setShowLoading(false);
                      call->request(PostDataKVS_getFreqUsedUserData(),
                                    guarded(this, [this, failed](HttpClient*, HttpResponse* answer) {
                                        if (!answer)
                                            return failed();
                                        _node->announceLevelupConnectionEnd();
                                    }));
                  }));
}

void CharaStrengtenLayer::callApi_enhanceUnit(int32_t unitId, const std::vector<int32_t>& itemIds,
                                              const std::vector<int32_t>& counts)
{
    if (_busy())
        return;
    PostDataKVS_enhance request;
    request.enhance_type = eEnhanceApiType::PowerUp;
    request.m_unit_id = unitId;
    // Ids and counts are matched by position, so the longer list is cut to the shorter: three ids
    // with two counts send two pairs.
    const size_t pairs = std::min(itemIds.size(), counts.size());
    request.itemIds.assign(itemIds.begin(), itemIds.begin() + static_cast<std::ptrdiff_t>(pairs));
    request.itemCounts.assign(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(pairs));
    request.is_tutorial = tutorialRunning();
    ServerAPICall* call = getServerAPICall();
    call->setShowLoading(false);
    // Three requests run one after the other: the enhancement, the item list and the unit list.
    // The show starts only after the last, since startDiscPowerupDirection reads the dancer from
    // the account. A null answer at any point ends the chain without a show.
    call->request(request, guarded(this, [this, call](HttpClient*, HttpResponse* response) {
                      if (!response)
                          return;
                      call->setShowLoading(false);
                      call->request(PostDataKVS_getUserItemList(),
                                    guarded(this, [this, call](HttpClient*, HttpResponse* items) {
                                        if (!items)
                                            return;
                                        call->setShowLoading(false);
                                        call->request(PostDataKVS_getUserUnitList(),
                                                      guarded(this, [this](HttpClient*, HttpResponse* units) {
                                                          if (units)
                                                              _node->startDiscPowerupDirection();
                                                      }));
                                    }));
                  }));
}

void CharaStrengtenLayer::callApi_enhanceSkill(int32_t unitId, int32_t itemId, int32_t count, eEnhanceApiType type)
{
    if (_busy())
        return;
    PostDataKVS_enhance request;
    // The kind of enhancement comes from the caller here, while the two methods above fix it to
    // Level and PowerUp.
    request.enhance_type = type;
    request.m_unit_id = unitId;
    request.itemIds = {itemId};
    request.itemCounts = {count};
    request.is_tutorial = tutorialRunning();
    _sendThenRefresh<PostDataKVS_getFreqUsedUserData>(request, [this] { _node->startSkillLevelupDirection(); });
}

void CharaStrengtenLayer::callApi_awakenUnit(int32_t unitId, int32_t isItem)
{
    if (_busy())
        return;
    PostDataKVS_awakenUnit request;
    request.m_unit_id = unitId;
    request.is_item = isItem;
    request.is_tutorial = tutorialRunning();
    _sendThenRefresh<PostDataKVS_getFreqUsedUserData>(request, [this] { _node->startAwakeUnitPostProcess(); });
}

void CharaStrengtenLayer::callApi_equipAccessory(int32_t unitId, int32_t userAccessoryId, int32_t slotNo)
{
    if (_busy())
        return;
    PostDataKVS_equipAccessory request;
    request.m_unit_id = unitId;
    request.user_accessory_id = userAccessoryId;
    request.slot_no = slotNo;
    // The worn accessories are part of the dancer's own record, so the unit list is the refresh
    // that is needed, where skills and awakening fetch the frequently used data.
    _sendThenRefresh<PostDataKVS_getUserUnitList>(request, [this] { _node->startAccessoryEquipPostProcess(); });
}

void CharaStrengtenLayer::callApi_equipRequestAccessory(int32_t unitId, const std::vector<int32_t>& accessoryIdBySlot)
{
    if (_busy())
        return;
    PostDataKVS_equipAccessoryVariable request;
    request.m_unit_id = unitId;
    // The position in the list is the slot counted from 0, while the request counts from 1. An
    // entry of -1 leaves its slot out: {5, -1, 9} sends accessories {5, 9} for slots {1, 3}. A 0
    // is not skipped.
    for (size_t slot = 0; slot < accessoryIdBySlot.size(); ++slot) {
        if (accessoryIdBySlot[slot] == -1)
            continue;
        request.user_accessory_id.push_back(accessoryIdBySlot[slot]);
        request.slot_no.push_back(static_cast<int32_t>(slot) + 1);
    }
    _sendThenRefresh<PostDataKVS_getUserUnitList>(request, [this] { _node->startAccessoryRequestPostProcess(); });
}

void CharaStrengtenLayer::_refreshDisplayOrder()
{
    // Copied again at each tap and hold because sorting can change the strip's order. Without a
    // strip the former order is kept.
    if (UnitIconHorizontalScrollParts* strip = _node ? _node->getScroller() : nullptr)
        _displayOrder = strip->getIconDrawUidArray();
}

void CharaStrengtenLayer::_onIconTapped(int32_t unitId)
{
    // The dancer and the order are recorded before the checks, so they follow the tap even when
    // the rest is skipped.
    _markUnit = unitId;
    _focusedUnit = unitId;
    _refreshDisplayOrder();
    if (!_node->isVisible() || (_detail && _detail->isVisible()) || unitId <= 0 || _displayOrder.empty())
        return;
    CharaIconNode::setIsCharaNewIcon(unitId);
    _node->getScroller()->updateCharaNewIcon(true);
}

void CharaStrengtenLayer::_onIconLongPressed(int32_t unitId)
{
    _markUnit = unitId;
    _focusedUnit = unitId;
    _refreshDisplayOrder();
    if (!_node->isVisible() || (_detail && _detail->isVisible()) || unitId <= 0 || _displayOrder.empty())
        return;
    // The dialog is made once and its callbacks are set once. They read _detail and the dancer it
    // shows when they run, so they also fit later openings on other dancers.
    if (!_detail) {
        _detail = ui::addDialog<DialogCharaDetail>(_layout["DialogNode"], &_lock);
        _detail->_onUnitShown = [this](int32_t shown) {
            CharaIconNode::setIsCharaNewIcon(shown);
            _node->getScroller()->updateCharaNewIcon(true);
        };
        // Its close button chooses the dancer it shows.
        _detail->_onClose = [this](Widget*, TouchPhase phase) {
            // A press reports several phases; acting on Ended alone makes the choice happen once.
            if (phase != TouchPhase::Ended)
                return;
            const int32_t shown = _detail->getShownUnitId();
            _node->setSelectedCharaChange(shown);
            _node->getScroller()->adjustToTargetIconByUbid(shown);
        };
        _detail->setClosedCallback(guarded(this, [this] {
            // The detail may have dressed a dancer, or the status bar's shop bought something: show it afresh.
            _node->renewCurrentUnit();
            _node->getScroller()->updateCharaStatusIconParamater(_detail->getShownUnitId());
            _reevaluate = true;
        }));
        _detail->_onSceneChangeRequest = [this] { _onDetailSceneChange(); };
    }
    // The detail opens at a position in the order: with {12, 7, 30}, a hold on 7 starts at 1. A
    // dancer that is not in the order starts it at 0.
    const auto at = std::ranges::find(_displayOrder, _focusedUnit);
    const auto start = at == _displayOrder.end() ? 0 : static_cast<int32_t>(at - _displayOrder.begin());
    _detail->setArgByUnitIdList(getServerAPICall(), _displayOrder, std::vector<bool>(_displayOrder.size(), true), start,
                                false);
    _detail->openDialog();
}

void CharaStrengtenLayer::_onDetailSceneChange()
{
    // Raised for every kind of result, while only RESULT_STRENGTHEN_SCENE goes on to leave the
    // screen.
    _reevaluate = true;
    if (_detail->_resultKind != RESULT_STRENGTHEN_SCENE)
        return;
    Intent next = _detail->_resultIntent;
    // The detail's intent is the base, and this screen's entries are laid over it. On a shared key
    // the screen's value wins, so the scene to go back to survives the reopening.
    for (const auto& [key, value] : _intent)
        next[key] = value;
    _leaving = ui::leave(SCENE_CHARA_STRENGTHEN, &next);
}

void CharaStrengtenLayer::replaceScene()
{
    // Zero stands for no scene named. During the tutorial its next scene takes precedence, unless
    // that is zero too.
    int32_t back = CharaStrengthenIntent::readFrom(&_intent).backScene.value_or(0);
    if (tutorialRunning()) {
        events().dispatch("buttonTapped");
        if (const eSceneID next = TutorialOutGame::getNextStepSceneId(); next != 0)
            back = next;
    }
    if (back != 0) {
        _leaving = ui::leave(static_cast<eSceneID>(back), &_intent);
        return;
    }
    // With no target there is no intent to pass on, and the screen goes back by leaveBack instead.
    MenuNode::setBackSceneMenuButtonPosition();
    _leaving = ui::leaveBack();
}
