#include "engine/services/Clock.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace engine {

using namespace std::chrono;

namespace {

std::atomic<const Clock::Source*> replacement = nullptr;

/// Callers may take a steady time of 0 for "never".
constexpr Clock::Duration MANUAL_START = hours(1);

// Dates are reckoned in 64 bits, from the first day of year 1 to the last of year 9999: a device's time_t may have
// only 32, which end in January 2038.
constexpr int64_t EARLIEST = -62'135'596'800;
constexpr int64_t LATEST = 253'402'300'799;

bool fitsTimeT(int64_t unixSeconds)
{
    using Limits = std::numeric_limits<std::time_t>;
    return unixSeconds >= int64_t{Limits::min()} && unixSeconds <= int64_t{Limits::max()};
}

/// The calendar fields of a moment in UTC.
std::tm fieldsOf(int64_t unixSeconds)
{
    const sys_seconds time{seconds(std::clamp(unixSeconds, EARLIEST, LATEST))};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    std::tm fields{};
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(clock.hours().count());
    fields.tm_min = static_cast<int>(clock.minutes().count());
    fields.tm_sec = static_cast<int>(clock.seconds().count());
    fields.tm_wday = static_cast<int>(weekday(day).c_encoding());
    fields.tm_yday = static_cast<int>((day - sys_days(date.year() / January / 1)).count());
    return fields;
}

/// The moment of calendar fields in UTC. Fields outside their ranges carry over, as in a month of -1 or a 32nd day.
int64_t secondsOf(const std::tm& fields)
{
    const int64_t months = int64_t{fields.tm_year} * 12 + fields.tm_mon;
    const int64_t wholeYears = (months >= 0 ? months : months - 11) / 12;
    const auto yearNumber = static_cast<int>(std::clamp<int64_t>(wholeYears + 1900, -30'000, 30'000));
    const auto monthNumber = static_cast<unsigned>(months - wholeYears * 12 + 1);
    const sys_days first{year(yearNumber) / month(monthNumber) / 1};
    const int64_t day = first.time_since_epoch().count() + int64_t{fields.tm_mday} - 1;
    return day * 86'400 + int64_t{fields.tm_hour} * 3600 + int64_t{fields.tm_min} * 60 + fields.tm_sec;
}

/// How far the zone is ahead of UTC at a moment; beyond the device's time_t, by its standard time.
int64_t localOffsetAt(int64_t unixSeconds, int* isDaylight = nullptr)
{
    if (fitsTimeT(unixSeconds)) {
        const auto time = static_cast<std::time_t>(unixSeconds);
        std::tm fields{};
        if (localtime_r(&time, &fields)) {
            if (isDaylight)
                *isDaylight = fields.tm_isdst > 0;
            return fields.tm_gmtoff;
        }
    }
    if (isDaylight)
        *isDaylight = 0;
    return Clock::standardOffset();
}

}  // namespace

void Clock::setSource(const Source* source)
{
    replacement = source;
}

void Clock::setTimeZone(const std::string& zone)
{
    if (zone.empty())
        unsetenv("TZ");
    else
        setenv("TZ", zone.c_str(), 1);
    tzset();
}

Clock::Duration Clock::steady()
{
    const Source* source = replacement;
    return source ? source->steady() : steady_clock::now().time_since_epoch();
}

double Clock::steadySeconds()
{
    return duration<double>(steady()).count();
}

Clock::Duration Clock::wall()
{
    const Source* source = replacement;
    return source ? source->wall() : system_clock::now().time_since_epoch();
}

int64_t Clock::unixSeconds()
{
    return floor<seconds>(wall()).count();
}

int64_t Clock::unixMilliseconds()
{
    return floor<milliseconds>(wall()).count();
}

int64_t Clock::standardOffset()
{
    tzset();
    return -int64_t{::timezone};
}

std::tm Clock::toLocal(int64_t unixSeconds)
{
    unixSeconds = std::clamp(unixSeconds, EARLIEST, LATEST);
    int isDaylight = 0;
    const int64_t offset = localOffsetAt(unixSeconds, &isDaylight);
    std::tm fields = fieldsOf(unixSeconds + offset);
    fields.tm_isdst = isDaylight;
    return fields;
}

std::tm Clock::toUtc(int64_t unixSeconds)
{
    return fieldsOf(unixSeconds);
}

int64_t Clock::fromLocal(std::tm time)
{
    // The offset at the moment the fields would name in standard time, and again at the moment that gives.
    const int64_t asUtc = secondsOf(time);
    const int64_t first = asUtc - localOffsetAt(asUtc - standardOffset());
    return asUtc - localOffsetAt(first);
}

int64_t Clock::fromUtc(std::tm time)
{
    return secondsOf(time);
}

ManualClock::ManualClock(int64_t unixSeconds) : _steady(MANUAL_START.count())
{
    setDate(unixSeconds);
    Clock::setSource(this);
}

ManualClock::~ManualClock()
{
    const Clock::Source* self = this;
    replacement.compare_exchange_strong(self, nullptr);
}

void ManualClock::advance(Clock::Duration time)
{
    _steady += time.count();
    _wall += time.count();
}

void ManualClock::setDate(int64_t unixSeconds)
{
    _wall = Clock::Duration(seconds(unixSeconds)).count();
}

}  // namespace engine
