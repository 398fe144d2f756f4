// The accessory scene: its panels, the list, and the sale with its windows and requests.

#include "scenes/growth/accessory/AccessoryLayer.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/UnitRequests.h"
#include "shell/app/GameApp.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/chrome/MenuNode.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/touch/HoldingDownWatcher.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 150008;
constexpr int32_t MESSAGE_OK_SALE = 150011;
constexpr int32_t MESSAGE_SALE_CONFIRMATION = 150019;
constexpr int32_t MESSAGE_SALE_RESULT = 150020;
constexpr int32_t MESSAGE_NOTHING_PICKED = 150027;
constexpr int32_t MESSAGE_WARNING = 150028;
constexpr int32_t MESSAGE_WARNING_STRENGTHENED = 150029;
constexpr int32_t MESSAGE_WARNING_RARE = 150030;
constexpr int32_t MESSAGE_WARNING_WORN = 150031;
constexpr int32_t MESSAGE_LOCKED_NOW = 150036;

// The distance between icon centres; icons are scaled by CELL / 128, which is 0.875.
constexpr float CELL = 112;
// Five columns of 112 with 11 on both sides take 582: the first centre lies at 67, the fifth at
// 515.
constexpr float MARGIN = 11;
constexpr int32_t COLUMNS = 5;
// Compared with rarity / 10, so rarities 30 to 39 belong to this class.
constexpr int32_t RARE_CLASS = 3;
constexpr float BLINK_PERIOD = 1.0f;
// A ceiling for display alone; the sums themselves are not cut.
constexpr int64_t MOST_SHOWN_MONEY = 99999999;
constexpr Rgb RISING{0, 180, 237};
constexpr Rgb DARKENED_IMAGE{63, 63, 63};
constexpr Rgb DARKENED_TEXT{127, 127, 127};

// The main states that this scene takes.
enum State : int32_t {
    START = 1,
    FIRST_FRAME = 2,
    IDLE = 6,
    WAIT_DIALOGS = 7,
    // 8 to 12 follow the detail dialog. If it locked a picked accessory, a notice is shown, the
    // accessory leaves the choice and the list is rebuilt; another change of the lock goes
    // straight to the rebuild.
    DETAIL_OPEN = 8,
    LOCK_NOTICE = 9,
    LOCK_NOTICE_WAIT = 10,
    DROP_LOCKED = 11,
    REBUILD = 12,
    FILTER_OPEN = 13,
    // 38 to 51 carry a sale: take the accessories off their wearers one by one, send the sale,
    // reload the account, close the confirmation, show the result. A failed request leaves this
    // path for 50, which closes the confirmation and shows no result.
    SALE_CANCELLED = 38,
    SALE_BEGIN = 39,
    SALE_FIND_WEARERS = 40,
    SALE_UNEQUIP = 41,
    SALE_UNEQUIP_WAIT = 42,
    SALE_SEND = 43,
    SALE_WAIT = 44,
    SALE_RELOAD = 45,
    SALE_RELOAD_WAIT = 46,
    SALE_CLOSE = 47,
    SALE_RESULT = 48,
    SALE_DONE = 49,
    SALE_FAILED = 50,
    SALE_FAILED_DONE = 51,
    NOTHING_PICKED = 58,
    LEAVE = 59,
    LEFT = 60,
};

// Prefers the row already attached to the accessory and looks in the table otherwise. The result
// may be null, and is null for a null accessory, so a non-null result also proves the accessory.
const AccessoryDataBase* kindOf(const AccessoryData* accessory)
{
    if (!accessory)
        return nullptr;
    return accessory->accessoryBase ? accessory->accessoryBase
                                    : ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id);
}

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
    // All accessories compare equal under this category, so the ids that
    // compareAccessoriesForList() falls back on decide.
    case 9: return 0;
    default: return kind ? kind->rarity : 0;
    }
}

// When the list is sorted by a parameter, the icons show that parameter; under other orders they
// show the level.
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
    // The formatter takes an unsigned amount, so the sign is put in front by hand: 1500 becomes a
    // plus and the formatted 1500, -1500 a minus and the same digits.
    if (difference > 0)
        return "+" + Pemo::getAmountOfPropertyString(static_cast<uint64_t>(difference));
    if (difference < 0)
        return "-" + Pemo::getAmountOfPropertyString(static_cast<uint64_t>(-difference));
    return "";
}

}  // namespace

// The sale's choice

void AccessoryLayer::SaleUi::Selected::add(int32_t accessoryId)
{
    // Takes the id without looking for a duplicate; _tapOnSale() asks isExist() first. _worth is
    // kept in step with _ids, so the total needs no new sum on each tap.
    _ids.push_back(accessoryId);
    _worth += getAccessorySaleWorth(accessoryId);
}

