/*
 * Fills and scrolls the list from which a unit's accessory is picked, serving a list of any length
 * with a fixed pool of icons. setAccessoryListIcon filters and sorts the account's accessories
 * into _list, puts a remove entry in front and fills the pool from the top; it needs the scroll
 * view that initAccessoryList finds. As the list scrolls, updateAccIconScrollLoadReduction gives
 * rows that left the view new list indices through setAccListIconParameter. The list index modulo
 * POOL_SIZE is the pool slot, and the slot's listIndex leads a touch back to its accessory.
 */
#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "parts/equipment/DialogCharaEquipment.h"
#include "ui/Ui.h"
#include "ui/lists/ListGrid.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/saves/Knowledge.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr float ICON_PITCH = 93;
constexpr float LIST_TOP_MARGIN = 11;
constexpr float ICON_OFFSET = 41;
constexpr float ICON_SHIFT = 15;
constexpr float ICON_SCALE = 0.82f;
constexpr int32_t REMOVE_ENTRY = -1;
constexpr int32_t HIGHEST_LISTED_CLASS = 3;  // rarity 40 and above never shows

/// The icons' grid; the list is as long as its rows and a margin above them.
const ui::ListGrid ICON_GRID{.lines = DialogCharaEquipment::ICONS_A_ROW,
                             .pitch = {ICON_PITCH, ICON_PITCH},
                             .first = {ICON_OFFSET + ICON_SHIFT, ICON_OFFSET + ICON_SHIFT},
                             .extra = LIST_TOP_MARGIN};

// Gives the figure for the active sort category: the stat itself for the four stats, the
// strengthening level for the four categories without one. Level 3 gives "+3", level 0 an empty
// text instead of "+0".
std::string valueText(const AccessoryData& accessory, int32_t category)
{
    switch (category) {
    case DialogStrainAndSort::KEY_HP: return std::to_string(accessory.hp);
    case DialogStrainAndSort::KEY_POWER: return std::to_string(accessory.attack);
    case DialogStrainAndSort::KEY_HEART: return std::to_string(accessory.heal);
    case DialogStrainAndSort::KEY_LUCK: return std::to_string(accessory.luck);
    case DialogStrainAndSort::KEY_RARITY:
    case DialogStrainAndSort::KEY_EVOLUTION:
    case DialogStrainAndSort::KEY_STRENGTHENING:
    case DialogStrainAndSort::KEY_ACQUISITION:
        return accessory.accessory_level >= 1 ? fmt::format("+{}", accessory.accessory_level) : "";
    default: return "";
    }
}

int32_t sortKeyOf(const AccessoryData& accessory, int32_t category)
{
    switch (category) {
    // Only the tens count, so 31 and 35 are both class 3 and fall to the tie-break; an accessory
    // without its base record is class 0.
    case DialogStrainAndSort::KEY_RARITY: return accessory.accessoryBase ? accessory.accessoryBase->rarity / 10 : 0;
    case DialogStrainAndSort::KEY_EVOLUTION: return accessory.evolve_num;
    case DialogStrainAndSort::KEY_STRENGTHENING: return accessory.accessory_level;
    case DialogStrainAndSort::KEY_ACQUISITION: return accessory.user_accessory_id;
    case DialogStrainAndSort::KEY_HP: return accessory.hp;
    case DialogStrainAndSort::KEY_POWER: return accessory.attack;
    case DialogStrainAndSort::KEY_HEART: return accessory.heal;
    case DialogStrainAndSort::KEY_LUCK: return accessory.luck;
    default: return 0;
    }
}

}  // namespace

// An accessory has to pass both groups, rarity and ability, and one matching toggle is enough
// within a group. With every toggle of a group off, nothing is listed.
bool DialogCharaEquipment::isDrawAccessoryListIconStrainConditions(const AccessoryData* accessory,
                                                                   const DialogStrainAndSort::Parameters* parameters)
{
    if (!accessory || !parameters)
        return false;
    const AccessoryDataBase* base = accessory->accessoryBase
                                        ? accessory->accessoryBase
                                        : ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id);
    if (!base)
        return false;
    const int32_t rarity = base->rarity / 10;
    const bool rarityPasses = (rarity == 1 && parameters->_isToggledOn_rarity1) ||
                              (rarity == 2 && parameters->_isToggledOn_rarity2) ||
                              (rarity == HIGHEST_LISTED_CLASS && parameters->_isToggledOn_rarity3);
    // Exactly 0 counts as having no ability; a negative id matches neither toggle and drops the
    // entry.
    const bool abilityPasses = (base->ability_id > 0 && parameters->_isToggledOn_hasAbility) ||
                               (base->ability_id == 0 && parameters->_isToggledOn_vanilla);
    return rarityPasses && abilityPasses;
}

