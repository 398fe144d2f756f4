#pragma once

#include "server/frame/Json.h"

namespace server {
class Call;
}

/// The ranked battle's seasons, battle points, opponents, fans and rewards.
namespace server::ranked {

/// Before a ranked battle begins: a season must run, the stage must be the one of the player's class group, the
/// opponent one of the last offer, and a battle point is spent (refused with `CannotAfford` without one).
void enter(Call& call, int32_t stageId);

/// The parts of the battle begun: one for each of the opponent's dancers.
int32_t parts(Call& call);

/// After it ended with so many parts won: the play, fans, streak and the fan rewards reached. Answers "fan", "ranking"
/// and "fan_bonus".
Object settle(Call& call, int32_t wonParts);

}  // namespace server::ranked
