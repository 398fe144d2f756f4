/*
 * Adds the sender's shard and auid, read from the shared objects each time the pairs are built.
 */
#include "net/requests/FriendRequests.h"

#include "data/account/AccountData.h"
#include "net/connection/HttpContext.h"

void FriendSenderRequest::addPairs()
{
    add("s_shard_id", HttpContext::getInstance()->getShard());
    add("s_auid", AccountData::getInstance()->getUserData().auid);
}