void AccessoryLayer::SaleUi::Selected::remove(int32_t accessoryId)
{
    // The worth goes down only if the id was there. It is looked up anew, so the accessory must
    // still have the level and table row it had when added, or the total drifts.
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
    // The worth is taken off first, because the id is gone after the pop.
    _worth -= getAccessorySaleWorth(_ids.back());
    _ids.pop_back();
}

void AccessoryLayer::SaleUi::Selected::clear()
{
    _ids.clear();
    // Set to 0 without looking up the ids, which also works after a sale, when the accessories are
    // no longer in the account.
    _worth = 0;
}

int32_t AccessoryLayer::getAccessorySaleWorth(int32_t accessoryId)
{
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(accessoryId);
    const AccessoryDataBase* kind = kindOf(accessory);
    // Each level adds the base price once more: a sell value of 200 brings 200 at level 0 and 1000
    // at level 4. An unknown accessory is worth 0.
    return kind ? kind->sell * (accessory->accessory_level + 1) : 0;
}

std::string AccessoryLayer::makeConsumeWarningText(bool strengthened, bool rare, bool worn)
{
    // The general sentence comes first and the reasons that apply follow in a fixed order;
    // _openWarning() calls this with at least one reason set.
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
    // Clamped before the cast, since a negative amount would turn into a huge unsigned one. -5
    // shows as 0 and 120000000 as 99999999.
    return Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::clamp<int64_t>(amount, 0, MOST_SHOWN_MONEY)));
}

// The list

bool AccessoryLayer::compareAccessoriesForList(int32_t category, int32_t direction, int32_t first, int32_t second)
{
    AccountData* account = AccountData::getInstance();
    const AccessoryData* a = account->getAccessoryData(first);
    const AccessoryData* b = account->getAccessoryData(second);
    // Returning false both ways makes two entries equal. With direction 3 that holds for all
    // pairs, so the stable sort leaves the account's order untouched.
    if (!a || !b || direction == 3)
        return false;
    const auto before = [direction](int32_t x, int32_t y) {
        // The comparison is strict in both directions, as the sort needs, and the tie-breaks use
        // it too. Descending by evolution, two accessories at 2 with kinds 7 and 9 come out as 9,
        // then 7.
        return direction == DialogStrainAndSort::ORDER_DESCENDING ? x > y : x < y;
    };
    const int32_t keyA = sortKey(*a, category), keyB = sortKey(*b, category);
    if (keyA != keyB)
        return before(keyA, keyB);
    if (a->m_accessory_id != b->m_accessory_id)
        return before(a->m_accessory_id, b->m_accessory_id);
    return before(a->user_accessory_id, b->user_accessory_id);
}

std::vector<int32_t> AccessoryLayer::collectFilteredAccessoryIds(const DialogStrainAndSort::Parameters& parameters)
{
    std::vector<int32_t> ids;
    for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
        const AccessoryDataBase* kind = kindOf(&accessory);
        if (!kind)
            continue;
        // The tens of the rarity are its class: 25 gives 2 and obeys the second toggle. Classes
        // other than 1 to 3 have no toggle and pass.
        const int32_t rarity = kind->rarity / 10;
        if ((rarity == 1 && !parameters._isToggledOn_rarity1) || (rarity == 2 && !parameters._isToggledOn_rarity2) ||
            (rarity == RARE_CLASS && !parameters._isToggledOn_rarity3))
            continue;
        // One of the two toggles is asked, depending on whether the kind has an ability. With both
        // off the list is empty.
        if (kind->ability_id > 0 ? !parameters._isToggledOn_hasAbility : !parameters._isToggledOn_vanilla)
            continue;
        ids.push_back(accessory.user_accessory_id);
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
    std::vector<std::string> files = UtilDialogManager::precreateCsbFilename();
    for (const std::string& file : MenuNode::precreateCsbFilename())
        files.push_back(file);
    return files;
}

