// The accessory scene: its panels, the list, and the sale with its windows and requests.

#include "screens/accessory/AccessoryLayer.h"
#include "screens/accessory/AccessorySceneHelpers.h"

#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/UnitRequests.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/intents/LocalMapIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogMaterialDetail.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/touch/HoldingDownWatcher.h"
#include "ui/touch/ScreenTouches.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 150008;
constexpr int32_t MESSAGE_OK_SALE = 150011;
constexpr int32_t MESSAGE_SALE_CONFIRMATION = 150019;
constexpr int32_t MESSAGE_SALE_RESULT = 150020;
constexpr int32_t MESSAGE_WARNING = 150028;
constexpr int32_t MESSAGE_WARNING_STRENGTHENED = 150029;
constexpr int32_t MESSAGE_WARNING_RARE = 150030;
constexpr int32_t MESSAGE_WARNING_WORN = 150031;
constexpr int32_t MESSAGE_LOCKED_NOW = 150036;
constexpr int32_t MESSAGE_OK_STRENGTHEN = 150009;
constexpr int32_t MESSAGE_OK_EVOLVE = 150010;
constexpr int32_t MESSAGE_REMOVE = 150012;
constexpr int32_t MESSAGE_ADD = 150013;
constexpr int32_t MESSAGE_STRENGTHEN_CONFIRMATION = 150014;
constexpr int32_t MESSAGE_EVOLVE_CONFIRMATION = 150015;

constexpr float CELL = 112;
constexpr float MARGIN = 11;
constexpr int32_t COLUMNS = 5;
// Compared with a kind's rarity divided by 10, so rarities 30 to 39 are the rare class.
constexpr int32_t RARE_CLASS = 3;
constexpr float BLINK_PERIOD = 1.0f;
constexpr float COUNT_SECONDS = 0.3f;
constexpr float STILL_RADIUS = 12;
// Caps the text alone. heldMoneyText clamps to it, while the sums behind the text keep their full
// value.
constexpr int64_t MOST_SHOWN_MONEY = 99999999;
constexpr Rgb RISING{0, 180, 237};
constexpr Rgb DARKENED_IMAGE{63, 63, 63};
constexpr Rgb DARKENED_TEXT{127, 127, 127};
/// A category past the sort dialog's keys: every accessory ties on it, and the kind decides.
constexpr int32_t KEY_KIND_ONLY = 9;

using Step = AccessoryLayer::Step;
/// The notice that each refusal raises.
constexpr std::pair<Step, int32_t> REFUSALS[] = {
    {Step::NoStrengthenBase, 150021}, {Step::NoMaterials, 150022}, {Step::NoMoneyToStrengthen, 150023},
    {Step::NoEvolutionBase, 150024},  {Step::NoResources, 150025}, {Step::NoMoneyToEvolve, 150026},
    {Step::NothingPicked, 150027},
};

}  // namespace

namespace accessory_scene {

// Finds the master record of an accessory: the pointer it already carries, or else a lookup by
// m_accessory_id. A null accessory gives null, and the lookup may find nothing, so callers test
// the result before they read it.
const AccessoryDataBase* kindOf(const AccessoryData* accessory)
{
    if (!accessory)
        return nullptr;
    return accessory->accessoryBase ? accessory->accessoryBase
                                    : ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id);
}

// Gives the number that compareAccessoriesForList sorts by. Categories without a case fall back to
// the kind's rarity, or 0 for an unknown kind.
int32_t sortKey(const AccessoryData& accessory, int32_t category)
{
    const AccessoryDataBase* kind = kindOf(&accessory);
    switch (category) {
    case DialogStrainAndSort::KEY_EVOLUTION: return accessory.evolve_num;
    case DialogStrainAndSort::KEY_STRENGTHENING: return accessory.accessory_level;
    case DialogStrainAndSort::KEY_ACQUISITION: return accessory.user_accessory_id;
    case DialogStrainAndSort::KEY_HP: return accessory.hp;
    case DialogStrainAndSort::KEY_POWER: return accessory.attack;
    case DialogStrainAndSort::KEY_HEART: return accessory.heal;
    case DialogStrainAndSort::KEY_LUCK: return accessory.luck;
    // The same key for both sides sends compareAccessoriesForList on to its next test, the kind's
    // id.
    case KEY_KIND_ONLY: return 0;
    default: return kind ? kind->rarity : 0;
    }
}

// Picks the figure that the list's icons carry, so that a list sorted by HP also shows HP.
// Categories without a figure of their own here, such as acquisition or rarity, show the level.
Pemo::AccessoryIconInfoType infoTypeFor(int32_t category)
{
    switch (category) {
    case DialogStrainAndSort::KEY_HP: return Pemo::AccessoryIconInfoType::Hp;
    case DialogStrainAndSort::KEY_POWER: return Pemo::AccessoryIconInfoType::Attack;
    case DialogStrainAndSort::KEY_HEART: return Pemo::AccessoryIconInfoType::Heal;
    case DialogStrainAndSort::KEY_LUCK: return Pemo::AccessoryIconInfoType::Luck;
    default: return Pemo::AccessoryIconInfoType::Level;
    }
}

// Walks the units and their equipment slots on each call, so its cost grows with the number of
// units. It reads the account as it stands at that moment, whereas _worn is a set that has to be
// refreshed.
bool isWornByAnyone(int32_t accessoryId)
{
    for (const UnitData& unit : AccountData::getInstance()->getUnits()) {
        if (std::ranges::find(unit.equipment_item, accessoryId) != unit.equipment_item.end())
            return true;
    }
    return false;
}

/// "+N" for a gain, the plain number for a loss, nothing for none.
std::string differenceText(int64_t difference)
{
    // The formatter takes an unsigned amount, so the sign is added by hand and a loss is negated
    // first: -1500 becomes a minus sign followed by the text for 1500.
    if (difference > 0)
        return "+" + Pemo::getAmountOfPropertyString(static_cast<uint64_t>(difference));
    if (difference < 0)
        return "-" + Pemo::getAmountOfPropertyString(static_cast<uint64_t>(-difference));
    return "";
}

}  // namespace accessory_scene

using namespace accessory_scene;

// The sale's choice

void AccessoryLayer::SaleUi::Selected::add(int32_t accessoryId)
{
    // The id must not be picked yet, because its worth is added without a look at _ids. _tapOnSale
    // asks isExist before it comes here.
    _ids.push_back(accessoryId);
    _worth += getAccessorySaleWorth(accessoryId);
}

void AccessoryLayer::SaleUi::Selected::remove(int32_t accessoryId)
{
    // The worth goes down only if the id was really in the list, so removing an accessory that was
    // not picked leaves the total as it was. DropLocked relies on this.
    if (std::erase(_ids, accessoryId) > 0)
        _worth -= getAccessorySaleWorth(accessoryId);
}

bool AccessoryLayer::SaleUi::Selected::isExist(int32_t accessoryId) const
{
    return std::ranges::find(_ids, accessoryId) != _ids.end();
}

void AccessoryLayer::SaleUi::Selected::pop_back()
{
    if (_ids.empty())
        return;
    _worth -= getAccessorySaleWorth(_ids.back());
    _ids.pop_back();
}

void AccessoryLayer::SaleUi::Selected::clear()
{
    _ids.clear();
    // The total is reset rather than lowered id by id. After a sale and reload the sold
    // accessories may no longer be in the account, and getAccessorySaleWorth gives 0 for an
    // accessory it cannot find.
    _worth = 0;
}

int32_t AccessoryLayer::getAccessorySaleWorth(int32_t accessoryId)
{
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(accessoryId);
    const AccessoryDataBase* kind = kindOf(accessory);
    // The price rises with the level: a kind that sells for 100 brings 100 at level 0 and 500 at
    // level 4. A kind was found only if the accessory exists, so testing the kind covers both
    // pointers.
    return kind ? kind->sell * (accessory->accessory_level + 1) : 0;
}

std::string AccessoryLayer::makeConsumeWarningText(bool strengthened, bool rare, bool worn)
{
    // The common text comes first, then one piece for each reason that holds, in a fixed order.
    // With no reason set the result is the common text alone, but _openConsumeWarning returns
    // before that case.
    std::string text = messageText(MESSAGE_WARNING);
    if (strengthened)
        text += messageText(MESSAGE_WARNING_STRENGTHENED);
    if (rare)
        text += messageText(MESSAGE_WARNING_RARE);
    if (worn)
        text += messageText(MESSAGE_WARNING_WORN);
    return text;
}

std::string AccessoryLayer::heldMoneyText(int64_t amount)
{
    // The clamp has to come before the cast: a negative amount would turn into a huge unsigned
    // number. An amount of 120000000 is shown as 99999999, and -5 as 0.
    return Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::clamp<int64_t>(amount, 0, MOST_SHOWN_MONEY)));
}

// The list

bool AccessoryLayer::compareAccessoriesForList(int32_t category, int32_t direction, int32_t first, int32_t second)
{
    AccountData* account = AccountData::getInstance();
    const AccessoryData* a = account->getAccessoryData(first);
    const AccessoryData* b = account->getAccessoryData(second);
    // Answering false both ways makes a pair count as equal. With direction 3 this holds for the
    // whole list, so the stable sort in collectFilteredAccessoryIds leaves the ids in the
    // account's order.
    if (!a || !b || direction == 3)
        return false;
    // Both branches are strict comparisons, as the sort requires: equal values must give false in
    // either direction.
    const auto before = [direction](int32_t x, int32_t y) {
        return direction == DialogStrainAndSort::ORDER_DESCENDING ? x > y : x < y;
    };
    const int32_t keyA = sortKey(*a, category), keyB = sortKey(*b, category);
    if (keyA != keyB)
        return before(keyA, keyB);
    // Ties are broken by the kind and then by the accessory's own id, and both follow the chosen
    // direction. In descending order two accessories with equal HP and kinds 12 and 15 put kind 15
    // first.
    if (a->m_accessory_id != b->m_accessory_id)
        return before(a->m_accessory_id, b->m_accessory_id);
    return before(a->user_accessory_id, b->user_accessory_id);
}

