// The room protocol: the room's and the players' properties, the game events and the lag that they measure.

#include "session/NetworkLogic.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Clock.h"
#include "net/connection/HttpContext.h"
#include "session/MatchingRoom.h"

#include <fmt/format.h>

namespace {

using rooms::Table;
using rooms::Value;

constexpr int32_t BASIC_INFO_ID = 1;
constexpr uint8_t RELIABLE_CHANNEL = 0;
constexpr uint8_t UNRELIABLE_CHANNEL = 1;

Value key(uint8_t number)
{
    return Value::byte(number);
}

// Without master data or without the record, the limit is the one that a default-constructed
// record holds, so the room gets a "TL" in either case.
int32_t standbyTimeLimit()
{
    const ConstData* master = ConstData::getInstance();
    const MGameBasicInfo* basic = master ? master->getMGameBasicInfo(BASIC_INFO_ID) : nullptr;
    return basic ? basic->multi_room_standby_time_limit : MGameBasicInfo().multi_room_standby_time_limit;
}

/// Events whose loss costs nothing but a moment's picture, and the lag pings, which are measured afresh.
bool isUnreliable(uint8_t code)
{
    // A code missing from this list is sent reliably, so a new event needs an entry here only if
    // it may be lost.
    switch (code) {
    case PHOTON_EVENT_CODE_RESERVED_0:
    case PHOTON_EVENT_CODE_STAMP:
    case PHOTON_EVENT_CODE_RESERVED_3:
    case PHOTON_EVENT_CODE_FEVER:
    case PHOTON_EVENT_CODE_ATTACK:
    case PHOTON_EVENT_CODE_LAG_PING: return true;
    default: return false;
    }
}

int64_t nowMilliseconds()
{
    return engine::Clock::unixMilliseconds();
}

}  // namespace

// The room's properties

bool NetworkLogic::_getRoomProperty(const char* name, int32_t& value) const
{
    // `value` is written only when the property exists. Callers such as
    // `_updatePlayerPropUserData` ignore the result and rely on the value they set beforehand.
    const rooms::Room* room = getCurrentRoomPtr();
    const Value* found = room ? room->properties.find(name) : nullptr;
    if (!found)
        return false;
    value = found->asInt() ? *found->asInt() : 0;
    return true;
}

bool NetworkLogic::_getRoomProperty(const char* name, uint8_t& value) const
{
    const rooms::Room* room = getCurrentRoomPtr();
    const Value* found = room ? room->properties.find(name) : nullptr;
    if (!found)
        return false;
    value = found->asByte() ? *found->asByte() : 0;
    return true;
}

// Works on a copy of `extra` and sets its own keys afterwards, so "R" in `extra` never wins, nor
// do "PN" and "TL" while matching. `open` counts only for the matching status; with any other the
// room is closed and hidden from newcomers whatever the caller passes. The result tells of the
// properties alone, not of the flags.
bool NetworkLogic::setRoomStatus(int32_t status, bool open, const Table& extra)
{
    if (!_isMasterInRoom())
        return false;
    Table properties = extra;
    properties.set("R", Value::byte(static_cast<uint8_t>(status)));
    if (status == PHOTON_ROOM_STATUS_MATCHING) {
        // Takes back the slot list that an earlier `sendRoomEventMatchingBroadcast` left in the
        // room.
        properties.set("PN", nullptr);
        properties.set("TL", standbyTimeLimit());
        _client->setRoomFlags(open, open);
    } else {
        _client->setRoomFlags(false, false);
    }
    return _client->setRoomProperties(properties);
}

bool NetworkLogic::sendRoomEventMatchingBroadcast(int32_t remainingSeconds,
                                                  const std::array<int32_t, MAX_PLAYERS>& slots)
{
    if (!_isMasterInRoom())
        return false;
    // The slot index is the key: {7, 0, 0, 0} becomes 0:7, 1:0, 2:0, 3:0. Empty slots are sent
    // too, so each broadcast replaces the whole list.
    Table shown;
    for (int32_t slot = 0; slot < MAX_PLAYERS; ++slot)
        shown.set(slot, slots[slot]);
    _client->setRoomFlags(true, true);
    return _client->setRoomProperties({{"TL", remainingSeconds}, {"PN", shown}});
}

void NetworkLogic::_initRoomProperties()
{
    _client->setRoomProperties({{"SH", _client->localPlayer().number}, {"TL", standbyTimeLimit()}});
    setRoomStatus(PHOTON_ROOM_STATUS_MATCHING, true);
}

// The local player's properties

