#pragma once

#include "server/frame/Call.h"

/// Co-op rooms, in the tables `rooms`, `room_members` and `room_meetings`.
namespace server::lobby {

/// How many other players the player has shared a room with.
int32_t countPlayersMet(Context& context);

}  // namespace server::lobby
