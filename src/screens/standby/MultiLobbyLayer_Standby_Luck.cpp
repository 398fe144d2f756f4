// The luck: the own charm, the teams' luck and the room's total.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "base/logic/GameLogic.h"
#include "base/platform/UserPreferences.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"
#include "parts/luck/DialogMultiStandbyLuckupItemChoice.h"
#include "rooms/Room.h"
#include "session/NetworkLogic.h"
#include "shell/guide/TutorialOutGame.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>

using namespace engine;

// The luck of the own team and of the room is worked out from the characters and the luck items
// the players have chosen. A decided item goes into _luckItemId, and updateTeamDrawValue then
// redraws the team's sum, publishes the player's record and has the room's total added up from the
// published records. The choice dialog gets its preview from calcRoomTotalLuck, which recalculates
// the characters instead of reading those totals. New totals also raise a popup that steps through
// hidden, rising, shown and sinking.
void MultiLobbyLayer_Standby::initPlayerItemIcon()
{
    _luckItemId = 0;
    UserPreferences::getInstance()->setIntegerForKey(CHOSEN_ITEM_KEY, 0);
    UserPreferences::getInstance()->flush();
    const ui::Element holder = _root["OwnTeamInformation"].optional("pq_ItemIcon");
    if (!holder)
        return;
    const auto& items = ConstData::getInstance()->tables().items;
    _ownItemIcon = ItemIconNode::create();
    // The icon needs some item to be set up with, so it takes the table's first, or 0 from an
    // empty table, and keeps the picture off until one is chosen.
    _ownItemIcon->setup(ServerObjectType_Item, items.empty() ? 0 : items.front().item_id);
    _ownItemIcon->setEnableItemIconDraw(false);
    _ownItemIcon->setEnableOptionNodeDraw(false);
    holder.addChild(_ownItemIcon);
    _ownItemIcon->setupIconButtonTouchEventListener([this](TouchPhase phase) {
        // A guest who has declared ready can no longer change the item; the host still can.
        if (phase == TouchPhase::Ended && (_isHost || !_ownReady) && !_touchManager.getIsTouch())
            _openLuckChoice();
    });
    // Everybody's record goes out as "UD", for the others' places.
    updateTeamDrawValue(true);
}

void MultiLobbyLayer_Standby::_openLuckChoice()
{
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    if (!_luckChoice) {
        _luckChoice = ui::addDialog<DialogMultiStandbyLuckupItemChoice>(
            ui::DialogPlace::onceSetUp(_root["pq_DialogNode"]), &_touchManager);
        // The handlers are set once, when the dialog is made; later openings only pass new
        // numbers.
        _luckChoice->closeFunc = [this] { _luckChoice->closeDialog(false); };
        _luckChoice->decidedFunc = [this](int32_t itemId) {
            _luckChoice->closeDialog(false);
            _luckItemId = itemId;
            if (_ownItemIcon) {
                // Ids below 1 mean no item: the picture is switched off and no new one is loaded.
                if (itemId >= 1)
                    _ownItemIcon->setupIconOnly(ServerObjectType_Item, itemId);
                _ownItemIcon->setEnableItemIconDraw(itemId >= 1);
            }
            updateTeamDrawValue(true);
            UserPreferences::getInstance()->setIntegerForKey(CHOSEN_ITEM_KEY, itemId);
            UserPreferences::getInstance()->flush();
        };
        // Highlighting only previews an item. _luckItemId and the published record stay as they
        // are until the player decides.
        _luckChoice->highlightFunc = [this](int32_t itemId) {
            int32_t total = 0;
            int32_t gain = 0;
            calcRoomTotalLuck(itemId, total, gain);
            _luckChoice->updateLuckNum(total, gain);
        };
    }
    int32_t total = 0;
    int32_t gain = 0;
    calcRoomTotalLuck(_luckItemId, total, gain);
    const auto& teams = AccountData::getInstance()->getTeams();
    const int32_t teamNo =
        _teamIndex < static_cast<int32_t>(teams.size()) ? teams[static_cast<size_t>(_teamIndex)].team_no : 1;
    _luckChoice->openDialog(teamNo, total, gain, _luckItemId);
    TutorialOutGame::playTutorialOutGameIndividual(this, TutorialOutGame::TUTORIAL_LUCK_ITEM);
}

