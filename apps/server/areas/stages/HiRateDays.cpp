/*
 * Decides whether a high-rate stage may be played at the call's time. requireOpenNowIfHiRate looks
 * for the ruling row with hiRateRowOf, and requireOpenNow then tests that row's schedule first and
 * its weekday second, refusing at the first that fails.
 */
#include "server/areas/stages/HiRateDays.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ScheduleRecords.h"
#include "engine/services/Clock.h"
#include "server/frame/Calendar.h"
#include "server/frame/Refusal.h"

#include <algorithm>
#include <array>

namespace server::stages {

namespace {

/// Whether a high-rate stage is open on that weekday (0 Sunday).
bool isOpenOn(const HiRateStageInfo& row, int32_t weekday)
{
    // The order must be that of tm_wday, from Sunday at 0, because the weekday is the index.
    const std::array<int32_t, 7> flags{row.is_sun, row.is_mon, row.is_tue, row.is_wed,
                                       row.is_thu, row.is_fir, row.is_sat};
    return weekday >= 0 && weekday < 7 && flags[static_cast<size_t>(weekday)] != 0;
}

}  // namespace

const HiRateStageInfo* hiRateRowOf(const Context& c, int32_t stageId)
{
    // The stage's own row wins over a twin's. Only without one is the id looked up as a co-op
    // stage, and the row of its solo twin returned.
    if (const HiRateStageInfo* row = c.master.getHiRateStageInfoFromStageID(stageId))
        return row;
    for (const HiRateMultiInfo& twin : c.master.tables().hiRateMultiStages) {
        if (twin.multi_stage_id == stageId)
            return c.master.getHiRateStageInfoFromStageID(twin.stage_id);
    }
    return nullptr;
}

void requireOpenNow(const Context& c, const HiRateStageInfo& row)
{
    const auto& schedules = c.master.tables().hiRateSchedules;
    const auto schedule = std::ranges::find(schedules, row.schedule_id, &HiRateStageScheduleInfo::schedule_id);
    // A row whose schedule is not in the table is refused like one out of its dates; that test
    // must come first, as it guards the dereference.
    require(schedule != schedules.end() && isWithin(c.now, schedule->start_date, schedule->end_date),
            ResultCode::NotAvailable, "This schedule is not on now.");
    require(isOpenOn(row, engine::Clock::toLocal(c.now).tm_wday), ResultCode::NotAvailable,
            "This stage is closed today.");
}

void requireOpenNowIfHiRate(const Context& c, int32_t stageId)
{
    if (const HiRateStageInfo* row = hiRateRowOf(c, stageId))
        requireOpenNow(c, *row);
}

}  // namespace server::stages
