/*
 * Runs the dialog that changes a dancer's accessories, slot by slot from a list or all at once by
 * an automatic choice. setup builds the nodes, then setUnit picks the account's record from which
 * icons, abilities and numbers are drawn. Changes are not saved here: _onChange and _onRequest
 * pass the ids on, and the two PostProcess methods redraw from the record afterwards. During the
 * automatic choice the record itself holds the proposal, while _savedSlots keeps what was worn
 * until it is accepted or taken back. update serves the long press, the list and the sort label.
 */
#include "parts/equipment/DialogCharaEquipment.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/UnitRecords.h"
#include "shell/intents/AccessoryIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/rewards/AccessoryIcon.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb GRAY{166, 166, 166};
constexpr Rgb DARK{127, 127, 127};
constexpr Rgb RISE{0, 180, 237};
constexpr Rgb FALL{206, 0, 13};
constexpr const char* NO_ABILITY = "           ―";
// Indexed by the draw state, so the order must be that of the enum, as with PARTS in
// setChangeDialogState.
constexpr const char* DRAW_ANIMATIONS[] = {"top", "leave", "list"};
constexpr float BLINK_SECONDS = 0.7f;
constexpr uint8_t BLINK_OPACITY = 84;
constexpr int32_t FIRST_RUN_CATEGORY = 4;
constexpr int32_t FIRST_RUN_DIRECTION = 1;
constexpr int32_t MESSAGE_QUESTION_TITLE = 50428;
constexpr int32_t MESSAGE_QUESTION_TEXT = 50429;
constexpr int32_t MESSAGE_QUESTION_DECIDE = 50430;
constexpr int32_t MESSAGE_QUESTION_CANCEL = 50431;

/// The first of the player's dancers, in the account's order, that wears the accessory, and the slot.
std::pair<int32_t, int32_t> wearerOf(int32_t userAccessoryId)
{
    for (const UnitData& unit : AccountData::getInstance()->getUnits()) {
        for (int32_t slot = 0; slot < DialogCharaEquipment::SLOT_COUNT; ++slot) {
            if (unit.equipment_item[static_cast<size_t>(slot)] == userAccessoryId)
                return {unit.m_unit_id, slot};
        }
    }
    // A dancer id of 0 means that nobody wears it; callers test the id before they use the slot.
    return {0, -1};
}

void stopBlink(const ui::Element& node)
{
    if (!node)
        return;
    node->stopAllActions();
    // The fade may have been stopped at any opacity, so the node is set back to full.
    node.setOpacity(255);
}

void startBlink(const ui::Element& node)
{
    if (!node)
        return;
    // Clears an earlier blink first, so that two fades never work on the same node. It stops any
    // other action of the node too.
    node->stopAllActions();
    node.runAction(
        act::forever(act::sequence(act::fadeTo(BLINK_SECONDS, BLINK_OPACITY), act::fadeTo(BLINK_SECONDS, 255))));
}

}  // namespace

DialogCharaEquipment::~DialogCharaEquipment() = default;

bool DialogCharaEquipment::init()
{
    return DialogBase::init();
}

int32_t DialogCharaEquipment::_openSlots() const
{
    if (!_unit || !_unit->getUnitBase())
        return 0;
    // The number of open slots depends on the awakening phase. The clamp keeps it within the
    // arrays of SLOT_COUNT slots, and without a dancer or a table row all slots count as locked.
    const UnitAwakenInfo* awakening = ConstData::getInstance()->getUnitAwakenInfo(_unit->getUnitBase(), _unit->phase);
    return awakening ? std::clamp(awakening->equip_num, 0, SLOT_COUNT) : 0;
}

// Set-up

void DialogCharaEquipment::setup()
{
    _focusedListAccessory = {};
    _layout = ui::load(CSB_FILE_NAME, this);
    _underNode = _layout["pq_UnderNode"];
    _placeCharaIcon();
    for (int32_t index = 0; index < SLOT_COUNT; ++index)
        _buildSlot(index);
    _findCounts();
    initAccessoryList();
    _wireButtons();
    _readSortChoice();
    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = "pq_ScrollFrame_XL",
                                           .title = messageText(MESSAGE_DEFAULT_TITLE),
                                           .lock = getTouchManager(),
                                           .onClose = [this] { closeDialog(false); }})
                 .frame;
    _frame->setClippingPanelSizeBigWidth();
    // Stays hidden until openDialog; several touch handlers also check isVisible before they act.
    setVisible(false);
}

void DialogCharaEquipment::_placeCharaIcon()
{
    // The dancer's icon takes the place of its placeholder.
    if (ui::Element placeholder = _layout["ParameterNode/pq_CharaIconNode"]) {
        _charaIcon = CharaIconNode::create();
        _charaIcon->setTouchManager(getTouchManager());
        _charaIcon->initSetup();
        _layout["ParameterNode"].addChild(_charaIcon);
        // The position has to be read before the placeholder is removed. Without a placeholder no
        // icon is made, which is why setUnit checks for null.
        _charaIcon->setPosition(placeholder->getPosition());
        placeholder.remove();
    }
}

