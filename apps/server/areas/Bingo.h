#pragma once

#include "server/frame/Call.h"

namespace server::bingo {

/// Reaches the first sheet of every bingo that runs, as the player's first list after the bingo opened to her did on
/// that game day: what she had done earlier that day counts for none of its missions.
void openFirstSheets(Context& context, int64_t day);

}  // namespace server::bingo
