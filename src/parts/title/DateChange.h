#pragma once

#include <cstdint>

// The game's day turns at 05:00 local time. All times are the server's, in Unix seconds.

/// 0 while it is still the game day of `last`, 1 after it, and -1 when `last` is 0.
int32_t checkDateChange(int64_t last, int64_t* now = nullptr);
/// Sets a time to the present.
void updateDateCheckTime(int64_t& time);

/// When the daily login was last accepted; 0 makes the next one due.
int64_t& loginCheckTime();
int32_t checkLoginDateChange();