bool AccessoryLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    // Modes other than 2 and 3, and a missing one, become 1.
    _mode = intentValue<int32_t>(intent, Values::_key_mode, 1);
    if (_mode != 2 && _mode != 3)
        _mode = 1;
    _backTo = intentValue<int32_t>(intent, Values::_key_backTo, SCENE_HOME);
    _targetId = intentValue<int32_t>(intent, Values::_key_targetAccId, 0);
    // Has to come before the first _buildList(), which filters and sorts by
    // _nonvolatile.parameters.
    readNonvolatile();
    scheduleUpdate();

    _layout = ui::load(CSB_FILE_NAME, this);
    _chrome =
        ui::placeChrome(this, _layout, {.lock = &_lock, .back = [this] { backButtonFunc(); }, .title = MESSAGE_TITLE});
    if (_chrome.menu) {
        _chrome.menu->setDrawMailMissionNewsButton(false);
        // The choice and the seen accessories are written also when the menu makes the switch.
        _chrome.menu->setOverrideSceneSwitchButtonPressedCallback(
            [this](eSceneID, MenuWindowNode::PressedFunc pressed, MenuWindowNode::SwitchFunc switchScene) {
                writeDownAll();
                // A given pressed function receives the switch and takes over from here; without
                // one the switch is made directly, with no intent.
                if (pressed)
                    return pressed(switchScene);
                if (switchScene)
                    switchScene(nullptr);
            });
    }
    _layout["pq_DialogNode"].setZOrder(101);
    _buttons.setTouchManager(&_lock);

    // Only the sale is offered here: the other tabs stay dark and hear nothing.
    if (isEnabled_SellAccessory())
        _buttons.wire(_layout["//SaleButton"], [this] { SoundUtils::playSe(SE_SYS_KIRIKAE); }, {SE_NONE});
    for (const char* strip : {"R", "E", "S"}) {
        const std::string prefix = std::string("//") + strip + "_";
        // The order matters, because the position gives the number of the tab image. With
        // strengthening off, strip E darkens E_TabImage01 and E_StrengthenText.
        const std::pair<bool, const char*> flows[] = {{isEnabled_StrengthenAccessory(), "Strengthen"},
                                                      {isEnabled_EvolveAccessory(), "Evolution"},
                                                      {isEnabled_SellAccessory(), "Sale"}};
        for (size_t n = 0; n < std::size(flows); ++n) {
            if (flows[n].first)
                continue;
            _layout[prefix + "TabImage0" + std::to_string(n + 1)].setColor(DARKENED_IMAGE);
            _layout[prefix + flows[n].second + "Text"].setColor(DARKENED_TEXT);
        }
    }
    _buttons.wire(_layout["//OkButton/BgButton"], [this] {
        if (_state != IDLE || _panel != PANEL_SALE)
            return;
        if (_selected.size() == 0)
            return _setState(NOTHING_PICKED);
        // A copy of the choice, from which the confirmation, the warning and the requests all
        // work, so they agree on what is sold even if _selected changes.
        _selling = _selected.ids();
        // This merely marks the window. The next update() opens it and raises _openDialogs before
        // the main state runs, which then moves from IDLE to WAIT_DIALOGS.
        _setWindow(_confirmation, 1);
    });
    for (const char* area : {"//pq_layout01/pq_SortButton/Button", "//pq_layout02/pq_SortButton/Button"})
        _buttons.wire(_layout[area], [this] { _openFilter(); }, {SE_SYS_TAP_SELECT});

    for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
        if (isWornByAnyone(accessory.user_accessory_id))
            _worn.insert(accessory.user_accessory_id);
    }

    auto* view = _layout.find<ScrollView>("//pq_layout02/pq_ScrollView");
    _list.setup(
        view,
        {.lines = COLUMNS, .pitch = {CELL, CELL}, .first = {MARGIN + CELL / 2, MARGIN + CELL / 2}, .extra = MARGIN + 9},
        [this] {
            auto* icon = Pemo::AccessoryIcon::create();
            icon->initSetup();
            icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
            icon->setTouchManager(&_lock);
            // Keyed by the node the list hands back, so _bindIcon() and _restyle() get the typed
            // icon without a cast. Cells made elsewhere have no entry, and at() would throw for
            // them.
            _icons[icon] = icon;
            return static_cast<Node*>(icon);
        },
        [this](Node* cell, int32_t index) { _bindIcon(cell, index); });

    _filter = ui::addDialog<DialogStrainAndSort>(_layout["pq_DialogNode"], &_lock);
    // Balances the increment in _openFilter(). Each opening raises _openDialogs once and each
    // closing lowers it once; if they fell out of step, the main state would wait forever or go on
    // too early.
    _filter->closedFunc = [this] { --_openDialogs; };
    _detail = ui::addDialog<DialogAccessoryDetail2>(_layout["pq_DialogNode"], &_lock);
    _detail->setFinishedFunc([this] {
        // Icons show the lock state as the dialog left it before the main state sees the dialog as
        // closed.
        Pemo::AccessoryIcon::updateAllLockUi();
        --_openDialogs;
    });

    // Every mode opens on the sale while the other flows are switched off.
    _panel = PANEL_SALE;
    _layout["//pq_ReinforceTab"].hide();
    _layout["//pq_EvoTab"].hide();
    _layout["//pq_SaleTab"].show();
    _layout["//pq_layout01"].hide();
    _layout["//pq_layout02"].show();
    _layout["//AccessoryINode"].hide();
    _layout["//KobanNode"].hide();
    _layout["//KobanNode2"].show();
    _layout["//OkText"].setMessage(MESSAGE_OK_SALE);
    // The list is not built here but in the first update(), when START runs.
    _setState(START);
    return true;
}

// Every frame