bool NetworkLogic::setPlayerConnectStatus(ePlayerConnectStatus status)
{
    if (getState() != PHOTON_STATE_JOINED)
        return false;
    // Entering also resets the HP, the end time and the ready mark in the same update, so that no
    // values from an earlier stage stay with the player. Other statuses leave those three alone.
    Table changes{{"R", Value::byte(status)}};
    if (status == PLAYER_CONNECT_STATUS_ENTERED) {
        changes.set("H", 0);
        changes.set("ST", int64_t{0});
        changes.set("M", Value::byte(0));
    }
    _client->setPlayerProperties(changes);
    return true;
}

bool NetworkLogic::setLocalPlayerMatchingReady(bool ready)
{
    if (getState() != PHOTON_STATE_JOINED)
        return false;
    _client->setPlayerProperties({{"M", Value::byte(ready)}});
    return true;
}

bool NetworkLogic::isPlayerMatchingReady(const rooms::Player* player)
{
    // No player, an inactive one and one without "M" all count as not ready.
    return player && !player->isInactive && rooms::byteOr(player->properties, "M") != 0;
}

bool NetworkLogic::isLocalPlayerMatchingReady() const
{
    return getState() == PHOTON_STATE_JOINED && isPlayerMatchingReady(getLocalPlayerPtr());
}

// Despite its name this sets a property and raises no event; a change of it is handled by
// `onPlayerPropertiesChange`, not by `customEventAction`.
void NetworkLogic::sendPlayerHPEvent(int32_t hp)
{
    _client->setPlayerProperties({{"H", hp}});
}

void NetworkLogic::_initPlayerProperties()
{
    setPlayerConnectStatus(PLAYER_CONNECT_STATUS_ENTERED);
}

void NetworkLogic::updatePlayerPropUserData(int32_t luckItemId, const std::vector<int32_t>* roomLuckItemIds)
{
    // The record cannot be built without an account, so "UD" then stays as it was.
    if (AccountData::getInstance())
        _client->setPlayerProperties({{"UD", _updatePlayerPropUserData(luckItemId, roomLuckItemIds).toHash()}});
}

MultiPlay::_PlayerData NetworkLogic::_updatePlayerPropUserData(int32_t luckItemId,
                                                               const std::vector<int32_t>* roomLuckItemIds) const
{
    AccountData* account = AccountData::getInstance();
    // Stays 0 outside a room or when the room has no "SN"; the event bonus below is then worked
    // out for stage 0.
    int32_t stageId = 0;
    _getRoomProperty("SN", stageId);

    MultiPlay::_PlayerData record;
    record.mUserName = account->getUserName();
    record.mTitleID = account->getTitleID();
    const TeamData* team = account->getCurrentTeam();
    record.mTeamNo = team->team_no;
    record.mItemId = luckItemId;
    const ConstData* master = ConstData::getInstance();
    for (size_t slot = 0; slot < record.mUnits.size(); ++slot) {
        // An empty slot keeps its default record and adds no luck, but the later units keep their
        // slot positions.
        const UnitData* unit = account->getUnitDataFromUBID(team->unit_no[slot]);
        if (!unit)
            continue;
        MultiPlay::_UnitData& packed = record.mUnits[slot];
        packed.unit = *unit;
        for (const int32_t accessoryId : unit->equipment_item) {
            if (const AccessoryData* accessory = accessoryId > 0 ? account->getAccessoryData(accessoryId) : nullptr)
                packed.accessories.push_back(*accessory);
        }
        // The luck that the team will have in this room; the slot keeps the account's own values.
        UnitData boosted = *unit;
        // The order matters, since each step works on the result of the one before: first the
        // co-op values, then each luck item of the room, last the stage's event bonus. Units that
        // end with a luck of 10, 20 and 5 add 35 to the total.
        GameLogic::calcUnitDataMultiPlay(0, &boosted, false, true);
        if (roomLuckItemIds && master) {
            for (const int32_t itemId : *roomLuckItemIds) {
                if (const ItemDataDetailUnka* item = master->getItemDetailUnkaFromItemID(itemId))
                    GameLogic::calcUnitDataAddUnkaParameter(&boosted, item);
            }
        }
        GameLogic::calcUnitDataAddEventBonus(&boosted, stageId);
        record.mTotalLuck += boosted.luck;
    }
    record.mPlayerNr = _client->localPlayer().number;
    record.mUserId = account->getUserData().id;
    record.mUserLevel = account->getLevel();
    record.mAUID = account->getUserData().auid;
    if (const HttpContext* context = HttpContext::getInstance())
        record.mShardId = context->getShard();
    return record;
}

