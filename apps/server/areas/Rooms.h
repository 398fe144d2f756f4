#pragma once

#include "server/frame/Call.h"
#include "server/frame/Json.h"

#include <functional>
#include <map>

/// Co-op rooms, in the tables `rooms`, `room_members` and `room_meetings`.
namespace server::lobby {

/// How many other players the player has shared a room with.
int32_t countPlayersMet(Context& context);

/// The open rooms to which their hosts have invited the player, as "random_invite" lists them.
Array listRandomInvitations(Context& context);
/// Invites the player's friends into the player's room, as its menu will offer them.
void inviteFriends(Context& context, int64_t manageId);
/// Whether an open room has that id: a ticket to any other is no longer good.
bool holdsRoom(Context& context, const std::string& roomId);
/// A room whose session's battle some member has begun and not ended; nobody may join it then.
bool isPlaying(Context& context, int64_t manageId);

/// The players that each live room holds on the relay, by room id. Called on the server's threads.
using Occupancy = std::function<std::map<std::string, int32_t>()>;
/// Lets the rules of the server at that address ask its relay who is in a room, until the owner forgets it.
void rememberRelay(const std::string& serverAddress, const void* owner, Occupancy occupancy);
void forgetRelay(const std::string& serverAddress, const void* owner);

}  // namespace server::lobby
