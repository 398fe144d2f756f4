#pragma once

#include "server/frame/Call.h"

/// The medal exchange and the disk exchange.
namespace server::exchanges {

/// Moves every bought login bonus that still has days on by one and sends that day's gift; called at the first login
/// of a game day. Answers the days reached, as "m_sp_login_bonus_id" and "day".
Array deliverBoughtBonuses(Context& context);

}  // namespace server::exchanges
