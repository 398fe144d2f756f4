#include "server/Faults.h"

#include "engine/services/Clock.h"

#include <algorithm>
#include <thread>

namespace server {

using engine::Clock;
using namespace std::chrono_literals;

namespace {

/// The notice, the separator that the game splits at, and the time.
constexpr const char* MAINTENANCE_NOTICE =
    "The stage is being rebuilt.\nPlease come back a little later./@-@/Back soon";

}  // namespace

void Faults::fail(const std::string& target, int status, Span span)
{
    _set(target, {Kind::Fail, span, status});
}

void Faults::refuse(const std::string& command, int32_t resultCode, Span span)
{
    _set(command, {Kind::Refuse, span, resultCode});
}

void Faults::drop(const std::string& target, Span span)
{
    _set(target, {Kind::Drop, span});
}

void Faults::garble(const std::string& target, Span span)
{
    _set(target, {Kind::Garble, span});
}

void Faults::delay(const std::string& target, std::chrono::duration<double> time, Span span)
{
    _set(target, {.kind = Kind::Delay, .span = span, .delay = std::chrono::round<Clock::Duration>(time)});
}

void Faults::down()
{
    const std::scoped_lock lock(_mutex);
    _general = Kind::Down;
}

void Faults::maintenance()
{
    const std::scoped_lock lock(_mutex);
    _general = Kind::Maintenance;
}

void Faults::up()
{
    const std::scoped_lock lock(_mutex);
    _general = Kind::None;
    _faults.clear();
    std::ranges::fill(_releaseTimes, Clock::Duration::min());
}

int Faults::heldRequests() const
{
    const std::scoped_lock lock(_mutex);
    return std::ranges::count_if(_releaseTimes, [now = Clock::steady()](auto time) { return time > now; });
}

int Faults::countRequests(const std::string& target) const
{
    const std::scoped_lock lock(_mutex);
    return _requestCounts.contains(target) ? _requestCounts.at(target) : 0;
}

HttpReply Faults::apply(const std::string& target,
                        const std::function<HttpReply(const std::optional<Refusal>&)>& answer)
{
    const Fault fault = _takeDue(target);
    switch (fault.kind) {
    case Kind::Down: return {.breaksOff = true};
    case Kind::Fail: return HttpReply::error(fault.code, "failing on request");
    case Kind::Maintenance: return answer(Refusal{ResultCode::Maintenance, MAINTENANCE_NOTICE});
    case Kind::Refuse: return answer(Refusal{ResultCode{fault.code}, ""});
    case Kind::Delay: _hold(fault.delay); break;
    default: break;
    }

    HttpReply reply = answer(std::nullopt);
    reply.breaksOff = fault.kind == Kind::Drop;
    if (fault.kind == Kind::Garble && !reply.body.empty())
        reply.body[reply.body.size() / 2] ^= 1;
    return reply;
}

void Faults::_set(const std::string& target, Fault fault)
{
    const std::scoped_lock lock(_mutex);
    _faults[target] = fault;
}

Faults::Fault Faults::_takeDue(const std::string& target)
{
    const std::scoped_lock lock(_mutex);
    ++_requestCounts[target];
    if (_general != Kind::None)
        return {_general};

    const auto found = _faults.find(target);
    if (found == _faults.end() || found->second.span.times <= 0)
        return {};
    Span& span = found->second.span;
    if (span.after > 0) {
        --span.after;
        return {};
    }
    --span.times;
    return found->second;
}

void Faults::_hold(std::chrono::nanoseconds time)
{
    std::unique_lock lock(_mutex);
    const auto release = _releaseTimes.insert(_releaseTimes.end(), Clock::steady() + time);
    // A stepped clock tells nobody when it moves.
    while (*release > Clock::steady()) {
        lock.unlock();
        std::this_thread::sleep_for(1ms);
        lock.lock();
    }
    _releaseTimes.erase(release);
}

}  // namespace server
