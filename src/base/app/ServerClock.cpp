#include "base/app/ServerClock.h"

#include "engine/services/Clock.h"

#include <algorithm>

using engine::Clock;
using namespace std::chrono_literals;

ServerClock::ServerClock()
{
    _current = this;
}

ServerClock::~ServerClock()
{
    if (_current == this)
        _current = nullptr;
}

void ServerClock::set(int64_t seconds)
{
    _seconds = seconds;
    _steadyAtSet = Clock::steady();
    _wallAtSet = Clock::wall();
}

int64_t ServerClock::now() const
{
    return _seconds + (Clock::steady() - _steadyAtSet) / 1s;
}

int64_t ServerClock::nowClamped() const
{
    return _seconds + std::max<int64_t>((Clock::wall() - _wallAtSet) / 1s, 0);
}
