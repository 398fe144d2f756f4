#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The sample game's time-limited content (events, schedules, machines, campaigns, news, bonuses) is written around
/// one Saturday, `SAMPLE_DAY`. A server that lays it around another day moves every date of the tables that follow
/// the calendar by a whole number of weeks, so that weekdays stay what they were; the server and the game read the
/// same tables moved by the same days. Dates more than `REACH_DAYS` from the sample's day mean "always" or "long over"
/// and never move.
namespace sample_calendar {

/// 2026/01/10, counted in days from 1970/01/01.
constexpr int32_t SAMPLE_DAY = 20'463;
/// The sample's events run from the week before its day to 50 days after it: a cycle of seven weeks begins again
/// before they end, so that one of them always runs.
constexpr int32_t CYCLE_DAYS = 49;
constexpr int32_t REACH_DAYS = 366;

/// The days by which the sample is moved for a store made at `madeAt` and a server started at `now` (Unix seconds,
/// read in local time): to the week of the day the store was made, and on by whole cycles once that has run out.
int32_t shiftFor(int64_t madeAt, int64_t now);

/// The days by which this process reads the tables; 0 until a server or the server's answer sets it.
int32_t shiftDays();
void setShiftDays(int32_t days);

/// Whether the table follows the calendar: see the list in SampleCalendar.cpp.
bool follows(std::string_view table);

/// "2026/01/31 23:59:59" or "2026/01/31" moved by whole days, in the same form; any other text, or a date out of
/// reach, as it was.
std::string moveDate(std::string_view text, int32_t days);

/// Moves every date in a table's JSON text by the process's days, when the table follows the calendar.
void lay(std::string_view table, std::string& text);
/// The same with given days, for any table.
void moveDates(std::string& text, int32_t days);

}  // namespace sample_calendar
