#pragma once

#include "server/frame/Call.h"

struct HiRateStageInfo;

/// When the stages of the high-rate schedules may be played: within their schedule's dates, on the weekdays that
/// their row opens. The form of such a stage that is played in a room keeps the days of the stage played alone.
namespace server::stages {

/// The schedule row of a high-rate stage, or of the stage whose co-op form it is; null for any other stage.
const HiRateStageInfo* hiRateRowOf(const Context& c, int32_t stageId);

/// Refuses the row's stage outside its schedule's dates, or on a weekday that the row does not open.
void requireOpenNow(const Context& c, const HiRateStageInfo& row);

/// The same for any stage, which passes when no high-rate row rules it.
void requireOpenNowIfHiRate(const Context& c, int32_t stageId);

}  // namespace server::stages
