#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include <pthread.h>

namespace journey {

/// A journey plays at most this many games at once, named A, B, C and D.
constexpr int MOST_PLAYERS = 4;

/// Which players a line of a journey names: a bit for each, none for every player.
using Players = uint32_t;

/// What the processes of a journey with several games share: a barrier at every frame, the server's clock, and the
/// server process's mailbox. It lies in memory mapped before the processes were forked; every field is plain or
/// atomic, and the mutex is shared between processes.
class Lockstep {
public:
    /// Maps it, shared with the processes forked from now on.
    static Lockstep& make();

    // The barrier

    enum class Arrival { Ran, LineDone };

    /// Waits until every live game has arrived at this frame, and then for a round of the relay, in which it answers
    /// every datagram sent so far; a follower of a line leaves instead once the line's players have finished it.
    /// Throws when another game has failed.
    Arrival arrive(int player, std::optional<size_t> followedLine, Players actors);
    /// The player has finished the line, or passed it after a restart.
    void finishLine(int player, size_t line);
    bool isLineDone(size_t line, Players actors) const;
    /// A game that is about to start takes part in every frame from now on: the others wait for its first arrival,
    /// so that no game's clock runs ahead of one that is still starting.
    void join(int player);
    /// A game that is killed, ends or fails takes no part in the frames that follow, until it joins again.
    void leave(int player);
    void fail();
    bool hasFailed() const { return _failed; }

    // What the games report after each frame

    void reportFrame(int player, int64_t wallNanoseconds, int64_t steadyNanoseconds, uint64_t datagramsSent,
                     uint16_t roomPort);
    /// The datagrams of the player's earlier processes, so that a restarted one counts on from them.
    uint64_t datagramsBefore(int player) const { return _sentBefore[player]; }
    void startProcess(int player)
    {
        _sentBefore[player] = _sent[player];
        _killDue[player] = false;
    }
    uint16_t roomPort(int player) const { return _roomPort[player]; }
    /// The server's calendar: the earliest of the games', so that it never runs ahead of one of them.
    int64_t wallNanoseconds() const;
    /// The latest of the games' calendars: where a restarted game takes up the time.
    int64_t latestWallNanoseconds() const;
    int64_t steadyNanoseconds() const { return _steady; }

    // The server's process

    void publishServer(int32_t port, const std::string& certificate);
    /// Waits for the server's process to be ready: its port, or 0 when it could not start.
    int32_t serverPort() const;
    std::string certificate() const { return _certificate.data(); }
    /// The relay's rounds, which the barrier asks for and the server's process takes, each with every game at the
    /// barrier: the relay answers only in them, between frames and never while one runs.
    uint64_t relayRoundsAsked() const { return _relayRoundsAsked; }
    void finishRelayRound(uint64_t round) { _relayRoundsDone = round; }
    /// What the games have sent the relay so far, their earlier processes' too.
    uint64_t datagramsSent() const;
    void publishHeldRequests(int held) { _heldRequests = held; }
    int heldRequests() const { return _heldRequests; }

    /// From a game: a request that the server's process carries out, and its answer; false when it failed, with the
    /// answer saying why.
    bool ask(const std::string& request, std::string& answer);
    /// In the server's process: the request waiting, if any, and then its answer.
    std::optional<std::string> takeRequest();
    void answer(bool isDone, const std::string& text);

    /// From the runner: a game has died. The relay drops its connections at once, and the server forgets the kill
    /// that it had armed for the game and lets go of the request that it held for it.
    void reportGone(int player);
    std::optional<int> takeGone();

    /// From the server's process: the request that a game's armed kill waited for has come.
    void markKillDue(int player) { _killDue[player] = true; }
    bool isKillDue(int player) const { return _killDue[player]; }
    void clearKillDue(int player) { _killDue[player] = false; }

    void stopServer() { _isStopping = true; }
    bool isStoppingServer() const { return _isStopping; }

private:
    Lockstep();
    void _releaseIfAllArrived();

    mutable pthread_mutex_t _mutex;
    Players _alive = 0;
    Players _arrived = 0;
    std::atomic<uint64_t> _generation = 0;
    std::array<std::atomic<int64_t>, MOST_PLAYERS> _doneLine{};
    /// Of each game that has arrived: the line that it follows, or -1 where it takes a step of its own, and that
    /// line's players.
    std::array<int64_t, MOST_PLAYERS> _followedLine{};
    std::array<Players, MOST_PLAYERS> _followedActors{};
    std::atomic<bool> _failed = false;

    std::array<std::atomic<int64_t>, MOST_PLAYERS> _walls{};
    std::atomic<int64_t> _steady = 0;
    std::array<std::atomic<uint64_t>, MOST_PLAYERS> _sent{};
    std::array<uint64_t, MOST_PLAYERS> _sentBefore{};
    std::array<std::atomic<uint16_t>, MOST_PLAYERS> _roomPort{};
    std::atomic<uint64_t> _relayRoundsAsked = 0;
    std::atomic<uint64_t> _relayRoundsDone = 0;

    std::atomic<int32_t> _serverPort = -1;
    std::array<char, 1024> _certificate{};
    std::atomic<int> _heldRequests = 0;
    std::atomic<bool> _isStopping = false;

    pthread_mutex_t _askMutex;
    std::atomic<int> _mailState = 0;  // 0 empty, 1 asked, 2 answered
    bool _isDone = false;
    std::array<char, 8192> _mail{};
    std::atomic<int32_t> _gone = -1;
    std::array<std::atomic<bool>, MOST_PLAYERS> _killDue{};
};

}  // namespace journey
