/*
 * Moves the dates inside the JSON text of a fixed set of tables by one shared number of days.
 * shiftFor works out that number and setShiftDays stores it; lay then checks the table's name and
 * rewrites its text before the text is parsed. The shift must therefore be set before the tables
 * are read, as a later change does not reach records already parsed.
 */
#include "data/master/SampleCalendar.h"

#include "engine/services/Clock.h"

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <fmt/format.h>

namespace sample_calendar {

namespace {

// Atomic, so one thread may set the shift while another reads tables. Until it is set, 0 leaves
// each text as it is.
std::atomic<int32_t> g_shiftDays{0};

/// The tables whose dates follow the calendar. A table of the server's own catalog is named "server/NAME".
constexpr std::array FOLLOWERS = {
    std::string_view("m_event"),
    std::string_view("m_hi_rate_stage_schedule"),
    std::string_view("m_multi_stage_schedule"),
    std::string_view("m_event_daily_mission"),
    std::string_view("m_event_master_mission"),
    std::string_view("m_daily_mission"),
    std::string_view("m_master_mission"),
    std::string_view("m_home_navigate"),
    std::string_view("m_login_bonus"),
    std::string_view("m_bingo_sheet"),
    std::string_view("m_battle_schedule"),
    std::string_view("server/news"),
    std::string_view("server/gacha_machines"),
    std::string_view("server/medal_rewards"),
    std::string_view("server/disk_products"),
    std::string_view("server/store_products"),
};

/// The local calendar day of a moment, in days from 1970/01/01.
int64_t localDay(int64_t unixSeconds)
{
    const std::tm local = engine::Clock::toLocal(unixSeconds);
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, so 126, 0 and 31 mean 2026/01/31.
    const year_month_day date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                              day(static_cast<unsigned>(local.tm_mday))};
    return sys_days(date).time_since_epoch().count();
}

// Division that rounds down, where C++ rounds toward zero. For -3 and 7, a / b is 0 with a
// remainder, and the signs differ, so the result is -1. The divisor must not be 0.
int64_t floorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool readNumber(std::string_view text, size_t at, size_t length, int& value)
{
    if (at + length > text.size())
        return false;
    const char* first = text.data() + at;
    // The digits are checked first because from_chars would accept a minus sign and would stop
    // quietly at a later non-digit.
    for (size_t i = 0; i < length; ++i) {
        if (first[i] < '0' || first[i] > '9')
            return false;
    }
    return std::from_chars(first, first + length, value).ec == std::errc();
}

}  // namespace

// A store made 10 days after SAMPLE_DAY gets a base of 7; one made 3 days before it gets -7.
int32_t shiftFor(int64_t madeAt, int64_t now)
{
    // The sample's week begins on its Saturday; a store made on any day of a later (or earlier) week takes that week.
    const int64_t base = floorDiv(localDay(madeAt) - SAMPLE_DAY, 7) * 7;
    // Whole cycles since the shifted start: two and a half cycles later gives 2. A clock before
    // that start counts as 0, so the dates are never moved back further than the base.
    const int64_t cycles = std::max<int64_t>(0, floorDiv(localDay(now) - SAMPLE_DAY - base, CYCLE_DAYS));
    return static_cast<int32_t>(base + cycles * CYCLE_DAYS);
}

int32_t shiftDays()
{
    return g_shiftDays.load();
}

void setShiftDays(int32_t days)
{
    g_shiftDays.store(days);
}

bool follows(std::string_view table)
{
    // Names match whole, with or without the ending: "m_event.json" is found as "m_event".
    if (table.ends_with(".json"))
        table.remove_suffix(5);
    return std::ranges::find(FOLLOWERS, table) != FOLLOWERS.end();
}

std::string moveDate(std::string_view text, int32_t days)
{
    // "YYYY/MM/DD" with or without " HH:MM:SS"
    int y = 0, m = 0, d = 0;
    // The length is tested first, which keeps the indexes 4, 7 and 10 inside the text. The time
    // part is carried along unread.
    const bool isDate = (text.size() == 10 || (text.size() == 19 && text[10] == ' ')) && text[4] == '/' &&
                        text[7] == '/' && readNumber(text, 0, 4, y) && readNumber(text, 5, 2, m) &&
                        readNumber(text, 8, 2, d);
    if (!isDate || days == 0)
        return std::string(text);
    using namespace std::chrono;
    const year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // A day such as 2026/02/30 has the right form but does not exist; turning it into a day count
    // would make it 2026/03/02.
    if (!date.ok())
        return std::string(text);
    const int64_t number = sys_days(date).time_since_epoch().count();
    // Dates further than REACH_DAYS from SAMPLE_DAY stay put; those exactly at the limit still
    // move.
    if (number < SAMPLE_DAY - REACH_DAYS || number > SAMPLE_DAY + REACH_DAYS)
        return std::string(text);
    // Going through the day count carries over months and years: 2026/01/31 plus 7 days is
    // 2026/02/07.
    const year_month_day moved{sys_days(std::chrono::days(number + days))};
    return fmt::format("{:04}/{:02}/{:02}{}", static_cast<int>(moved.year()), static_cast<unsigned>(moved.month()),
                       static_cast<unsigned>(moved.day()), text.substr(10));
}

void moveDates(std::string& text, int32_t days)
{
    if (days == 0)
        return;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        // A string literal: copy it whole, escapes included, and move it when it is nothing but a date.
        size_t end = i + 1;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal.
        while (end < text.size() && text[end] != '"')
            end += text[end] == '\\' ? 2 : 1;
        // A backslash as the very last character steps past the end.
        end = std::min(end, text.size());
        const std::string_view inner = std::string_view(text).substr(i + 1, end - i - 1);
        out += '"';
        out += inner.size() == 10 || inner.size() == 19 ? moveDate(inner, days) : std::string(inner);
        // A literal that never closes gets no quote added, so damaged text is not repaired on its
        // way to the parser.
        if (end < text.size())
            out += '"';
        i = end + 1;
    }
    text = std::move(out);
}

void lay(std::string_view table, std::string& text)
{
    if (follows(table))
        moveDates(text, shiftDays());
}

}  // namespace sample_calendar
