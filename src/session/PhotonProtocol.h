#pragma once

#include <cstdint>

namespace rooms {
class Table;
}

/// The session's states. 10 is only ever told to the state listeners, never held.
enum ePhotonState : int32_t {
    PHOTON_STATE_INITIAL = 0,
    PHOTON_STATE_CONNECTING = 1,
    PHOTON_STATE_CONNECTED = 2,
    PHOTON_STATE_CREATING_ROOM = 3,
    PHOTON_STATE_JOINED = 4,
    PHOTON_STATE_LEAVING = 5,
    PHOTON_STATE_LEFT = 6,
    PHOTON_STATE_FAILED = 7,
    PHOTON_STATE_DISCONNECTED = 8,
    PHOTON_STATE_ROOM_LIST_UPDATED = 10,
};

/// A player's property "R".
enum ePlayerConnectStatus : uint8_t {
    PLAYER_CONNECT_STATUS_ENTERED = 100,
    PLAYER_CONNECT_STATUS_STAGE_BEGUN = 102,  ///< its own begin-stage request was answered
    PLAYER_CONNECT_STATUS_IN_BATTLE = 103,
    PLAYER_CONNECT_STATUS_STAGE_FINISHED = 104,
    PLAYER_CONNECT_STATUS_WAITING_OTHERS = 105,
    PLAYER_CONNECT_STATUS_WAITING_NEXT_ROOM = 106,
};

/// Codes of the game's events, and of the two property changes that the session reports as events.
enum ePhotonEventCode : uint8_t {
    PHOTON_EVENT_CODE_RESERVED_0 = 0,  ///< free: no event has it, and it travels unreliably
    PHOTON_EVENT_CODE_ENEMY_HP = 1,
    PHOTON_EVENT_CODE_STAMP = 2,
    PHOTON_EVENT_CODE_RESERVED_3 = 3,  ///< free: no event has it, and it travels unreliably
    PHOTON_EVENT_CODE_SKILL = 4,
    PHOTON_EVENT_CODE_FEVER = 5,
    PHOTON_EVENT_CODE_ATTACK = 6,
    PHOTON_EVENT_CODE_ENEMY_BREAK = 7,
    PHOTON_EVENT_CODE_END_STAGE = 8,
    PHOTON_EVENT_CODE_KICK = 9,  ///< int "K": the player who must leave
    PHOTON_EVENT_CODE_BEGIN_STAGE = 10,
    PHOTON_EVENT_CODE_PLAYER_PROPERTIES = 11,
    PHOTON_EVENT_CODE_ROOM_PROPERTIES = 12,
    PHOTON_EVENT_CODE_LAG_PING = 13,
    PHOTON_EVENT_CODE_CONNECTING_ON = 14,
    PHOTON_EVENT_CODE_CONNECTING_OFF = 15,
};

/// Room statuses of the room property "R".
enum ePhotonRoomStatus : uint8_t {
    PHOTON_ROOM_STATUS_MATCHING = 0,
    PHOTON_ROOM_STATUS_STARTING = 1,
    PHOTON_ROOM_STATUS_BATTLE_OVER = 2,
};

// The session's custom events, dispatched on the main thread.
/// User data: the new state, an int32_t.
inline constexpr const char* PHOTON_EVENT_PHOTON_STATE_UPDATE = "PHOTON_EVENT_PHOTON_STATE_UPDATE";
/// User data: a PhotonCustomEventData.
inline constexpr const char* PHOTON_EVENT_CUSTOM_EVENT_RECEIVE = "PHOTON_EVENT_CUSTOM_EVENT_RECEIVE";
/// User data: the status line, as a C string.
inline constexpr const char* PHOTON_EVENT_WRITE = "PHOTON_EVENT_WRITE";

/// A game event or a property change, as the session hands it on.
struct PhotonCustomEventData {
    int32_t playerNr = 0;                ///< the sender; 0 for a change of the room's properties
    uint8_t code = 0;                    ///< ePhotonEventCode
    const rooms::Table* data = nullptr;  ///< borrowed for the time of the dispatch
};
