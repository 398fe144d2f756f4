#pragma once

#include "rooms/Protocol.h"
#include "rooms/Relay.h"

#include <cstdint>
#include <string>

// The game server hands a player the three keys of a room; the relay later checks what the player made of them.
//
// The third key is the ticket: "ROOM.AUID.EXPIRES.ROLE.MAC", ROLE being "host" or "guest" and the MAC HMAC-SHA256
// under the setting `rooms.ticketKey`. Only a host's ticket creates its room on the relay. The first two are the
// AES-128 key and, in hexadecimal, the vector with which the game enciphers the ticket; both are derived from the
// player and the same setting, so that the relay keeps no state.

namespace server::tickets {

inline constexpr const char* KEY_SETTING = "rooms.ticketKey";
/// How long a ticket admits its player.
inline constexpr int64_t LIFETIME = 30 * 60;

struct RoomKeys {
    std::string key1;  ///< AES key, 16 characters
    std::string key2;  ///< vector, 32 upper-case hexadecimal digits
    std::string key3;  ///< the ticket
};

enum class Role { Guest, Host };

/// `room` holds only letters, digits, "_" and "-".
RoomKeys issue(const std::string& secret, const std::string& room, int64_t auid, const std::string& shard, int64_t now,
               Role role);

/// Reads "user=AUID&shard=SHARD&data=HEX", deciphers the data and checks the ticket in it. The identity's name is the
/// auid, and its room the ticket's, which only a host's ticket may create. Whether the server still holds that room
/// is for the caller to ask.
::rooms::Verdict check(const std::string& secret, const std::string& authentication, int64_t now);

}  // namespace server::tickets
