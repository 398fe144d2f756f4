#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rooms {

class Table;
class Value;

/// Whom a connection's authentication names.
struct Identity {
    std::string name;  ///< the player's name in rooms
    std::string room;  ///< the only room that it may join; empty for any
    /// Whether it may create the room: only its host may, so that the host is the first in it and its master.
    bool mayCreate = false;
};

/// The relay's judgement of an authentication text: an identity, or the error that refuses it.
struct Verdict {
    int32_t error = 0;
    Identity identity;
};

/// What a value costs the relay to hold: `VALUE_COST` for each value and key, and the bytes of its texts. A value
/// takes about that much memory, whatever its encoding.
inline constexpr size_t VALUE_COST = 48;
size_t heldBytes(const Value& value);
size_t heldBytes(const Table& table);

/// What a packet handed to the transport counts against its receiver's backlog, until the transport lets it go
/// (acknowledged, sent once if unreliable, or dropped with its connection): its bytes, `QUEUED_PACKET_COST` for
/// itself and `QUEUED_FRAGMENT_COST` for each `QUEUED_FRAGMENT_BYTES` of it or part, the fragments that it would take
/// at the smallest MTU. Each is more than the transport's own record costs.
inline constexpr size_t QUEUED_PACKET_COST = 64;
inline constexpr size_t QUEUED_FRAGMENT_COST = 128;
inline constexpr size_t QUEUED_FRAGMENT_BYTES = 548;

/// Holds rooms for the clients that connect, on a thread of its own, from construction to destruction.
///
/// It keeps every room's players, properties and cached events, numbers the players from 1, makes the creator the
/// master and passes that on to the lowest number left, and ends a room when its last player goes. A packet that is
/// too large, cannot be read or is out of turn drops its sender and nobody else, and so does a write that would make a
/// player or a room hold more than its share. A receiver for which more would wait than its backlog's share is
/// dropped too. One identity has one connection: a later hello with it replaces the earlier connection. A connection
/// that has not authenticated in time is dropped, and when every place is taken a newcomer takes the place of the
/// connection that has waited longest without a hello, so that clients that never say who they are cannot keep the
/// places of those that would.
class Relay {
public:
    struct Options {
        std::string host = "127.0.0.1";
        uint16_t port = 0;  ///< 0 for a free one
        size_t largestPacket = 32 * 1024;
        /// How long a silent client keeps its place, in milliseconds.
        uint32_t silenceLimit = 10000;
        size_t mostClients = 128;
        /// How long a connection may take to authenticate, from its first datagram, in milliseconds.
        uint32_t helloLimit = 5000;
        // What a player and a room may hold, counted by `heldBytes`, and what may wait for a receiver, counted as
        // above. The game's own room session holds far less: a player's properties with the fullest record that it
        // publishes ("UD": four characters with five accessories each) cost 13,009; a room's properties about 1,200;
        // a begin-stage event, the only event that it caches, about 320; a joiner's answer in a full room about 40 KB.
        // Each client holds its player, a room and that room's cache at the most, and has its backlog: 256 KiB, and
        // 32 MiB at 128 clients.
        size_t mostPlayerBytes = 64 * 1024;
        size_t mostRoomBytes = 16 * 1024;
        /// For the events that a room keeps for those who enter later; the oldest go first.
        size_t mostCachedBytes = 16 * 1024;
        /// What may wait for one receiver, sent but not yet acknowledged or not yet sent.
        size_t mostQueuedBytes = 160 * 1024;
        /// What a client's own packets may hold in the transport while they wait for the relay's turn; one more
        /// packet may start past it, of `mostQueuedBytes` at the most, the largest that the relay sends or takes in.
        size_t mostWaitingBytes = 64 * 1024;
        /// Called on the relay's thread.
        std::function<Verdict(const std::string& authentication)> authenticate;
    };

    /// Throws `std::runtime_error` when it cannot listen.
    explicit Relay(Options options);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    /// "host:port"
    std::string address() const;
    uint16_t port() const { return _port; }

    /// Each room's name and number of players, as of the last packet handled.
    std::map<std::string, int32_t> occupancy() const;

    /// What waits for every receiver together, counted as above, as of the last turn.
    size_t queuedBytes() const { return _queuedBytes; }
    /// The datagrams received so far whose every answer has gone out.
    uint64_t datagramsHandled() const { return _datagramsHandled; }
    /// For a harness that steps a game's frames beside the relay: from the first call on, the relay takes its turns
    /// only between `allowTurns` and `holdTurns`, so that what a frame sends is answered after the frame and never
    /// while it runs. Holding waits for the turn in progress to end. From any thread.
    void allowTurns();
    void holdTurns();
    /// The turns ended so far, each one a pass over what had come in, its answers sent.
    uint64_t turnsTaken() const { return _turns; }
    /// Drops the clients that send from this local UDP port, as a relay would that had heard them hang up, and tells
    /// them so, should they still be there; from any thread, taking effect on the relay's next turn.
    void dropClientsAt(uint16_t port);

private:
    struct State;

    void _run();
    /// One pass over what has come in, its answers handed to the transport.
    void _takeEvents();
    void _dropAskedPorts();
    void _publish();
    /// False when the turn is held; then it has waited a little for the hold to end.
    bool _beginTurn();
    void _endTurn();

    Options _options;
    uint16_t _port = 0;
    std::unique_ptr<State> _state;
    mutable std::mutex _occupancyMutex;
    std::map<std::string, int32_t> _occupancy;
    std::atomic<bool> _isStopping = false;
    std::atomic<uint64_t> _datagramsHandled = 0;
    std::atomic<size_t> _queuedBytes = 0;
    std::mutex _turnMutex;
    std::condition_variable _turnChanged;
    std::atomic<bool> _isStepped = false;  ///< a harness allows and holds the turns
    bool _isHeld = false;
    bool _isInTurn = false;
    std::atomic<uint64_t> _turns = 0;
    std::mutex _dropMutex;
    std::vector<uint16_t> _portsToDrop;
    std::thread _thread;
};

}  // namespace rooms
