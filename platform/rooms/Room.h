#pragma once

#include "rooms/Value.h"

#include <map>

namespace rooms {

/// A player as the client mirrors it.
struct Player {
    int32_t number = 0;  ///< from 1, never reused within a room; 0 outside a room
    std::string name;    ///< what the relay's check of the ticket called the player
    Table properties;
    bool isMaster = false;
    /// Players leave at once, so no mirrored player is ever inactive; kept for the callers that ask.
    bool isInactive = false;
};

/// The joined room as the client mirrors it.
struct Room {
    std::string name;
    int32_t maxPlayers = 0;
    bool isOpen = false;
    bool isVisible = false;
    int32_t masterNumber = 0;
    Table properties;
    std::map<int32_t, Player> players;  ///< by number, the local player included

    const Player* player(int32_t number) const
    {
        const auto found = players.find(number);
        return found == players.end() ? nullptr : &found->second;
    }
};

/// How a room is made.
struct RoomOptions {
    int32_t maxPlayers = 4;
    bool isOpen = true;
    bool isVisible = true;
    Table properties;
};

}  // namespace rooms
