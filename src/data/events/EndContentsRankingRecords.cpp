/*
 * Tells whether a ranking place is the local player's, by comparing its shard and user id with
 * those of the running game.
 */
#include "data/events/EndContentsRankingRecords.h"

#include "data/account/AccountData.h"

namespace {

ResponseEndContentsRankingData::PlayerShard playerShard = nullptr;

}  // namespace

// Passing null removes the reader, after which isLocalPlayer returns false.
void ResponseEndContentsRankingData::installPlayerShard(PlayerShard reader)
{
    playerShard = reader;
}

bool ResponseEndContentsRankingData::isLocalPlayer() const
{
    const std::string* shard = playerShard ? playerShard() : nullptr;
    const AccountData* account = AccountData::getInstance();
    return shard && account && shard_id == *shard && u_user_id == account->getUserData().id;
}
