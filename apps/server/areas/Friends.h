#pragma once

#include "server/frame/Call.h"
#include "server/frame/Json.h"

/// Friends and friend requests between players, in the tables `friendships` and `friend_requests`.
namespace server::friends {

int32_t count(Context& context);
/// How many friends the player's level allows.
int32_t limit(Context& context);
bool isFriend(Context& context, int64_t otherId);
/// Makes the player and the other friends at once, as an accepted request would; nothing when they are already.
void befriend(Context& context, int64_t otherId);

// The lists of the answers: the player's friends, and the requests that wait for the player's answer.
Array list(Context& context);
Array waiting(Context& context);

}  // namespace server::friends