std::vector<int32_t> AccessoryLayer::collectFilteredAccessoryIds(const DialogStrainAndSort::Parameters& parameters)
{
    return collectFilteredAccessoryIds(parameters, ListFilter{});
}

// Walks the account once, drops what the sort dialog's toggles or the panel's filter exclude, and
// sorts what remains. The ids it returns are user accessory ids, not kinds. When filter.counts is
// given, the map is raised during the same walk and is not emptied first, so the caller hands in
// an empty one.
std::vector<int32_t> AccessoryLayer::collectFilteredAccessoryIds(const DialogStrainAndSort::Parameters& parameters,
                                                                 const ListFilter& filter)
{
    std::vector<int32_t> ids;
    for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
        const AccessoryDataBase* kind = kindOf(&accessory);
        // An accessory without a master record cannot be judged by rarity or ability and is left
        // out of the list. The tests below can therefore read kind without checking it again.
        if (!kind)
            continue;
        if (filter.onlyThisMaster && accessory.m_accessory_id != filter.masterId)
            continue;
        if (filter.excludeLocked && accessory.is_locked != 0)
            continue;
        // The tens of the rarity choose the toggle: 25 / 10 is 2 and obeys the second one. A class
        // outside 1 to 3 has no toggle and passes.
        const int32_t rarity = kind->rarity / 10;
        if ((rarity == 1 && !parameters._isToggledOn_rarity1) || (rarity == 2 && !parameters._isToggledOn_rarity2) ||
            (rarity == RARE_CLASS && !parameters._isToggledOn_rarity3))
            continue;
        // One of the two toggles applies to an accessory, depending on whether its kind has an
        // ability. With both off the list is empty.
        if (kind->ability_id > 0 ? !parameters._isToggledOn_hasAbility : !parameters._isToggledOn_vanilla)
            continue;
        if (filter.excludeMaxLevel && accessory.accessory_level >= accessory.max_level)
            continue;
        if (filter.excludeMaxEvolved && accessory.evolve_num >= kind->evolve_num)
            continue;
        if (filter.excludeGivenId && accessory.user_accessory_id == filter.givenId)
            continue;
        ids.push_back(accessory.user_accessory_id);
        // Locked accessories may still be listed, but they are not counted here, because the
        // evolution's resource list excludes them. Counting comes after the filters, so an
        // accessory hidden by a toggle does not count as a possible partner in _collectItems
        // either.
        if (filter.counts && accessory.is_locked == 0)
            ++(*filter.counts)[accessory.m_accessory_id];
    }
    // Entries that the order cannot tell apart keep the account's order.
    std::ranges::stable_sort(ids, [&](int32_t a, int32_t b) {
        return compareAccessoriesForList(parameters._category._type, parameters._direction._type, a, b);
    });
    return ids;
}

// Opening

std::vector<std::string> AccessoryLayer::precreateCsbFilename()
{
    return withChromeLayouts();
}

// Builds the scene in an order that later steps need: the intent and saved settings, the layout
// and chrome, the chosen icons and lists, the dialogs, and then the first panel. No list is filled
// here. The opening sets flags and steps, and update does the work. A failure of the base class
// ends the opening at once.
bool AccessoryLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _connecting.setup(getServerAPICall());
    const AccessoryIntent asked = AccessoryIntent::readFrom(intent);
    // A missing mode or one other than 2 and 3 becomes 1, the strengthening. _openFirstPanel can
    // still turn that into the sale if the flow is switched off.
    _mode = asked.mode.value_or(1);
    if (_mode != 2 && _mode != 3)
        _mode = 1;
    _backTo = asked.backTo.value_or(SCENE_HOME);
    _targetId = asked.targetAccessoryId.value_or(0);
    readNonvolatile();
    scheduleUpdate();

    _layout = ui::load(CSB_FILE_NAME, this);
    // The holders are emptied before _buildChosenIcons puts its own icons into them. Otherwise the
    // children from the layout file would stay visible beneath those icons.
    for (int32_t n = 1; n <= RESOURCE_SLOTS; ++n)
        _layout["//AccessoryINode/pq_MaterialIcon_0" + std::to_string(n)].removeAllChildren();
    _layout["//AccessoryINode/pq_AccessoryIcon"].removeAllChildren();
    _chrome = ui::placeChrome(this, _layout,
                              {.lock = &_lock,
                               .dialogsUseCall = false,
                               .statusBackground = false,
                               .menuWindowZ = ui::MENU_WINDOW_Z,
                               .dialogHolderZ = ui::DIALOG_Z,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE});
    if (_chrome.menu) {
        _chrome.menu->setDrawMailMissionNewsButton(false);
        // The choice and the seen accessories are written also when the menu makes the switch.
        _chrome.menu->setOverrideSceneSwitchButtonPressedCallback(
            [this](eSceneID, MenuWindowNode::PressedFunc pressed, MenuWindowNode::SwitchFunc switchScene) {
                writeDownAll();
                // If the button has its own pressed function, that function receives the switch
                // and decides about it. Otherwise the switch is made directly, without an intent.
                if (pressed)
                    return pressed(switchScene);
                if (switchScene)
                    switchScene(nullptr);
            });
    }
    // The scene's back rules close its notice, in their order and with their sound.
    _chrome.dialogs->getDialogResult()->leaveBackKeyToHost();

    _wireTabsAndOk();
    _buildChosenIcons();

    for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
        if (isWornByAnyone(accessory.user_accessory_id))
            _worn.insert(accessory.user_accessory_id);
    }

    _setupLists();

    _filter = ui::addDialog<DialogStrainAndSort>(_layout["pq_DialogNode"], &_lock);
    // Whoever opens a dialog raises _openDialogs, and the closing callback lowers it again. Steps
    // such as FilterOpen and AwaitDialogs wait for 0, so a missed decrease would hold the scene
    // there, and a second one would let it go on too early.
    _filter->closedFunc = [this] { --_openDialogs; };
    _detail = ui::addDialog<DialogAccessoryDetail2>(_layout["pq_DialogNode"], &_lock);
    _detail->setFinishedFunc([this] {
        // The lock can be changed inside the detail dialog, so the icons' lock marks are refreshed
        // when it closes.
        Pemo::AccessoryIcon::updateAllLockUi();
        --_openDialogs;
    });
    _materialDetail = ui::addDialog<DialogMaterialDetail>(_layout["pq_DialogNode"], &_lock, &_lock);
    _materialDetail->setFinishedFunc([this] { --_openDialogs; });

    _holding.stillRadius = STILL_RADIUS;
    _holding.setEventListner(nullptr);
    // With the menu window drawn over the scene, a finger held still must not count as a hold on
    // the icon below it.
    _holding.blocked = [this] { return _chrome.menu && _chrome.menu->isDrawMenuWindow(); };
    ui::listenToTouches(this, &_lock, {.firstFinger = true, .release = ui::Release::Always, .swallows = false});
    _stackBack();

    // Has to follow _buildChosenIcons and _setupLists, since _switchPanel hides the icons and the
    // remove cell through pointers that those two fill.
    _openFirstPanel();

    _newMark = ui::load(CSB_NEW_MARK, this);
    // This node stays hidden. It lends its looping timeline to _newMarkConductor, which is handed
    // to the list's icons in setAccessoryId so that their new marks share one rhythm.
    _newMark.hide();
    _newMark["Node"].loop("loop");
    _newMarkConductor.setLeader(_newMark["Node"].getTimeline());
    _darkenTabs();
    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_ACCESSORY);
    // Whatever the entry did, the scene starts from its first step.
    _steps.set(Step::Start);
    return true;
}

// Connects the tabs, the OK button and both sort buttons. A tab only records the wanted panel, and
// _switchPanel carries it out during update. The OK button starts whatever the current panel
// stands for.
void AccessoryLayer::_wireTabsAndOk()
{
    // Only the flows that are switched on hear their tabs.
    const std::tuple<bool, const char*, int32_t> tabs[] = {{isEnabled_StrengthenAccessory(), "//ReinforceButton", 1},
                                                           {isEnabled_EvolveAccessory(), "//EvoButton", 2},
                                                           {isEnabled_SellAccessory(), "//SaleButton", 4}};
    for (const auto& [enabled, button, panel] : tabs) {
        if (!enabled)
            continue;
        _buttons.wire(_layout[button],
                      [this, panel] {
                          // The comparison is with the requested panel, not the shown one, so a
                          // second tap before the switch plays no second sound.
                          if (_requestedPanel == panel)
                              return;
                          _requestedPanel = panel;
                          SoundUtils::playSe(SE_SYS_KIRIKAE);
                      },
                      {SE_NONE});
    }
    _buttons.wire(_layout["//OkButton/BgButton"],
                  [this] {
                      // Outside Idle a dialog, a window or a request is in progress, and OK must
                      // not start a second flow beside it.
                      if (!_steps.is(Step::Idle))
                          return;
                      switch (_panel) {
                      case PANEL_STRENGTHEN: return _onStrengthenOk();
                      case PANEL_EVOLVE_BASE:
                          // With a base chosen, OK does nothing on this panel. Without one it
                          // raises the notice.
                          if (!_evolutionBase)
                              _steps.set(Step::NoEvolutionBase);
                          return;
                      case PANEL_EVOLVE: return _onEvolveOk();
                      case PANEL_SALE:
                          if (_selected.size() == 0)
                              return _steps.set(Step::NothingPicked);
                          // The sale works on its own copy of the ids, so the confirmation, the
                          // warning and the requests deal with the same accessories whatever
                          // happens to _selected meanwhile.
                          _selling = _selected.ids();
                          // The main step is left at Idle here. In the next update the window runs
                          // first and raises _openDialogs, and Idle then moves on to AwaitDialogs
                          // by itself.
                          _confirmation.steps.set(WindowStep::Open);
                          return;
                      default: return;
                      }
                  },
                  {.grow = Grow::Parent});
    for (const char* area : {"//pq_layout01/pq_SortButton/Button", "//pq_layout02/pq_SortButton/Button"})
        _buttons.wire(_layout[area], [this] { _openFilter(); }, {SE_SYS_TAP_SELECT});
}

