/*
 * Runs a game server inside the process: an HTTP listener, a relay on the UDP port of the same
 * number, and a world of accounts stored in the state folder. HTTP requests enter through _serve,
 * which turns exceptions into error replies, and _route picks the command, file or account page
 * that answers, with _faults in front of all but the pages. The relay has its clients approved by
 * _admitToRoom, which asks the world about the room. The public methods let a harness prepare
 * accounts and control when the relay takes its turns.
 */
#include "server/LocalServer.h"

#include "engine/services/Config.h"
#include "engine/services/Misses.h"
#include "server/areas/AccountPages.h"
#include "server/areas/Login.h"
#include "server/areas/Rooms.h"
#include "server/frame/Accounts.h"
#include "server/frame/Gateway.h"
#include "server/frame/World.h"
#include "server/http/Listener.h"
#include "server/http/StaticFiles.h"
#include "server/relay/RoomTickets.h"

#include <fmt/format.h>

#include <thread>

namespace server {

namespace {

/// With a free port, how often to look for one whose number is free for UDP too.
constexpr int PORT_ATTEMPTS = 20;

// Gives what follows the prefix, or nothing if the path does not start with it: "/orvapi/login"
// after "/orvapi/" gives "login", and "/orvapi/" alone gives an empty string.
std::optional<std::string> after(std::string_view prefix, const std::string& path)
{
    return path.starts_with(prefix) ? std::optional(path.substr(prefix.size())) : std::nullopt;
}

/// Outside a command nobody is there to be refused, so a refusal is an error like any other.
void transactOrThrow(World& world, const std::function<void(Context&)>& work)
{
    // Only a Refusal is translated; an exception of another type passes through as it is.
    try {
        world.transact(work);
    } catch (const Refusal& refusal) {
        throw std::runtime_error(refusal.message);
    }
}

}  // namespace

LocalServer::LocalServer(const Options& options) : _content(options.contentFolder)
{
    // The certificate and the database both go into this folder, so it has to exist first.
    std::filesystem::create_directories(options.stateFolder);
    const auto certificate = Certificate::loadOrMake(options.stateFolder);
    _certificate = certificate.file;
    // The game finds the relay by the server's own address, on the UDP port of the same number.
    for (int attempt = 1;; ++attempt) {
        // With port 0 the system chooses the number. The new listener is made before the
        // assignment destroys the last one, whose port is therefore still taken, so each attempt
        // tries another number.
        _listener = std::make_unique<Listener>(certificate, options.port);
        try {
            _relay = std::make_unique<::rooms::Relay>(::rooms::Relay::Options{
                .port = static_cast<uint16_t>(_listener->port()),
                .authenticate = [this, clock = options.clock](const std::string& authentication) {
                    // The ticket is checked first, with the key from the settings and the server's
                    // clock. _admitToRoom then adds what only the world can tell.
                    return _admitToRoom(
                        tickets::check(engine::Config::text(tickets::KEY_SETTING), authentication, clock()));
                }});
            break;
        } catch (const std::runtime_error&) {
            // A fixed port leaves nothing else to try, so its first failure is passed on. With
            // port 0 that happens at the 20th.
            if (options.port != 0 || attempt == PORT_ATTEMPTS)
                throw;
        }
    }
    // The world is given the server's address, which is known only once the listener has its port.
    _world =
        std::make_unique<World>(options.stateFolder / "state.sqlite", _content.empty() ? "" : _content / "files/dat",
                                address(), options.seed, options.clock, options.laysSampleCalendar);
    _roomsWorld = _world.get();
    lobby::rememberRelay(address(), this, [relay = _relay.get()] { return relay->occupancy(); });
    // Started last, because _serve uses the world and a request may come in at once.
    _listener->start([this](const HttpRequest& request) { return _serve(request); });
}

LocalServer::~LocalServer()
{
    // The entry made in the constructor holds a plain pointer to the relay, so it has to go before
    // the relay does.
    lobby::forgetRelay(address(), this);
    // Requests that are still held would otherwise go on waiting while the server is torn down.
    _faults.close();
}

std::string LocalServer::address() const
{
    return _listener->address();
}

int LocalServer::port() const
{
    return _listener->port();
}

std::string LocalServer::relayAddress() const
{
    return _relay->address();
}

void LocalServer::pointGameHere() const
{
    engine::Config::set(engine::Config::SERVER_ADDRESS, address());
    engine::Config::set(engine::Config::SERVER_CERTIFICATE, _certificate);
}

void LocalServer::holdRelayTurns()
{
    _relay->holdTurns();
}

// Lets the relay run until it has taken a turn and handled enough datagrams, or until the time is
// up, and then holds it again. The number is compared with the relay's own count as it stands: if
// that is at 40, waiting for 3 more means passing 43. A smaller result than asked for tells the
// caller that time ran out.
uint64_t LocalServer::answerRelay(uint64_t datagrams, std::chrono::milliseconds longest)
{
    constexpr auto pollInterval = std::chrono::microseconds(20);
    // Read before the turns are allowed, so that a turn taken at once still counts as new.
    const uint64_t turnsBefore = _relay->turnsTaken();
    _relay->allowTurns();
    // Measured on the steady clock and not on the one from the options, so the wait ends even if
    // that one stands still.
    const auto deadline = std::chrono::steady_clock::now() + longest;
    while ((_relay->turnsTaken() == turnsBefore || _relay->datagramsHandled() < datagrams) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(pollInterval);
    _relay->holdTurns();
    return _relay->datagramsHandled();
}

void LocalServer::dropRoomClientsAt(uint16_t port)
{
    _relay->dropClientsAt(port);
}

bool LocalServer::createAccount(const std::string& deviceUuid, const std::string& fixture)
{
    bool isNew = false;
    // Looking up and creating share one transaction. A device that already has an account keeps it
    // as it is, without the fixture, and the result is false.
    transactOrThrow(*_world, [&](Context& context) {
        isNew = accounts::findByDevice(context.db, deviceUuid) == 0;
        if (!isNew)
            return;
        accounts::create(context, deviceUuid);
        accounts::applyFixture(context, fixture);
    });
    return isNew;
}

std::string LocalServer::accountValue(const std::string& deviceUuid, const std::string& name)
{
    std::string value;
    withAccount(deviceUuid, [&](Context& context) { value = accounts::readValue(context, name); });
    return value;
}

void LocalServer::setAccountValue(const std::string& deviceUuid, const std::string& name, int32_t num)
{
    withAccount(deviceUuid, [&](Context& context) { accounts::writeValue(context, name, num); });
}

void LocalServer::withAccount(const std::string& deviceUuid, const std::function<void(Context&)>& work)
{
    transactOrThrow(*_world, [&](Context& context) {
        context.userId = accounts::findByDevice(context.db, deviceUuid);
        // findByDevice gives 0 for an unknown device, and work must not run without a user.
        require(context.userId != 0, ResultCode::SignInFailed, "this device has no account on the server");
        work(context);
    });
}

::rooms::Verdict LocalServer::_admitToRoom(::rooms::Verdict verdict)
{
    // The relay starts before the rules that know the rooms, and may hear from a client in between.
    World* world = _roomsWorld;
    // A ticket that has already failed keeps its own error, and the world is not asked.
    if (verdict.error != ::rooms::Ok)
        return verdict;
    // Until the constructor has set _roomsWorld, clients are turned away.
    if (!world)
        return {::rooms::AuthenticationFailed};
    bool isHeld = false;
    // A failure in the world is recorded and becomes a refusal, so it does not escape into the
    // relay that called.
    try {
        world->transact([&](Context& context) { isHeld = lobby::holdsRoom(context, verdict.identity.room); });
    } catch (const std::exception& error) {
        engine::Misses::record("server error", fmt::format("room ticket: {}", error.what()));
        return {::rooms::AuthenticationFailed};
    }
    // A room that was released, or forgotten, admits nobody on an old ticket.
    return isHeld ? verdict : ::rooms::Verdict{::rooms::RoomMissing};
}

// The details of an error go to stderr and Misses, while the client is told only that there was
// one.
HttpReply LocalServer::_serve(const HttpRequest& request)
{
    try {
        return _route(request);
    } catch (const std::exception& error) {
        const std::string report = fmt::format("{}: {}", request.path, error.what());
        fmt::print(stderr, "server error in {}\n", report);
        engine::Misses::record("server error", report);
        return HttpReply::error(INTERNAL_ERROR, "internal error");
    }
}

HttpReply LocalServer::_route(const HttpRequest& request)
{
    // A POST to another path falls through to the account pages, and so does any other request
    // when there is no content folder. What they do not know is answered as not found.
    if (request.isPost) {
        if (request.path == "/native/session")
            return _faults.apply("native/session", [&](auto&) { return answerNativeSession(*_world, request); });
        // The command's name is also the target that its faults are set under. The lambdas refer
        // to local variables, which is enough because apply calls them before it returns.
        if (const auto command = after("/orvapi/", request.path))
            return _faults.apply(
                *command, [&](auto& forced) { return answerCommand(*_world, *command, request, forced); },
                [&] { return senderOf(*_world, request); });
    } else if (!_content.empty()) {
        if (const auto name = after("/resources/", request.path))
            return _faults.apply(Faults::RESOURCES, [&](auto&) { return serveFile(_content / "resources", *name); });
        if (const auto name = after("/help/", request.path))
            return _faults.apply("help", [&](auto&) { return serveFile(_content / "files/help", *name); });
    }
    return answerAccountPage(*_world, request).value_or(HttpReply::error(NOT_FOUND, "no such page"));
}

}  // namespace server
