#pragma once

#include <chrono>
#include <cstdint>

/// The server's clock, in Unix seconds: set from the time of each answer, and run on by the device's clocks in
/// between. The connection holds the one that counts and sets it; what is dated by the server (schedules, mail,
/// stamina) reads it here.
class ServerClock {
public:
    ServerClock();
    ~ServerClock();
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    /// The clock made last that is still there; null without one.
    static const ServerClock* current() { return _current; }

    void set(int64_t seconds);
    /// Changing the device's date does not move it.
    int64_t now() const;
    /// Follows the device's date forwards, and so counts time spent asleep.
    int64_t nowClamped() const;

private:
    static inline ServerClock* _current = nullptr;

    int64_t _seconds = 0;
    std::chrono::nanoseconds _steadyAtSet{};
    std::chrono::nanoseconds _wallAtSet{};
};