void AccessoryLayer::_buildChosenIcons()
{
    // The chosen accessory, its materials and the places of the evolution.
    Node* baseHolder = _layout["//AccessoryINode/pq_AccessoryIcon"];
    const auto makeIcon = [this](Node* parent) {
        auto* icon = Pemo::AccessoryIcon::create();
        icon->initSetup();
        icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
        icon->setTouchManager(&_lock);
        icon->setVisible(false);
        parent->addChild(icon);
        return icon;
    };
    // Both base icons sit in the same holder, one for strengthening and one for evolution. They
    // start hidden, and _switchPanel hides both again before a panel shows its own.
    _baseIcon = makeIcon(baseHolder);
    _baseIcon->setTouchCallback([this](Widget*, TouchPhase phase) {
        // Touching the icon is enough to mark the accessory as seen. Taking it back needs the
        // release, and needs the scene to be idle.
        if (phase == TouchPhase::Began && _strengthenBase)
            cognizeAccessoryAndRefreshAccessoryIconsNewMark(_strengthenBase, true);
        if (phase == TouchPhase::Ended && _steps.is(Step::Idle) && _strengthenBase) {
            _strengthenBase = 0;
            // The list must be rebuilt too, because the entry of the former base still carries its
            // mark.
            _baseDirty = true;
            _listDirty = true;
            SoundUtils::playSe(SE_SYS_TAP_SELECT);
        }
    });
    _evolutionBaseIcon = makeIcon(baseHolder);
    _evolutionBaseIcon->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Began && _evolutionBase)
            cognizeAccessoryAndRefreshAccessoryIconsNewMark(_evolutionBase, true);
        if (phase == TouchPhase::Ended && _steps.is(Step::Idle) && _evolutionBase) {
            _forgetEvolutionBase();
            // Without a base there is nothing to choose resources for, so the scene returns to the
            // choice of the base. The switch itself waits for _switchPanel.
            _requestedPanel = PANEL_EVOLVE_BASE;
            SoundUtils::playSe(SE_SYS_TAP_SELECT);
        }
    });
    for (size_t n = 0; n < RESOURCE_SLOTS; ++n) {
        // The layout counts its holders from 1 and the arrays from 0, so slot 0 belongs to
        // pq_MaterialIcon_01. Strengthening materials and evolution resources share these holders:
        // each gets a material icon, a placeholder and an accessory icon, all hidden at first.
        Node* holder = _layout["//AccessoryINode/pq_MaterialIcon_0" + std::to_string(n + 1)];
        _materialIcons[n] = ui::load(CSB_MATERIAL_ICON, holder);
        _materialIcons[n].hide();
        if (Node* mark = _materialIcons[n].optional("//New"))
            mark->setVisible(false);
        EvolutionResourceUi& slot = _slots[n];
        slot.placeholder = ui::load(CSB_REMOVE_CELL, holder);
        slot.placeholder["text"].setMessage(MESSAGE_ADD);
        slot.placeholder.hide();
        slot.icon = makeIcon(holder);
        // The callback keeps the slot's number and not an accessory id, because the slot's content
        // changes while the icon and its callback stay.
        slot.icon->setTouchCallback([this, n](Widget*, TouchPhase phase) {
            const int32_t id = _slots[n].accessoryId;
            if (!_slots[n].filled)
                return;
            if (phase == TouchPhase::Began) {
                // The scene follows one touch at a time: starting on a slot forgets a touch on the
                // list, just as _onIconTouch forgets one on a slot.
                _touchedIndex = -1;
                _touchedSlot = static_cast<int32_t>(n);
                _touchedTime = 0;
                _longPressed = false;
                cognizeAccessoryAndRefreshAccessoryIconsNewMark(id, true);
            } else if (phase == TouchPhase::Ended) {
                // A release empties the slot only if the press began on it and did not become a
                // hold, which opens the detail dialog instead. When the menu opens, update sets
                // _touchedSlot to -1, so this test also discards that release.
                if (!_longPressed && _touchedSlot == static_cast<int32_t>(n) && _steps.is(Step::Idle)) {
                    _emptySlot(n);
                    // An emptied slot means there is room for another resource, so the remaining
                    // entries must no longer look unavailable.
                    _setDarkVeil(false);
                    _slotsChanged = true;
                    SoundUtils::playSe(SE_SYS_TAP_SELECT);
                }
                _touchedSlot = -1;
            } else if (phase == TouchPhase::Cancelled) {
                _touchedSlot = -1;
            }
        });
    }
}

void AccessoryLayer::_setupLists()
{
    const auto makeCell = [this] {
        auto* icon = Pemo::AccessoryIcon::create();
        icon->initSetup();
        icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
        icon->setTouchManager(&_lock);
        // The list hands its cells back as plain nodes. This map leads from a node to its icon,
        // and _restyle also uses it to tell whether a cell is one of these icons.
        _icons[icon] = icon;
        return static_cast<Node*>(icon);
    };
    // Five cells lie side by side, 112 apart, with the first centre at 11 + 56 = 67 and the fifth
    // at 67 + 4 * 112 = 515. The margin plus 9 makes 20 of extra length.
    const ui::ListGrid grid{
        .lines = COLUMNS, .pitch = {CELL, CELL}, .first = {MARGIN + CELL / 2, MARGIN + CELL / 2}, .extra = MARGIN + 9};
    _list.setup(_layout.find<ScrollView>("//pq_layout02/pq_ScrollView"), grid, makeCell,
                [this](Node* cell, int32_t index) { _bindIcon(cell, index); });
    auto* upper = _layout.find<ScrollView>("//pq_layout01/pq_ScrollView");
    _upperList.setup(upper, grid, makeCell, [this](Node* cell, int32_t index) {
        // On the evolution's own list the first cell takes back the base.
        if (_panel == PANEL_EVOLVE) {
            // Cell 0 keeps its place in the grid, but its icon is hidden and the remove cell is
            // put at the same position. Cell 1 then stands for item 0, cell 2 for item 1.
            // _buildList adds one to the count and _restyle one to the index to match.
            if (index == 0) {
                cell->setVisible(false);
                _removeCell.setPosition(cell->getPosition()).show();
                return;
            }
            --index;
        }
        // Cells are reused, so one that was hidden as cell 0 may come back for an accessory and
        // has to be shown again.
        cell->setVisible(true);
        _bindIcon(cell, index);
    });
    _removeCell = ui::load(CSB_REMOVE_CELL, upper);
    _removeCell["text"].setMessage(MESSAGE_REMOVE);
    _removeCell.hide();
    _buttons.wire(_removeCell["Button"],
                  [this] {
                      // The remove cell stands for taking back the evolution base, so a tap counts
                      // on that panel alone and while no dialog or request is running.
                      if (!_steps.is(Step::Idle) || _panel != PANEL_EVOLVE)
                          return;
                      _forgetEvolutionBase();
                      _requestedPanel = PANEL_EVOLVE_BASE;
                  },
                  {SE_SYS_TAP_SELECT});
}

// Greys the tabs of flows that are switched off. The three tabs are drawn once for each of the
// three strips, so a flow has to be darkened in all of them.
void AccessoryLayer::_darkenTabs()
{
    for (const char* strip : {"R", "E", "S"}) {
        const std::string prefix = std::string("//") + strip + "_";
        const std::pair<bool, const char*> flows[] = {{isEnabled_StrengthenAccessory(), "Strengthen"},
                                                      {isEnabled_EvolveAccessory(), "Evolution"},
                                                      {isEnabled_SellAccessory(), "Sale"}};
        for (size_t n = 0; n < std::size(flows); ++n) {
            if (flows[n].first)
                continue;
            // For the first flow on strip R this gives //R_TabImage01 and //R_StrengthenText.
            _layout[prefix + "TabImage0" + std::to_string(n + 1)].setColor(DARKENED_IMAGE);
            _layout[prefix + flows[n].second + "Text"].setColor(DARKENED_TEXT);
        }
    }
}

// Chooses the panel from the mode and, where possible, takes the accessory named by the intent as
// the base. A target of 0, or one the account does not hold, leaves the base unset.
void AccessoryLayer::_openFirstPanel()
{
    const AccessoryData* target = _targetId ? AccountData::getInstance()->getAccessoryData(_targetId) : nullptr;
    if (_mode == 2 && isEnabled_EvolveAccessory()) {
        _requestedPanel = PANEL_EVOLVE_BASE;
        // A named accessory becomes the base, and the scene goes on to its resources.
        if (target) {
            _evolutionBase = _targetId;
            _requestedPanel = PANEL_EVOLVE;
        }
    } else if (_mode == 1 && isEnabled_StrengthenAccessory()) {
        _requestedPanel = PANEL_STRENGTHEN;
        // An accessory at its level cap cannot be strengthened and is not taken as the base. The
        // panel then opens without one.
        if (target && target->accessory_level < target->max_level)
            _strengthenBase = _targetId;
    } else {
        // Reached for mode 3, and also when the flow asked for is switched off.
        _requestedPanel = PANEL_SALE;
    }
    // Called directly so that the right tab and nodes are in place before the first frame.
    _switchPanel();
}