void DialogCharaEquipment::sortAccessoryListData(std::vector<AccessoryData>* accessories,
                                                 const DialogStrainAndSort::Parameters* parameters)
{
    if (!accessories || accessories->empty() || !parameters)
        return;
    const int32_t category = parameters->_category._type;
    const bool descending = parameters->_direction._type == DialogStrainAndSort::ORDER_DESCENDING;
    std::sort(accessories->begin(), accessories->end(), [&](const AccessoryData& a, const AccessoryData& b) {
        const int32_t keyA = sortKeyOf(a, category), keyB = sortKeyOf(b, category);
        if (keyA != keyB)
            return descending ? keyA > keyB : keyA < keyB;
        // Equal keys fall back to the accessory id in the same direction. Descending, levels 5, 2,
        // 5 with ids 10, 30, 20 come out as ids 20, 10, 30.
        return descending ? a.m_accessory_id > b.m_accessory_id : a.m_accessory_id < b.m_accessory_id;
    });
}

void DialogCharaEquipment::initAccessoryList()
{
    // A toolkit that builds the dialog before any account is loaded counts nothing.
    AccountData* account = AccountData::getInstance();
    _ownedCount = account ? static_cast<int32_t>(account->getAccessories().size()) : 0;
    _scrollView = _layout.find<ScrollView>("//pq_ScrollView");
    if (!_scrollView)
        return;
    _scrollView->setDirection(ScrollView::Direction::Vertical);
    ui::ListFiller(_scrollView, ICON_GRID).size(_ownedCount);
    _scrollView->setBounceEnabled(false);
    _scrollView->setBarEnabled(true);
    _scrollView->setBarAutoHide(false);
    Pemo::setupScrollbar(_scrollView, {0, 0});
    TouchListener* listener = _scrollView->listenToTouches(false);
    listener->onBegan = [this](const Touch&) {
        _touchScrollDistance = 0;
        return false;
    };
    _innerY = _previousInnerY = _scrollView->getInnerPosition().y;

    for (int32_t index = 0; index < POOL_SIZE; ++index) {
        PoolEntry& entry = _pool[static_cast<size_t>(index)];
        auto* holder = Node::create();
        holder->setName("IconParent");
        holder->setAnchorPoint({0.5f, 0.5f});
        holder->setCascadeColor(true);
        _scrollView->addChild(holder);
        entry.holder = holder;
        entry.icon = Pemo::AccessoryIcon::create();
        entry.icon->initSetup();
        entry.icon->setTouchManager(getTouchManager());
        holder->addChild(entry.icon);
        // The callback carries the slot and not an accessory, because slots are reused; the
        // handler looks up what the slot holds at the time of the touch.
        entry.icon->setTouchCallback([this, index](Widget*, TouchPhase phase) { _onListIconTouch(index, phase); });
        // The remove entry sits at list index 0, which falls on slot 0, so no other slot needs the
        // button.
        if (index == 0) {
            entry.remove = ui::load(CSB_FILE_NAME_REMOVE, holder);
            if (auto* button = entry.remove.find<Widget>("Button")) {
                button->setTag(0);
                _buttons.add(button);
                button->setOnTouch([this](Widget*, TouchPhase phase) {
                    if (phase == TouchPhase::Ended)
                        _onRemoveTouch();
                });
            }
        }
        holder->setVisible(false);
    }
    _underNode["ListNode/pq_AbilityNameNode/pq_AbilityName"].setText("");
    _underNode["ListNode/pq_AbilityNameNode/pq_Non"].setText("");
    _underNode["ListNode/PossessionNumberNode/pq_Numerator"].setText(_ownedCount);
    _underNode["ListNode/PossessionNumberNode/pq_Denominator"].setText(_ownedCount);
}