void AccessoryLayer::update(float dt)
{
    _blink += dt;
    bool flipped = false;
    if (_blink >= BLINK_PERIOD) {
        // Subtracting keeps the remainder, so the blinking does not drift: 1.02 leaves 0.02. The
        // phase changes between 1 and 2.
        _blink -= BLINK_PERIOD;
        _blinkPhase = 3 - _blinkPhase;
        flipped = true;
    }
    const DialogStrainAndSort::Parameters& parameters = _nonvolatile.parameters;
    // The label is set anew on the first frame, at each flip of the phase and when the filter has
    // changed; on other frames both texts are left alone.
    if (_filter && (!_labelShown || flipped || !(parameters == _shownParameters))) {
        _labelShown = true;
        _shownParameters = parameters;
        const std::string label = _filter->getTextForIgnitionButton(parameters, _labelKind, &_labelKind);
        _layout["//pq_layout01/pq_SortButton/Text"].setText(label);
        _layout["//pq_layout02/pq_SortButton/Text"].setText(label);
    }

    // The windows run before the main state, because they change _openDialogs and the main state
    // decides by it in the same frame.
    _runWindow(_confirmation, CSB_SALE_CONFIRMATION, MESSAGE_SALE_CONFIRMATION, [this] { _fillSaleConfirmation(); });
    _runWindow(_result, CSB_SALE_RESULT, MESSAGE_SALE_RESULT, [this] { _fillSaleResult(); });
    _stateTime += dt;
    _runMainState();

    if (_touchedIndex >= 0) {
        _touchedTime += dt;
        if (!_longPressed && _touchedTime > Pemo::getHoldingDownTouchTime()) {
            // Set even if no detail can open, so a hold is handled once and its release no longer
            // counts as a tap.
            _longPressed = true;
            // The list may have become shorter while the finger was down, so the index is checked
            // again.
            if (_touchedIndex < std::ssize(_items) && _state == IDLE)
                _openDetail(_items[static_cast<size_t>(_touchedIndex)].accessoryId);
        }
    }
    _list.update();
}

void AccessoryLayer::_setState(int32_t state)
{
    _state = state;
    // FIRST_FRAME relies on this restart to see whether a frame has passed.
    _stateTime = 0;
}

