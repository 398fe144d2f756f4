#include "server/frame/Calendar.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/SampleCalendar.h"
#include "engine/services/Clock.h"
#include "server/frame/World.h"
#include "support/Paths.h"

#include <gmock/gmock.h>

namespace {

using namespace server;

int64_t at(int year, int month, int day, int hour = 12)
{
    return engine::Clock::fromLocal({.tm_hour = hour, .tm_mday = day, .tm_mon = month - 1, .tm_year = year - 1900});
}

struct Period {
    std::string start, end;
    void serialize(json::Archive& ar) { JSON_FIELDS(ar, start, end); }
};

class CalendarTest : public testing::Test {
protected:
    CalendarTest() { engine::Clock::setTimeZone("Asia/Tokyo"); }
    ~CalendarTest() override { sample_calendar::setShiftDays(0); }

    /// The sample's events, schedules, machines and news that run at the world's now.
    std::vector<std::string> running(int64_t now, bool lays = true) { return running(store, now, lays); }
    std::vector<std::string> running(const support::TemporaryFolder& folder, int64_t now, bool lays = true)
    {
        World world(
            folder.path() / "state.sqlite", support::contentFolder() / "files/dat", "https://localhost", 1,
            [now] { return now; }, lays);
        std::vector<std::string> names;
        world.transact([&](Context& c) {
            for (const EventDetailInfo& event : c.master.tables().events) {
                if (event.startTime <= now && now < event.endTime)
                    names.push_back(event.event_name);
            }
            for (const HiRateStageScheduleInfo& schedule : c.master.tables().hiRateSchedules) {
                if (isWithin(now, schedule.start_date, schedule.end_date))
                    names.push_back(schedule.maintitle);
            }
            for (const char* table : {"gacha_machines", "news"}) {
                const auto periods = c.catalog.rows<Period>(table);
                names.push_back(std::string(table) + " " +
                                std::to_string(std::ranges::count_if(periods, [&](const Period& period) {
                                    return isWithin(now, period.start, period.end);
                                })));
            }
        });
        return names;
    }

    /// How long ago the newest of the news that the world publishes at its now began, in days.
    double newestNewsAge(int64_t now)
    {
        World world(
            store.path() / "state.sqlite", support::contentFolder() / "files/dat", "https://localhost", 1,
            [now] { return now; }, true);
        int64_t newest = 0;
        world.transact([&](Context& c) {
            for (const Period& period : c.catalog.rows<Period>("news")) {
                if (isWithin(now, period.start, period.end))
                    newest = std::max(newest, stampTime(period.start));
            }
        });
        return static_cast<double>(now - newest) / SECONDS_PER_DAY;
    }

    support::TemporaryFolder store;
};

TEST_F(CalendarTest, TheSampleRunsAroundTheDayTheStoreWasMade)
{
    // Far from the sample's week, and far from each other, the same things run as on the same weekday of it: a
    // Thursday and a Tuesday.
    const std::pair<int64_t, int64_t> days[] = {{at(2029, 6, 14), at(2026, 1, 15)}, {at(2035, 11, 6), at(2026, 1, 13)}};
    for (const auto& [day, sampleDay] : days) {
        const support::TemporaryFolder sampleStore, farStore;
        const auto asWritten = running(sampleStore, sampleDay);
        ASSERT_THAT(asWritten, testing::Contains("Lantern Live"));
        EXPECT_EQ(running(farStore, day), asWritten);
        EXPECT_NE(sample_calendar::shiftDays(), 0);
        EXPECT_EQ(running(farStore, day, false).size(), 2);  // only the counts of machines and news
    }
}

TEST_F(CalendarTest, AStoreKeepsItsWeekAndMovesOnWhenItsCycleRunsOut)
{
    const int64_t made = at(2031, 3, 4);
    running(made);
    const int32_t week = sample_calendar::shiftDays();
    running(made + 20 * SECONDS_PER_DAY);
    EXPECT_EQ(sample_calendar::shiftDays(), week);
    // Half a year later the sample has been laid again, not left ended.
    EXPECT_THAT(running(made + 200 * SECONDS_PER_DAY), testing::Contains("Lantern Live"));
    EXPECT_EQ((sample_calendar::shiftDays() - week) % sample_calendar::CYCLE_DAYS, 0);
}

TEST_F(CalendarTest, SomeEventRunsOnEveryDayAfterTheStoreWasMade)
{
    const int64_t made = at(2026, 1, 10);
    running(made);
    for (int day = 1; day <= 120; ++day)
        ASSERT_THAT(running(made + day * SECONDS_PER_DAY), testing::Contains("Lantern Live")) << day;
}

TEST_F(CalendarTest, TheNewsAreNeverLongPast)
{
    // A store made on a Wednesday, read at noon on each day of the nine weeks after, through the turn of the
    // calendar's cycle: the newest news began within the last fortnight.
    const int64_t made = at(2026, 12, 30);
    for (int day = 0; day <= 63; ++day)
        ASSERT_LE(newestNewsAge(made + day * SECONDS_PER_DAY), 14.0) << day;
}

TEST_F(CalendarTest, WithoutItTheTablesKeepTheirDates)
{
    EXPECT_THAT(running(at(2031, 3, 4), false), testing::Not(testing::Contains("Lantern Live")));
    EXPECT_EQ(sample_calendar::shiftDays(), 0);
}

}  // namespace