void DialogCharaEquipment::_buildSlot(int32_t index)
{
    AccessoryAbilityContainer& ability = _abilities[static_cast<size_t>(index)];
    // The layout counts from 01 and the code from 0, so slot 0 is AbilityNode01.
    ability.row = _layout[fmt::format("ParameterNode/AbilityNode{:02}", index + 1)];
    ability.name = ability.row["pq_AbilityNameNode/pq_AbilityName"];
    ability.effect = ability.row.optional("EffNode");
    changeCharaAccessoryAbilityDrawStatus(index, ABILITY_LOCKED, 0);

    AccessoryIconContainer& slot = _slots[static_cast<size_t>(index)];
    // The icon, the empty look and the locked look of a slot share this holder, so that one tint
    // or one blink reaches whichever is showing. Without the two cascade settings it would not get
    // through to them.
    auto* holder = Node::create();
    holder->setName("IconParent");
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setCascadeColor(true);
    holder->setCascadeOpacity(true);
    _layout[fmt::format("ParameterNode/AcceNode/pq_AcceNode{:02}", index + 1)].addChild(holder);
    slot.holder = holder;
    slot.icon = Pemo::AccessoryIcon::create();
    slot.icon->initSetup();
    slot.icon->setTouchManager(getTouchManager());
    holder->addChild(slot.icon);
    if (Widget* button = slot.icon->getButton())
        button->setTag(index);
    slot.icon->setTouchCallback([this, index](Widget*, TouchPhase phase) { _onSlotTouch(index, phase); });
    slot.unequipped = ui::load(CSB_FILE_NAME_UNEQUIPPED, holder);
    if (auto* button = slot.unequipped.find<Widget>("Button")) {
        button->setTag(index);
        button->setOnTouch([this, index](Widget*, TouchPhase phase) {
            // Acts when the touch begins, and ignores a slot that the dancer has not opened yet.
            if (phase != TouchPhase::Began || (_unit && index >= _openSlots()))
                return;
            SoundUtils::playSe(SE_SYS_TAP_SELECT);
            // The list is shown before the focus is set, because focusing a slot that already has
            // the focus takes it back and returns to the top view. In the other order the list
            // would stay open with no slot chosen.
            setChangeDialogState(DRAW_LIST);
            setFocusEffectCharaEquipedIcon(index);
        });
    }
    slot.unopened = ui::load(CSB_FILE_NAME_UNOPENED, holder);
    changeEquipedIconState(index, ICON_EMPTY, 0);
}

void DialogCharaEquipment::_findCounts()
{
    // Power, HP, heart, luck: the arrays of values in updateCharaParamater and _previewParameters
    // use the same order.
    const char* counts[] = {"ParameterNode/PowerNode/pq_PowerCountText", "ParameterNode/HpNode/pq_HpCountText",
                            "ParameterNode/HeartNode/pq_HeartCountText", "ParameterNode/LuckNode/pq_LuckCountText"};
    const char* balloons[] = {"ParameterNode/PowerNode/pq_PowerBalloon", "ParameterNode/HpNode/pq_HpBalloon",
                              "ParameterNode/HeartNode/pq_HeartBalloon", "ParameterNode/LuckNode/pq_LuckBalloon"};
    for (int32_t index = 0; index < 4; ++index) {
        _countTexts[index] = _layout[counts[index]];
        _balloons[index] = _layout[balloons[index]];
        _balloons[index].hide();
    }
}

void DialogCharaEquipment::_wireButtons()
{
    const auto allowed = [this] { return isVisible(); };
    _buttons.wire(_underNode["TopNode/pq_BackButton/Button"], [this] { closeDialog(false); }, {SE_SYS_CANSEL});
    _buttons.wire(_underNode["TopNode/pq_OmakaseButton/Button"],
                  [this, allowed] {
                      // The automatic choice begins only from the top view, and begins with power.
                      if (allowed() && _drawState == DRAW_TOP)
                          _startAuto(REQUEST_POWER);
                  },
                  {SE_SYS_KIRIKAE});
    const char* priorities[] = {"LeaveNode/pq_PowerButton/Button", "LeaveNode/pq_HPButton/Button",
                                "LeaveNode/pq_HeartButton/Button", "LeaveNode/pq_LuckButton/Button"};
    for (int32_t index = 0; index < 4; ++index) {
        // The index doubles as the request type, so the buttons must stand in the order of that
        // enum.
        const auto type = static_cast<enumRequestAccessory>(index);
        _priorityButtons[index] = _underNode[priorities[index]].getParent();
        _priorityButtons[index].setColor(GRAY);
        _buttons.wire(_underNode[priorities[index]], [this, type] { _startAuto(type); },
                      {SE_SYS_KIRIKAE, Grow::Target});
    }
    _buttons.wire(_underNode["LeaveNode/pq_OkButton01/Button"],
                  [this] {
                      // The ids are worked out again for the chosen type: an accessory for a
                      // filled slot, 0 for an open one that stays empty, -1 for a locked one.
                      // _slotsSaved stays set until equipAccessoryRequestPostProcess, so closing
                      // before then still puts the old slots back.
                      if (_slotsSaved && _requestType != REQUEST_NONE) {
                          const std::vector<int32_t> ids = getRequestAccesoryCalc(_requestType);
                          if (_onRequest)
                              _onRequest(_unitId, ids);
                      }
                      setChangeDialogState(DRAW_TOP);
                  },
                  {SE_SYS_SOBI_DECIDE});
    _buttons.wire(_underNode["LeaveNode/pq_CancelButton01/Button"],
                  [this] {
                      // Cancelling puts the worn slots back into the record first, since the three
                      // updates draw from it.
                      if (_slotsSaved) {
                          _restoreSlots();
                          updateCharaParamater();
                          updateCharaAccessoryAbility();
                          updateCharaAccessoryIcon();
                      }
                      setChangeDialogState(DRAW_TOP);
                  },
                  {SE_SYS_CANSEL});
    _listOk = _underNode["ListNode/pq_OkButton02"];
    _setListOkEnabled(false);
    // The button is only tinted while it is off, so the flag decides whether a tap counts. It has
    // no sound of its own because execEquipAccessoryChange picks one by the outcome.
    _buttons.wire(_listOk["Button"],
                  [this] {
                      if (_listOkEnabled)
                          execEquipAccessoryChange();
                  },
                  {SE_NONE});
    _buttons.wire(_underNode["ListNode/pq_CancelButton02/Button"],
                  [this] {
                      setFocusEffectCharaEquipedIcon(-1);
                      setFocusEffectCharaAccessoryListIcon(-1);
                      setChangeDialogState(DRAW_TOP);
                  },
                  {SE_SYS_CANSEL});
    _buttons.wire(_underNode["ListNode/pq_SortButton01/Button"],
                  [this] {
                      if (!_strainAndSort)
                          return;
                      _strainAndSort->setArg(_nonvolatile.parameters);
                      _strainAndSort->openDialog();
                      _strainAndSortOpened = true;
                  },
                  {SE_SYS_KIRIKAE, Grow::None});
    if (auto* fade = _layout.find<Widget>("fade")) {
        fade->setOnTouch([this](Widget*, TouchPhase phase) {
            // Lifting the finger from this widget closes the dialog like the back button, with the
            // same sound.
            if (phase == TouchPhase::Ended && isVisible()) {
                SoundUtils::playSe(SE_SYS_CANSEL);
                closeDialog(false);
            }
        });
    }
}