void AccessoryLayer::_runMainState()
{
    // Goes through several states in one frame as long as each leads on at once. A state that
    // waits returns, and the limit of 16 keeps a ring of states from hanging the frame.
    for (int32_t guard = 0; guard < 16; ++guard) {
        const int32_t before = _state;
        switch (_state) {
        case START:
            _buildList();
            _setState(FIRST_FRAME);
            break;
        case FIRST_FRAME:
            // Entered from START with the time at 0, this returns once. The next frame adds dt and
            // moves on to IDLE.
            if (_stateTime <= 0)
                return;
            _refreshMoney();
            _setState(IDLE);
            return;
        case IDLE:
            // Dialogs are looked at before a wish to leave, so the scene is not left under an open
            // dialog; the wish stays in _requestedState until IDLE comes back.
            if (_openDialogs > 0)
                return _setState(WAIT_DIALOGS);
            if (_requestedState == LEAVE) {
                _requestedState = 0;
                _setState(LEAVE);
                break;
            }
            return;
        case WAIT_DIALOGS:
            if (_openDialogs == 0)
                _setState(IDLE);
            return;
        case DETAIL_OPEN: {
            if (_openDialogs > 0)
                return;
            const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_detailId);
            // An accessory that has vanished counts as unlocked.
            const bool lockedNow = accessory && accessory->is_locked != 0;
            // A locked accessory must not stay in the choice, so this case comes before the plain
            // rebuild. With the lock unchanged, the list needs no work.
            if (lockedNow != _lockedAtDetail && lockedNow && _selected.isExist(_detailId))
                _setState(LOCK_NOTICE);
            else if (lockedNow != _lockedAtDetail)
                _setState(REBUILD);
            else
                _setState(WAIT_DIALOGS);
            break;
        }
        case LOCK_NOTICE:
            _showNotice(MESSAGE_LOCKED_NOW);
            _setState(LOCK_NOTICE_WAIT);
            break;
        case LOCK_NOTICE_WAIT:
            if (_openDialogs > 0)
                return;
            _setState(DROP_LOCKED);
            break;
        case DROP_LOCKED:
            // Done before the rebuild, which reads the choice to mark the items and to set the
            // dark veil.
            _selected.remove(_detailId);
            _refreshMoney();
            _detailId = 0;
            _setState(REBUILD);
            break;
        case REBUILD:
            _buildList();
            _setState(WAIT_DIALOGS);
            return;
        case FILTER_OPEN:
            if (_openDialogs > 0)
                return;
            {
                const DialogStrainAndSort::Parameters& chosen = _filter->getOutput();
                // Stored and written down before the rebuild, because _buildList() reads
                // _nonvolatile and not the dialog.
                _nonvolatile.parameters = chosen;
                _nonvolatile.isExist = true;
                _nonvolatile.setDirty();
                _nonvolatile.writeDown();
            }
            _buildList();
            _setState(WAIT_DIALOGS);
            return;
        // The choice is kept, so the player can change it and press OK again.
        case SALE_CANCELLED: _setState(WAIT_DIALOGS); return;
        case SALE_BEGIN: _setState(SALE_FIND_WEARERS); break;
        case SALE_FIND_WEARERS:
            // A list left over from a failed sale would take off what is not sold now.
            _unequips.clear();
            for (const int32_t id : _selling) {
                // Stops at the first wearer, so each accessory sold adds at most one entry.
                bool found = false;
                for (const UnitData& unit : AccountData::getInstance()->getUnits()) {
                    for (size_t slot = 0; slot < unit.equipment_item.size() && !found; ++slot) {
                        if (unit.equipment_item[slot] == id) {
                            _unequips.push_back({unit.m_unit_id, static_cast<int32_t>(slot)});
                            found = true;
                        }
                    }
                    if (found)
                        break;
                }
            }
            _setState(SALE_UNEQUIP);
            break;
        case SALE_UNEQUIP: {
            // This state and SALE_UNEQUIP_WAIT alternate, one request at a time, until the list is
            // empty; only then is the sale sent.
            if (_unequips.empty()) {
                _setState(SALE_SEND);
                break;
            }
            const Communication::WhoIsEquipping wearer = _unequips.back();
            _unequips.pop_back();
            PostDataKVS_equipAccessory request;
            request.m_unit_id = wearer.unitId;
            // Id 0 stands for no accessory, which empties the slot.
            request.user_accessory_id = 0;
            // Slots are counted from 0 in the account and from 1 in the request: index 2 is sent
            // as 3.
            request.slot_no = wearer.slot + 1;
            _request.send(this, getServerAPICall(), request);
            _setState(SALE_UNEQUIP_WAIT);
            break;
        }
        case SALE_UNEQUIP_WAIT:
            if (_request.pending())
                return;
            _setState(_request.succeeded() ? SALE_UNEQUIP : SALE_FAILED);
            return;
        case SALE_SEND: {
            PostDataKVS_sellAccessory request;
            request.user_accessory_id = _selling;
            _moneyBefore = AccountData::getInstance()->getGameMoney();
            _request.send(this, getServerAPICall(), request);
            _setState(SALE_WAIT);
            break;
        }
        case SALE_WAIT:
            if (_request.pending())
                return;
            if (!_request.succeeded())
                return _setState(SALE_FAILED);
            _setState(SALE_RELOAD);
            break;
        case SALE_RELOAD:
            // The money, the accessories and the equipment shown afterwards come from AccountData,
            // so the account is fetched again before the result opens.
            _request.send(this, getServerAPICall(), PostDataKVS_getAllUserData());
            _setState(SALE_RELOAD_WAIT);
            break;
        case SALE_RELOAD_WAIT:
            if (_request.pending())
                return;
            _setState(_request.succeeded() ? SALE_CLOSE : SALE_FAILED);
            return;
        case SALE_CLOSE:
            // The confirmation has rested in state 8, still on the screen and counted in
            // _openDialogs. State 6 rolls it up and lowers the count, for which SALE_RESULT waits.
            _setWindow(_confirmation, 6);
            _setState(SALE_RESULT);
            break;
        case SALE_RESULT:
            if (_openDialogs > 0)
                return;
            // SALE_DONE runs straight after this, in the same pass, so the list is rebuilt while
            // the result is still to open. The next update() counts the window before WAIT_DIALOGS
            // is looked at.
            _setWindow(_result, 1);
            _setState(SALE_DONE);
            break;
        case SALE_DONE:
        case SALE_FAILED_DONE:
            // Both endings drop the choice, since after a failure some of the sale's steps may
            // already have been carried out.
            _selected.clear();
            _worn.clear();
            for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
                if (isWornByAnyone(accessory.user_accessory_id))
                    _worn.insert(accessory.user_accessory_id);
            }
            _buildList();
            _refreshMoney();
            _setState(WAIT_DIALOGS);
            return;
        case SALE_FAILED:
            _setWindow(_confirmation, 6);
            _setState(SALE_FAILED_DONE);
            break;
        case NOTHING_PICKED:
            _showNotice(MESSAGE_NOTHING_PICKED);
            _setState(WAIT_DIALOGS);
            return;
        case LEAVE:
            _lock.touchButtonBegin(nullptr);
            MenuNode::setBackSceneMenuButtonPosition();
            _switchScene(static_cast<eSceneID>(_backTo));
            // LEFT does nothing, so the scene change is made once.
            _setState(LEFT);
            return;
        case LEFT: return;
        // A number without a case starts over from START, which rebuilds the list.
        default: _setState(START); break;
        }
        if (_state == before)
            return;
    }
}

// The windows

void AccessoryLayer::_setWindow(Window& window, int32_t state)
{
    window.state = state;
    window.time = 0;
}