void DialogCharaEquipment::setAccessoryListIcon()
{
    if (!_scrollView)
        return;
    // Taken over first, because the filter, the sort and the icons' figures below all read
    // _nonvolatile.
    if (_strainAndSort && _strainAndSortOpened) {
        _nonvolatile.parameters = _strainAndSort->getOutput();
        _nonvolatile.setDirty();
    }
    if (_focusedPoolIndex >= 0 && _pool[static_cast<size_t>(_focusedPoolIndex)].icon)
        _pool[static_cast<size_t>(_focusedPoolIndex)].icon->setDrawExclamationMark(false);

    _list.clear();
    for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
        if (isDrawAccessoryListIconStrainConditions(&accessory, &_nonvolatile.parameters) &&
            GameLogic::isCanEquipAccessoryUnit(_unitId, accessory.user_accessory_id))
            _list.push_back(accessory);
    }
    sortAccessoryListData(&_list, &_nonvolatile.parameters);
    // Added after the sort so that it stays in front in either direction. _list therefore holds
    // one entry more than the accessories shown, hence the count - 1 below.
    AccessoryData remove;
    remove.user_accessory_id = REMOVE_ENTRY;
    _list.insert(_list.begin(), remove);

    for (PoolEntry& entry : _pool) {
        entry.icon->setVisible(false);
        entry.remove.hide();
        entry.listIndex = -1;
    }
    const int32_t count = static_cast<int32_t>(_list.size());
    // Has to be known before the pool is filled, as setAccListIconParameter places the icons by
    // _innerHeight.
    _innerHeight = ui::ListFiller(_scrollView, ICON_GRID).size(count);
    _firstRow = 0;
    // Rows are reused only when the list outgrows the pool, so only then are these needed. The row
    // count rounds up: at 5 icons a row, 101 entries would make 21 rows. The pitch takes in a
    // share of the top margin: (21 * 93 + 11) / 21, about 93.5.
    if (count > POOL_SIZE) {
        _rows = static_cast<int32_t>(std::ceil(static_cast<float>(count) / ICONS_A_ROW));
        _rowPitch = _innerHeight / static_cast<float>(_rows);
    }
    for (int32_t index = 0; index < POOL_SIZE; ++index)
        setAccListIconParameter(index, index);
    _underNode["ListNode/PossessionNumberNode/pq_Numerator"].setText(count - 1);

    _focusedPoolIndex = -1;
    if (_focusedListAccessory.user_accessory_id > 0) {
        const auto found = std::ranges::find_if(_list, [&](const AccessoryData& accessory) {
            return accessory.user_accessory_id == _focusedListAccessory.user_accessory_id;
        });
        if (found != _list.end()) {
            _focusedListAccessory = *found;
            _setListOkEnabled(true);
            _underNode["ListNode/pq_AbilityNameNode/pq_AbilityName"].setText(
                found->accessoryBase ? found->accessoryBase->name : std::string());
            _underNode["ListNode/pq_AbilityNameNode/pq_Non"]
                .setText(found->accessory_level > 0 ? fmt::format("+{}", found->accessory_level) : "")
                .setTextColor({0, 180, 237, 255});
        }
    }
    // Shows the top of the list. A view 500 high over a list of 1964 gives y = -1464, which
    // updateAccIconScrollLoadReduction reads as scrolled by 0.
    _scrollView->setInnerPosition({0, _scrollView->getContentSize().height - _innerHeight});
    _innerY = _previousInnerY = _scrollView->getInnerPosition().y;
}