// The own item is a parameter so that a preview can pass one that is not chosen yet. Equal ids
// stay in the list, so two players with the same item have it applied twice.
std::vector<int32_t> MultiLobbyLayer_Standby::_luckItemsInForce(int32_t ownItemId) const
{
    std::vector<int32_t> items;
    if (ownItemId != 0)
        items.push_back(ownItemId);
    for (const LobbyOtherPlayerStatus& status : _places) {
        if (!status.recruiting && status.itemInUse != 0)
            items.push_back(status.itemInUse);
    }
    return items;
}

// The unit comes by value, so the boosts never reach the caller's copy. Ids without luck details
// are passed over, and the stage's event bonus is added even when the list is empty.
int32_t MultiLobbyLayer_Standby::_boostedLuck(UnitData unit, const std::vector<int32_t>& items) const
{
    const ConstData& master = *ConstData::getInstance();
    for (const int32_t itemId : items) {
        if (const ItemDataDetailUnka* item = master.getItemDetailUnkaFromItemID(itemId))
            GameLogic::calcUnitDataAddUnkaParameter(&unit, item);
    }
    GameLogic::calcUnitDataAddEventBonus(&unit, _stageId);
    return unit.luck;
}

void MultiLobbyLayer_Standby::updateTeamDrawValue(bool publish)
{
    if (!_teamName || !_teamNumber)
        return;
    AccountData& account = *AccountData::getInstance();
    const auto& teams = account.getTeams();
    if (_teamIndex < 0 || _teamIndex >= static_cast<int32_t>(teams.size()))
        return;
    const TeamData& team = teams[static_cast<size_t>(_teamIndex)];
    _teamName->setString(team.team_name);
    _teamNumber->setString(std::to_string(team.team_no));
    const std::vector<int32_t> items = _luckItemsInForce(_luckItemId);
    int32_t sum = 0;
    for (const int32_t id : team.unit_no) {
        const UnitData* found = account.getUnitDataFromUBID(id);
        if (!found)
            continue;
        UnitData unit = *found;
        // A character whose values can't be calculated is left out of the sum.
        if (GameLogic::calcUnitData(&unit, false, true))
            sum += _boostedLuck(unit, items);
    }
    if (_teamLuck)
        _teamLuck->setString(std::to_string(sum));
    account.setCurrentTeam(team.team_no);
    // Without publish only the own display changes. With it, the item and the list in force go out
    // with the player's properties, from which the other players fill this player's place.
    if (publish)
        session().updatePlayerPropUserData(_luckItemId, &items);
    updateRoomTotalLuck();
}

// Adds up the totals the players have published, the own one included, without recalculating any
// character. Players without a "UD" record count as nothing.
void MultiLobbyLayer_Standby::updateRoomTotalLuck()
{
    int32_t total = 0;
    if (const rooms::Room* room = session().getCurrentRoomPtr()) {
        for (const auto& [number, player] : room->players) {
            if (!player.properties.contains("UD"))
                continue;
            MultiPlay::_PlayerData record;
            record.fromHash(rooms::tableOr(player.properties, "UD"));
            total += record.mTotalLuck;
        }
    }
    // The total is kept even when the layout has no popup to show it.
    _roomTotalLuck = total;
    if (!_luckCount || !_luckSure || !_luckBar)
        return;
    _luckCount->setString(std::to_string(total));
    _luckSure->setString(fmt::format("*{}", getAbsolutelyDropNum(total)));
    _luckBar->setPercent(luckProgressPercent(total));
    startRoomTotalLuckDraw();
}

float MultiLobbyLayer_Standby::luckProgressPercent(int32_t roomTotalLuck)
{
    // Shows how far the total is on its way to the next sure drop. If a drop took 100, a total of
    // 250 would leave 50 and fill half the bar. The cast comes before the division so that the
    // fraction survives.
    return static_cast<float>(roomTotalLuck % LUCK_PER_SURE_DROP) / LUCK_PER_SURE_DROP * 100;
}