// Game events

void NetworkLogic::sendEvent(uint8_t code, const Table& content, bool toAll, bool cache)
{
    if (getState() != PHOTON_STATE_JOINED) {
        // Outside a room the sender's own handlers still hear it.
        customEventAction(_client->localPlayer().number, code, content);
        return;
    }
    // Reliability also picks the channel: an enemy break goes reliably on channel 0, a stamp
    // unreliably on channel 1.
    const bool isReliable = !isUnreliable(code);
    _client->raiseEvent(code, content, isReliable, isReliable ? RELIABLE_CHANNEL : UNRELIABLE_CHANNEL,
                        toAll ? rooms::Receivers::All : rooms::Receivers::Others, cache);
}

// Remembers the send time as well as writing it, because `_customEventAction_calcTrafficLag`
// accepts only answers whose "T1" is still in `_pingsSent`. The 257th unanswered time pushes out
// the first, and a later answer to that one is ignored. Call it once for each event sent; any "T1"
// or "T3" already in `content` is overwritten.
Table NetworkLogic::_stamped(Table content) const
{
    const int64_t now = nowMilliseconds();
    content.set("T1", now);
    content.set("T3", _sceneId);
    _pingsSent.push_back(now);
    if (_pingsSent.size() > PINGS_AWAITED)
        _pingsSent.pop_front();
    return content;
}

void NetworkLogic::sendEnemyHPEvent(int32_t change, uint8_t color, uint8_t wave)
{
    // Goes to all, so the sender gets its own change back as an event like everyone else.
    sendEvent(PHOTON_EVENT_CODE_ENEMY_HP,
              _stamped({{key(1), change}, {key(2), Value::byte(color)}, {key(3), Value::byte(wave)}}), true, false);
}

void NetworkLogic::sendStampEvent(int32_t stampId, uint8_t flag)
{
    sendEvent(PHOTON_EVENT_CODE_STAMP, _stamped({{key(1), stampId}, {key(2), Value::byte(flag)}}), true, false);
}

void NetworkLogic::sendSkillEvent(uint8_t position, uint8_t skillLevel, int32_t contribution)
{
    // The numbers follow the message, not the parameters: 1 holds the skill level and 2 the
    // position. Swapping them would still compile, as both are bytes.
    sendEvent(PHOTON_EVENT_CODE_SKILL,
              _stamped({{key(1), Value::byte(skillLevel)}, {key(2), Value::byte(position)}, {key(3), contribution}}),
              true, false);
}

void NetworkLogic::sendFeverEvent()
{
    sendEvent(PHOTON_EVENT_CODE_FEVER, _stamped({}), true, false);
}

void NetworkLogic::sendAttackEvent()
{
    sendEvent(PHOTON_EVENT_CODE_ATTACK, _stamped({}), true, false);
}

void NetworkLogic::sendEnemyBreakEvent(uint8_t wave, int32_t damage, int32_t contribution)
{
    // Goes to the others only, so the sender has to apply its own break itself.
    sendEvent(PHOTON_EVENT_CODE_ENEMY_BREAK,
              _stamped({{key(1), Value::byte(wave)}, {key(2), damage}, {key(3), contribution}}), false, false);
}

void NetworkLogic::sendEndStageEvent()
{
    const HttpContext* context = HttpContext::getInstance();
    // The time is set before the event is raised. Without an HTTP context it is 0, the same value
    // that entering a room writes.
    _client->setPlayerProperties({{"ST", context ? context->getServerTime() : int64_t{0}}});
    sendEvent(PHOTON_EVENT_CODE_END_STAGE, _stamped({}), false, false);
}

void NetworkLogic::sendPlayerKick(int32_t playerNr)
{
    // Every other player receives the number and has to compare it with its own; the sender hears
    // nothing while in a room.
    sendEvent(PHOTON_EVENT_CODE_KICK, _stamped({{"K", playerNr}}), false, false);
}

void NetworkLogic::sendBeginStageEvent(const std::string& sessionId)
{
    // The one event here that asks to be cached.
    sendEvent(PHOTON_EVENT_CODE_BEGIN_STAGE, _stamped({{1, sessionId}}), false, true);
}

void NetworkLogic::sendConnectingEnableEvent(bool enable)
{
    // Carries no stamp, so the master's echo of it matches no awaited send time and adds no lag
    // sample.
    sendEvent(enable ? PHOTON_EVENT_CODE_CONNECTING_ON : PHOTON_EVENT_CODE_CONNECTING_OFF, {}, true, false);
}