// Every frame

void AccessoryLayer::update(float dt)
{
    // Each frame runs in a fixed order: the sort label, the windows, the main steps, the panel,
    // and then touches and counters. The windows come before the main steps because they change
    // _openDialogs and set main steps that should be seen in the same frame. The panel comes after
    // both and works off the dirty flags they have raised.
    _connecting.update(dt);
    _blink += dt;
    bool flipped = false;
    if (_blink >= BLINK_PERIOD) {
        _blink -= BLINK_PERIOD;
        // Switches between 1 and 2: 3 - 1 is 2 and 3 - 2 is 1. The period is subtracted rather
        // than the time zeroed, so the remainder of a long frame carries over to the next period.
        _blinkPhase = 3 - _blinkPhase;
        flipped = true;
    }
    const DialogStrainAndSort::Parameters& parameters = _nonvolatile.parameters;
    // The text is built again only on the first frame, at a flip or after a change of the
    // parameters. The flip matters because the filter may give the button a different label kind,
    // which it keeps in _labelKind.
    if (_filter && (!_labelShown || flipped || !(parameters == _shownParameters))) {
        _labelShown = true;
        _shownParameters = parameters;
        const std::string label = _filter->getTextForIgnitionButton(parameters, _labelKind, &_labelKind);
        _layout["//pq_layout01/pq_SortButton/Text"].setText(label);
        _layout["//pq_layout02/pq_SortButton/Text"].setText(label);
    }

    _runWindow(_strengthenWindow, CSB_STRENGTHEN_CONFIRMATION, MESSAGE_STRENGTHEN_CONFIRMATION,
               [this] { _fillStrengthenConfirmation(); });
    _runWindow(_evolveWindow, CSB_EVOLVE_CONFIRMATION, MESSAGE_EVOLVE_CONFIRMATION,
               [this] { _fillEvolveConfirmation(); });
    _runWindow(_confirmation, CSB_SALE_CONFIRMATION, MESSAGE_SALE_CONFIRMATION, [this] { _fillSaleConfirmation(); });
    _runWindow(_result, CSB_SALE_RESULT, MESSAGE_SALE_RESULT, [this] { _fillSaleResult(); });
    _steps.run(dt, [this](Step step) { _runMainStep(step); });

    _switchPanel();
    _runPanel();
    // _switchPanel compares with this value to see whether the nodes have to be arranged anew.
    _previousPanel = _panel;

    // Nothing in the list hears a finger while the menu window is open over it.
    const bool menuOpen = _chrome.menu && _chrome.menu->isDrawMenuWindow();
    for (auto* view : {_layout.find<ScrollView>("//pq_layout01/pq_ScrollView"),
                       _layout.find<ScrollView>("//pq_layout02/pq_ScrollView")})
        view->setTouchEnabled(!menuOpen);
    if (_touchedIndex >= 0 || _touchedSlot >= 0 || _touchedMaterial) {
        _touchedTime += dt;
        if (menuOpen) {
            // Forgetting the touch keeps its later release from tapping, since the callbacks
            // compare their own index or slot with these fields.
            _touchedIndex = _touchedSlot = -1;
            _touchedMaterial = 0;
        } else if (!_longPressed && _holding.wasKeptStilling()) {
            // Set once per press, so a hold opens one dialog. It also makes the later release do
            // nothing, even if the scene was not idle and no dialog was opened.
            _longPressed = true;
            if (_touchedMaterial) {
                _openMaterialDetail(_touchedMaterial);
                _touchedMaterial = 0;
                return;
            }
            int32_t id = 0;
            if (_touchedSlot >= 0)
                id = _slots[static_cast<size_t>(_touchedSlot)].accessoryId;
            else if (_touchedIndex < std::ssize(_container.items))
                id = _container.items[static_cast<size_t>(_touchedIndex)].accessoryId;
            if (id && _steps.is(Step::Idle))
                _openDetail(id);
        }
    }
    _holding.update(dt);
    for (Pemo::NumericWithBeforeAfter& counter : _previewCounters)
        counter.update(dt);
    _previewPhaser.update(dt);
    _moneyCounter.update(dt);
    _confirmationCounter.update(dt);
}

ui::RecyclingList& AccessoryLayer::_currentList()
{
    return _isUpperArea() ? _upperList : _list;
}

// Carries out the panel change that a tab, the back key or a removed base has asked for. It
// settles what happens to the evolution's resources, hides what the panels share, and raises the
// flags from which _runPanel fills the new panel later in the frame.
void AccessoryLayer::_switchPanel()
{
    if (_requestedPanel == _panel || _requestedPanel == PANEL_NONE)
        return;
    if (_panel == PANEL_EVOLVE) {
        // Going back to the choice of a base drops the resources and the saved preset, since they
        // belong to the old base. Going to another tab saves them as a preset instead.
        if (_requestedPanel == PANEL_EVOLVE_BASE) {
            for (size_t n = 0; n < RESOURCE_SLOTS; ++n)
                _emptySlot(n);
            _preset.clear();
            _applyPreset = false;
        } else {
            createPresetFromResources();
        }
    }
    _panel = _requestedPanel;
    _listDirty = true;
    // If the panel is the one the last frame ended with, the nodes already stand as it needs them.
    // The list has been marked for a rebuild above all the same.
    if (_panel == _previousPanel)
        return;
    _moneyDirty = true;
    const bool sale = _panel == PANEL_SALE;
    _layout["//pq_ReinforceTab"].setVisible(_panel == PANEL_STRENGTHEN);
    _layout["//pq_EvoTab"].setVisible(_panel == PANEL_EVOLVE_BASE || _panel == PANEL_EVOLVE);
    _layout["//pq_SaleTab"].setVisible(sale);
    _layout["//pq_layout01"].setVisible(!sale);
    _layout["//pq_layout02"].setVisible(sale);
    _layout["//AccessoryINode"].setVisible(!sale);
    _layout["//KobanNode"].setVisible(!sale);
    _layout["//KobanNode2"].setVisible(sale);
    // Indexed by the panel's number, so the order must follow the panel constants. The two
    // evolution panels share one label.
    const int32_t labels[] = {0, MESSAGE_OK_STRENGTHEN, MESSAGE_OK_EVOLVE, MESSAGE_OK_EVOLVE, MESSAGE_OK_SALE};
    _layout["//OkText"].setMessage(labels[_panel]);
    _removeCell.setVisible(false);
    // Materials, placeholders and slot icons share their holders, so everything is hidden first.
    // What the former panel showed would otherwise remain beside the new content.
    for (size_t n = 0; n < RESOURCE_SLOTS; ++n) {
        _materialIcons[n].hide();
        _slots[n].placeholder.hide();
        _slots[n].icon->setVisible(false);
    }
    _baseIcon->setVisible(false);
    _evolutionBaseIcon->setVisible(false);
    if (_panel == PANEL_STRENGTHEN)
        _baseDirty = true;
    if (_panel == PANEL_EVOLVE_BASE) {
        _setDarkVeil(false);
        // Before a base is chosen there is nothing to compare or to pay.
        _showPreview({}, {}, false);
        _showPay(0);
    }
    if (_panel == PANEL_EVOLVE) {
        _baseDirty = true;
        _prepareResources();
    }
}

// Works off what was marked as dirty, in an order that matters. The list is built first, because
// building it can drop a base that is no longer listed and raise _baseDirty. Restyling and taps
// follow and refer to the new items. The base or the evolution is drawn after that, then the
// money, and finally the list is updated and its scroll position noted.
void AccessoryLayer::_runPanel()
{
    if (_listDirty) {
        _listDirty = false;
        _buildList();
    }
    // The places that were kept come back once the list stands.
    if (_panel == PANEL_EVOLVE && _applyPreset)
        _prepareResources();
    // The pending indices are taken out before the loop, so an entry added during it waits for the
    // next frame instead of changing the vector being walked.
    for (const size_t index : std::exchange(_container.restyle, {}))
        _restyle(static_cast<int32_t>(index));
    if (_tapped) {
        const int32_t id = _tapped;
        // Cleared before the step is checked, so a tap that arrives while a dialog is open is
        // dropped and does not take effect later.
        _tapped = 0;
        if (_steps.is(Step::Idle))
            _onTap(id);
    }
    if (_panel == PANEL_STRENGTHEN && _baseDirty) {
        _baseDirty = false;
        _showStrengthenBase();
    }
    // Either flag leads to the same redraw, so both are cleared together and the evolution is
    // drawn once per frame.
    if (_panel == PANEL_EVOLVE && (_baseDirty || _slotsChanged)) {
        _baseDirty = false;
        _slotsChanged = false;
        _showEvolution();
    }
    if (_moneyDirty) {
        _moneyDirty = false;
        _refreshMoney();
    }
    _currentList().update();
    if (ScrollView* view =
            _layout.find<ScrollView>(_isUpperArea() ? "//pq_layout01/pq_ScrollView" : "//pq_layout02/pq_ScrollView")) {
        const float room = view->getInnerSize().height - view->getContentSize().height;
        // Stored as the distance from the top. With an inner height of 1500 and a view of 600 the
        // room is 900: position -900 gives 0, and -400 gives 500. _buildList turns this back into
        // a position even if the list has grown or shrunk.
        _scrolled[_isUpperArea() ? 0 : 1] = view->getInnerPosition().y + room;
    }
}

