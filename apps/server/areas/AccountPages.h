#pragma once

#include "server/http/Messages.h"

#include <optional>

namespace server {

class World;
struct Context;

/// The backup, take-over and contact pages; nothing for any other path.
std::optional<HttpReply> answerAccountPage(World& world, const HttpRequest& request);

/// Gives the context's account a take-over code, in place of any it had, as the backup page does.
void issueTakeOverCode(Context& context, const std::string& code);

}  // namespace server
