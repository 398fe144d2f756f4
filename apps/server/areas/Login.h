#pragma once

#include "server/http/Messages.h"

namespace server {

class World;

/// The account service: trades a native token and a device's uuid for a session id and a shared key.
HttpReply answerNativeSession(World& world, const HttpRequest& request);

}  // namespace server
