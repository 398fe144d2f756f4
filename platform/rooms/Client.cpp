/*
 * Keeps one ENet connection to a relay and mirrors the room the player is in. `take` services the
 * host and queues what arrived; `dispatch` applies the queue to the state and calls the listener,
 * so callbacks run only inside `service(true)`. Requests are refused in the wrong state, and the
 * relay's answer settles those that wait for one. An answer that does not fit the state breaks the
 * connection. Whichever way a connection ends, an `Ended` entry brings the client back to Idle.
 */
#include "rooms/Client.h"

#include "rooms/Network.h"
#include "rooms/Wire.h"

#include <atomic>
#include <deque>
#include <optional>

namespace rooms {

namespace {

using namespace protocol;

/// What the network loop took in, waiting to be dispatched.
struct Incoming {
    // A Broken entry is always followed by an Ended one: the first only reports the error, the
    // second resets the client.
    enum class Kind { Message, Broken, Ended };
    Kind kind = Kind::Message;
    wire::Message message;
    int32_t error = 0;  ///< of a broken connection
};

Value byteKey(Key key)
{
    return Value::byte(key);
}

}  // namespace

/// What every client of the process has sent so far, and the port of the latest, for a harness that runs several
/// games in step with one relay.
std::atomic<uint64_t> datagramsSentByProcess = 0;
std::atomic<uint16_t> latestLocalPort = 0;
std::atomic<uint64_t> messagesReceivedByProcess = 0;
std::atomic<uint64_t> datagramsReceivedByProcess = 0;

// Nothing here is locked, so all calls on one client must come from one thread; only the figures
// of the process are atomic.
struct Client::Impl {
    explicit Impl(ClientListener& listener) : listener(listener) { network::start(); }
    ~Impl() { _destroyHost(); }

    ClientListener& listener;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    State state = State::Idle;
    std::string authentication;
    bool isEnding = false;  ///< the owner asked to disconnect, or the relay refused
    // The relay answers a creation and a join alike, with Entered; this tells which callback is
    // due.
    bool isCreating = false;
    // The host's totals as last added to the process's figures.
    uint32_t countedSent = 0;
    uint32_t countedReceived = 0;
    // Empty outside a room. It stays filled while a leave waits for its answer.
    std::optional<Room> room;
    // Its number is 0 outside a room. Inside one, the properties are kept in the room's copy,
    // which `me` returns.
    Player local;
    std::deque<Incoming> queue;

    void send(Op op, const Table& members, bool reliable = true, uint8_t channel = CHANNEL_RELIABLE)
    {
        // Does nothing without a peer, so callers need not ask first. A reliable message goes on
        // `CHANNEL_RELIABLE` whatever `channel` says.
        if (peer)
            network::send(peer, reliable ? CHANNEL_RELIABLE : channel, reliable, wire::encodeMessage(op, members));
    }

    void take()
    {
        if (!host)
            return;
        ENetEvent event;
        // The timeout of 0 takes what is there and returns at once, so the frame is not held up.
        while (host && enet_host_service(host, &event, 0) > 0) {
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                network::keepUnreliablePackets(event.peer);
                state = State::Authenticating;
                // The link alone admits nobody: Hello carries the text that `connect` saved, and
                // the state becomes Connected only with the relay's Welcome.
                send(Hello, {{byteKey(Auth), authentication}});
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                auto message = wire::decodeMessage(network::bytesOf(event.packet));
                // Only after decoding, since this frees the bytes that the message is read from.
                enet_packet_destroy(event.packet);
                if (!message)
                    return _break(ProtocolViolation);
                // A refusal is followed by the relay hanging up, which may arrive before it is dispatched.
                if (message->op == Welcome && intOr(message->members, byteKey(Result), InvalidOperation) != Ok)
                    isEnding = true;
                queue.push_back({Incoming::Kind::Message, std::move(*message)});
                ++messagesReceivedByProcess;
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                // An end that nobody asked for is told as an error first, so the listener hears
                // `onConnectionError` before `onDisconnected`.
                if (!isEnding)
                    queue.push_back({.kind = Incoming::Kind::Broken, .error = ConnectFailed});
                queue.push_back({.kind = Incoming::Kind::Ended});
                // The state stays as it was until Ended is dispatched, and until then `connect` is
                // refused.
                _destroyHost();
                return;
            case ENET_EVENT_TYPE_NONE: break;
            }
        }
        if (host) {
            // Sends what this pass queued, such as the Hello, without waiting for the next call.
            enet_host_flush(host);
            countSent();
        }
    }

    /// Drops the connection at once, for a relay that spoke out of turn.
    void _break(int32_t error)
    {
        // Called from `take`, this lets the messages queued earlier be applied first; `dispatch`
        // clears them before it calls.
        queue.push_back({.kind = Incoming::Kind::Broken, .error = error});
        queue.push_back({.kind = Incoming::Kind::Ended});
        if (peer)
            enet_peer_reset(peer);
        _destroyHost();
    }

