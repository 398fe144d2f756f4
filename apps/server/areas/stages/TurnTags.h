#pragma once

#include <cstdint>
#include <string>

namespace server::stages {

/// Checks the tag of every object in a "turn_data", and answers the last turn that it reports, or 0. The tags are keyed
/// by the nonce of the request that began the battle and the player's id. Refuses with `BadArgument`.
int32_t verifyTurnRecords(const std::string& turnData, int64_t beginNonce, int64_t userId);

}  // namespace server::stages