// Drives both sale windows through the same states: 1 opens, 2 unrolls, 5 is open and hears its
// buttons, 6 and 7 roll up, 8 rests. 9 and 10 belong to the confirmation and ask the warning
// question. State 8 does nothing, so a window put there without passing 6 stays on the screen.
void AccessoryLayer::_runWindow(Window& window, const char* file, int32_t title, const std::function<void()>& fill)
{
    Timeline* frame = window.root ? window.root[window.frame].getTimeline() : nullptr;
    switch (window.state) {
    case 1:
        // Raised once per opening and lowered in 6 or 7, so a window must pass through there to
        // free the main state.
        ++_openDialogs;
        // Loaded and wired at the first opening and then reused; fill() runs at each opening,
        // because the contents differ.
        if (!window.root) {
            window.root = ui::load(file, _layout["pq_DialogNode"]);
            if (Node* close = window.root.optional("//CloseButton"))
                close->removeFromParent();
            window.root["//TitleText"].setMessage(title);
            const bool isResult = &window == &_result;
            if (isResult) {
                _buttons.wire(window.root["//pq_OKButton/Button"], [this] {
                    // Counts only while the window is fully open. The first press leaves state 5,
                    // so a second one does nothing.
                    if (_result.state == 5) {
                        _setWindow(_result, 6);
                        _setState(WAIT_DIALOGS);
                    }
                });
            } else {
                _buttons.wire(window.root["//pq_CancelButton/Button"],
                              [this] {
                                  if (_confirmation.state == 5) {
                                      _setWindow(_confirmation, 6);
                                      _setState(SALE_CANCELLED);
                                  }
                              },
                              {SE_SYS_CANSEL});
                _buttons.wire(window.root["//pq_OkButton/Button"], [this] {
                    if (_confirmation.state == 5)
                        _setWindow(_confirmation, 9);
                });
            }
            // The frame was looked up before the window existed, so it is fetched again after the
            // load.
            frame = window.root[window.frame].getTimeline();
        }
        fill();
        _setWindow(window, 2);
        [[fallthrough]];
    case 2:
        // The time handed over is 0 on the first call of an opening and slightly above 0 on later
        // ones, thanks to the tiny step below.
        if (!ui::unrollScroll(window.root, frame, window.time, true)) {
            window.time += 1e-6f;
            return;
        }
        if (&window == &_result)
            SoundUtils::playSe(SE_SYS_ACC_SELL);
        _setWindow(window, 5);
        return;
    case 5: window.time += 1.0f / 60; return;
    case 6:
    case 7:
        ui::rollUpScroll(window.root, frame);
        --_openDialogs;
        _setWindow(window, 8);
        return;
    case 9: _openWarning(); return;
    case 10:
        if (_warningsOpen > 0)
            return;
        // Cancelling rolls the window up. Going on parks it in state 8, still visible and counted,
        // until SALE_CLOSE or SALE_FAILED sends it to 6.
        if (_warningCancelled) {
            _setState(SALE_CANCELLED);
            _setWindow(window, 6);
        } else {
            _setState(SALE_BEGIN);
            _setWindow(window, 8);
        }
        return;
    default: return;
    }
}

void AccessoryLayer::_fillSaleConfirmation()
{
    auto* view = _confirmation.root.find<ScrollView>("//pq_ScrollView");
    if (view) {
        // The window is reused, so the icons of the last opening go first.
        view->removeAllChildren();
        const Size size = view->getContentSize();
        // The inner size equals the visible one, which leaves nothing to scroll.
        view->setInnerSize(size);
        view->setBarEnabled(false);
        // Centres a block of four by four cells. In a view of 500 by 500, left is 26 and top is
        // 474; icon 5, in column 1 and row 1, lands at 194, 306.
        const float left = (size.width - 4 * CELL) / 2, top = size.height - (size.height - 4 * CELL) / 2;
        for (size_t n = 0; n < _selling.size(); ++n) {
            auto* icon = Pemo::AccessoryIcon::create();
            icon->initSetup();
            icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
            icon->setAccessoryId(_selling[n], Pemo::AccessoryIconInfoType::Level, false, false,
                                 !_knowledge.isKnown({_selling[n]}));
            icon->setScale(CELL / 128);
            icon->setPosition(
                {left + CELL * (static_cast<float>(n % 4) + 0.5f), top - CELL * (static_cast<float>(n / 4) + 0.5f)});
            view->addChild(icon);
        }
    }
    int64_t worth = 0;
    // Summed from _selling, the list that is sent, and not from the running total of the choice.
    for (const int32_t id : _selling)
        worth += getAccessorySaleWorth(id);
    const int64_t held = AccountData::getInstance()->getGameMoney();
    _confirmation.root["//ResultNode/pq_Num"].setText(heldMoneyText(held + worth));
    _confirmation.root["//pq_ParameterBalloon/pq_Number"].setText(differenceText(worth));
    _confirmation.root["//pq_ParameterBalloon"].show();
}