void AccessoryLayer::_onTap(int32_t accessoryId)
{
    switch (_panel) {
    case PANEL_STRENGTHEN: return _tapOnStrengthen(accessoryId);
    case PANEL_EVOLVE_BASE: return _tapOnEvolutionBase(accessoryId);
    case PANEL_EVOLVE: return _tapOnResource(accessoryId);
    case PANEL_SALE:
        // The tap was stored as an accessory id, and the list may have been rebuilt since, so the
        // entry is looked up anew. If it is gone, nothing happens.
        for (size_t n = 0; n < _container.items.size(); ++n) {
            if (_container.items[n].accessoryId == accessoryId)
                return _tapOnSale(static_cast<int32_t>(n));
        }
        return;
    default: return;
    }
}

// One table for the scene's steps, which hands the dialogs and the sale to their own methods.
// Strengthening and evolution get the first say, and a step they have handled goes no further.
void AccessoryLayer::_runMainStep(Step step)
{
    if (_runGrowthStep(step))
        return;
    switch (step) {
    case Step::Start: _listDirty = true; return _steps.go(Step::FirstFrame);
    case Step::FirstFrame:
        // The money is shown from the second frame on.
        if (_steps.time() <= 0)
            return;
        _moneyDirty = true;
        return _steps.set(Step::Idle);
    case Step::Idle:
        // Open dialogs come before a wish to leave. The back rule only requests Leave, and the
        // request is taken here, so the scene is left from rest and not in the middle of a window
        // or a request.
        if (_openDialogs > 0)
            return _steps.set(Step::AwaitDialogs);
        if (_steps.take(Step::Leave))
            _steps.go(Step::Leave);
        return;
    case Step::AwaitDialogs:
        if (_openDialogs == 0)
            _steps.set(Step::Idle);
        return;
    case Step::DetailOpen:
    case Step::LockNotice:
    case Step::AwaitLockNotice:
    case Step::DropLocked:
    case Step::Rebuild:
    case Step::FilterOpen:
    case Step::MaterialOpen: return _runDialogStep(step);
    // The cancelled window still has to roll up, and it lowers _openDialogs when it does, so the
    // scene waits for that before it is idle again.
    case Step::Cancelled: return _steps.set(Step::AwaitDialogs);
    case Step::SaleBegin:
    case Step::SaleFindWearers:
    case Step::SaleUnequip:
    case Step::SaleAwaitUnequip:
    case Step::SaleSend:
    case Step::SaleAwaitAnswer:
    case Step::SaleReload:
    case Step::SaleAwaitReload:
    case Step::SaleClose:
    case Step::SaleResult:
    case Step::SaleDone:
    case Step::SaleFailedDone:
    case Step::SaleFailed: return _runSaleStep(step);
    case Step::NoStrengthenBase:
    case Step::NoMaterials:
    case Step::NoMoneyToStrengthen:
    case Step::NoEvolutionBase:
    case Step::NoResources:
    case Step::NoMoneyToEvolve:
    case Step::NothingPicked:
        // The search result is used without a check, so each step that leads here needs its entry
        // in REFUSALS. The seven cases above are the seven entries there.
        _showNotice(std::ranges::find(REFUSALS, step, &std::pair<Step, int32_t>::first)->second);
        return _steps.set(Step::AwaitDialogs);
    case Step::Leave:
        _lock.touchButtonBegin(nullptr);
        MenuNode::setBackSceneMenuButtonPosition();
        _switchScene(static_cast<eSceneID>(_backTo));
        // Left does nothing, so the switch is asked for once even if update still runs for some
        // frames.
        return _steps.set(Step::Left);
    case Step::Left: return;
    default: return;
    }
}

// Waits for a dialog to close and then acts on its outcome. The method that opened the dialog has
// already raised _openDialogs, so a count above 0 means it is still open.
void AccessoryLayer::_runDialogStep(Step step)
{
    switch (step) {
    case Step::DetailOpen: {
        if (_openDialogs > 0)
            return;
        const DialogAccessoryDetail2::Result result = _detail->getResult();
        if (result.result == DialogAccessoryDetail2::RESULT_STRENGTHEN ||
            result.result == DialogAccessoryDetail2::RESULT_EVOLVE) {
            // The choice made in the dialog becomes the mode of a new accessory scene, with the
            // shown accessory as its target. Its way back leads to the accessory scene.
            const Intent intent = AccessoryIntent{.mode = result.result,
                                                  .backTo = SCENE_ACCESSORY,
                                                  .targetAccessoryId = result.accessoryId}
                                      .toIntent();
            _switchScene(SCENE_ACCESSORY, &intent);
            return _steps.set(Step::Left);
        }
        // Read again after the dialog, because the lock may have changed there. An accessory that
        // is no longer found counts as unlocked.
        const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_detailId);
        const bool lockedNow = accessory && accessory->is_locked != 0;
        const bool inPlace = std::ranges::any_of(
            _slots, [this](const EvolutionResourceUi& slot) { return slot.filled && slot.accessoryId == _detailId; });
        // A newly locked accessory that was picked for sale or stands in a slot may not be given
        // away any more, so the player is told and it is dropped. Locking one that was not chosen,
        // or unlocking one, only needs the list rebuilt.
        if (lockedNow != _lockedAtDetail && lockedNow && (_selected.isExist(_detailId) || inPlace))
            return _steps.go(Step::LockNotice);
        if (lockedNow != _lockedAtDetail)
            return _steps.go(Step::Rebuild);
        return _steps.go(Step::AwaitDialogs);
    }
    case Step::LockNotice: _showNotice(MESSAGE_LOCKED_NOW); return _steps.go(Step::AwaitLockNotice);
    case Step::AwaitLockNotice:
        if (_openDialogs > 0)
            return;
        return _steps.go(Step::DropLocked);
    case Step::DropLocked:
        for (size_t n = 0; n < RESOURCE_SLOTS; ++n) {
            if (_slots[n].filled && _slots[n].accessoryId == _detailId)
                _emptySlot(n);
        }
        if (_panel == PANEL_EVOLVE) {
            // The preset is made again from the slots as they are now, so that the accessory just
            // dropped is not put back from an older one.
            createPresetFromResources();
            _slotsChanged = true;
        }
        // Has no effect if the accessory was in a slot and not picked for sale.
        _selected.remove(_detailId);
        setAccessoryItemPropertyIfInContainer(_detailId, false, false, false);
        _moneyDirty = true;
        _detailId = 0;
        return _steps.go(Step::Rebuild);
    case Step::Rebuild: _listDirty = true; return _steps.set(Step::AwaitDialogs);
    case Step::FilterOpen:
        if (_openDialogs > 0)
            return;
        {
            const DialogStrainAndSort::Parameters& chosen = _filter->getOutput();
            // The dialog's choice replaces the saved one and is written down straight away, not
            // just when the scene is left.
            _nonvolatile.parameters = chosen;
            _nonvolatile.isExist = true;
            _nonvolatile.setDirty();
            _nonvolatile.writeDown();
        }
        _forgetEvolutionBase();
        _listDirty = true;
        // In a new order or selection the old scroll position would point at unrelated entries.
        _scrollToTop = true;
        return _steps.set(Step::AwaitDialogs);
    case Step::MaterialOpen:
        if (_openDialogs > 0)
            return;
        if (_materialDetail->isStageChosen()) {
            const Intent intent = LocalMapIntent{.backToStageId = _materialDetail->getChosenStageId()}.toIntent();
            _switchScene(SCENE_LOCAL_MAP, &intent);
            return _steps.set(Step::Left);
        }
        return _steps.set(Step::AwaitDialogs);
    default: return;
    }
}

// Sells the accessories in _selling as a chain of requests: take them off whoever wears them,
// sell, reload the account, then show the result. One request runs at a time, and an await step
// returns until it is answered. A failure at any of the three requests closes the confirmation and
// rebuilds the list without opening the result window.
void AccessoryLayer::_runSaleStep(Step step)
{
    switch (step) {
    case Step::SaleBegin: return _steps.go(Step::SaleFindWearers);
    case Step::SaleFindWearers: _findWearers(_selling); return _steps.go(Step::SaleUnequip);
    case Step::SaleUnequip: {
        // SaleUnequip and SaleAwaitUnequip alternate until this list is empty. Two worn
        // accessories mean two requests before the sale is sent.
        if (_unequips.empty())
            return _steps.go(Step::SaleSend);
        const Communication::WhoIsEquipping wearer = _unequips.back();
        _unequips.pop_back();
        PostDataKVS_equipAccessory request;
        request.m_unit_id = wearer.unitId;
        // An accessory id of 0 empties the slot. The request counts slots from 1, so index 0 is
        // sent as 1.
        request.user_accessory_id = 0;
        request.slot_no = wearer.slot + 1;
        _request.send(this, getServerAPICall(), request);
        return _steps.go(Step::SaleAwaitUnequip);
    }
    case Step::SaleAwaitUnequip:
        if (_request.pending())
            return;
        // Success leads back for the next wearer. A failure stops here, before anything has been
        // sold.
        return _steps.set(_request.succeeded() ? Step::SaleUnequip : Step::SaleFailed);
    case Step::SaleSend: {
        PostDataKVS_sellAccessory request;
        request.user_accessory_id = _selling;
        _moneyBefore = AccountData::getInstance()->getGameMoney();
        _request.send(this, getServerAPICall(), request);
        return _steps.go(Step::SaleAwaitAnswer);
    }
    case Step::SaleAwaitAnswer:
        if (_request.pending())
            return;
        if (!_request.succeeded())
            return _steps.set(Step::SaleFailed);
        return _steps.go(Step::SaleReload);
    case Step::SaleReload:
        // The whole account is fetched again, so that the result window and the rebuilt list read
        // the money and accessories as they are after the sale.
        _request.send(this, getServerAPICall(), PostDataKVS_getAllUserData());
        return _steps.go(Step::SaleAwaitReload);
    case Step::SaleAwaitReload:
        if (_request.pending())
            return;
        return _steps.set(_request.succeeded() ? Step::SaleClose : Step::SaleFailed);
    // The confirmation has stayed on screen during the requests and still counts as an open
    // dialog. Closing it now rolls it up and lowers _openDialogs, which the next step waits for.
    case Step::SaleClose: _confirmation.steps.set(WindowStep::Close); return _steps.go(Step::SaleResult);
    case Step::SaleResult:
        if (_openDialogs > 0)
            return;
        // The connecting display has to end before the result window opens, so that it does not
        // lie over the window.
        _connecting.endImmediate();
        _result.steps.set(WindowStep::Open);
        return _steps.go(Step::SaleDone);
    case Step::SaleDone:
    case Step::SaleFailedDone:
        // Both outcomes forget the selection. The list is rebuilt behind the result window, and
        // AwaitDialogs holds the scene until that window is closed.
        _selected.clear();
        _rebuildAfterResult();
        return _steps.set(Step::AwaitDialogs);
    case Step::SaleFailed: _confirmation.steps.set(WindowStep::Close); return _steps.go(Step::SaleFailedDone);
    default: return;
    }
}