// Binds a pool slot to a list entry and redraws it completely, since the slot may still show the
// entry it held before. The index may lie outside the list, as it does past the end of a last row
// that is not full; the slot is then hidden and unbound, and touches on it are ignored.
void DialogCharaEquipment::setAccListIconParameter(int32_t poolIndex, int32_t listIndex)
{
    PoolEntry& entry = _pool[static_cast<size_t>(poolIndex)];
    if (listIndex < 0 || listIndex >= std::ssize(_list)) {
        entry.holder.hide();
        entry.listIndex = -1;
        return;
    }
    entry.holder.show();
    entry.holder.setPosition(ICON_GRID.position(listIndex, _innerHeight, 0));
    entry.holder.setScale(ICON_SCALE);
    entry.listIndex = listIndex;
    const AccessoryData& accessory = _list[static_cast<size_t>(listIndex)];
    if (accessory.user_accessory_id == REMOVE_ENTRY) {
        entry.icon->setVisible(false);
        entry.remove.show();
        return;
    }
    entry.icon->setVisible(true);
    entry.remove.hide();
    entry.icon->setupAccountAccessory(accessory.user_accessory_id);
    entry.icon->setupEvolutionCountOnly(accessory.evolve_num);
    entry.icon->setAccIdForLock(accessory.user_accessory_id);
    entry.icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
    entry.icon->setTouchCallback([this, poolIndex](Widget*, TouchPhase phase) { _onListIconTouch(poolIndex, phase); });
    setAccessoryIconDrawParameter(entry.icon, &accessory, &_nonvolatile.parameters);
    entry.icon->setupEquippedCharaIconOnly(AccessoryIconNode::FIND_WEARER);
    const Pemo::AccessoryKnowledge knowledge = Pemo::AccessoryKnowledge::readSaved();
    entry.icon->setupNewIconOnly(!knowledge.isKnown({accessory.user_accessory_id}));
    // Set in both cases, because a reused slot may still carry the mark of a focused entry that
    // scrolled away.
    const bool focused = accessory.user_accessory_id == _focusedListAccessory.user_accessory_id;
    entry.icon->setDrawExclamationMark(focused);
    if (focused)
        _focusedPoolIndex = poolIndex;
    if (Widget* button = entry.icon->getButton())
        button->setTag(poolIndex);
}

void DialogCharaEquipment::updateAccIconScrollLoadReduction()
{
    if (_drawState != DRAW_LIST || std::ssize(_list) <= POOL_SIZE || !_scrollView || _rowPitch <= 0)
        return;
    const float viewHeight = _scrollView->getContentSize().height;
    const float innerY = _scrollView->getInnerPosition().y;
    // Both measure to the top edge of the view, from the list's top and from its bottom. For a
    // view of 500 and a list of 1964, y = 0 is the end of the list: scrolled is 1464 and remaining
    // 500.
    const float scrolled = _innerHeight - viewHeight + innerY;
    const float remaining = viewHeight - innerY;
    const int32_t poolRows = POOL_SIZE / ICONS_A_ROW;
    // The first pool row is wholly above the view, so its slots take the row after the pool's last
    // one. At pitch 93.5 and scrolled 200, 93.5 and 187 pass but 280.5 does not, so _firstRow goes
    // from 0 to 2. One call may thus move several rows after a fast scroll.
    while (static_cast<float>(_firstRow + 1) * _rowPitch < scrolled && _firstRow + poolRows < _rows) {
        // With 5 icons a row and 30 slots, for example, _firstRow 7 reuses slots 5 to 9 for
        // entries 65 to 69. This holds only while POOL_SIZE is a multiple of ICONS_A_ROW.
        for (int32_t i = 0; i < ICONS_A_ROW; ++i)
            setAccListIconParameter((_firstRow * ICONS_A_ROW + POOL_SIZE) % POOL_SIZE + i,
                                    _firstRow * ICONS_A_ROW + POOL_SIZE + i);
        ++_firstRow;
    }
    // The way back: the first pool row starts below the view's top, so the pool's last row moves
    // in front of it. This needs scrolled to be less than _firstRow * _rowPitch and the loop above
    // needs more than one row beyond that, so the two cannot undo each other.
    while (_firstRow > 0 && static_cast<float>(_rows - _firstRow) * _rowPitch < remaining) {
        for (int32_t i = 0; i < ICONS_A_ROW; ++i)
            setAccListIconParameter((_firstRow * ICONS_A_ROW - ICONS_A_ROW) % POOL_SIZE + i,
                                    _firstRow * ICONS_A_ROW - ICONS_A_ROW + i);
        --_firstRow;
    }
}

