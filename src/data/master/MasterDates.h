#pragma once

#include <cstdint>
#include <string>

// Each of these takes its text as the device's standard time, and gives 0 for a text of another form.

/// "2026/01/31 23:59:59"
int32_t masterDateTimeToUnixTime(const std::string& text);

/// "2026/01/31", as the midnight that begins the day.
int32_t masterDateToUnixTime(const std::string& text);

/// "2026-01-31 23:59:59"
int64_t serverDateTimeToUnixTime(const std::string& text);
