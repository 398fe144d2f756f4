#pragma once

#include "engine/services/Clock.h"
#include "server/Faults.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>

namespace rooms {
class Relay;
struct Verdict;
}  // namespace rooms

namespace server {

class Listener;
class World;
struct Context;

/// The account service, game server, resource server, help pages and room relay in one, serving from its construction
/// to its destruction. Every operation throws a `std::runtime_error` with a plain message when it fails.
///
/// It keeps a `ConstData` of its own: in a process with the game, start it first, so that the game finds its own.
class LocalServer {
public:
    struct Options {
        std::filesystem::path stateFolder;    ///< made if need be; holds the store and the certificate
        std::filesystem::path contentFolder;  ///< the content tool's output; empty for no tables and no files
        int port = 0;                         ///< 0 for a free one
        uint32_t seed = 1;
        std::function<int64_t()> clock = engine::Clock::unixSeconds;
        /// Lays the sample's time-limited content around the day on which the store was made, for play on any day;
        /// off, the tables keep their own dates, as tests and journeys expect.
        bool laysSampleCalendar = false;
    };

    explicit LocalServer(const Options& options);
    ~LocalServer();

    /// "https://127.0.0.1:PORT"
    std::string address() const;
    int port() const;
    /// "127.0.0.1:PORT": the room relay, on the UDP port of the same number.
    std::string relayAddress() const;
    const std::filesystem::path& certificate() const { return _certificate; }

    /// Makes the game in this process talk to this server and trust it.
    void pointGameHere() const;

    Faults& faults() { return _faults; }

    /// For a harness that steps its games' frames: the end of a game's connections to the relay, as when its process
    /// dies, taking effect on the relay's next turn.
    void dropRoomClientsAt(uint16_t port);
    /// For a harness that steps its games' frames: from the first call on, the relay answers only in
    /// `answerRelay`, between frames and never while one runs; holding waits for the relay's turn in progress to end.
    void holdRelayTurns();
    /// Lets the relay take its turns, at least one, until it has taken in `datagrams` in all (what the games have sent
    /// it so far) and sent every answer, and holds it again. It gives up after `longest` of real time, for datagrams
    /// that never came. Returns the datagrams taken in, which may be more than asked for when late ones came.
    uint64_t answerRelay(uint64_t datagrams, std::chrono::milliseconds longest);

    // An account is named by its device's uuid: the game's preference "uuid".

    /// Gives the device an account made by the named fixture. False, with nothing changed, if it has one already.
    bool createAccount(const std::string& deviceUuid, const std::string& fixture);
    /// What the server holds under a name that an area has registered, such as "stamina" or "item:5".
    std::string accountValue(const std::string& deviceUuid, const std::string& name);
    /// Makes the account hold that many of a count under such a name, as "item:41" or "chips".
    void setAccountValue(const std::string& deviceUuid, const std::string& name, int32_t num);
    /// Runs rules or SQL on an account, in a transaction.
    void withAccount(const std::string& deviceUuid, const std::function<void(Context&)>& work);

private:
    HttpReply _serve(const HttpRequest& request);
    HttpReply _route(const HttpRequest& request);
    /// On the relay's thread: a good ticket admits its player while the server holds its room.
    ::rooms::Verdict _admitToRoom(::rooms::Verdict verdict);

    std::filesystem::path _content;
    std::filesystem::path _certificate;
    Faults _faults;
    std::unique_ptr<World> _world;
    std::atomic<World*> _roomsWorld = nullptr;  ///< the world, for the relay's thread, once it is there
    std::unique_ptr<::rooms::Relay> _relay;
    std::unique_ptr<Listener> _listener;  // last, so that it stops first
};

}  // namespace server
