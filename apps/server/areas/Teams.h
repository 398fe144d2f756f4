#pragma once

#include "server/frame/Call.h"

#include <array>

namespace server::teams {

constexpr int32_t SLOTS = 4;

/// Rows of `units`, the leader first.
using Members = std::array<std::optional<Row>, SLOTS>;

/// Refuses a team that the player does not have.
Members members(Context& context, int32_t teamNo);

/// The "u_team" of an answer.
Array json(Context& context);

}  // namespace server::teams
