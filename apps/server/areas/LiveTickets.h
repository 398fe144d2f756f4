#pragma once

#include "server/frame/Call.h"

/// The passes that a live event's stages cost, bought with disks and spent when a stage begins.
namespace server::live {

/// Charges what the event's stage costs, refusing with `CannotAfford`; a stage that the event's table does not price
/// costs nothing.
void spendTickets(Call& call, int32_t eventId, int32_t stageId);

}  // namespace server::live
