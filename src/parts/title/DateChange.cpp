/*
 * Decides whether a game day has ended between two server times. The login check applies the same
 * test to one static time that callers read and set by reference.
 */
#include "parts/title/DateChange.h"

#include "net/connection/HttpContext.h"

namespace {

constexpr int TURNING_HOUR = 5;
constexpr int64_t DAY_SECONDS = 24 * 60 * 60;

struct Moment {
    int dayOfMonth = 0;
    bool isBeforeTurn = false;
};

Moment momentOf(int64_t time)
{
    int day = 0, hour = 0;
    HttpContext::splitTime(time, nullptr, nullptr, &day, &hour, nullptr, nullptr);
    return {day, hour < TURNING_HOUR};
}

}  // namespace

int32_t checkDateChange(int64_t last, int64_t* now)
{
    const int64_t present = HttpContext::getInstance()->getServerTime();
    if (now)
        *now = present;
    if (last == 0)
        return -1;
    if (present - last >= DAY_SECONDS)
        return 1;
    const Moment from = momentOf(last), to = momentOf(present);
    // The times are under 24 hours apart here, so differing sides settle it: 04:00 to 06:00 gives
    // 1, 23:00 to 04:00 gives 0.
    return from.isBeforeTurn == to.isBeforeTurn ? from.dayOfMonth != to.dayOfMonth : from.isBeforeTurn;
}

void updateDateCheckTime(int64_t& time)
{
    time = HttpContext::getInstance()->getServerTime();
}

int64_t& loginCheckTime()
{
    static int64_t time = 0;
    return time;
}

int32_t checkLoginDateChange()
{
    return checkDateChange(loginCheckTime());
}
