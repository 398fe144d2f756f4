#pragma once

#include "server/http/Messages.h"

#include <optional>

namespace server {

class World;

/// The backup, take-over and contact pages; nothing for any other path.
std::optional<HttpReply> answerAccountPage(World& world, const HttpRequest& request);

}  // namespace server
