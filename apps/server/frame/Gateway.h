#pragma once

#include "server/frame/Refusal.h"
#include "server/http/Messages.h"

#include <optional>

namespace server {

class World;

/// The game server's side of the protocol: checks a request's token, container and signature, has the command carried
/// out once however often it arrives, and proves and seals the answer. With a `forced` refusal nothing is carried out.
HttpReply answerCommand(World& world, const std::string& command, const HttpRequest& request,
                        const std::optional<Refusal>& forced);

/// The account whose session the request names, or 0.
int64_t senderOf(World& world, const HttpRequest& request);

}  // namespace server