void DialogCharaEquipment::_readSortChoice()
{
    // The saved choice, and the dialog that changes it.
    _nonvolatile.readUp(Nonvoratile::KEY);
    // When no choice has been saved yet, the defaults are filled in and marked as changed.
    if (!_nonvolatile.isExist) {
        _nonvolatile.isExist = true;
        _nonvolatile.parameters = {};
        _nonvolatile.parameters._category._type = FIRST_RUN_CATEGORY;
        _nonvolatile.parameters._direction._type = FIRST_RUN_DIRECTION;
        _nonvolatile.setDirty();
    }
    _strainAndSort = ui::addDialog<DialogStrainAndSort>({this, 2}, getTouchManager());
    // The order of the list and the label both follow the choice, so both are renewed when the
    // sort dialog closes.
    _strainAndSort->closedFunc = [this] {
        setAccessoryListIcon();
        renewSortButton(false);
    };
    _strainAndSort->setArg(_nonvolatile.parameters);
    _sortLabel = _underNode["ListNode/pq_SortButton01/Text"];
    renewSortButton(false);
}

// Opening and closing

void DialogCharaEquipment::openDialog()
{
    // Ends an earlier showing first, which also takes back a proposal left in the record.
    // closeDialog hides the dialog and stops update, so the next two calls have to come after it.
    closeDialog(true);
    setVisible(true);
    scheduleUpdate();
    // When setAccessorySlot was called beforehand, the list and the focused slot are already set
    // and must survive. The flag holds for one opening only.
    if (!_presetSlot) {
        setChangeDialogState(DRAW_TOP);
        setFocusEffectCharaEquipedIcon(-1);
    }
    setFocusEffectCharaAccessoryListIcon(-1);
    _presetSlot = false;
    if (_confirm)
        _confirm->closeDialog(true);
    _status = STATUS_OPENING;
    touchButtonBegan();
    openBeginFunc();
    // The animation may end after the dialog is gone, so the callback checks the weak reference
    // before it touches a member.
    _frame->playAnim({}, [this, alive = Weak<DialogCharaEquipment>(this)] {
        if (!alive)
            return;
        touchButtonEnd();
        openedFunc();
        _status = STATUS_OPENED;
    });
}

void DialogCharaEquipment::closeDialog(bool force)
{
    unscheduleUpdate();
    // A proposal that was not accepted must not stay in the account's record, where other code
    // would take it for what the dancer wears.
    if (_slotsSaved) {
        _restoreSlots();
        updateCharaParamater();
        updateCharaAccessoryAbility();
        updateCharaAccessoryIcon();
    }
    _nonvolatile.writeDown();
    DialogBase::closeDialog(force);
    setVisible(false);
}

// One press closes one thing, from the front: the question, the sort dialog, the accessory's
// details, then this dialog. It returns true only when the dialog was already hidden, so the press
// that closes it still returns false.
bool DialogCharaEquipment::execBackButtonFuncProcAndIsDialogCloseComplete()
{
    if (_confirm && _confirm->isVisible()) {
        _confirm->closeDialog(false);
        return false;
    }
    if (_strainAndSort && _strainAndSort->closeSomething())
        return false;
    if (_accessoryDetail && _accessoryDetail->isVisible()) {
        _accessoryDetail->closeSomething();
        return false;
    }
    if (!isVisible())
        return true;
    closeDialog(false);
    return false;
}

// The dancer

void DialogCharaEquipment::setUnit(int32_t unitId)
{
    UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    // An unknown id changes nothing and leaves the earlier dancer in place.
    if (!unit)
        return;
    // This is the account's own record and not a copy: the automatic choice writes its proposal
    // through this pointer.
    _unit = unit;
    _unitId = unitId;
    _slotsSaved = false;
    if (_charaIcon)
        _charaIcon->setupAccountChara(unitId, SORT_LEVEL, true);
    updateCharaAccessoryAbility();
    updateCharaParamater();
    updateCharaAccessoryIcon();
    setAccessoryListIcon();
    // Empty slots are kept as 0, even where the record has a negative id.
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        _slots[static_cast<size_t>(slot)].confirmedId = std::max(0, _unit->equipment_item[static_cast<size_t>(slot)]);
}

