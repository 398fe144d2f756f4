#include "data/master/MasterDates.h"

#include "engine/services/Clock.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace {

/// In 64 bits: a date past 2038 must not pass through a 32-bit time_t.
int64_t parseLocalTime(const std::string& text, const char* format)
{
    std::tm time{};
    if (!strptime(text.c_str(), format, &time))
        return 0;
    return engine::Clock::fromUtc(time) - engine::Clock::standardOffset();
}

/// Records hold 32-bit times. An end date past 2038 must stay in the future, not wrap into the past.
int32_t saturate(int64_t seconds)
{
    using Limits = std::numeric_limits<int32_t>;
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, Limits::min(), Limits::max()));
}

}  // namespace

int32_t masterDateTimeToUnixTime(const std::string& text)
{
    return saturate(parseLocalTime(text, "%Y/%m/%d %H:%M:%S"));
}

int32_t masterDateToUnixTime(const std::string& text)
{
    return saturate(parseLocalTime(text, "%Y/%m/%d"));
}

int64_t serverDateTimeToUnixTime(const std::string& text)
{
    return parseLocalTime(text, "%Y-%m-%d %H:%M:%S");
}
