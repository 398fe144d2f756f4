// Long presses on the characters, which open their details.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "net/call/ServerAPICall.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "shell/intents/MultiRoomListIntent.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

namespace {

/// What the character detail asks for when its player wants to strengthen the dancer.
constexpr int32_t DETAIL_TO_STRENGTHEN = 3;

}  // namespace

// Touching a character icon records which one is held and starts _pressTimer; the update then adds
// up the time and, at LONG_PRESS_SECONDS, opens the detail dialog for it. A timer below zero means
// that no press is pending. _pressIsOwn decides whether _pressedMember or _pressedOtherTag is
// read. Both kinds of press share one dialog, made at the first opening and filled anew before
// each further one.
void MultiLobbyLayer_Standby::_onCharaIconTouched(TouchPhase phase, int32_t tag, bool isOwn)
{
    if (phase == TouchPhase::Began) {
        if (!isOwn) {
            // The tag holds the place in its tens and the member in its units: 23 is member 3 of
            // place 2. A place that is still recruiting has nobody to show, so its press starts no
            // timer.
            const auto place = static_cast<size_t>(tag / 10);
            if (place >= _places.size() || _places[place].recruiting)
                return;
            _pressedOtherTag = tag;
        } else {
            _pressedMember = tag;
        }
        _pressIsOwn = isOwn;
        _pressTimer = 0;
        return;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        _pressTimer = -1;
}

void MultiLobbyLayer_Standby::updateLongTouchCharaIcon(float dt)
{
    if (_pressTimer < 0)
        return;
    if (_pressTimer + dt < LONG_PRESS_SECONDS) {
        _pressTimer += dt;
        return;
    }
    // Ending the press before the dialog opens lets a finger that stays down open it only once.
    _pressTimer = -1;
    _openCharaDetail();
}

void MultiLobbyLayer_Standby::_openCharaDetail()
{
    if (!_charaDetail) {
        _charaDetail = ui::addDialog<DialogCharaDetail>(_root["pq_DialogNode"], &_touchManager);
    }
    // The dialog stays closed when the chosen side has no character to show.
    if (_pressIsOwn ? _showOwnMembers() : _showOtherMembers())
        _charaDetail->openDialog();
}

bool MultiLobbyLayer_Standby::_showOwnMembers()
{
    AccountData& account = *AccountData::getInstance();
    const auto& teams = account.getTeams();
    if (_teamIndex >= static_cast<int32_t>(teams.size()))
        return false;
    // The press counts among the members that are there, so that a gap in the team shows the one pressed.
    std::vector<int32_t> units;
    int32_t start = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int32_t id = teams[static_cast<size_t>(_teamIndex)].unit_no[k];
        if (!account.getUnitDataFromUBID(id))
            continue;
        // With members 0, 2 and 3 present and member 2 pressed, one unit is in the list by now, so
        // start becomes 1.
        if (static_cast<int32_t>(k) == _pressedMember)
            start = static_cast<int32_t>(units.size());
        units.push_back(id);
    }
    if (units.empty())
        return false;
    _charaDetail->setArgByUnitIdList(getServerAPICall(), units, std::vector<bool>(units.size(), true), start, true);
    _charaDetail->_onSceneChangeRequest = [this] {
        // Only the way to strengthening leaves the room from here, with what the dialog asks of it.
        if (!_charaDetail || _charaDetail->_resultKind != DETAIL_TO_STRENGTHEN || _charaDetail->isSomethingBusy())
            return;
        // The intent is a copy, completed with the way back and the stage before the dialog
        // closes. toReplaceBackScene passes it on if the player agrees to leave.
        Intent intent = _charaDetail->_resultIntent;
        CharaStrengthenIntent{.backScene = SCENE_MULTI_ROOM_LIST}.writeTo(intent);
        MultiRoomListIntent{.stageId = _stageId}.writeTo(intent);
        _charaDetail->closeSomething();
        _nextIntent = intent;
        setupLeaveRoomDialog(SCENE_CHARA_STRENGTHEN);
    };
    return true;
}

bool MultiLobbyLayer_Standby::_showOtherMembers()
{
    const LobbyOtherPlayerStatus& place = _places[static_cast<size_t>(_pressedOtherTag / 10)];
    const int32_t first = _pressedOtherTag % 10;
    std::vector<UnitData> units;
    std::vector<AccessoryData> accessories;
    for (int32_t n = 0; n < 4; ++n) {
        // The list begins at the pressed member and wraps round: a first of 2 gives 2, 3, 0, 1.
        // That is why the dialog is told to start at 0.
        const auto k = static_cast<size_t>((first + n) % 4);
        const MultiPlay::_UnitData& packed = place.record.mUnits[k];
        if (packed.unit.m_unit_id <= 0)
            continue;
        UnitData unit = packed.unit;
        EquippedAccessories rebuilt{};
        AccessorySlots ids{}, levels{};
        for (size_t a = 0; a < packed.accessories.size() && a < ids.size(); ++a) {
            ids[a] = packed.accessories[a].m_accessory_id;
            levels[a] = packed.accessories[a].accessory_level;
        }
        unit.equipment_item = {};
        GameLogic::calcUnitData(&unit, false, false);
        // The last argument differs for each character: place 1 gives 11 to 14, place 2 gives 21
        // to 24.
        GameLogic::calcOtherUserAccessoryData(rebuilt, ids, levels, &unit,
                                              place.index * 10 + static_cast<int32_t>(n) + 1);
        for (const AccessoryData& accessory : rebuilt) {
            if (accessory.m_accessory_id > 0)
                accessories.push_back(accessory);
        }
        units.push_back(unit);
    }
    if (units.empty())
        return false;
    _charaDetail->setArgByUnitDataListWithAccessory(getServerAPICall(), units, std::vector<bool>(units.size(), false),
                                                    &accessories, 0, true);
    // An earlier opening for the own team may have left its handler here, and another player's
    // characters must not lead to strengthening.
    _charaDetail->_onSceneChangeRequest = nullptr;
    return true;
}