// Emptied and filled again rather than extended, so that accessories taken off or sold leave the
// set.
void AccessoryLayer::_refreshWorn()
{
    _worn.clear();
    for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
        if (isWornByAnyone(accessory.user_accessory_id))
            _worn.insert(accessory.user_accessory_id);
    }
}

// Apart from the worn set and the evolution base, this just raises flags. The main steps run
// before _runPanel in update, so the list and the money are redone in the same frame.
void AccessoryLayer::_rebuildAfterResult()
{
    _refreshWorn();
    _forgetEvolutionBase();
    _listDirty = true;
    _scrollToTop = true;
    _moneyDirty = true;
}

// Notes who wears the given accessories, as unit and slot index, for SaleUnequip to take off one
// by one. An id that nobody wears adds nothing, and the search for an id ends at its first wearer.
void AccessoryLayer::_findWearers(const std::vector<int32_t>& ids)
{
    // A list left over from a failed attempt would take off what is not given away now.
    _unequips.clear();
    for (const int32_t id : ids) {
        bool found = false;
        for (const UnitData& unit : AccountData::getInstance()->getUnits()) {
            for (size_t slot = 0; slot < unit.equipment_item.size() && !found; ++slot) {
                if (unit.equipment_item[slot] == id) {
                    _unequips.push_back({unit.m_unit_id, static_cast<int32_t>(slot)});
                    found = true;
                }
            }
            // The flag has ended the slot loop, and this ends the unit loop, so one entry is made
            // per id.
            if (found)
                break;
        }
    }
}

// The windows

void AccessoryLayer::_buildWindow(Window& window, const char* file, int32_t title)
{
    // Runs once per window, at its first opening. Later openings reuse the nodes and buttons, so
    // whatever differs from one opening to the next belongs in the fill function.
    window.root = ui::load(file, _layout["pq_DialogNode"]);
    if (Node* close = window.root.optional("//CloseButton"))
        close->removeFromParent();
    // The content opens and closes with the paper.
    Pemo::NodeMap nodes;
    ui::moveIntoGeneratedLayout(window.root, nodes, {"fade", window.frame, "Panel"},
                                std::string("/Node/") + window.frame + "/Panel/Node");
    window.root["//TitleText"].setMessage(title);
    if (&window == &_result) {
        _buttons.wire(window.root["//pq_OKButton/Button"],
                      [this] {
                          // Tested in the three button callbacks: a press while the paper is still
                          // unrolling, or after the window has begun to close, does nothing.
                          if (_result.steps.is(WindowStep::Shown)) {
                              _result.steps.set(WindowStep::Close);
                              _steps.set(Step::AwaitDialogs);
                          }
                      },
                      {SE_NONE});
    } else {
        // The callbacks outlive this call, so they keep the address of the window. The windows
        // passed in are members of the layer, so the address holds as long as the layer does.
        Window* owner = &window;
        _buttons.wire(window.root["//pq_CancelButton/Button"],
                      [this, owner] {
                          if (owner->steps.is(WindowStep::Shown)) {
                              owner->steps.set(WindowStep::Close);
                              _steps.set(Step::Cancelled);
                          }
                      },
                      {SE_SYS_CANSEL});
        _buttons.wire(window.root["//pq_OkButton/Button"], [this, owner] {
            if (!owner->steps.is(WindowStep::Shown))
                return;
            // Strengthening starts without the question about valuable accessories. The window
            // goes to Closed and not to Close, so it neither rolls up nor lowers _openDialogs at
            // this point.
            if (owner == &_strengthenWindow) {
                owner->steps.set(WindowStep::Closed);
                _growth = Growth::Strengthen;
                _steps.set(Step::GrowthBegin);
            } else {
                // Evolution and sale both use up accessories, so they pass through the question
                // first.
                owner->steps.set(WindowStep::Warn);
            }
        });
    }
}

// Runs one window through its life: open, unroll, shown, and either close or the question followed
// by the growth or the sale. The four windows share this code and differ in file, title and fill
// function. Buttons and the back key only set the window's step, and the change is carried out
// here.
void AccessoryLayer::_runWindow(Window& window, const char* file, int32_t title, const std::function<void()>& fill)
{
    // The paper's time is its own: the unrolling counts a millionth of a second a frame, the shown window a
    // sixtieth.
    window.steps.runAgain([&](WindowStep step) {
        Timeline* frame = window.root ? window.root[window.frame].getTimeline() : nullptr;
        switch (step) {
        case WindowStep::Open:
            // Close has the matching decrease. Raised before the unrolling, the count keeps the
            // main step from resting at Idle while the window comes up.
            ++_openDialogs;
            if (!window.root)
                _buildWindow(window, file, title);
            // Filled at each opening, after the window is sure to exist, because the nodes are
            // reused and still hold the former values.
            fill();
            return window.steps.go(WindowStep::Unroll);
        case WindowStep::Unroll: {
            const bool unrolled = ui::unrollScroll(window.root, frame, window.steps.time(), true);
            // The sale's own sound follows the pop-up's, on both frames of the step.
            if (&window == &_result)
                SoundUtils::playSe(SE_SYS_ACC_SELL);
            if (!unrolled)
                return window.steps.tick(1e-6f);
            return window.steps.set(WindowStep::Shown);
        }
        case WindowStep::Shown: return window.steps.tick(1.0f / 60);
        case WindowStep::Close:
            ui::rollUpScroll(window.root, frame);
            --_openDialogs;
            return window.steps.set(WindowStep::Closed);
        case WindowStep::Warn:
            // If nothing in the list calls for a question, no dialog opens and _warningsOpen stays
            // 0. AwaitWarning then goes on as if the player had agreed, so the return value is not
            // needed here.
            _openConsumeWarning(&window == &_evolveWindow ? _evolving : _selling);
            return window.steps.set(WindowStep::AwaitWarning);
        case WindowStep::AwaitWarning: {
            if (_warningsOpen > 0)
                return;
            const bool evolution = &window == &_evolveWindow;
            // A refusal cancels the whole flow: the window rolls up and the main step goes through
            // Cancelled.
            if (_warningCancelled) {
                _steps.set(Step::Cancelled);
                return window.steps.set(WindowStep::Close);
            }
            if (evolution)
                _growth = Growth::Evolve;
            _steps.set(evolution ? Step::GrowthBegin : Step::SaleBegin);
            // Closed just stops this state machine. The paper stays on screen and keeps its place
            // in _openDialogs while the requests run, and the sale sets Close later, in SaleClose
            // or SaleFailed.
            return window.steps.set(WindowStep::Closed);
        }
        case WindowStep::Closed: return;
        }
    });
}

// Lays out the icons of the accessories to be sold and shows the money counting up to what it will
// be. Icons and worth both come from _selling, the list that the sale itself uses.
void AccessoryLayer::_fillSaleConfirmation()
{
    auto* view = _confirmation.root.find<ScrollView>("//pq_ScrollView");
    if (view) {
        // The window is reused, so the icons of an earlier confirmation have to go first.
        view->removeAllChildren();
        const Size size = view->getContentSize();
        view->setInnerSize(size);
        view->setBarEnabled(false);
        // Centres a block of four by four cells. For a view 500 wide, left is (500 - 448) / 2 = 26
        // and the first icon's centre is at 26 + 56 = 82. The sixth icon, n = 5, falls in the
        // second column of the second row. The inner size equals the view, so nothing scrolls.
        const float left = (size.width - 4 * CELL) / 2, top = size.height - (size.height - 4 * CELL) / 2;
        for (size_t n = 0; n < _selling.size(); ++n) {
            auto* icon = Pemo::AccessoryIcon::create();
            icon->initSetup();
            icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
            icon->setAccessoryId(_selling[n], Pemo::AccessoryIconInfoType::Level, false, false,
                                 !_knowledge.isKnown({_selling[n]}), &_newMarkConductor);
            icon->setPosition(
                {left + CELL * (static_cast<float>(n % 4) + 0.5f), top - CELL * (static_cast<float>(n / 4) + 0.5f)});
            view->addChild(icon);
        }
    }
    int64_t worth = 0;
    for (const int32_t id : _selling)
        worth += getAccessorySaleWorth(id);
    const int64_t held = AccountData::getInstance()->getGameMoney();
    ui::Element shown = _confirmation.root["//ResultNode/pq_Num"];
    _confirmationCounter.driveMode = Pemo::NumericWithBeforeAfter::DriveMode::CountUp;
    _confirmationCounter.countSeconds = COUNT_SECONDS;
    _confirmationCounter.before = static_cast<double>(held);
    _confirmationCounter.after = static_cast<double>(held + worth);
    // The element is captured by value, because the counter goes on drawing in update after this
    // method has returned.
    _confirmationCounter.draw = [shown](auto, double value, Rgb) mutable {
        shown.setText(heldMoneyText(static_cast<int64_t>(value)));
    };
    // The counter is kept between openings and has to be rewound, so that it starts again from the
    // money held.
    _confirmationCounter.rewind();
    _confirmationCounter.ignite();
    _confirmation.root["//pq_ParameterBalloon/pq_Number"].setText(differenceText(worth));
    _confirmation.root["//pq_ParameterBalloon"].show();
}

