/*
 * Pins down exact results of the basic services: value conversion and JSON, text encodings, random
 * numbers, the clock and worker threads. Most tests compare fixed inputs with known answers. The
 * clock's time zone, the pending work count and the hold on thread starts are shared by the
 * process, so tests that change the zone set it again at the end, and those that start workers
 * wait for them to finish.
 */
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/Utf.h"
#include "engine/services/ValueJson.h"
#include "engine/services/WorkerThread.h"
#include "support/EdgeNumbers.h"

#include <atomic>
#include <bit>
#include <future>
#include <thread>

#include <gmock/gmock.h>

using namespace engine;
using namespace std::chrono_literals;

TEST(Value, ConvertsBetweenNumbersFlagsAndText)
{
    // Text is read up to the first character that does not belong to the number, and a fraction is
    // cut towards zero.
    EXPECT_EQ(Value("-42 apples").asInt(), -42);
    EXPECT_EQ(Value("apples").asInt(), 0);
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    // Converting a double this large to an integer is undefined in C++, so it has to be caught
    // before the cast.
    EXPECT_EQ(Value(1e300).asInt64(), 0);
    EXPECT_EQ(Value(true).asInt(), 1);
    EXPECT_EQ(Value(int64_t{1} << 40).asString(), "1099511627776");
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_TRUE(Value(0.5).asBool());

    const ValueMap intent = {{"tab", 2}};
    EXPECT_EQ(valueOr(intent, "tab", 7), 2);
    EXPECT_EQ(valueOr(intent, "page", 7), 7);
}

