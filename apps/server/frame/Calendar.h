#pragma once

#include <cstdint>
#include <string>

namespace server {

constexpr int64_t SECONDS_PER_DAY = 24 * 60 * 60;

/// Numbers the game's days, which turn at five in the morning, local time.
int64_t gameDay(int64_t unixSeconds);

/// Unix seconds of a table's "2026/01/31 23:59:59" or "2026/01/31".
int64_t stampTime(const std::string& stamp);

/// Whether the time lies between two such stamps. An end without a time of day includes that whole day.
bool isWithin(int64_t unixSeconds, const std::string& start, const std::string& end);

}  // namespace server