void DialogCharaEquipment::setAccessorySlot(int32_t slotIndex)
{
    // Needs setUnit first: without a dancer _openSlots is 0 and any slot is refused.
    if (slotIndex < 0 || slotIndex >= SLOT_COUNT || slotIndex >= _openSlots())
        return;
    // A focus left from the last showing would be taken back by focusing the same slot again.
    _focusedSlot = -1;
    setChangeDialogState(DRAW_LIST);
    setFocusEffectCharaEquipedIcon(slotIndex);
    _presetSlot = true;
}

void DialogCharaEquipment::setChangeDialogState(enumDialogDrawState state)
{
    // Asking for the state that is already shown does nothing, so its animation does not start
    // again.
    if (state == DRAW_NONE || state == _drawState)
        return;
    _drawState = state;
    if (Timeline* timeline = _underNode.getTimeline()) {
        timeline->stop();
        _underNode.play(DRAW_ANIMATIONS[state]);
    }
    // The animations only show one part each; a dialog that is set up while hidden shows the right one at once.
    constexpr const char* PARTS[] = {"TopNode", "LeaveNode", "ListNode"};
    // DRAW_NONE is the end of the loop, so a new view has to come before it in the enum and needs
    // an entry in both name arrays.
    for (int32_t part = DRAW_TOP; part < DRAW_NONE; ++part)
        _underNode[PARTS[part]].setVisible(part == state);
}

// Changes only what the slot shows. The record is left alone, so callers can draw a slot before or
// after they change it.
void DialogCharaEquipment::changeEquipedIconState(int32_t index, enumAccIconState state, int32_t userAccessoryId)
{
    AccessoryIconContainer& slot = _slots[static_cast<size_t>(index)];
    slot.state = state;
    // Stays null unless an accessory is shown, so that nothing of the previous one is left behind.
    slot.shown = nullptr;
    switch (state) {
    case ICON_SHOWN: {
        if (userAccessoryId == -1)
            return;
        slot.shown = AccountData::getInstance()->getAccessoryData(userAccessoryId);
        slot.icon->setVisible(true);
        slot.icon->setupAccountAccessory(userAccessoryId);
        slot.icon->setupNewIconOnly(false);
        slot.icon->setAccIdForLock(userAccessoryId);
        slot.icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
        slot.icon->setTouchCallback([this, index](Widget*, TouchPhase phase) { _onSlotTouch(index, phase); });
        setAccessoryIconDrawParameter(slot.icon, slot.shown, &_nonvolatile.parameters);
        slot.unequipped.hide();
        slot.unopened.hide();
        slot.holder.setColor(WHITE);
        break;
    }
    case ICON_UNOPENED:
        slot.icon->setVisible(false);
        slot.unequipped.hide();
        slot.unopened.show();
        break;
    case ICON_EMPTY:
        slot.icon->setVisible(false);
        slot.unopened.hide();
        slot.unequipped.show();
        break;
    }
}

void DialogCharaEquipment::updateCharaAccessoryIcon()
{
    if (!_unit)
        return;
    const int32_t open = _openSlots();
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const int32_t id = _unit->equipment_item[static_cast<size_t>(slot)];
        // The lock is tested before the id, so a slot that is not open looks locked even if the
        // record has an accessory in it.
        if (slot >= open)
            changeEquipedIconState(slot, ICON_UNOPENED, 0);
        else if (id > 0)
            changeEquipedIconState(slot, ICON_SHOWN, id);
        else
            changeEquipedIconState(slot, ICON_EMPTY, 0);
    }
    _pool[0].holder.setColor(WHITE);
}

void DialogCharaEquipment::changeCharaAccessoryAbilityDrawStatus(int32_t index, enumAbilityDrawState state,
                                                                 int32_t userAccessoryId)
{
    AccessoryAbilityContainer& ability = _abilities[static_cast<size_t>(index)];
    // An unchanged state needs no redraw, except for a shown ability, where the accessory may be
    // another one.
    if (ability.state == state && state != ABILITY_SHOWN)
        return;
    ability.state = state;
    ability.row["pq_AbilityNameNode"].setVisible(state != ABILITY_LOCKED);
    ability.row["pq_LockNode"].setVisible(state == ABILITY_LOCKED);
    const ui::Element icon = ability.row["pq_AbilityNameNode/pq_abilityIcon"];
    const AccessoryData* accessory =
        userAccessoryId > 0 ? AccountData::getInstance()->getAccessoryData(userAccessoryId) : nullptr;
    // An accessory that cannot be found or has no ability gets the same dash as an empty slot. In
    // a locked row the text is left as it is, because its name node is hidden.
    if (state == ABILITY_SHOWN && accessory && accessory->getAbilityBasePtr()) {
        ability.name.setText(accessory->getAbilityName());
        icon.show();
    } else if (state != ABILITY_LOCKED) {
        ability.name.setText(NO_ABILITY);
        icon.hide();
    }
}

void DialogCharaEquipment::updateCharaAccessoryAbility()
{
    if (!_unit)
        return;
    const int32_t open = _openSlots();
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const int32_t id = _unit->equipment_item[static_cast<size_t>(slot)];
        if (slot >= open)
            changeCharaAccessoryAbilityDrawStatus(slot, ABILITY_LOCKED, 0);
        else
            changeCharaAccessoryAbilityDrawStatus(slot, id > 0 ? ABILITY_SHOWN : ABILITY_EMPTY, id);
    }
}