void AccessoryLayer::_fillSaleResult()
{
    const int64_t held = AccountData::getInstance()->getGameMoney();
    _result.root["//pq_Num"]
        .setText(heldMoneyText(held))
        .setTextColor(held != 0 ? Rgba{RISING} : Rgba{Rgb{255, 255, 255}});
}

void AccessoryLayer::_openWarning()
{
    bool strengthened = false, rare = false, worn = false;
    AccountData* account = AccountData::getInstance();
    for (const int32_t id : _selling) {
        const AccessoryData* accessory = account->getAccessoryData(id);
        const AccessoryDataBase* kind = kindOf(accessory);
        // Evolved accessories count as strengthened, even at level 0.
        strengthened = strengthened || (accessory && (accessory->accessory_level > 0 || accessory->evolve_num > 0));
        rare = rare || (kind && kind->rarity / 10 == RARE_CLASS);
        worn = worn || isWornByAnyone(id);
    }
    // An answer from an earlier sale would otherwise cancel this one.
    _warningCancelled = false;
    if (strengthened || rare || worn) {
        // The question is created once and reused, with its text set anew at each opening. Without
        // a reason to warn it is skipped and _warningsOpen is left alone, so state 10 finds
        // nothing to wait for.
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
        ++_warningsOpen;
        _warning->openDialog();
    }
    _setWindow(_confirmation, 10);
}

// The list

void AccessoryLayer::_buildList()
{
    _items.clear();
    AccountData* account = AccountData::getInstance();
    for (const int32_t id : collectFilteredAccessoryIds(_nonvolatile.parameters)) {
        const AccessoryData* accessory = account->getAccessoryData(id);
        const bool locked = accessory && accessory->is_locked != 0;
        // The sale mark comes from _selected, so a choice survives a new filter or order. An
        // accessory that the filter hides stays chosen and still counts towards the sale and the
        // limit.
        _items.push_back({.accessoryId = id, .sale = _selected.isExist(id), .disabled = locked, .locked = locked});
    }
    // Set before the list gets its count, since icons bound from then on read both _items and the
    // veil.
    _darkVeil = std::ssize(_selected.ids()) >= MOST_PICKED;
    _list.setCount(static_cast<int32_t>(_items.size()));
    const MGameBasicInfo* basic = ConstData::getInstance()->getMGameBasicInfo(1);
    _layout["//pq_layout02/PossessionNumberNode/pq_Numerator"].setText(static_cast<int64_t>(_items.size()));
    _layout["//pq_layout02/PossessionNumberNode/pq_Denominator"].setText(basic ? basic->max_accessories : 0);
}

void AccessoryLayer::_bindIcon(Node* cell, int32_t index)
{
    auto* icon = _icons.at(cell);
    icon->setScale(CELL / 128);
    // Set at each binding, because a cell can be bound to another index later and its touches must
    // report the present one.
    icon->setTouchCallback(
        [this, index](Widget*, TouchPhase phase) { _onIconTouch(index, static_cast<int32_t>(phase)); });
    _restyle(index);
}

void AccessoryLayer::_restyle(int32_t index)
{
    if (index < 0 || index >= std::ssize(_items))
        return;
    // An index without a cell at the moment needs no work; _bindIcon() styles it when it gets one.
    Node* cell = _list.cellFor(index);
    if (!cell)
        return;
    const AccessoryItem& item = _items[static_cast<size_t>(index)];
    // At the limit the veil greys what is not chosen. Chosen icons stay bright, as tapping them is
    // the way to make room.
    const bool grey = item.disabled || (_darkVeil && !item.sale);
    auto* icon = _icons.at(cell);
    icon->setAccessoryId(item.accessoryId, infoTypeFor(_nonvolatile.parameters._category._type), grey, item.sale,
                         !_knowledge.isKnown({item.accessoryId}));
    if (item.sale)
        icon->setStyleToSelected();
    else if (grey)
        icon->setStyleToGrayouted();
    else
        icon->setStyleToDefault();
}

void AccessoryLayer::_setDarkVeil(bool on)
{
    _darkVeil = on;
    // The whole list is refreshed, because the veil changes the look of all the icons that are not
    // chosen.
    _list.refresh();
}

// The pointer leads into _items and is valid only until _buildList() fills that list again. Null
// means the accessory is not listed, perhaps because the filter hides it.
AccessoryLayer::AccessoryItem* AccessoryLayer::_itemOf(int32_t accessoryId)
{
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->accessoryId == accessoryId)
            return &*it;
    }
    return nullptr;
}

