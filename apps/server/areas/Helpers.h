#pragma once

#include "server/frame/Call.h"

/// The characters that a player can borrow for a stage.
namespace server::helpers {

struct Helper {
    int64_t ownerId;  ///< 0 for a stand-in.
    int32_t unitId;
    int32_t luck;
};

/// An entry, counted from 1, of the list that the player was last shown; none for any other.
std::optional<Helper> offered(Context& context, int32_t listNo);

}  // namespace server::helpers