void AccessoryLayer::_fillSaleResult()
{
    // The account has been reloaded by now, so this amount already includes the sale.
    const int64_t held = AccountData::getInstance()->getGameMoney();
    _result.root["//pq_Num"]
        .setText(heldMoneyText(held))
        .setTextColor(held != 0 ? Rgba{RISING} : Rgba{Rgb{255, 255, 255}});
}

// Asks before accessories with a level or an evolution, rare ones or worn ones are used up. The
// reasons are gathered over the whole list, so one question covers all the ids. Returns false,
// with nothing opened, if none applies.
bool AccessoryLayer::_openConsumeWarning(const std::vector<int32_t>& ids)
{
    bool strengthened = false, rare = false, worn = false;
    AccountData* account = AccountData::getInstance();
    for (const int32_t id : ids) {
        const AccessoryData* accessory = account->getAccessoryData(id);
        const AccessoryDataBase* kind = kindOf(accessory);
        // An id that the account does not hold gives a null accessory and kind, and adds neither
        // of the first two reasons.
        strengthened = strengthened || (accessory && (accessory->accessory_level > 0 || accessory->evolve_num > 0));
        rare = rare || (kind && kind->rarity / 10 == RARE_CLASS);
        worn = worn || isWornByAnyone(id);
    }
    // Reset before the early return: a refusal from an earlier attempt would otherwise cancel the
    // next flow, even one that needs no question.
    _warningCancelled = false;
    if (!strengthened && !rare && !worn)
        return false;
    if (!_warning) {
        _warning = ui::addQuestion(_layout["pq_DialogNode"], &_lock,
                                   {.title = Pemo::getNotifyDialogTitleText_di(),
                                    .decide = Pemo::getNotifyDialogYesButtonText(),
                                    .cancel = Pemo::getNotifyDialogNoButtonText(),
                                    .onDecided = [this] { --_warningsOpen; },
                                    .onCanceled =
                                        [this] {
                                            _warningCancelled = true;
                                            --_warningsOpen;
                                        }});
    }
    _warning->setString(makeConsumeWarningText(strengthened, rare, worn));
    // Raised before the dialog opens, because both answers lower it and AwaitWarning waits for 0.
    ++_warningsOpen;
    _warning->openDialog();
    return true;
}

// The list

void AccessoryLayer::_buildList()
{
    // The items come first, because the cell count and the number shown below depend on them.
    // Nothing is styled here directly: the list binds its cells through _bindIcon, which reads the
    // items and the veil set next.
    _collectItems();
    if (_panel == PANEL_SALE)
        _container.darkVeil = std::ssize(_selected.ids()) >= MOST_PICKED;
    else if (_panel == PANEL_EVOLVE)
        _container.darkVeil =
            std::ranges::none_of(_slots, [](const EvolutionResourceUi& slot) { return slot.inUse && !slot.filled; });
    else
        _container.darkVeil = false;

    // Pending indices refer to the old items and would restyle the wrong entries.
    _container.restyle.clear();
    ui::RecyclingList& list = _currentList();
    ScrollView* view =
        _layout.find<ScrollView>(_isUpperArea() ? "//pq_layout01/pq_ScrollView" : "//pq_layout02/pq_ScrollView");
    _removeCell.setVisible(false);
    // The evolution's list has one cell more than it has items, for taking back the base.
    list.setCount(static_cast<int32_t>(_container.items.size()) + (_panel == PANEL_EVOLVE ? 1 : 0));
    // A rebuild keeps the list where it was, unless the choice or a result changed it all.
    if (_scrollToTop)
        _scrolled = {};
    _scrollToTop = false;
    const float room = view->getInnerSize().height - view->getContentSize().height;
    // The list may have become shorter. A stored 500 with a room of 300 becomes 300, the end of
    // the list, and a list that fits its view gives 0.
    const float down = std::clamp(_scrolled[_isUpperArea() ? 0 : 1], 0.0f, std::max(room, 0.0f));
    if (down > 0) {
        view->setInnerPosition({view->getInnerPosition().x, -room + down});
        // The position has been set by code, so the list is told to work out its visible cells
        // again.
        list.refresh();
    }
    const MGameBasicInfo* basic = ConstData::getInstance()->getMGameBasicInfo(1);
    const std::string area = _isUpperArea() ? "//pq_layout01" : "//pq_layout02";
    // Counts the entries listed after filtering, set against the limit on accessories from the
    // master data.
    _layout[area + "/PossessionNumberNode/pq_Numerator"].setText(static_cast<int64_t>(_container.items.size()));
    _layout[area + "/PossessionNumberNode/pq_Denominator"].setText(basic ? basic->max_accessories : 0);
}

// The panel's accessories, each marked as the panel shows it: the base, a material in place, one picked for sale, or
// one that cannot be chosen.
void AccessoryLayer::_collectItems()
{
    _container.items.clear();
    AccountData* account = AccountData::getInstance();
    const DialogStrainAndSort::Parameters& choice = _nonvolatile.parameters;
    switch (_panel) {
    case PANEL_STRENGTHEN: {
        std::vector<int32_t> ids = collectFilteredAccessoryIds(choice, {.excludeMaxLevel = true});
        // Accessories that can be strengthened with the materials held come first, and within each
        // group the chosen order stays.
        std::ranges::stable_partition(ids, canStrengthenWithHeldMaterials);
        // After the partition the first entry tells for the whole list: if even that one cannot be
        // strengthened, none can. In that case all entries are greyed, and otherwise none of them
        // is.
        const bool none = ids.empty() || !canStrengthenWithHeldMaterials(ids.front());
        // The base may have been filtered out or may have reached its cap. It is then given up,
        // and _runPanel redraws the empty place in the same frame, since it builds the list first.
        if (std::ranges::find(ids, _strengthenBase) == ids.end() && _strengthenBase) {
            _strengthenBase = 0;
            _baseDirty = true;
        }
        for (const int32_t id : ids)
            _container.items.push_back({.accessoryId = id, .base = id == _strengthenBase, .disabled = none});
        break;
    }
    case PANEL_EVOLVE_BASE: {
        std::map<int32_t, int32_t> counts;
        std::vector<int32_t> ids = collectFilteredAccessoryIds(choice, {.excludeMaxEvolved = true, .counts = &counts});
        const auto split =
            std::ranges::stable_partition(ids, [&](int32_t id) { return hasEvolutionPartner(id, counts); });
        // The partition returns the second group, so its start is the number of accessories with a
        // partner. If 3 of 5 have one, the entries at 3 and 4 are disabled.
        const auto partners = static_cast<size_t>(split.begin() - ids.begin());
        for (size_t n = 0; n < ids.size(); ++n)
            _container.items.push_back({.accessoryId = ids[n], .disabled = n >= partners});
        break;
    }
    case PANEL_EVOLVE: {
        const AccessoryData* base = account->getAccessoryData(_evolutionBase);
        // Without a base the list stays empty.
        if (!base)
            break;
        // A resource has to be of the same kind as the base, unlocked, and not the base itself.
        for (const int32_t id : collectFilteredAccessoryIds(choice, {.excludeGivenId = true,
                                                                    .givenId = _evolutionBase,
                                                                    .onlyThisMaster = true,
                                                                    .masterId = base->m_accessory_id,
                                                                    .excludeLocked = true})) {
            // A rebuild takes the mark from the slots, so accessories already in place stay marked
            // after filtering or sorting.
            const bool inPlace = std::ranges::any_of(
                _slots, [id](const EvolutionResourceUi& slot) { return slot.filled && slot.accessoryId == id; });
            _container.items.push_back({.accessoryId = id, .resource = inPlace});
        }
        break;
    }
    default:
        for (const int32_t id : collectFilteredAccessoryIds(choice)) {
            // Locked accessories remain in the sale's list but are greyed, and the locked flag
            // makes _tapOnSale ignore them.
            const AccessoryData* accessory = account->getAccessoryData(id);
            const bool locked = accessory && accessory->is_locked != 0;
            _container.items.push_back(
                {.accessoryId = id, .sale = _selected.isExist(id), .disabled = locked, .locked = locked});
        }
        break;
    }
}

// Runs when the list gives a cell to an entry. The callback carries the index, so a reused cell
// needs a new one each time. The index refers to the items, since the shift for the remove cell
// has already been taken off.
void AccessoryLayer::_bindIcon(Node* cell, int32_t index)
{
    auto* icon = _icons.at(cell);
    icon->setTouchCallback(
        [this, index](Widget*, TouchPhase phase) { _onIconTouch(index, static_cast<int32_t>(phase)); });
    _restyle(index);
}

