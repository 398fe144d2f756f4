// The friend lists. Nobody can befriend anybody yet, so both lists are empty.
// TODO(FriendLayer): friends, requests and their answers, with the screen that sends them

#include "server/frame/Area.h"

namespace server {

namespace {

Object friendList(Call&)
{
    return {{"friend_data", Array()}};
}

const Command commands[] = {{"getFriendList", friendList}, {"getFriendWaitList", friendList}};

}  // namespace

}  // namespace server
