#include "engine/services/Clock.h"

#include <cstdlib>

namespace engine {

using namespace std::chrono;

namespace {

std::atomic<const Clock::Source*> replacement = nullptr;

/// Callers may take a steady time of 0 for "never".
constexpr Clock::Duration MANUAL_START = hours(1);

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

std::tm Clock::toLocal(int64_t unixSeconds)
{
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm fields{};
    localtime_r(&time, &fields);
    return fields;
}

std::tm Clock::toUtc(int64_t unixSeconds)
{
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm fields{};
    gmtime_r(&time, &fields);
    return fields;
}

int64_t Clock::fromLocal(std::tm time)
{
    time.tm_isdst = -1;
    return std::mktime(&time);
}

int64_t Clock::fromUtc(std::tm time)
{
    return timegm(&time);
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
