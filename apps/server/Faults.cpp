/*
 * Makes a server's requests fail, wait or break off on demand. The setters record faults by
 * target, one general state and a list of watches; apply asks _takeDue what strikes a request,
 * lets it wait in _wait if it was given a place in _held, and then answers, breaks off or alters
 * the reply. _mutex guards this shared state, but it is free while a request sleeps or is being
 * answered, so up and other requests can get through.
 */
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
    // The smallest duration lies before any time on the clock, so _wait ends at its next look. The
    // entries are not erased here, since each waiting request still has an iterator to its own.
    for (Held& held : _held)
        held.release = Clock::Duration::min();
}

void Faults::close()
{
    // up takes the lock itself, and a std::mutex cannot be locked twice by one thread, so this
    // call comes before the lock.
    up();
    const std::scoped_lock lock(_mutex);
    _watches.clear();
}

void Faults::hold(const std::string& target, int64_t account)
{
    const std::scoped_lock lock(_mutex);
    // The empty callback is what marks a hold for _takeDue.
    _watches.push_back({target, account, {}});
}

void Faults::watch(const std::string& target, int64_t account, std::function<void()> comes)
{
    const std::scoped_lock lock(_mutex);
    _watches.push_back({target, account, std::move(comes)});
}

void Faults::forget(int64_t account)
{
    const std::scoped_lock lock(_mutex);
    std::erase_if(_watches, [account](const Watch& watch) { return watch.account == account; });
    // Delayed requests are kept under account 0, so forgetting a real account does not cut them
    // short.
    for (Held& held : _held) {
        if (held.account == account)
            held.release = Clock::Duration::min();
    }
}

void Faults::pauseBeforeWaiting(std::function<void()> pause)
{
    const std::scoped_lock lock(_mutex);
    _pauseBeforeWaiting = std::move(pause);
}

int Faults::heldRequests() const
{
    const std::scoped_lock lock(_mutex);
    // Leaves out requests that were let go but that _wait has not erased yet.
    return std::ranges::count_if(_held, [now = Clock::steady()](const Held& held) { return held.release > now; });
}

int Faults::countRequests(const std::string& target) const
{
    const std::scoped_lock lock(_mutex);
    return _requestCounts.contains(target) ? _requestCounts.at(target) : 0;
}

HttpReply Faults::apply(const std::string& target,
                        const std::function<HttpReply(const std::optional<Refusal>&)>& answer, const Sender& sender)
{
    const auto [fault, held] = _takeDue(target, sender);
    if (held) {
        std::function<void()> pause;
        {
            // Copied under the lock but called without it, so the pause may itself call up or
            // forget.
            const std::scoped_lock lock(_mutex);
            pause = _pauseBeforeWaiting;
        }
        if (pause)
            pause();
        _wait(*held);
    }
    // Hold, Down and Fail return without calling answer, so nothing is carried out. Maintenance
    // and Refuse hand it a refusal. The other kinds go on to the real answer below.
    switch (fault.kind) {
    case Kind::Hold:
    case Kind::Down: return {.breaksOff = true};
    case Kind::Fail: return HttpReply::error(fault.code, "failing on request");
    case Kind::Maintenance: return answer(Refusal{ResultCode::Maintenance, MAINTENANCE_NOTICE});
    case Kind::Refuse: return answer(Refusal{ResultCode{fault.code}, ""});
    default: break;
    }

    HttpReply reply = answer(std::nullopt);
    reply.breaksOff = fault.kind == Kind::Drop;
    // Flips the lowest bit of the middle byte, byte 5 in a body of 10, so the length stays the
    // same.
    if (fault.kind == Kind::Garble && !reply.body.empty())
        reply.body[reply.body.size() / 2] ^= 1;
    return reply;
}

void Faults::_set(const std::string& target, Fault fault)
{
    const std::scoped_lock lock(_mutex);
    _faults[target] = fault;
}

bool Faults::_isWatched(const std::string& target) const
{
    const std::scoped_lock lock(_mutex);
    return std::ranges::any_of(_watches, [&target](const Watch& watch) { return watch.target == target; });
}

Faults::Due Faults::_takeDue(const std::string& target, const Sender& sender)
{
    // Asked outside the lock: it reads the store.
    const int64_t account = sender && _isWatched(target) ? sender() : 0;
    std::vector<std::function<void()>> arrivals;
    bool isHeld = false;
    const std::scoped_lock lock(_mutex);
    // Counted before any fault is looked up, so requests that are held or fail count too.
    ++_requestCounts[target];
    // One request uses up every watch that matches it, so a watch and a hold on the same target
    // can both strike at once.
    for (auto watch = _watches.begin(); watch != _watches.end();) {
        if (watch->target != target || (watch->account != ANYONE && watch->account != account)) {
            ++watch;
            continue;
        }
        if (watch->comes)
            arrivals.push_back(std::move(watch->comes));
        else
            isHeld = true;
        watch = _watches.erase(watch);
    }
    for (const auto& arrival : arrivals)
        arrival();
    // A hold comes before the general state and the target's own fault, and the general state
    // before that fault. The one passed over keeps its span.
    if (isHeld)
        return {{Kind::Hold}, _held.insert(_held.end(), {Clock::Duration::max(), account})};
    if (_general != Kind::None)
        return {{_general}};

    const auto found = _faults.find(target);
    if (found == _faults.end() || found->second.span.times <= 0)
        return {};
    Span& span = found->second.span;
    // With times 1 and after 2, the first two requests bring after down to 0, the third is struck
    // and brings times to 0, and the fourth is stopped by the check above.
    if (span.after > 0) {
        --span.after;
        return {};
    }
    --span.times;
    if (found->second.kind != Kind::Delay)
        return {found->second};
    // The delay becomes a moment on the engine's clock, counted from the request's arrival.
    return {found->second, _held.insert(_held.end(), {Clock::steady() + found->second.delay, 0})};
}

void Faults::_wait(std::list<Held>::iterator held)
{
    std::unique_lock lock(_mutex);
    // A stepped clock tells nobody when it moves.
    while (held->release > Clock::steady()) {
        lock.unlock();
        std::this_thread::sleep_for(1ms);
        lock.lock();
    }
    // A list keeps this iterator valid while other requests come and go.
    _held.erase(held);
}

}  // namespace server