void DialogCharaEquipment::updateCharaParamater()
{
    if (!_unit)
        return;
    // The values are calculated again first, so that they follow the slots as they now stand in
    // the record. White text and hidden balloons then wipe any preview.
    GameLogic::calcUnitData(_unit, false, true);
    const int32_t values[] = {_unit->attack, _unit->hp, _unit->heal, _unit->luck};
    for (int32_t index = 0; index < 4; ++index) {
        _countTexts[index].setText(values[index]).setTextColor({WHITE.r, WHITE.g, WHITE.b, 255});
        _balloons[index].hide();
    }
}

void DialogCharaEquipment::_previewParameters(const AccessorySlots& slots)
{
    if (!_unit)
        return;
    // The slots are tried on a copy, so the record keeps what it holds. Both are calculated, and
    // the difference is what the balloons show.
    UnitData copy = *_unit;
    copy.equipment_item = slots;
    GameLogic::calcUnitData(&copy, false, true);
    GameLogic::calcUnitData(_unit, false, true);
    const int32_t now[] = {_unit->attack, _unit->hp, _unit->heal, _unit->luck};
    const int32_t then[] = {copy.attack, copy.hp, copy.heal, copy.luck};
    for (int32_t index = 0; index < 4; ++index) {
        // From 120 to 135 the text turns to the RISE colour and the balloon says "+15"; from 120
        // to 110 it turns to FALL and says "-10".
        const Rgb colour = then[index] > now[index] ? RISE : (then[index] < now[index] ? FALL : WHITE);
        _countTexts[index].setText(then[index]).setTextColor({colour.r, colour.g, colour.b, 255});
        const int32_t change = then[index] - now[index];
        _balloons[index].setVisible(change != 0);
        // The sign is written by hand in front of the absolute value. No change would read "-0",
        // but its balloon is hidden.
        _balloons[index]["pq_Number"].setText(fmt::format("{}{}", change > 0 ? "+" : "-", std::abs(change)));
    }
}

// Focus

void DialogCharaEquipment::_blink(int32_t focused)
{
    // Goes through all the slots, so that at most one blinks, together with its ability row. -1
    // matches none and stops them all.
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const bool blinks = slot == focused;
        for (const ui::Element& node :
             {_slots[static_cast<size_t>(slot)].holder, _abilities[static_cast<size_t>(slot)].row}) {
            if (blinks)
                startBlink(node);
            else
                stopBlink(node);
        }
    }
}

// Draws one slot again from the record. -1 is accepted and ignored, so _focusedSlot can be passed
// without a check.
void DialogCharaEquipment::setEquipedIconAndAbilityDrawDefaultState(int32_t slot)
{
    if (slot < 0 || !_unit)
        return;
    const int32_t id = _unit->equipment_item[static_cast<size_t>(slot)];
    if (slot >= _openSlots()) {
        changeEquipedIconState(slot, ICON_UNOPENED, 0);
        changeCharaAccessoryAbilityDrawStatus(slot, ABILITY_LOCKED, 0);
    } else {
        changeEquipedIconState(slot, id > 0 ? ICON_SHOWN : ICON_EMPTY, id);
        changeCharaAccessoryAbilityDrawStatus(slot, id > 0 ? ABILITY_SHOWN : ABILITY_EMPTY, id);
    }
}

void DialogCharaEquipment::setFocusEffectCharaEquipedIcon(int32_t slot)
{
    // The accessory chosen in the list was previewed for the earlier slot, so that choice is
    // dropped before the focus moves.
    setFocusEffectCharaAccessoryListIcon(-1);
    // -1, or the slot that already has the focus, takes the focus away and returns to the top
    // view.
    if (slot < 0 || slot == _focusedSlot) {
        for (AccessoryIconContainer& container : _slots)
            container.holder.setColor(WHITE);
        _pool[0].holder.setColor(WHITE);
        // Must come before the reset below, as it needs to know which slot had the focus.
        setEquipedIconAndAbilityDrawDefaultState(_focusedSlot);
        _focusedSlot = -1;
        _blink(-1);
        setChangeDialogState(DRAW_TOP);
        return;
    }
    const bool shows = _slots[static_cast<size_t>(slot)].state == ICON_SHOWN;
    for (int32_t other = 0; other < SLOT_COUNT; ++other) {
        AccessoryIconContainer& container = _slots[static_cast<size_t>(other)];
        // Filled slots turn gray unless focused, and empty ones stay white unless focused. With
        // two filled slots and an empty one, focusing the first gives white, gray, white; focusing
        // the empty one gives gray, gray, gray.
        const bool otherShows = container.state == ICON_SHOWN;
        if (other == slot)
            container.holder.setColor(otherShows ? WHITE : GRAY);
        else
            container.holder.setColor(otherShows ? GRAY : WHITE);
    }
    // The first cell of the list follows the focused slot: white while that slot shows an
    // accessory, gray while it has none.
    _pool[0].holder.setColor(shows ? WHITE : GRAY);
    _focusedSlot = slot;
    _blink(slot);
}

void DialogCharaEquipment::_setListOkEnabled(bool enabled)
{
    _listOkEnabled = enabled;
    _listOk.setColor(enabled ? WHITE : DARK);
}