// Works out the room's luck as it would be with itemId as the own item. total holds the boosted
// luck and gain the part that items and event bonus add: a base of 120 boosted to 150 gives a gain
// of 30.
void MultiLobbyLayer_Standby::calcRoomTotalLuck(int32_t itemId, int32_t& total, int32_t& gain)
{
    AccountData& account = *AccountData::getInstance();
    const std::vector<int32_t> items = _luckItemsInForce(itemId > 0 ? itemId : 0);
    int32_t base = 0;
    total = 0;
    const auto& teams = account.getTeams();
    if (_teamIndex >= 0 && _teamIndex < static_cast<int32_t>(teams.size())) {
        for (const int32_t id : teams[static_cast<size_t>(_teamIndex)].unit_no) {
            const UnitData* found = account.getUnitDataFromUBID(id);
            if (!found)
                continue;
            UnitData unit = *found;
            if (!GameLogic::calcUnitData(&unit, false, true))
                continue;
            base += unit.luck;
            total += _boostedLuck(unit, items);
        }
    }
    if (const rooms::Room* room = session().getCurrentRoomPtr()) {
        const int32_t local = session().getLocalPlayerNr();
        int32_t slotBase = 0;
        for (const auto& [number, player] : room->players) {
            // The own characters were already counted from the account above.
            if (number == local || !player.properties.contains("UD"))
                continue;
            // Only players with a record are counted, from 1 on, so the characters of the first
            // get the numbers 11 to 14 below.
            ++slotBase;
            MultiPlay::_PlayerData record;
            record.fromHash(rooms::tableOr(player.properties, "UD"));
            for (size_t k = 0; k < record.mUnits.size(); ++k) {
                const MultiPlay::_UnitData& packed = record.mUnits[k];
                if (packed.unit.m_unit_id <= 0)
                    continue;
                UnitData unit = packed.unit;
                unit.equipment_item = {};
                if (!GameLogic::calcUnitData(&unit, false, false))
                    continue;
                EquippedAccessories rebuilt{};
                AccessorySlots ids{}, levels{};
                for (size_t a = 0; a < packed.accessories.size() && a < ids.size(); ++a) {
                    ids[a] = packed.accessories[a].m_accessory_id;
                    levels[a] = packed.accessories[a].accessory_level;
                }
                GameLogic::calcOtherUserAccessoryData(rebuilt, ids, levels, &unit,
                                                      slotBase * 10 + static_cast<int32_t>(k) + 1);
                // Read after the accessories have been worked in, so luck that comes from them is
                // in base and total alike and doesn't show up as gain.
                base += unit.luck;
                total += _boostedLuck(unit, items);
            }
        }
    }
    gain = total - base;
}

void MultiLobbyLayer_Standby::initRoomTotalLuckDraw()
{
    const ui::Element holder = _root.optional("pq_TotalLuck");
    if (!holder)
        return;
    // If the holder or the layout is missing, the widgets stay unset, and the functions that draw
    // the total return early.
    _luckPopup = ui::Element(LayoutCache::createNodeAndTimeline(TOTAL_LUCK_FILE_NAME));
    if (!_luckPopup)
        return;
    holder.addChild(_luckPopup);
    _luckPopupTimeline = _luckPopup.getTimeline();
    _luckBar = _luckPopup.find<LoadingBar>("TotalLuckNode/pq_LuckBar/pq_LuckProgressBar");
    _luckSure = _luckPopup.find<Text>("TotalLuckNode/ConfirmNode/pq_ConfirmNum");
    _luckCount = _luckPopup.find<Text>("TotalLuckNode/pq_LuckCountText");
    if (Timeline* timeline = _luckPopupTimeline) {
        // The state moves on when an animation ends, not after a fixed time, and the popup is
        // hidden only once it has sunk completely.
        timeline->setOnEnd("in", [this] { _luckSteps.set(LuckPopupState::Shown); });
        timeline->setOnEnd("out", [this] {
            _luckSteps.set(LuckPopupState::Hidden);
            _luckPopup.hide();
        });
    }
    _luckPopup.hide();
    _luckSteps.set(LuckPopupState::Hidden);
}

void MultiLobbyLayer_Standby::startRoomTotalLuckDraw()
{
    Timeline* timeline = _luckPopupTimeline;
    if (!_luckPopup || !timeline)
        return;
    // News that arrives while the popup sinks turns it round at once, without waiting for it to be
    // hidden.
    if (_luckSteps.is(LuckPopupState::Hidden) || _luckSteps.is(LuckPopupState::Sinking)) {
        _luckPopup.show();
        timeline->play("in");
        _luckSteps.set(LuckPopupState::Rising);
    } else {
        // News while it rises or shows holds it for the whole time again.
        _luckSteps.restartTime();
    }
}

void MultiLobbyLayer_Standby::updateRoomTotalLuckDraw(float dt)
{
    // The timeline's ends move the popup on from rising and sinking; a shown one sinks once it has been held.
    _luckSteps.run(dt, [this](LuckPopupState state) {
        // Rising and sinking also pass through here but are left to their timelines; only the
        // shown state is timed.
        if (state != LuckPopupState::Shown || _luckSteps.time() < LUCK_POPUP_SECONDS)
            return;
        _luckSteps.set(LuckPopupState::Sinking);
        if (Timeline* timeline = _luckPopupTimeline)
            timeline->play("out");
    });
}
