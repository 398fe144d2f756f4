/*
 * Turns times into game days and compares them with the date stamps of tables.
 */
#include "server/frame/Calendar.h"

#include "data/master/MasterDates.h"
#include "engine/services/Clock.h"

namespace server {

namespace {

constexpr int64_t DAY_TURNS_AFTER = 5 * 60 * 60;

bool hasTimeOfDay(const std::string& stamp)
{
    return stamp.find(':') != stamp.npos;
}

}  // namespace

int64_t gameDay(int64_t unixSeconds)
{
    // Local 04:59 on January 2, 1970 is (86400 + 17940 - 18000) / 86400 = 0, and 05:00 is 1.
    return (engine::Clock::fromUtc(engine::Clock::toLocal(unixSeconds)) - DAY_TURNS_AFTER) / SECONDS_PER_DAY;
}

int64_t stampTime(const std::string& stamp)
{
    return hasTimeOfDay(stamp) ? masterDateTimeToUnixTime(stamp) : masterDateToUnixTime(stamp);
}

bool isWithin(int64_t unixSeconds, const std::string& start, const std::string& end)
{
    // The end is exclusive: "2026/01/31" lasts until the next midnight.
    return stampTime(start) <= unixSeconds && unixSeconds < stampTime(end) + (hasTimeOfDay(end) ? 0 : SECONDS_PER_DAY);
}

}  // namespace server
