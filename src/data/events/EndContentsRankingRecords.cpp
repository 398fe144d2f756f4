#include "data/events/EndContentsRankingRecords.h"

#include "data/account/AccountData.h"
#include "net/connection/HttpContext.h"

bool ResponseEndContentsRankingData::isLocalPlayer() const
{
    const HttpContext* context = HttpContext::getInstance();
    const AccountData* account = AccountData::getInstance();
    return context && account && shard_id == context->getShard() && u_user_id == account->getUserData().id;
}