    /// Adds what the host has sent and received since the last count to the process's figures.
    void countSent()
    {
        if (!host)
            return;
        // Unsigned subtraction gives the growth even when the 32-bit total wraps: from 4294967290
        // to 4 is 10.
        datagramsReceivedByProcess += host->totalReceivedPackets - countedReceived;
        countedReceived = host->totalReceivedPackets;
        if (host->totalSentPackets == countedSent)
            return;
        datagramsSentByProcess += host->totalSentPackets - countedSent;
        countedSent = host->totalSentPackets;
        // The socket has its port from its first datagram on.
        ENetAddress bound{};
        if (enet_socket_get_address(host->socket, &bound) == 0)
            latestLocalPort = bound.port;
    }

    void _destroyHost()
    {
        // Counted first, because the totals go with the host. The marks then return to 0, where
        // the next host's totals start. A second call finds no host and adds nothing.
        countSent();
        countedSent = 0;
        countedReceived = 0;
        if (host)
            enet_host_destroy(host);
        host = nullptr;
        // The peer lives in the host's memory, so its pointer must go as well.
        peer = nullptr;
    }

    /// False for a message that the relay may not send now.
    bool apply(const wire::Message& message)
    {
        const Table& m = message.members;
        switch (message.op) {
        case Welcome: return _welcome(intOr(m, byteKey(Result), InvalidOperation));
        case Entered: return _entered(m);
        case PlayerIn: return _playerIn(m);
        case PlayerOut: return _playerOut(m);
        case Left: return _left(intOr(m, byteKey(Result), InvalidOperation));
        case Event:
            if (!room)
                return false;
            listener.onEvent(intOr(m, byteKey(Number)), byteOr(m, byteKey(Code)), tableOr(m, byteKey(Content)));
            return true;
        case RoomChanged: {
            if (!room)
                return false;
            const Table changed = tableOr(m, byteKey(Properties));
            // Merged before the callback, so the listener already finds the new values in
            // `room()`.
            room->properties.merge(changed);
            listener.onRoomPropertiesChanged(changed);
            return true;
        }
        case PlayerChanged: {
            const int32_t number = intOr(m, byteKey(Number));
            // Asked first, because indexing `players` with an unknown number would add a player.
            if (!room || !room->players.contains(number))
                return false;
            const Table changed = tableOr(m, byteKey(Properties));
            room->players[number].properties.merge(changed);
            listener.onPlayerPropertiesChanged(number, changed);
            return true;
        }
        case FlagsChanged:
            if (!room)
                return false;
            room->isOpen = byteOr(m, byteKey(Open)) != 0;
            room->isVisible = byteOr(m, byteKey(Visible)) != 0;
            return true;
        default: return false;
        }
    }

    bool _welcome(int32_t result)
    {
        // Once a good Welcome has moved the state on, a second one counts as a violation.
        if (state != State::Authenticating)
            return false;
        if (result == Ok) {
            state = State::Connected;
        } else {
            // The relay hangs up; we do too, so that the end is not taken for a breakdown.
            isEnding = true;
            state = State::Disconnecting;
            // The relay may have hung up before this was dispatched, and then the peer is already
            // gone.
            if (peer)
                enet_peer_disconnect(peer, 0);
        }
        // The state is set by now, so the listener may create or join a room from within the
        // callback.
        listener.onConnected(result);
        return true;
    }

    bool _entered(const Table& m)
    {
        if (state != State::Joining)
            return false;
        const int32_t result = intOr(m, byteKey(Result), InvalidOperation);
        if (result == Ok) {
            // Filled aside and moved into `room` only when whole, so a malformed answer leaves no
            // half-made mirror.
            Room entered;
            entered.name = textOr(m, byteKey(Name));
            entered.maxPlayers = intOr(m, byteKey(MaxPlayers));
            entered.isOpen = byteOr(m, byteKey(Open)) != 0;
            entered.isVisible = byteOr(m, byteKey(Visible)) != 0;
            entered.masterNumber = intOr(m, byteKey(Master));
            entered.properties = tableOr(m, byteKey(Properties));
            // Maps each number to a table with name and properties. With master 1 and players 1
            // and 2, only player 1 gets `isMaster`. One entry of another shape spoils the whole
            // answer.
            for (const auto& [key, value] : tableOr(m, byteKey(Players))) {
                const int32_t* number = key.asInt();
                const Table* player = value.asTable();
                if (!number || !player)
                    return false;
                entered.players[*number] = {*number, textOr(*player, byteKey(Name)),
                                            tableOr(*player, byteKey(Properties)), *number == entered.masterNumber};
            }
            const int32_t number = intOr(m, byteKey(Number));
            // Our own number has to be among the players, since `me` looks it up there from now
            // on.
            if (!entered.players.contains(number))
                return false;
            local = entered.players[number];
            room = std::move(entered);
            local.properties = {};  // from here on the room's copy is the one
            state = State::InRoom;
        } else {
            // A refusal leaves the connection as it was, ready for another try.
            state = State::Connected;
        }
        // Cleared before the callback, so that a new `createRoom` made inside it can set the flag
        // for itself.
        if (std::exchange(isCreating, false))
            listener.onCreated(result);
        else
            listener.onJoined(result);
        return true;
    }