// What arrives

void NetworkLogic::_raiseLagPing()
{
    // Goes to the master alone, whose `customEventAction` answers it with the same "T1" and "T3"
    // and the sender's number as "T2". It bypasses `sendEvent`, so nothing here checks the state
    // first.
    _client->raiseEvent(PHOTON_EVENT_CODE_LAG_PING, _stamped({}), false, RELIABLE_CHANNEL, rooms::Receivers::Master,
                        false);
}

// "T1" is written and later compared by the same device, so the clocks of two players are never
// set against each other. The master takes no samples, it only echoes.
void NetworkLogic::_customEventAction_calcTrafficLag(int32_t playerNr, const Table& content)
{
    const int64_t sentAt = rooms::longOr(content, "T1");
    const int32_t scene = rooms::intOr(content, "T3");
    if (_isMasterInRoom()) {
        // Every event doubles as a ping, which the master sends back to the others.
        _client->raiseEvent(PHOTON_EVENT_CODE_LAG_PING, {{"T1", sentAt}, {"T3", scene}, {"T2", playerNr}}, false,
                            RELIABLE_CHANNEL, rooms::Receivers::Others, false);
        return;
    }
    // Only the master's answer to a ping of this player's own counts: no other peer decides this player's lag.
    const rooms::Room* room = getCurrentRoomPtr();
    // The echo goes to everyone but the master, so "T2" picks out the one it is for: with master 1
    // and local player 3, only an event from 1 with "T2" 3 counts. Events that the master sends by
    // itself have no "T2". An answer from before a change of scene is dropped, as its delay may
    // stem from loading.
    if (!room || playerNr != room->masterNumber || !content.contains("T2") ||
        rooms::intOr(content, "T2") != _client->localPlayer().number || scene != _sceneId)
        return;
    const auto ping = std::ranges::find(_pingsSent, sentAt);
    if (ping == _pingsSent.end())
        return;
    // Each send time counts once, so a repeated answer finds nothing.
    _pingsSent.erase(ping);
    // A ping sent at 1000 and answered at 1120 gives 120. The wall clock can be set back in
    // between, which would give a negative lag; that counts as 0.
    _lagSamples.push_back(std::clamp<int64_t>(nowMilliseconds() - sentAt, 0, LAG_SAMPLE_MAX_MS));
    // The 60th sample drops the oldest, so the average covers at most 59 and the list is never
    // empty at the division below.
    if (_lagSamples.size() >= LAG_SAMPLES)
        _lagSamples.pop_front();
    int64_t sum = 0;
    for (const int64_t sample : _lagSamples)
        sum += sample;
    _averageLag = sum / static_cast<int64_t>(_lagSamples.size());
}

void NetworkLogic::_resetNoTrafficTime(int32_t playerNr)
{
    // Events sent to all come back to their sender, and they do not show that anyone else is still
    // there.
    if (playerNr != _client->localPlayer().number)
        _noTrafficTime = 0;
}

void NetworkLogic::_dispatchCustomEvent(int32_t playerNr, uint8_t code, const Table& content) const
{
    // Handlers get pointers to locals, valid only during the dispatch, so they must copy what they
    // want to keep. The copy of the table stays unchanged even if a handler makes the session
    // alter the original.
    const Table copy = content;
    const PhotonCustomEventData data{playerNr, code, &copy};
    engine::events().dispatch(PHOTON_EVENT_CUSTOM_EVENT_RECEIVE, &data);
}

void NetworkLogic::customEventAction(int32_t playerNr, uint8_t code, const Table& content)
{
    // The lag is measured before the handlers run, so a handler that changes the scene cannot
    // spoil the scene check for this event. Lag pings and their echoes are dispatched as well.
    _customEventAction_calcTrafficLag(playerNr, content);
    _resetNoTrafficTime(playerNr);
    _dispatchCustomEvent(playerNr, code, content);
}

void NetworkLogic::onRoomPropertiesChange(const Table& changed)
{
    // The change names no player, so 0 stands for the room, both here and in the dispatched event.
    _resetNoTrafficTime(0);
    _dispatchCustomEvent(0, PHOTON_EVENT_CODE_ROOM_PROPERTIES, changed);
}

void NetworkLogic::onPlayerPropertiesChange(int32_t playerNr, const Table& changed)
{
    _resetNoTrafficTime(playerNr);
    _dispatchCustomEvent(playerNr, PHOTON_EVENT_CODE_PLAYER_PROPERTIES, changed);
}