void DialogCharaEquipment::_onListIconTouch(int32_t poolIndex, TouchPhase phase)
{
    PoolEntry& entry = _pool[static_cast<size_t>(poolIndex)];
    const int32_t listIndex = entry.listIndex;
    if (listIndex < 0 || listIndex >= std::ssize(_list))
        return;
    const AccessoryData& accessory = _list[static_cast<size_t>(listIndex)];
    if (phase == TouchPhase::Began) {
        // Movement is truncated, so 0.9 counts as still and 1.2 does not. A touch that lands on a
        // rolling list is therefore not taken as a tap.
        entry.touchedStill = std::abs(std::trunc(_innerY - _previousInnerY)) < 1;
        _touchScrollDistance = 0;
        if (entry.touchedStill) {
            _longPressCandidate = accessory.user_accessory_id;
            // 0 starts the long-press clock and -1 keeps it off, as for the remove entry with its
            // negative id.
            _longPressTimer = _longPressCandidate > 0 ? 0 : -1;
            _longPressMovement = 0;
        }
        return;
    }
    if (phase == TouchPhase::Moved) {
        // Absolute steps are summed, so dragging away and back still counts as scrolling.
        _touchScrollDistance += std::abs(_innerY - _previousInnerY);
        return;
    }
    if (phase != TouchPhase::Ended)
        return;
    _longPressTimer = -1;
    _longPressMovement = 0;
    _longPressCandidate = 0;
    if (!entry.touchedStill || _touchScrollDistance >= LONG_PRESS_TOLERANCE)
        return;

    Pemo::AccessoryKnowledge knowledge = Pemo::AccessoryKnowledge::readSaved();
    // The first tap takes off the new badge and saves that. setAccListIconParameter reads the
    // saved state at each fill, so without writeDown the badge would come back.
    if (!knowledge.isKnown({accessory.user_accessory_id})) {
        knowledge.cognize({accessory.user_accessory_id});
        knowledge.fix();
        knowledge.reconstructCognision(knowledge.knownOwned());
        knowledge.writeDown();
        entry.icon->setupNewIconOnly(false);
    }
    SoundUtils::playSe(SE_SYS_TAP_SELECT);
    setFocusEffectCharaAccessoryListIcon(poolIndex);
    if (_focusedSlot < 0)
        return;
    if (_focusedListAccessory.user_accessory_id > 0) {
        changeEquipedIconState(_focusedSlot, ICON_SHOWN, _focusedListAccessory.user_accessory_id);
        changeCharaAccessoryAbilityDrawStatus(_focusedSlot, ABILITY_SHOWN, _focusedListAccessory.user_accessory_id);
    } else {
        setEquipedIconAndAbilityDrawDefaultState(_focusedSlot);
        if (_slots[static_cast<size_t>(_focusedSlot)].state == ICON_EMPTY)
            _slots[static_cast<size_t>(_focusedSlot)].holder.setColor({166, 166, 166});
    }
}

// Acts only on a slot that shows an accessory. Dropping _focusedListAccessory also keeps a later
// setAccessoryListIcon from selecting the removed accessory again.
void DialogCharaEquipment::_onRemoveTouch()
{
    if (_focusedSlot < 0 || _slots[static_cast<size_t>(_focusedSlot)].state != ICON_SHOWN)
        return;
    changeEquipedIconState(_focusedSlot, ICON_EMPTY, 0);
    setFocusEffectCharaAccessoryListIcon(-1);
    _focusedListAccessory = {};
    execEquipAccessoryChange();
    _underNode["ListNode/pq_AbilityNameNode/pq_AbilityName"].setText("");
    _underNode["ListNode/pq_AbilityNameNode/pq_Non"].setText("");
}

void DialogCharaEquipment::setAccessoryIconDrawParameter(Pemo::AccessoryIcon* icon, const AccessoryData* accessory,
                                                         const DialogStrainAndSort::Parameters* parameters)
{
    if (icon && accessory && parameters)
        icon->setupParamaterOnly(valueText(*accessory, parameters->_category._type));
}

// Without advance, next keeps the current identifier, so repeated calls ask for the same text.
// With it, the call may write a new identifier, which takes effect at the following renewal.
void DialogCharaEquipment::renewSortButton(bool advance)
{
    if (!_strainAndSort || !_sortLabel)
        return;
    DialogStrainAndSort::IgnitionButtonTextIdentifier::Enum next = _labelIdentifier;
    _sortLabel.setText(
        _strainAndSort->getTextForIgnitionButton(_nonvolatile.parameters, _labelIdentifier, advance ? &next : nullptr));
    _labelIdentifier = next;
}
