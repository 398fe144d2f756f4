#pragma once

#include "server/frame/Call.h"

struct StageInfo;

/// The descent events' points: a stage played in a descent event earns its points, won or lost, and every point reward
/// that the player's total reaches is sent to the present box, once.
namespace server::descent {

/// The player's points in the event, 0 before the first stage.
int32_t points(Context& context, int32_t eventId);

/// Whether the stage is one of the event's, alone or in its co-op form.
bool isStageOf(Context& context, int32_t eventId, int32_t stageId);

/// Whether the stage's unlock stage is cleared; in an event that can be played together, a clear of the unlock
/// stage's co-op form counts too.
bool isUnlocked(Context& context, int32_t eventId, const StageInfo& stage);

/// Credits the points of a descent stage that has ended and sends the rewards reached. Answers "get_point",
/// "subjugate_point" (the total after) and "subjugate_reward" (each reward reached by this stage).
Object settle(Context& context, int32_t eventId, int32_t stageId, bool hasWon);

}  // namespace server::descent