void DialogCharaEquipment::setFocusEffectCharaAccessoryListIcon(int32_t poolIndex)
{
    const AccessoryData* chosen = nullptr;
    if (poolIndex >= 0 && poolIndex < POOL_SIZE) {
        // A cell of the pool stands for a changing row of the list, so the row is looked up
        // through the cell and checked against the list's present length.
        const int32_t listIndex = _pool[static_cast<size_t>(poolIndex)].listIndex;
        if (listIndex >= 0 && listIndex < std::ssize(_list))
            chosen = &_list[static_cast<size_t>(listIndex)];
    }
    const ui::Element name = _underNode["ListNode/pq_AbilityNameNode/pq_AbilityName"];
    const ui::Element level = _underNode["ListNode/pq_AbilityNameNode/pq_Non"];
    // The mark has to come off the old cell before _focusedPoolIndex moves on, or it would stay
    // there.
    if (_focusedPoolIndex >= 0 && _pool[static_cast<size_t>(_focusedPoolIndex)].icon)
        _pool[static_cast<size_t>(_focusedPoolIndex)].icon->setDrawExclamationMark(false);

    // Compares accessory ids and not cells. Tapping the chosen accessory a second time, or a cell
    // without one, falls through to the part below that clears the choice.
    if (chosen && chosen->user_accessory_id > 0 &&
        chosen->user_accessory_id != _focusedListAccessory.user_accessory_id) {
        _focusedPoolIndex = poolIndex;
        // A copy, so the choice does not depend on the list staying as it is.
        _focusedListAccessory = *chosen;
        _pool[static_cast<size_t>(poolIndex)].icon->setDrawExclamationMark(true);
        _setListOkEnabled(true);
        name.setText(chosen->accessoryBase ? chosen->accessoryBase->name : std::string());
        level.setText(chosen->accessory_level > 0 ? fmt::format("+{}", chosen->accessory_level) : "")
            .setTextColor({RISE.r, RISE.g, RISE.b, 255});
        // An accessory that this dancer already wears in any slot gets no preview, and neither
        // does a choice made without a focused slot; the plain values are shown instead.
        const bool worn =
            _unit && std::ranges::find(_unit->equipment_item, chosen->user_accessory_id) != _unit->equipment_item.end();
        if (worn || !_unit || _focusedSlot < 0) {
            updateCharaParamater();
        } else {
            AccessorySlots slots = _unit->equipment_item;
            // Only the focused slot of the copied slots is replaced, so the preview compares
            // exactly this one exchange.
            slots[static_cast<size_t>(_focusedSlot)] = chosen->user_accessory_id;
            _previewParameters(slots);
        }
        return;
    }
    // Nothing is chosen any more: the values and the focused slot go back to what the record says,
    // and OK is turned off.
    _focusedPoolIndex = -1;
    _focusedListAccessory = {};
    name.setText("");
    level.setText("");
    updateCharaParamater();
    setEquipedIconAndAbilityDrawDefaultState(_focusedSlot);
    _setListOkEnabled(false);
}

// Changing one slot

void DialogCharaEquipment::execEquipAccessoryChange()
{
    if (_focusedSlot < 0 || !_unit)
        return;
    // These members remember the request for equipAccessoryChangePostProcess, which runs later and
    // cannot ask who wore the accessory before.
    _changeNewId = 0;
    _changeWearerId = 0;
    _changeWearerSlot = -1;
    _changeSlot = _focusedSlot;
    // Callers of _onChange count slots from 1, so the first slot is sent as 1.
    const int32_t slotNumber = _focusedSlot + 1;
    // No chosen accessory means that the slot is to be emptied, which is sent as accessory 0.
    if (_focusedListAccessory.user_accessory_id <= 0) {
        if (_onChange)
            _onChange(_unitId, slotNumber, 0);
        SoundUtils::playSe(SE_SYS_SOBI_DECIDE);
        return;
    }
    const int32_t chosen = _focusedListAccessory.user_accessory_id;
    // The slot already holds this accessory, so nothing is sent and only the cancel sound plays.
    if (_unit->equipment_item[static_cast<size_t>(_focusedSlot)] == chosen) {
        SoundUtils::playSe(SE_SYS_CANSEL);
        return;
    }
    _changeNewId = chosen;
    // Looked up before the request goes out, since the record may show the new wearer afterwards.
    std::tie(_changeWearerId, _changeWearerSlot) = wearerOf(chosen);
    // If nobody wears it, or this dancer does in another slot, the change goes ahead at once.
    // Taking it from another dancer needs a yes to the question below.
    if (_changeWearerId == 0 || _changeWearerId == _unitId) {
        SoundUtils::playSe(SE_SYS_SOBI_DECIDE);
        if (_onChange)
            _onChange(_unitId, slotNumber, chosen);
        setFocusEffectCharaAccessoryListIcon(-1);
        return;
    }
    // The question is made once and kept, so its callbacks are set anew below; otherwise it would
    // still act on the slot and accessory of the time before.
    if (!_confirm) {
        _confirm = ui::addQuestion({this, 1}, getTouchManager(),
                                   {.title = messageText(MESSAGE_QUESTION_TITLE),
                                    .text = messageText(MESSAGE_QUESTION_TEXT),
                                    .decide = messageText(MESSAGE_QUESTION_DECIDE),
                                    .cancel = messageText(MESSAGE_QUESTION_CANCEL)});
    }
    _confirm->setCanceledFunc({});
    _confirm->setDecidedFunc([this, slotNumber, chosen] {
        SoundUtils::playSe(SE_SYS_SOBI_DECIDE);
        if (_onChange)
            _onChange(_unitId, slotNumber, chosen);
        setFocusEffectCharaAccessoryListIcon(-1);
    });
    SoundUtils::playSe(SE_SYS_OK);
    _confirm->openDialog();
}