void AccessoryLayer::_restyle(int32_t index)
{
    if (index < 0 || index >= std::ssize(_container.items))
        return;
    // The cell number is the item index plus the remove cell, the reverse of the shift in
    // _setupLists. An entry without a cell at the moment is skipped and gets its style when
    // _bindIcon gives it one.
    Node* cell = _currentList().cellFor(index + (_panel == PANEL_EVOLVE ? 1 : 0));
    if (!cell || !_icons.contains(cell))
        return;
    const AccessoryItem& item = _container.items[static_cast<size_t>(index)];
    const bool marked = item.base || item.resource || item.sale;
    // The veil spares chosen entries, because they must stay recognisable as the ones that can be
    // taken back. The style below tests for the mark first, so a marked entry looks selected even
    // if it is disabled.
    const bool grey = item.disabled || (_container.darkVeil && !marked);
    auto* icon = _icons.at(cell);
    icon->setAccessoryId(item.accessoryId, infoTypeFor(_nonvolatile.parameters._category._type), grey, marked,
                         !_knowledge.isKnown({item.accessoryId}), &_newMarkConductor);
    if (marked)
        icon->setStyleToSelected();
    else if (grey)
        icon->setStyleToGrayouted();
    else
        icon->setStyleToDefault();
}

void AccessoryLayer::_setDarkVeil(bool on)
{
    _container.setDarkVeil(on);
}

// Replaces the three marks of a listed accessory together, so a mark not passed as true is taken
// away. The icon changes when _runPanel works off the restyle list. Returns false if the accessory
// is not listed or its entry is auxiliary.
bool AccessoryLayer::setAccessoryItemPropertyIfInContainer(int32_t accessoryId, bool base, bool resource, bool sale)
{
    AccessoryItem* item = getAccessoryItemByAccId(accessoryId);
    if (!item || item->auxiliary)
        return false;
    item->base = base;
    item->resource = resource;
    item->sale = sale;
    // The distance from the start of the vector is the item's index, without the remove cell, as
    // _restyle expects it.
    _container.restyle.push_back(static_cast<size_t>(item - _container.items.data()));
    return true;
}

// Searches from the end, so of several entries with the same id the last one is given. The pointer
// goes into _container.items and holds only until the list is collected again.
AccessoryLayer::AccessoryItem* AccessoryLayer::getAccessoryItemByAccId(int32_t accessoryId)
{
    for (auto it = _container.items.rbegin(); it != _container.items.rend(); ++it) {
        if (it->accessoryId == accessoryId)
            return &*it;
    }
    return nullptr;
}

// Follows a finger on a list icon. A release does not act at once: it stores the id, and _runPanel
// handles it in the next frame after any pending rebuild, so the list is not changed from within
// an icon's own callback.
void AccessoryLayer::_onIconTouch(int32_t index, int32_t phase)
{
    switch (static_cast<TouchPhase>(phase)) {
    case TouchPhase::Began:
        _touchedIndex = index;
        _touchedSlot = -1;
        _touchedTime = 0;
        _longPressed = false;
        if (index < std::ssize(_container.items))
            cognizeAccessoryAndRefreshAccessoryIconsNewMark(_container.items[static_cast<size_t>(index)].accessoryId,
                                                            true);
        return;
    case TouchPhase::Ended:
        // It is a tap only if the press began on this entry and was not a hold. The index is
        // checked because the list may have shrunk since the icon was bound.
        if (!_longPressed && _touchedIndex == index && index < std::ssize(_container.items))
            _tapped = _container.items[static_cast<size_t>(index)].accessoryId;
        _touchedIndex = -1;
        return;
    // A finger that moves a little still taps and holds; one that scrolls the list does neither.
    case TouchPhase::Cancelled: _touchedIndex = -1; return;
    default: return;
    }
}

// Picks an entry for sale or takes it back, and updates mark, veil and money at once without
// rebuilding the list. Locked entries, and new ones once the limit is reached, are ignored without
// a sound.
void AccessoryLayer::_tapOnSale(int32_t index)
{
    AccessoryItem& item = _container.items[static_cast<size_t>(index)];
    if (item.locked)
        return;
    if (_selected.isExist(item.accessoryId)) {
        item.sale = false;
        _selected.remove(item.accessoryId);
        // One fewer is picked now, so there is room again.
        _setDarkVeil(false);
    } else if (std::ssize(_selected.ids()) < MOST_PICKED) {
        item.sale = true;
        _selected.add(item.accessoryId);
        // The pick that reaches the limit veils the rest. Entries already picked stay selectable,
        // so one can be given back.
        _setDarkVeil(std::ssize(_selected.ids()) >= MOST_PICKED);
    } else {
        return;
    }
    _restyle(index);
    _refreshMoney();
    SoundUtils::playSe(SE_SYS_TAP_SELECT);
}

// Shows the money held or, at the sale, what it would become. With 1000 held and accessories worth
// 500 picked, the number counts from 1000 to 1500 in 0.3 seconds and the balloon shows the gain.
void AccessoryLayer::_refreshMoney()
{
    const int64_t held = AccountData::getInstance()->getGameMoney();
    if (_panel != PANEL_SALE) {
        _layout["//KobanNode/pq_OwnNum"].setText(heldMoneyText(held));
        return;
    }
    const int64_t after = held + _selected.getTotalWorth();
    ui::Element shown = _layout["//KobanNode2/pq_OwnNum2"];
    _moneyCounter.driveMode = Pemo::NumericWithBeforeAfter::DriveMode::CountUp;
    _moneyCounter.countSeconds = COUNT_SECONDS;
    // Each change counts from the money held and not from the number last shown.
    _moneyCounter.before = static_cast<double>(held);
    _moneyCounter.after = static_cast<double>(after);
    _moneyCounter.draw = [shown, held](auto, double value, Rgb) mutable {
        const auto now = static_cast<int64_t>(value);
        // The colour changes as soon as the running number passes the money held, so with nothing
        // picked it stays white.
        shown.setText(heldMoneyText(now)).setTextColor(now > held ? Rgba{RISING} : Rgba{Rgb{255, 255, 255}});
    };
    _moneyCounter.rewind();
    _moneyCounter.ignite();
    _layout["//KobanNode2/pq_ParameterBalloon_05/pq_Number"].setText(differenceText(_selected.getTotalWorth()));
    _layout["//KobanNode2/pq_ParameterBalloon_05"].show();
}

// Dialogs and leaving

void AccessoryLayer::_openFilter()
{
    if (!_steps.is(Step::Idle))
        return;
    _filter->setArg(_nonvolatile.parameters);
    _filter->openDialog();
    ++_openDialogs;
    _steps.set(Step::FilterOpen);
}

void AccessoryLayer::_openDetail(int32_t accessoryId)
{
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(accessoryId);
    if (!accessory)
        return;
    _detailId = accessoryId;
    // Remembered so that DetailOpen can tell whether the lock was changed while the dialog was
    // open.
    _lockedAtDetail = accessory->is_locked != 0;
    _detail->setArg_byAccId(getServerAPICall(), accessoryId);
    _detail->openDialog();
    ++_openDialogs;
    _steps.set(Step::DetailOpen);
}

void AccessoryLayer::_openMaterialDetail(int32_t itemId)
{
    if (!_steps.is(Step::Idle))
        return;
    _materialDetail->setArg(itemId, false, false);
    _materialDetail->openDialog();
    ++_openDialogs;
    _steps.set(Step::MaterialOpen);
}

// A notice counts as an open dialog like the others, so the step that raised it can wait for its
// end.
void AccessoryLayer::_showNotice(int32_t message)
{
    ++_openDialogs;
    _noticeAction = [this] { --_openDialogs; };
    _chrome.dialogs->showMessage(messageText(message), [this] {
        // The action is taken out before it runs, so a second call finds nothing and _openDialogs
        // goes down once per notice.
        if (const std::function<void()> action = std::exchange(_noticeAction, {}))
            action();
    });
}

// Sets up what the back key does, from the topmost thing down: the question, a notice, the
// dialogs, the windows, and last the scene itself. A rule returns true when it has closed
// something.
void AccessoryLayer::_stackBack()
{
    _back.sound()
        .closeWith([this] {
            if (!_warning || !_warning->isVisible() || _warningsOpen <= 0)
                return false;
            _warning->closeDialog(true);
            // Closing the question with the back key counts as a refusal and leaves the same state
            // as its No button.
            _warningCancelled = true;
            --_warningsOpen;
            return true;
        })
        // A notice closes at once and does what its OK would do.
        .closeWith([this] {
            DialogResult* notice = _chrome.dialogs->getDialogResult();
            if (!notice->isVisible())
                return false;
            notice->dismiss();
            return true;
        })
        .closeWith([this] {
            // The chain stops at the first dialog that closes something, so one press does not
            // close two.
            return _materialDetail->closeSomething() || _detail->closeSomething() || _filter->closeSomething();
        })
        .closeWith([this] {
            // The steps match the windows' own buttons: the result goes on as after OK, the other
            // three as after a cancel. A window that is still unrolling is passed over.
            const std::pair<Window*, Step> windows[] = {{&_strengthenWindow, Step::Cancelled},
                                                        {&_evolveWindow, Step::Cancelled},
                                                        {&_confirmation, Step::Cancelled},
                                                        {&_result, Step::AwaitDialogs}};
            for (const auto& [window, step] : windows) {
                if (window->steps.is(WindowStep::Shown)) {
                    window->steps.set(WindowStep::Close);
                    _steps.set(step);
                    return true;
                }
            }
            return false;
        })
        .leave([this] {
            // While resources are being chosen, back returns to the choice of the base instead of
            // leaving the scene.
            if (_panel == PANEL_EVOLVE) {
                _forgetEvolutionBase();
                _requestedPanel = PANEL_EVOLVE_BASE;
                return;
            }
            _steps.request(Step::Leave);
        });
}

// The way out for the detail dialog, the material's stage and the back key. A switch made by the
// menu does not pass here, so its callback in initWithIntent calls writeDownAll itself.
void AccessoryLayer::_switchScene(eSceneID scene, const Intent* intent)
{
    ui::leave(scene, intent);
    writeDownAll();
}
