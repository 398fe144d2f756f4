/*
 * Keeps forked game processes in step through shared memory, where waiting means polling atomics
 * between short sleeps. Whichever game finds all live ones arrived asks for a relay round, waits
 * for the server's process to end it, and raises the generation that lets the rest go. One mutex
 * guards who is alive and who has arrived; a second one admits one game at a time to the mailbox,
 * whose state passes from ask through answer back to ask. A failure sets a flag that the barrier's
 * waits turn into an exception.
 */
#include "journeys/runner/Lockstep.h"

#include "journeys/runner/Failure.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace journey {
namespace {

constexpr auto longestServerWait = 120s;
constexpr auto pollInterval = 20us;

class Hold {
public:
    explicit Hold(pthread_mutex_t& mutex) : _mutex(mutex)
    {
        // EOWNERDEAD still hands over the lock, but the mutex must be marked consistent before it
        // is unlocked, or later locks would fail.
        if (pthread_mutex_lock(&_mutex) == EOWNERDEAD)
            pthread_mutex_consistent(&_mutex);
    }
    ~Hold() { pthread_mutex_unlock(&_mutex); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    pthread_mutex_t& _mutex;
};

Players bitOf(int player)
{
    return Players{1} << player;
}

void initShared(pthread_mutex_t& mutex)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    // A process killed while it holds the mutex leaves it to the next one.
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

}  // namespace

Lockstep& Lockstep::make()
{
    void* memory = mmap(nullptr, sizeof(Lockstep), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw Failure("cannot map shared memory");
    return *new (memory) Lockstep;
}

Lockstep::Lockstep()
{
    initShared(_mutex);
    initShared(_askMutex);
    for (auto& line : _doneLine)
        line = -1;
    for (auto& line : _followedLine)
        line = -1;
}

uint64_t Lockstep::datagramsSent() const
{
    uint64_t total = 0;
    for (const auto& sent : _sent)
        total += sent;
    return total;
}

// Both callers hold _mutex, and it stays held through the relay's round, so no game can join,
// leave or arrive meanwhile.
void Lockstep::_releaseIfAllArrived()
{
    // A follower of a line that is done takes no part in the next frame: it goes on to its next line, and arrives
    // again from there. Whether it left before another game arrived is then no race.
    for (int player = 0; player < MOST_PLAYERS; ++player) {
        const int64_t line = _followedLine[player];
        if ((_arrived & bitOf(player)) && line >= 0 && isLineDone(static_cast<size_t>(line), _followedActors[player]))
            _arrived &= ~bitOf(player);
    }
    // With games 0, 1 and 2 alive (binary 111) and 0 and 1 arrived (011), the masks differ and the
    // frame waits. The test for zero matters when nobody is alive: the masks would agree and
    // release a frame for no one.
    if (_arrived == 0 || (_arrived & _alive) != _alive)
        return;
    // What one game sent in the last frame is with the others before the next one, whatever the load.
    const uint64_t round = ++_relayRoundsAsked;
    const auto deadline = std::chrono::steady_clock::now() + longestServerWait;
    while (_relayRoundsDone < round) {
        if (_failed)
            throw Failure("another game of the journey failed");
        if (std::chrono::steady_clock::now() > deadline)
            throw Failure("the journey's relay does not answer");
        std::this_thread::sleep_for(pollInterval);
    }
    _arrived = 0;
    ++_generation;
}

Lockstep::Arrival Lockstep::arrive(int player, std::optional<size_t> followedLine, Players actors)
{
    uint64_t generation = 0;
    {
        Hold hold(_mutex);
        if (followedLine && isLineDone(*followedLine, actors))
            return Arrival::LineDone;
        _alive |= bitOf(player);
        _arrived |= bitOf(player);
        _followedLine[player] = followedLine ? static_cast<int64_t>(*followedLine) : -1;
        _followedActors[player] = actors;
        // Taken before the release, so that the last game to arrive notices its own: it keeps 7,
        // the release makes it 8, and the loop returns Ran at once.
        generation = _generation;
        _releaseIfAllArrived();
    }
    for (;;) {
        if (_generation != generation)
            return Arrival::Ran;
        if (_failed)
            throw Failure("another game of the journey failed");
        {
            Hold hold(_mutex);
            // The frame may have been released while this game waited for the lock. This comes
            // before the line's check, or a follower counted into the frame would answer LineDone
            // instead of running it.
            if (_generation != generation)
                return Arrival::Ran;
            if (followedLine && isLineDone(*followedLine, actors)) {
                _arrived &= ~bitOf(player);
                return Arrival::LineDone;
            }
            // A game that died leaves the others to play on.
            _releaseIfAllArrived();
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

// One number stands for all lines up to it: finishing 5 covers 0 to 4 too. Followers notice it at
// their next poll.
void Lockstep::finishLine(int player, size_t line)
{
    _doneLine[player] = static_cast<int64_t>(line);
}

bool Lockstep::isLineDone(size_t line, Players actors) const
{
    for (int player = 0; player < MOST_PLAYERS; ++player) {
        if ((actors & bitOf(player)) && _doneLine[player] < static_cast<int64_t>(line))
            return false;
    }
    return true;
}

void Lockstep::join(int player)
{
    Hold hold(_mutex);
    _alive |= bitOf(player);
}

void Lockstep::leave(int player)
{
    Hold hold(_mutex);
    _alive &= ~bitOf(player);
    // Otherwise a game that joins again would count as arrived before it reaches the barrier. A
    // waiting game releases the frame at its next poll.
    _arrived &= ~bitOf(player);
}

void Lockstep::fail()
{
    // Takes no lock, so it gets through even while a game holds the mutex and waits for the relay.
    _failed = true;
}

void Lockstep::reportFrame(int player, int64_t wallNanoseconds, int64_t steadyNanoseconds, uint64_t datagramsSent,
                           uint16_t roomPort)
{
    _walls[player] = wallNanoseconds;
    _steady = std::max<int64_t>(_steady, steadyNanoseconds);
    // With 40 sent by earlier processes and 5 by this one, the total is 45.
    _sent[player] = _sentBefore[player] + datagramsSent;
    if (roomPort != 0)
        _roomPort[player] = roomPort;
}

int64_t Lockstep::wallNanoseconds() const
{
    int64_t earliest = 0;
    for (const auto& wall : _walls) {
        // Zero marks a game that has not reported yet: 0, 500, 300 and 0 give 300.
        if (const int64_t value = wall; value != 0 && (earliest == 0 || value < earliest))
            earliest = value;
    }
    return earliest;
}

int64_t Lockstep::latestWallNanoseconds() const
{
    int64_t latest = 0;
    for (const auto& wall : _walls)
        latest = std::max<int64_t>(latest, wall);
    return latest;
}

void Lockstep::publishServer(int32_t port, const std::string& certificate)
{
    std::strncpy(_certificate.data(), certificate.c_str(), _certificate.size() - 1);
    // Stored last, since a port of 0 or more ends the wait in serverPort, and the certificate must
    // be in place by then.
    _serverPort = port;
}

int32_t Lockstep::serverPort() const
{
    const auto deadline = std::chrono::steady_clock::now() + longestServerWait;
    while (_serverPort < 0) {
        if (std::chrono::steady_clock::now() > deadline)
            throw Failure("the journey's server did not start");
        std::this_thread::sleep_for(1ms);
    }
    return _serverPort;
}

bool Lockstep::ask(const std::string& request, std::string& answer)
{
    Hold hold(_askMutex);
    if (request.size() >= _mail.size())
        throw Failure("too long a request for the server's process");
    std::strncpy(_mail.data(), request.c_str(), _mail.size() - 1);
    _mailState = 1;
    const auto deadline = std::chrono::steady_clock::now() + longestServerWait;
    while (_mailState != 2) {
        if (std::chrono::steady_clock::now() > deadline || _serverPort == 0)
            throw Failure("the journey's server does not answer");
        std::this_thread::sleep_for(pollInterval);
    }
    answer = _mail.data();
    // Emptied only after the answer is copied out. _askMutex is still held, so no other request
    // can change _isDone before it is returned.
    _mailState = 0;
    return _isDone;
}

// The request stays in place, so a second call before answer gives the same one.
std::optional<std::string> Lockstep::takeRequest()
{
    if (_mailState != 1)
        return std::nullopt;
    return std::string(_mail.data());
}

void Lockstep::answer(bool isDone, const std::string& text)
{
    _isDone = isDone;
    std::strncpy(_mail.data(), text.c_str(), _mail.size() - 1);
    _mail.back() = '\0';
    // Set last, because the asker reads the text and _isDone once it sees 2.
    _mailState = 2;
}

// There is room for one dead game at a time, so this waits until takeGone puts back -1. Past the
// deadline it returns without throwing.
void Lockstep::reportGone(int player)
{
    _gone = player;
    const auto deadline = std::chrono::steady_clock::now() + longestServerWait;
    while (_gone >= 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(pollInterval);
}

std::optional<int> Lockstep::takeGone()
{
    const int32_t player = _gone;
    if (player < 0)
        return std::nullopt;
    _gone = -1;
    return player;
}

}  // namespace journey
