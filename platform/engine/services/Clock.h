#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

/// Where all time comes from. Nothing else reads the system's clocks, so that tests can step and move them.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;

    class Source {
    public:
        virtual ~Source() = default;
        virtual Duration steady() const = 0;
        virtual Duration wall() const = 0;
    };

    /// Null puts the system's clocks back. The source must outlive its use.
    static void setSource(const Source* source);

    /// A POSIX zone such as "JST-9" for the whole process; empty for the system's own.
    static void setTimeZone(const std::string& zone);

    /// Time since some fixed moment; never runs backwards.
    static Duration steady();
    static double steadySeconds();

    /// Time since 1970 by the device's calendar, which the player can change.
    static Duration wall();
    static int64_t unixSeconds();
    static int64_t unixMilliseconds();

    /// Calendars are reckoned in 64 bits, whatever the size of the device's time_t, from year 1 to year 9999.
    static std::tm toLocal(int64_t unixSeconds);
    static std::tm toUtc(int64_t unixSeconds);
    static int64_t fromLocal(std::tm time);
    static int64_t fromUtc(std::tm time);
    /// How far the zone's standard time, without daylight saving, is ahead of UTC.
    static int64_t standardOffset();
};

/// A clock that moves only when told to. It is the process's clock for as long as it exists.
class ManualClock : public Clock::Source {
public:
    explicit ManualClock(int64_t unixSeconds);
    ~ManualClock() override;

    /// Lets time pass on both clocks.
    void advance(Clock::Duration time);

    /// Changes the calendar alone.
    void setDate(int64_t unixSeconds);

    Clock::Duration steady() const override { return Clock::Duration(_steady); }
    Clock::Duration wall() const override { return Clock::Duration(_wall); }

private:
    std::atomic<int64_t> _steady;
    std::atomic<int64_t> _wall;
};

}  // namespace engine