void DialogCharaEquipment::equipAccessoryChangePostProcess()
{
    // Fetched again, because the account may have replaced the record while the change was made.
    _unit = AccountData::getInstance()->getUnitDataFromUBID(_unitId);
    if (!_unit)
        return;
    setAccessoryListIcon();
    const int32_t slot = _changeSlot;
    if (slot < 0)
        return;
    AccessoryIconContainer& target = _slots[static_cast<size_t>(slot)];
    // The accessory moved within the same dancer, so its former slot is emptied. Moving it from
    // slot 0 to slot 2 clears slot 0 here and fills slot 2 below.
    if (_changeWearerId == _unitId && _changeWearerSlot >= 0) {
        AccessoryIconContainer& before = _slots[static_cast<size_t>(_changeWearerSlot)];
        changeEquipedIconState(_changeWearerSlot, ICON_EMPTY, 0);
        before.confirmedId = 0;
        before.holder.setColor(WHITE);
    }
    // The slot was emptied. It and the first cell of the list turn gray, the same tint that a
    // focused empty slot gets in setFocusEffectCharaEquipedIcon.
    if (_changeNewId == 0) {
        changeEquipedIconState(slot, ICON_EMPTY, 0);
        target.confirmedId = 0;
        target.holder.setColor(GRAY);
        _pool[0].holder.setColor(GRAY);
    } else {
        changeEquipedIconState(slot, ICON_SHOWN, _changeNewId);
        target.confirmedId = _changeNewId;
        _pool[0].holder.setColor(WHITE);
    }
    updateCharaParamater();
    updateCharaAccessoryAbility();
}

// The automatic choice

std::vector<int32_t> DialogCharaEquipment::getRequestAccesoryCalc(enumRequestAccessory type) const
{
    // -1 means that a slot is not to be touched, and stays for the locked ones; without a dancer
    // it stays for all.
    std::vector<int32_t> ids(SLOT_COUNT, -1);
    if (!_unit)
        return ids;
    AccountData& account = *AccountData::getInstance();
    struct Candidate {
        int32_t id;
        int32_t added[4];
        int32_t sum;
    };
    std::vector<Candidate> candidates;
    for (const AccessoryData& accessory : account.getAccessories()) {
        if (!GameLogic::isCanEquipAccessoryUnit(_unitId, accessory.user_accessory_id))
            continue;
        const auto [wearer, slot] = wearerOf(accessory.user_accessory_id);
        // Accessories worn by other dancers are left out, so the automatic choice never takes one
        // away. Those this dancer wears still compete.
        if (wearer != 0 && wearer != _unitId)
            continue;
        Candidate candidate{accessory.user_accessory_id, {}, 0};
        int32_t attack = 0, hp = 0, heal = 0, luck = 0;
        GameLogic::getAccessoryAddedParameter(&accessory, _unit, &attack, &hp, &heal, &luck);
        // Stored by request type, so that the type can serve directly as the index when sorting.
        candidate.added[REQUEST_POWER] = attack;
        candidate.added[REQUEST_HP] = hp;
        candidate.added[REQUEST_HEART] = heal;
        candidate.added[REQUEST_LUCK] = luck;
        candidate.sum = attack + hp + heal + luck;
        candidates.push_back(candidate);
    }
    // Without a request the choice goes by power.
    const int32_t key = type < REQUEST_NONE ? type : REQUEST_POWER;
    // Highest requested value first, then the highest sum, then the lowest id. With power 10 each,
    // a sum of 15 goes before 12. The id settles the last ties, so the list worked out again on OK
    // matches the one that was shown.
    std::sort(candidates.begin(), candidates.end(), [key](const Candidate& a, const Candidate& b) {
        if (a.added[key] != b.added[key])
            return a.added[key] > b.added[key];
        if (a.sum != b.sum)
            return a.sum > b.sum;
        return a.id < b.id;
    });
    const int32_t open = _openSlots();
    // The best candidates fill the open slots in order. With two open slots and only accessory 7
    // to choose, the result is 7, 0, then -1 for the locked slots.
    for (int32_t slot = 0; slot < open; ++slot)
        ids[static_cast<size_t>(slot)] = slot < std::ssize(candidates) ? candidates[static_cast<size_t>(slot)].id : 0;
    return ids;
}

void DialogCharaEquipment::setRequestChangeBeforeEquipedAccId()
{
    // Saved only once per automatic choice. Changing the priority comes through here again, and by
    // then the record holds a proposal that must not be taken for the worn slots.
    if (_slotsSaved || !_unit)
        return;
    _savedSlots = _unit->equipment_item;
    _slotsSaved = true;
}

void DialogCharaEquipment::_restoreSlots()
{
    if (!_slotsSaved)
        return;
    if (_unit)
        _unit->equipment_item = _savedSlots;
    _slotsSaved = false;
}

void DialogCharaEquipment::_startAuto(enumRequestAccessory type)
{
    if (!_unit)
        return;
    setChangeDialogState(DRAW_LEAVE);
    // The slots must be saved before the icons are updated, as updateAutoRequestCharaEquipedIcon
    // does nothing without them.
    setRequestChangeBeforeEquipedAccId();
    _requestType = type;
    updateAutoRequestCharaEquipedIcon();
    updateAutoRequestButton();
}

void DialogCharaEquipment::updateAutoRequestButton()
{
    for (int32_t index = 0; index < 4; ++index)
        _priorityButtons[index].setColor(index == _requestType ? WHITE : GRAY);
}

