#include "data/master/SampleCalendar.h"
#include "engine/services/Clock.h"

#include <gmock/gmock.h>

namespace {

using namespace sample_calendar;

int64_t at(int year, int month, int day, int hour = 12)
{
    return engine::Clock::fromLocal({.tm_hour = hour, .tm_mday = day, .tm_mon = month - 1, .tm_year = year - 1900});
}

class SampleCalendarTest : public testing::Test {
protected:
    SampleCalendarTest() { engine::Clock::setTimeZone("Asia/Tokyo"); }
    ~SampleCalendarTest() override { setShiftDays(0); }
};

TEST_F(SampleCalendarTest, MovesToTheWeekOfTheStoreAndOnByCycles)
{
    struct Case {
        int64_t madeAt, now;
        int32_t days;
    };
    const Case cases[] = {
        {at(2026, 1, 10), at(2026, 1, 10), 0},          // the sample's own Saturday
        {at(2026, 1, 16, 23), at(2026, 2, 20), 0},      // later in its week, and within its cycle
        {at(2026, 1, 10, 4), at(2026, 1, 10, 4), 0},    // the calendar day counts, not the game's
        {at(2026, 1, 9), at(2026, 1, 9), -7},           // the Friday before belongs to the week before
        {at(2026, 12, 29), at(2026, 12, 29), 350},      // a Tuesday: the Saturday before it
        {at(2031, 6, 14), at(2031, 6, 14), 1981},       // years away, on a Saturday
        {at(2026, 12, 29), at(2027, 2, 13), 350 + 49},  // one cycle run out
        {at(2026, 12, 29), at(2027, 2, 12), 350},       // the day before
        {at(2026, 12, 29), at(2029, 3, 1), 350 + 49 * 16},
        {at(2018, 3, 3), at(2018, 3, 3), -2870},  // before the sample was written
    };
    for (const Case& c : cases)
        EXPECT_EQ(shiftFor(c.madeAt, c.now), c.days) << c.madeAt << " " << c.now;
}

TEST_F(SampleCalendarTest, WeekdaysAndTermsSurviveTheMove)
{
    for (const int64_t made : {at(2026, 12, 29), at(2033, 8, 2)}) {
        const int32_t days = shiftFor(made, made);
        // The sample's Saturday lands on a Saturday no more than six days before the day the store was made.
        const std::tm saturday = engine::Clock::toLocal(at(2026, 1, 10) + int64_t{days} * 86'400);
        EXPECT_EQ(saturday.tm_wday, 6);
        EXPECT_LE(made - (at(2026, 1, 10) + int64_t{days} * 86'400), 7 * 86'400);
        EXPECT_GE(made - (at(2026, 1, 10, 0) + int64_t{days} * 86'400), 0);
    }
}

TEST_F(SampleCalendarTest, MovesDatesInTheirOwnForm)
{
    EXPECT_EQ(moveDate("2026/01/10 12:00:00", 350), "2026/12/26 12:00:00");
    EXPECT_EQ(moveDate("2026/03/01", 1981), "2031/08/03");
    EXPECT_EQ(moveDate("2026/01/03 05:00:00", -7), "2025/12/27 05:00:00");
    EXPECT_EQ(moveDate("2025/12/29 00:00:00", 7), "2026/01/05 00:00:00");
    // Always and long over stay; so does what is no date.
    EXPECT_EQ(moveDate("2020/01/01 00:00:00", 350), "2020/01/01 00:00:00");
    EXPECT_EQ(moveDate("2037/12/31 23:59:59", 350), "2037/12/31 23:59:59");
    for (const char* text : {"2026/13/01", "2026/02/30 10:00:00", "2026-01-10 12:00:00", "2026/01/10T12:00:00",
                             "abcd/01/10", "2026/01/10 12:00", ""})
        EXPECT_EQ(moveDate(text, 350), text);
}

TEST_F(SampleCalendarTest, LaysOnlyTheTablesThatFollow)
{
    const std::string table = R"({"m_event": {"num_results": 2, "entry": [)"
                              R"({"event_name": "2026/01/10", "event_start_datetime": "2026/01/03 05:00:00",)"
                              R"( "note": "say \"2026/01/10\"", "event_end_datetime":"2026/03/01 00:00:00"},)"
                              R"({"event_start_datetime": "2020/01/01 00:00:00", "id": 20260110}]}})";
    setShiftDays(350);
    std::string moved = table;
    lay("m_event", moved);
    EXPECT_EQ(moved, R"({"m_event": {"num_results": 2, "entry": [)"
                     R"({"event_name": "2026/12/26", "event_start_datetime": "2026/12/19 05:00:00",)"
                     R"( "note": "say \"2026/01/10\"", "event_end_datetime":"2027/02/14 00:00:00"},)"
                     R"({"event_start_datetime": "2020/01/01 00:00:00", "id": 20260110}]}})");
    std::string kept = table;
    lay("stage", kept);
    EXPECT_EQ(kept, table);
    EXPECT_TRUE(follows("server/news"));
    EXPECT_TRUE(follows("m_hi_rate_stage_schedule.json"));
    EXPECT_FALSE(follows("news"));

    std::string broken = R"(["2026/01/10", "2026/01/1)";
    moveDates(broken, 350);
    EXPECT_EQ(broken, R"(["2026/12/26", "2026/01/1)");
}

}  // namespace