TEST(Value, SurvivesJson)
{
    // The text holds a NUL and a quotation mark, both of which JSON must escape to bring back all
    // four bytes.
    const Value nested = ValueMap{{"list", ValueVector{1, 0.1, Value(), false}}, {"text", std::string("a\0\"b", 4)}};
    EXPECT_EQ(parseJsonValue(toJsonText(nested)), nested);
    EXPECT_FALSE(parseJsonValue("{\"cut\":"));
    // A parser that calls itself for each bracket could run out of stack at this depth.
    EXPECT_TRUE(parseJsonValue(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(Value, ReadsNumbersAtTheEdgesOfADoubleFromJsonExactly)
{
    for (const auto& [text, value] : support::edgeNumbers()) {
        SCOPED_TRACE(text.substr(0, 60));
        const auto read = parseJsonValue(R"({"n": [)" + text + "]}");
        ASSERT_EQ(read.has_value(), value.has_value());
        // Without a value the number must be refused, which the check above has already covered.
        if (!value)
            continue;
        const Value& number = read->asMap().at("n").asVector().at(0);
        EXPECT_EQ(number.getType(), Value::Type::Real);
        // Comparing bits tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(number.asDouble()), std::bit_cast<uint64_t>(*value)) << number.asDouble();
    }
    // The smallest int64 stays an integer; 2^64 - 1 is too large for one and becomes a double.
    EXPECT_EQ(parseJsonValue("[-9223372036854775808, 18446744073709551615, 4294967295]"),
              Value(ValueVector{INT64_MIN, 18446744073709551615.0, int64_t{4294967295}}));
}

TEST(Utf, ConvertsEveryLengthOfCharacter)
{
    // The characters take 1, 2, 3 and 4 bytes, and the last needs two units in UTF-16. Length and
    // prefix count characters: 4 here, not 10 bytes.
    const std::string text = "aé祭🏮";
    EXPECT_EQ(utf::toUtf32(text), U"aé祭🏮");
    EXPECT_EQ(utf::toUtf16(text), u"aé祭🏮");
    EXPECT_EQ(utf::toUtf8(u"aé祭🏮"), text);
    EXPECT_EQ(utf::length(text), 4u);
    EXPECT_EQ(utf::prefix(text, 3), "aé祭");
}

TEST(Utf, ReplacesWhatIsMalformed)
{
    // In turn: a stray continuation byte, a cut character, an overlong form, a surrogate, a value
    // past U+10FFFF and a byte UTF-8 never uses. Each gives one replacement as a whole, and the
    // "z" after it survives.
    for (const std::string broken : {"\x80", "\xE7\xA5", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_EQ(utf::toUtf32(broken + "z"), U"\uFFFDz");
    EXPECT_EQ(utf::toUtf8(std::u16string{0xD83C, 'z'}), "\uFFFDz");
}

TEST(Random, ASeedMeansTheSameEverywhere)
{
    Random random(5489);  // the generator's reference seed: 3499211612, 581869302, 3890346734
    EXPECT_EQ(random.next(), 3499211612u);
    // The result agrees with 10 + 581869302 mod 10. One draw is used, so the next call gets the
    // third number.
    EXPECT_EQ(random.integer(10, 19), 12);
    EXPECT_FLOAT_EQ(random.real(), 3890346734.0 / 4294967296.0);
}

TEST(Random, ReachesBothEndsAndNothingBeyond)
{
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(random.integer(-2, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-2, -1, 0, 1, 2));
    // This range holds 2^32 values, a width that wraps to 0 in 32 bits.
    EXPECT_NE(random.integer(INT32_MIN, INT32_MAX), random.integer(INT32_MIN, INT32_MAX));
}

TEST(Clock, FollowsAManualClockAndTheChosenZone)
{
    constexpr int64_t NEW_YEAR_2026 = 1767225600;
    {
        ManualClock clock(NEW_YEAR_2026);
        const auto start = Clock::steady();
        clock.advance(90s);
        EXPECT_EQ(Clock::unixSeconds(), NEW_YEAR_2026 + 90);
        // Setting the date moves the calendar only, so steady time still shows the 90 s.
        clock.setDate(1000);
        EXPECT_EQ(Clock::steady() - start, 90s);
    }
    // Once the manual clock is gone, real time is back; the manual date would read close to 1000.
    EXPECT_GT(Clock::unixSeconds(), 1000000);

    // In this notation a minus means east of Greenwich, so midnight UTC is 9 o'clock here.
    Clock::setTimeZone("JST-9");
    EXPECT_EQ(Clock::toLocal(NEW_YEAR_2026).tm_hour, 9);
    EXPECT_EQ(Clock::fromLocal(Clock::toLocal(NEW_YEAR_2026)), NEW_YEAR_2026);
    Clock::setTimeZone("");
}

TEST(Clock, ReckonsDatesIn64BitsPast2038)
{
    // Weekdays count from Sunday as 0 and days of the year from 0: 29 February is 31 + 28 = 59.
    // Two rows lie just outside the 32-bit range, at 2^31 and -2^31 - 1.
    const struct {
        int64_t unixSeconds;
        int year, month, day, hour, minute, second, weekday, dayOfYear;
    } dates[] = {
        {4'102'444'799, 2099, 12, 31, 23, 59, 59, 4, 364}, {2'147'483'648, 2038, 1, 19, 3, 14, 8, 2, 18},
        {13'574'606'400, 2400, 2, 29, 12, 0, 0, 2, 59},    {-2'147'483'649, 1901, 12, 13, 20, 45, 51, 5, 346},
        {-62'135'596'800, 1, 1, 1, 0, 0, 0, 1, 0},         {253'402'300'799, 9999, 12, 31, 23, 59, 59, 5, 364},
    };
    for (const char* zone : {"UTC0", "JST-9", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        Clock::setTimeZone(zone);
        for (const auto& date : dates) {
            const std::tm utc = Clock::toUtc(date.unixSeconds);
            EXPECT_EQ(std::tuple(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                                 utc.tm_wday, utc.tm_yday),
                      std::tuple(date.year, date.month, date.day, date.hour, date.minute, date.second, date.weekday,
                                 date.dayOfYear))
                << date.unixSeconds;
            EXPECT_EQ(Clock::fromUtc(utc), date.unixSeconds);
            // A zone can push the outermost dates over a year's edge: the last second of 9999 is
            // already in the year 10000 at UTC+9.
            if (date.year > 1 && date.year < 9999) {
                EXPECT_EQ(Clock::fromLocal(Clock::toLocal(date.unixSeconds)), date.unixSeconds) << zone;
            }
        }
    }
    Clock::setTimeZone("JST-9");
    // 23:59:59 UTC on the last day of 2099 plus nine hours is 08:59:59 on the first of 2100.
    EXPECT_EQ(Clock::toLocal(4'102'444'799).tm_year + 1900, 2100);
    EXPECT_EQ(Clock::toLocal(4'102'444'799).tm_hour, 8);
    EXPECT_EQ(Clock::standardOffset(), 9 * 3600);
    Clock::setTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(Clock::toLocal(1'782'907'200).tm_hour, 14) << "summer time, 2026-07-01 12:00 UTC";
    Clock::setTimeZone("");
}

TEST(WorkerThread, IsPendingFromItsStartToItsEnd)
{
    std::promise<void> release;
    WorkerThread worker;
    worker.start([&] { release.get_future().wait(); });
    // The job counts as soon as start returns, even if its thread has not begun to run.
    EXPECT_EQ(PendingWork::count(PendingWork::Kind::Worker), 1);
    EXPECT_EQ(PendingWork::count(PendingWork::Kind::Request), 0);
    EXPECT_FALSE(PendingWork::waitFor(PendingWork::Kind::Worker, 1ms));

    release.set_value();
    EXPECT_TRUE(PendingWork::waitFor(PendingWork::Kind::Worker, 30s));
}

TEST(WorkerThread, AJobStartedInAHeldFrameBeginsOnlyOnceTheFrameIsOverOrItsOwnerWaits)
{
    std::atomic<int> begun = 0;
    WorkerThread first;
    WorkerThread second;
    WorkerThread::holdStarts();
    first.start([&] { ++begun; });
    second.start([&] { ++begun; });
    // The pause gives a wrongly released job time to show itself.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(begun, 0) << "however idle the machine";
    EXPECT_EQ(PendingWork::count(PendingWork::Kind::Worker), 2) << "a stepped clock still waits for them";

    // Joining must let the held job begin, or the owner would wait for it forever.
    first.join();
    EXPECT_EQ(begun, 1) << "an owner that waits lets its own job begin, and no other";
    WorkerThread::releaseStarts();
    EXPECT_TRUE(PendingWork::waitFor(PendingWork::Kind::Worker, 30s));
    EXPECT_EQ(begun, 2);

    first.start([&] { ++begun; });
    EXPECT_TRUE(PendingWork::waitFor(PendingWork::Kind::Worker, 30s)) << "outside a held frame a job begins at once";
    EXPECT_EQ(begun, 3);
}
