#pragma once

#include "server/areas/stages/StageRecords.h"
#include "server/frame/Call.h"

struct StageInfo;

/// The live events' scores: each stage keeps the player's best, the event adds the bests up, every score reward that
/// the sum reaches is sent to the present box once, and the players and the event's rivals are ranked by the sum and
/// by each stage's best.
namespace server::live {

/// Refuses a stage that is not one of the event's, or whose time to open has not come.
void requireOpenStage(Call& call, int32_t eventId, int32_t stageId);

/// The player's place by the event's sum of bests; 0 before any score.
int32_t rankOf(Context& context, int32_t eventId);

/// Keeps an ended play's score when it beats the stage's best, adds the gain to the event's sum and sends the rewards
/// that the sum reaches. Answers "ranking" (the place after it), "total_score" and "high_score_bonus" (each score
/// reward reached by this play, as "m_live_event_achieve_reward_id").
Object settle(Call& call, int32_t eventId, const StageInfo& stage, const stages::Report& report);

}  // namespace server::live