void AccessoryLayer::_onIconTouch(int32_t index, int32_t phase)
{
    switch (static_cast<TouchPhase>(phase)) {
    case TouchPhase::Began:
        _touchedIndex = index;
        _touchedTime = 0;
        _longPressed = false;
        // Touching an accessory is enough to count it as seen, whether or not a tap or a hold
        // follows.
        if (index < std::ssize(_items))
            cognizeAccessoryAndRefreshAccessoryIconsNewMark(_items[static_cast<size_t>(index)].accessoryId, true);
        return;
    case TouchPhase::Ended:
        // A tap needs the release on the same icon before the hold time is up, with the scene
        // idle. A hold has already opened the detail.
        if (!_longPressed && _touchedIndex == index && _state == IDLE && _panel == PANEL_SALE)
            _tapOnSale(index);
        _touchedIndex = -1;
        return;
    // Any other phase gives up the touch: the hold clock stops, and a later release no longer
    // matches the index.
    default: _touchedIndex = -1; return;
    }
}

void AccessoryLayer::_tapOnSale(int32_t index)
{
    // The index is not checked here, so it must belong to the present _items.
    AccessoryItem& item = _items[static_cast<size_t>(index)];
    if (item.locked)
        return;
    if (_selected.isExist(item.accessoryId)) {
        item.sale = false;
        _selected.remove(item.accessoryId);
        // One fewer is below the limit, so the veil can be lifted without counting.
        _setDarkVeil(false);
    } else if (std::ssize(_selected.ids()) < MOST_PICKED) {
        item.sale = true;
        _selected.add(item.accessoryId);
        // The pick that reaches MOST_PICKED draws the veil; further taps on unchosen icons then
        // end in the branch below, without sound or change.
        _setDarkVeil(std::ssize(_selected.ids()) >= MOST_PICKED);
    } else {
        return;
    }
    _restyle(index);
    _refreshMoney();
    SoundUtils::playSe(SE_SYS_TAP_SELECT);
}

void AccessoryLayer::_refreshMoney()
{
    const int64_t held = AccountData::getInstance()->getGameMoney();
    // Shows the money as it would be after the sale: 1000 held with picks worth 200 and 300 gives
    // 1500 in the rising colour, and +500 in the balloon. With nothing picked the balloon's text
    // is empty.
    const int64_t after = held + _selected.getTotalWorth();
    _layout["//KobanNode2/pq_OwnNum2"]
        .setText(heldMoneyText(after))
        .setTextColor(after > held ? Rgba{RISING} : Rgba{Rgb{255, 255, 255}});
    _layout["//KobanNode2/pq_ParameterBalloon_05/pq_Number"].setText(differenceText(_selected.getTotalWorth()));
    _layout["//KobanNode2/pq_ParameterBalloon_05"].show();
}

// Dialogs and leaving

void AccessoryLayer::_openFilter()
{
    if (_state != IDLE)
        return;
    // The dialog starts from the filter in use, and FILTER_OPEN takes its output once it has
    // closed.
    _filter->setArg(_nonvolatile.parameters);
    _filter->openDialog();
    ++_openDialogs;
    _setState(FILTER_OPEN);
}

void AccessoryLayer::_openDetail(int32_t accessoryId)
{
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(accessoryId);
    if (!accessory)
        return;
    _detailId = accessoryId;
    // Remembered before the dialog opens, as the player may change the lock in it; DETAIL_OPEN
    // compares the two.
    _lockedAtDetail = accessory->is_locked != 0;
    _detail->setArg_byAccId(getServerAPICall(), accessoryId);
    _detail->openDialog();
    ++_openDialogs;
    _setState(DETAIL_OPEN);
}

void AccessoryLayer::_showNotice(int32_t message)
{
    // Counted before the message is shown, so the closing callback finds its increment in place.
    ++_openDialogs;
    _chrome.dialogs->showMessage(messageText(message), [this] { --_openDialogs; });
}

// One press undoes one thing, the topmost first: the warning, then the detail or the filter, then
// an open sale window. Only when none of these is open does it ask to leave.
void AccessoryLayer::backButtonFunc()
{
    if (_warning && _warning->isVisible() && _warningsOpen > 0) {
        _warning->closeDialog(true);
        // The answer and the count are settled here, so state 10 of the confirmation sees a
        // cancelled question on the next frame.
        _warningCancelled = true;
        --_warningsOpen;
        return;
    }
    if (_detail->closeSomething() || _filter->closeSomething())
        return;
    if (_confirmation.state == 5) {
        _setWindow(_confirmation, 6);
        return _setState(SALE_CANCELLED);
    }
    if (_result.state == 5) {
        _setWindow(_result, 6);
        return _setState(WAIT_DIALOGS);
    }
    // IDLE acts on this, so pressing back during a sale takes effect after the sale has ended and
    // its dialogs have closed.
    _requestedState = LEAVE;
}

void AccessoryLayer::_switchScene(eSceneID scene, const Intent* intent)
{
    CustomSceneManager* scenes = GameApp::getSceneManager();
    scenes->setTransitionMode(TRANSITION_FADE);
    scenes->toReplaceScene(scene, intent);
    // Runs after the replacement has been asked for, so this layer must outlive the call to
    // toReplaceScene().
    writeDownAll();
}