    bool _playerIn(const Table& m)
    {
        const int32_t number = intOr(m, byteKey(Number));
        // 0 is the number of a player outside a room, and a number already present would overwrite
        // somebody.
        if (!room || number <= 0 || room->players.contains(number))
            return false;
        Player& player = room->players[number];
        player = {number, textOr(m, byteKey(Name)), tableOr(m, byteKey(Properties)), false};
        listener.onPlayerJoined(player);
        return true;
    }

    bool _playerOut(const Table& m)
    {
        const int32_t number = intOr(m, byteKey(Number));
        // Our own departure is told by Left, so here it counts as a violation.
        if (!room || !room->players.contains(number) || number == local.number)
            return false;
        room->players.erase(number);
        // The message names the master who remains. If player 1 goes and it says 2, the loop gives
        // player 2 the flag and clears it for the others.
        room->masterNumber = intOr(m, byteKey(Master));
        for (auto& [each, player] : room->players)
            player.isMaster = each == room->masterNumber;
        listener.onPlayerLeft(number);
        return true;
    }

    bool _left(int32_t result)
    {
        if (state != State::Leaving)
            return false;
        if (result == Ok) {
            _leaveMirror();
            state = State::Connected;
        } else {
            // A refused leave goes back to the room, whose mirror was never touched.
            state = State::InRoom;
        }
        listener.onLeft(result);
        return true;
    }

    /// The local player keeps its properties outside the room.
    void _leaveMirror()
    {
        // Copied out before the reset destroys the room's copy, so the next create or join sends
        // the same properties.
        if (room && room->players.contains(local.number))
            local = room->players[local.number];
        room.reset();
        local.number = 0;
        local.isMaster = false;
    }

    // Relies on the room always holding the local number, which `_entered` checks and `_playerOut`
    // protects.
    Player& me() { return room ? room->players[local.number] : local; }

    void ended()
    {
        _leaveMirror();
        // Idle before the callback, and the host is gone by then, so the listener may connect
        // again from within `onDisconnected`.
        state = State::Idle;
        isEnding = false;
        isCreating = false;
        listener.onDisconnected();
    }

    void dispatch()
    {
        while (!queue.empty()) {
            // Moved out and popped before any callback, since the listener may call `connect` or
            // `disconnect`, which clear the queue or add to it.
            Incoming next = std::move(queue.front());
            queue.pop_front();
            switch (next.kind) {
            case Incoming::Kind::Message:
                // What the relay said before it heard our goodbye concerns nobody now.
                if (state == State::Disconnecting)
                    break;
                if (!apply(next.message)) {
                    // What came after the bad message is dropped. The loop then goes on to the two
                    // entries that `_break` adds, so the error and the end are told in this same
                    // call.
                    queue.clear();
                    _break(ProtocolViolation);
                }
                break;
            case Incoming::Kind::Broken: listener.onConnectionError(next.error); break;
            case Incoming::Kind::Ended: ended(); break;
            }
        }
    }
};

Client::Client(ClientListener& listener) : _impl(std::make_unique<Impl>(listener)) {}

Client::~Client() = default;

uint64_t Client::datagramsSent()
{
    return datagramsSentByProcess;
}

uint64_t Client::messagesReceived()
{
    return messagesReceivedByProcess;
}

uint64_t Client::datagramsReceived()
{
    return datagramsReceivedByProcess;
}

uint16_t Client::latestPort()
{
    return latestLocalPort;
}

// True means only that the attempt has begun; the outcome comes through the listener, and only
// while `service` is being called.
bool Client::connect(const std::string& address, const std::string& authentication)
{
    Impl& c = *_impl;
    if (c.state != State::Idle || c.host)
        return false;
    const auto target = network::parseAddress(address);
    if (!target)
        return false;
    // With no address to bind, one peer and no bandwidth limits, this host only calls out.
    c.host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
    if (!c.host)
        return false;
    c.peer = enet_host_connect(c.host, &*target, CHANNELS, 0);
    if (!c.peer) {
        c._destroyHost();
        return false;
    }
    c.authentication = authentication;
    c.state = State::Connecting;
    c.isEnding = false;
    c.queue.clear();
    return true;
}