void DialogCharaEquipment::updateAutoRequestCharaEquipedIcon()
{
    if (!_unit || !_slotsSaved)
        return;
    // Back to the worn slots first: the choice and the preview both read the record, which may
    // still hold the proposal for another priority.
    _unit->equipment_item = _savedSlots;
    const std::vector<int32_t> ids = getRequestAccesoryCalc(_requestType);
    AccessorySlots proposed = _savedSlots;
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        // -1 keeps whatever the locked slot has, while 0 really empties an open one.
        if (ids[static_cast<size_t>(slot)] >= 0)
            proposed[static_cast<size_t>(slot)] = ids[static_cast<size_t>(slot)];
    }
    // The record shows the proposal until OK or cancel; the values are compared with what it wears.
    _previewParameters(proposed);
    // Written only after the preview, which needs the worn slots for comparison. The two updates
    // below then draw the proposal from the record. updateCharaParamater is not called, as it
    // would wipe the preview's colours and balloons.
    _unit->equipment_item = proposed;
    updateCharaAccessoryAbility();
    updateCharaAccessoryIcon();
}

void DialogCharaEquipment::equipAccessoryRequestPostProcess()
{
    _unit = AccountData::getInstance()->getUnitDataFromUBID(_unitId);
    if (!_unit)
        return;
    // The request has been dealt with, so the saved slots are dropped and not restored; otherwise
    // closing the dialog would put the old ones back over the result.
    _slotsSaved = false;
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        _slots[static_cast<size_t>(slot)].confirmedId = std::max(0, _unit->equipment_item[static_cast<size_t>(slot)]);
    updateCharaParamater();
    updateCharaAccessoryAbility();
    updateCharaAccessoryIcon();
    setAccessoryListIcon();
}

// Touches on the slots

void DialogCharaEquipment::_onSlotTouch(int32_t slot, TouchPhase phase)
{
    if (phase == TouchPhase::Began) {
        if (slot >= _openSlots())
            return;
        SoundUtils::playSe(SE_SYS_TAP_SELECT);
        // Read before the next two calls, which change both the view and the focus. A second tap
        // on the focused slot leaves the list.
        const bool wasFocused = slot == _focusedSlot && _drawState == DRAW_LIST;
        setChangeDialogState(DRAW_LIST);
        setFocusEffectCharaEquipedIcon(slot);
        if (wasFocused)
            setChangeDialogState(DRAW_TOP);
        _longPressCandidate = _unit ? _unit->equipment_item[static_cast<size_t>(slot)] : 0;
        // A negative timer means that no long press is running. It starts at 0 only when the slot
        // holds an accessory, since there is nothing to show for an empty one.
        _longPressTimer = _longPressCandidate > 0 ? 0 : -1;
        _longPressMovement = 0;
    } else if (phase == TouchPhase::Ended) {
        _longPressTimer = -1;
        _longPressCandidate = 0;
        _longPressMovement = 0;
    }
}

void DialogCharaEquipment::_openAccessoryDetail(int32_t userAccessoryId)
{
    if (!_accessoryDetail) {
        _accessoryDetail = ui::addDialog<DialogAccessoryDetail2>({this, 3}, nullptr);
    }
    _accessoryDetail->setArg_byAccId(getServerAPICall(), userAccessoryId);
    _accessoryDetail->openDialog();
    _accessoryDetail->setFinishedFunc([this] {
        // The lock may have been changed in the details, so the icons' lock marks are renewed
        // whatever the result.
        Pemo::AccessoryIcon::updateAllLockUi();
        const DialogAccessoryDetail2::Result result = _accessoryDetail->getResult();
        if (result.result != DialogAccessoryDetail2::RESULT_STRENGTHEN &&
            result.result != DialogAccessoryDetail2::RESULT_EVOLVE)
            return;
        const Intent intent =
            AccessoryIntent{.mode = result.result, .backTo = SCENE_ACCESSORY, .targetAccessoryId = result.accessoryId}
                .toIntent();
        // Leaving for the other scene does not pass through closeDialog here, so the sort choice
        // is written now.
        _nonvolatile.writeDown();
        ui::leave(SCENE_ACCESSORY, &intent);
    });
}

void DialogCharaEquipment::updateAccessoryIconLongTouch(float dt)
{
    if (_longPressTimer < 0)
        return;
    _longPressTimer += dt;
    // Adds up whole units of scrolling regardless of direction, so 3 up and 3 down count as 6.
    // Less than one unit in a frame counts as nothing.
    _longPressMovement += std::abs(std::trunc(_innerY - _previousInnerY));
    // The movement only grows during a press, so once it reaches the tolerance this press can no
    // longer open the details.
    if (_longPressTimer < LONG_PRESS_SECONDS || _longPressMovement >= LONG_PRESS_TOLERANCE)
        return;
    // Stopped before the details open, so that one press opens them only once.
    _longPressTimer = -1;
    _longPressMovement = 0;
    if (_longPressCandidate > 0)
        _openAccessoryDetail(_longPressCandidate);
}

void DialogCharaEquipment::update(float dt)
{
    _labelTimer += dt;
    if (_labelTimer > 1) {
        _labelTimer = 0;
        renewSortButton(true);
    }
    // The position of the last frame is kept before the new one is read, and both must be set
    // before updateAccessoryIconLongTouch takes their difference.
    _previousInnerY = _innerY;
    if (_scrollView)
        _innerY = _scrollView->getInnerPosition().y;
    updateAccessoryIconLongTouch(dt);
    updateAccIconScrollLoadReduction();
}