bool Client::disconnect()
{
    Impl& c = *_impl;
    // Without a peer the connection is already over and its Ended waits in the queue.
    if (c.state == State::Idle || c.state == State::Disconnecting || !c.peer)
        return false;
    c.isEnding = true;
    c.state = State::Disconnecting;
    if (c.peer->state == ENET_PEER_STATE_CONNECTED) {
        enet_peer_disconnect(c.peer, 0);
        // The goodbye leaves now, but the end is reported only on ENet's disconnect event, so
        // `service` must go on being called.
        enet_host_flush(c.host);
        c.countSent();
    } else {
        // Not connected yet: nothing will answer, so the end is ours to report.
        enet_peer_reset(c.peer);
        c._destroyHost();
        c.queue.push_back({.kind = Incoming::Kind::Ended});
    }
    return true;
}

bool Client::createRoom(const std::string& name, const RoomOptions& options)
{
    Impl& c = *_impl;
    if (c.state != State::Connected)
        return false;
    // Joining bars any further request for a room until Entered answers this one.
    c.state = State::Joining;
    c.isCreating = true;
    // The player's own properties travel under `Players`, both here and in `joinRoom`.
    c.send(Create, {{byteKey(Name), name},
                    {byteKey(MaxPlayers), options.maxPlayers},
                    {byteKey(Open), Value::byte(options.isOpen)},
                    {byteKey(Visible), Value::byte(options.isVisible)},
                    {byteKey(Properties), options.properties},
                    {byteKey(Players), c.me().properties}});
    return true;
}

bool Client::joinRoom(const std::string& name)
{
    Impl& c = *_impl;
    if (c.state != State::Connected)
        return false;
    c.state = State::Joining;
    c.isCreating = false;
    c.send(Join, {{byteKey(Name), name}, {byteKey(Players), c.me().properties}});
    return true;
}

bool Client::leaveRoom()
{
    Impl& c = *_impl;
    if (c.state != State::InRoom)
        return false;
    // The room stays readable, and its events keep arriving, until the relay answers with Left.
    c.state = State::Leaving;
    c.send(Leave, {});
    return true;
}

bool Client::raiseEvent(uint8_t code, const Table& content, bool reliable, uint8_t channel, Receivers to, bool cache)
{
    Impl& c = *_impl;
    // The channel must be in range even for a reliable event, which does not use it.
    if (c.state != State::InRoom || channel >= CHANNELS)
        return false;
    c.send(Raise,
           {{byteKey(Code), Value::byte(code)},
            {byteKey(To), Value::byte(static_cast<uint8_t>(to))},
            {byteKey(Cache), Value::byte(cache)},
            {byteKey(Content), content}},
           reliable, channel);
    return true;
}

bool Client::setRoomProperties(const Table& changes)
{
    Impl& c = *_impl;
    // Only the master may change the room. `room` is filled whenever the state is InRoom, so it
    // can be read here unasked.
    if (c.state != State::InRoom || c.room->masterNumber != c.local.number)
        return false;
    // Merged at once, without waiting for the relay and without a callback from here.
    c.room->properties.merge(changes);
    c.send(SetRoom, {{byteKey(Properties), changes}});
    return true;
}

bool Client::setRoomFlags(bool isOpen, bool isVisible)
{
    Impl& c = *_impl;
    if (c.state != State::InRoom || c.room->masterNumber != c.local.number)
        return false;
    c.room->isOpen = isOpen;
    c.room->isVisible = isVisible;
    c.send(SetFlags, {{byteKey(Open), Value::byte(isOpen)}, {byteKey(Visible), Value::byte(isVisible)}});
    return true;
}

void Client::setPlayerProperties(const Table& changes)
{
    Impl& c = *_impl;
    // With no room or request under way, the changes are just kept, and go to the relay with the
    // next create or join.
    c.me().properties.merge(changes);
    if (c.state != State::InRoom)
        return;
    c.send(SetPlayer, {{byteKey(Properties), changes}});
}

// With `dispatch` false the connection is kept alive while messages wait in order; the state and
// the room lag behind until a call with true.
void Client::service(bool dispatch)
{
    _impl->take();
    if (dispatch)
        _impl->dispatch();
}

Client::State Client::state() const
{
    return _impl->state;
}

// Null outside a room. The pointer does not outlast the room, so ask again after each dispatch.
const Room* Client::room() const
{
    return _impl->room ? &*_impl->room : nullptr;
}

// This may refer to the room's copy, which goes when the room is left, so it should not be kept
// either.
const Player& Client::localPlayer() const
{
    return _impl->me();
}

int32_t Client::roundTripTime() const
{
    // ENet's own estimate in milliseconds, or 0 without a connection.
    return _impl->peer ? static_cast<int32_t>(_impl->peer->roundTripTime) : 0;
}

}  // namespace rooms
