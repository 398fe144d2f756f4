/*
 * Runs the rooms on a thread of its own, in turns: a turn takes in what ENet received, drops
 * connections that are too slow to say hello, flushes the answers and publishes figures for other
 * threads. A packet is decoded and handed to the handler, whose false result drops the sender.
 * What is sent is charged to a backlog of its receiver, and a receiver that overflows is dropped
 * once the event at hand is done. While the thread runs, the public methods leave rooms and host
 * alone and pass requests and figures through mutex-guarded members.
 */
#include "rooms/Relay.h"

#include "rooms/Network.h"
#include "rooms/Protocol.h"
#include "rooms/Value.h"
#include "rooms/Wire.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace rooms {

namespace {

using namespace protocol;

// The longest that a turn sleeps for traffic, and that a held relay waits before it looks again at
// whether to stop.
constexpr uint32_t WAIT_MILLISECONDS = 5;
constexpr int32_t LARGEST_ROOM = 64;
constexpr size_t MOST_CACHED_EVENTS = 256;

Value byteKey(Key key)
{
    return Value::byte(key);
}

struct Member {
    ENetPeer* peer = nullptr;
    std::string name;
    Table properties;
};

struct CachedEvent {
    int32_t sender = 0;
    uint8_t code = 0;
    Table content;
    // The cost of the content when it was cached, kept so that eviction subtracts exactly what was
    // added.
    size_t bytes = 0;
};

struct HeldRoom {
    std::string name;
    int32_t maxPlayers = 0;
    bool isOpen = false;
    bool isVisible = false;
    // 0 until the first member is admitted, then the number of a present member.
    int32_t master = 0;
    // Only rises, so a number is not used twice in the life of a room, and 0 stays free to mean
    // nobody.
    int32_t nextNumber = 1;
    Table properties;
    std::map<int32_t, Member> members;
    std::deque<CachedEvent> cache;
    // The sum of `bytes` over the cache; it changes together with the cache.
    size_t cachedBytes = 0;
};

struct Connection {
    bool isAuthenticated = false;
    bool isRefused = false;
    Identity identity;
    std::string room;  ///< empty outside a room
    int32_t number = 0;
};

/// Which connection a place of the host last held, and since when.
struct Arrival {
    bool isTaken = false;
    enet_uint32 connectId = 0;
    std::chrono::steady_clock::time_point since;
};

/// What waits for one place of the host: the packets handed to the transport and not yet let go.
struct Backlog {
    size_t bytes = 0;
};

size_t queuedCost(size_t length)
{
    // Rounds up, and counts an empty packet as one fragment. A length of QUEUED_FRAGMENT_BYTES
    // costs one fragment, a single byte more costs two.
    const size_t fragments = std::max<size_t>(1, (length + QUEUED_FRAGMENT_BYTES - 1) / QUEUED_FRAGMENT_BYTES);
    return QUEUED_PACKET_COST + length + fragments * QUEUED_FRAGMENT_COST;
}

static_assert(sizeof(ENetPacket) <= QUEUED_PACKET_COST && sizeof(ENetOutgoingCommand) <= QUEUED_FRAGMENT_COST);
// Even at ENet's smallest MTU a fragment carries at least QUEUED_FRAGMENT_BYTES, so a packet is
// not split into more pieces than it was charged for.
static_assert(QUEUED_FRAGMENT_BYTES <=
              ENET_PROTOCOL_MINIMUM_MTU - sizeof(ENetProtocolHeader) - sizeof(ENetProtocolSendFragment));

/// The transport lets a packet go: acknowledged, sent once if unreliable, or dropped with its connection.
void ENET_CALLBACK released(ENetPacket* packet)
{
    // Gives back what `Held::send` charged, by the same formula on the same length; were the two
    // to differ, the unsigned count would drift or wrap.
    static_cast<Backlog*>(packet->userData)->bytes -= queuedCost(packet->dataLength);
}

/// Whom a connection's identity names, for one connection to each.
std::string holderKey(const Identity& identity)
{
    // The same name under tickets for two different rooms gives two keys, so those connections do
    // not displace each other.
    return identity.name + '\n' + identity.room;
}

/// Whether a datagram asks for a new connection, and under which of the sender's connection ids.
std::optional<enet_uint32> connectRequest(const enet_uint8* data, size_t length)
{
    if (length < sizeof(enet_uint16))
        return std::nullopt;
    enet_uint16 peerId = 0;
    std::memcpy(&peerId, data, sizeof peerId);
    peerId = ENET_NET_TO_HOST_16(peerId);
    // The sent time is optional in ENet's header: the flag tells whether the first command starts
    // after four bytes or after two.
    const size_t header =
        (peerId & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);
    // A sender without a place yet uses the maximum peer id. With 0x8FFF, the sent-time flag is
    // masked off and 0xFFF remains, which matches. A compressed datagram cannot be read here and
    // counts as no request.
    if ((peerId & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0 ||
        (peerId & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)) !=
            ENET_PROTOCOL_MAXIMUM_PEER_ID ||
        length < header + sizeof(ENetProtocolConnect))
        return std::nullopt;
    ENetProtocolConnect connect{};
    // Copied out, since the command may lie unaligned in the datagram.
    std::memcpy(&connect, data + header, sizeof connect);
    if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT)
        return std::nullopt;
    // Left in the byte order of the wire, as ENet stores it in the peer, so that the two compare
    // equal. The copy is needed because a packed member cannot bind to a reference.
    const enet_uint32 connectId = connect.connectID;
    return connectId;
}

/// Everything that the relay holds, but for its thread and turns.
struct Held {
    explicit Held(Relay::Options& options) : options(options) {}

    Relay::Options& options;
    ENetHost* host = nullptr;
    std::unordered_map<ENetPeer*, Connection> connections;
    std::map<std::string, HeldRoom> rooms;
    std::vector<Arrival> arrivals;                       ///< one for each of the host's places
    std::vector<Backlog> backlogs;                       ///< one for each of the host's places
    std::unordered_map<std::string, ENetPeer*> holders;  ///< each identity's connection, by `holderKey`
    /// Receivers whose backlog overflowed while a message was answered, dropped once it has been.
    std::vector<ENetPeer*> overflowed;

    // Places are indexes into the host's peer array, which is what ties `arrivals` and `backlogs`
    // to a peer.
    size_t placeOf(const ENetPeer* peer) const { return static_cast<size_t>(peer - host->peers); }

    /// A packet that would make its receiver's backlog pass its share is not sent, and its receiver overflows.
    void send(ENetPeer* peer, uint8_t channel, bool reliable, const std::string& bytes)
    {
        Backlog& backlog = backlogs[placeOf(peer)];
        if (backlog.bytes + queuedCost(bytes.size()) > options.mostQueuedBytes) {
            // The receiver is only noted here, because callers may be looping over the members of
            // a room, and dropping it at once would erase from that map. It may be noted twice;
            // the second drop finds nothing left to do.
            overflowed.push_back(peer);
            return;
        }
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (!packet)
            return;
        // The packet points into `backlogs`, so that vector must not be resized while packets are
        // alive.
        packet->userData = &backlog;
        packet->freeCallback = released;
        // Charged before the send, so that destroying the packet after a failed send runs
        // `released` and takes the charge off again.
        backlog.bytes += queuedCost(packet->dataLength);
        if (enet_peer_send(peer, channel, packet) != 0)
            enet_packet_destroy(packet);
    }

    size_t queuedBytes() const
    {
        size_t bytes = 0;
        for (const Backlog& backlog : backlogs)
            bytes += backlog.bytes;
        return bytes;
    }
};

}  // namespace

struct Relay::State : Held {
    using Held::Held;
};

namespace {

/// What the relay does with one message; false drops its sender.
class Handler {
public:
    explicit Handler(Held& held)
        : _held(held), _options(held.options), _connections(held.connections), _rooms(held.rooms)
    {}

    bool handle(ENetPeer* peer, const ENetEvent& event, const wire::Message& message)
    {
        Connection& c = _connections[peer];
        if (c.isRefused)
            return false;
        // Until the hello is accepted, any other operation drops the sender. Afterwards a second
        // Hello ends in the default case below and drops it too.
        if (!c.isAuthenticated)
            return message.op == Hello && _hello(peer, c, message.members);
        const bool isReliable = (event.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
        switch (message.op) {
        case Create: return _create(peer, c, message.members);
        case Join: return _join(peer, c, message.members);
        case Leave: return _leave(peer, c);
        case Raise: return _raise(c, message.members, isReliable, event.channelID);
        case SetRoom: return _setRoom(c, message.members);
        case SetPlayer: return _setPlayer(c, message.members);
        case SetFlags: return _setFlags(c, message.members);
        default: return false;
        }
    }

    /// Forgets a connection that has ended or is to be ended, taking it out of its room.
    void forget(ENetPeer* peer)
    {
        const auto found = _connections.find(peer);
        if (found == _connections.end())
            return;
        Connection& c = found->second;
        removeFromRoom(c);
        if (c.isAuthenticated) {
            const auto holder = _held.holders.find(holderKey(c.identity));
            // Erased only while it still names this peer; an entry that another connection has
            // taken over stays.
            if (holder != _held.holders.end() && holder->second == peer)
                _held.holders.erase(holder);
        }
        _connections.erase(found);
    }

    /// Ends a connection at once, telling it so should it still listen. Its backlog goes with it.
    void drop(ENetPeer* peer)
    {
        // `enet_peer_disconnect_now` raises no disconnect event, so nothing else would clear the
        // connection's room, identity and entry.
        forget(peer);
        enet_peer_disconnect_now(peer, 0);
    }

    /// Drops the receivers that let their backlog overflow, and those whose backlog a goodbye to them overflows.
    void dropOverflowed()
    {
        while (!_held.overflowed.empty()) {
            // Taken off the list before the drop, which may itself add to the list: the others in
            // the room are sent PlayerOut, and that can overflow them in turn.
            ENetPeer* peer = _held.overflowed.back();
            _held.overflowed.pop_back();
            drop(peer);
        }
    }

    /// Drops the connections that have not said hello in time. Every place of the host is looked at, handshakes that
    /// never end included: those are not connections yet.
    void dropTheNameless()
    {
        const auto now = std::chrono::steady_clock::now();
        const auto limit = std::chrono::milliseconds(_options.helloLimit);
        for (size_t place = 0; place < _held.host->peerCount; ++place) {
            ENetPeer* peer = &_held.host->peers[place];
            Arrival& arrival = _held.arrivals[place];
            if (peer->state == ENET_PEER_STATE_DISCONNECTED) {
                arrival = {};
                continue;
            }
            // A place may change hands between two turns without being seen empty, so the
            // connection id decides. The clock starts at the turn that first sees the new holder.
            if (!arrival.isTaken || arrival.connectId != peer->connectID) {
                arrival = {true, peer->connectID, now};
                continue;
            }
            // A refused connection is not authenticated either, so it falls under the limit as
            // well.
            if (_isAuthenticated(peer) || now - arrival.since < limit)
                continue;
            drop(peer);
            arrival = {};
        }
    }

    /// For a request to connect that finds every place taken, frees the place of the connection that has waited
    /// longest without saying hello, so that a player with a ticket gets in at its first try however many clients
    /// without one come and go. The place's holder is not told: one that asked again at once could take every place
    /// that comes free, the newcomer's included, before the newcomer's hello. A place taken since the last turn, or
    /// one that already holds this request, is left as it is.
    void makeRoomFor(const ENetAddress& from, enet_uint32 connectId)
    {
        ENetPeer* oldest = nullptr;
        auto oldestSince = std::chrono::steady_clock::time_point::max();
        for (size_t place = 0; place < _held.host->peerCount; ++place) {
            ENetPeer* peer = &_held.host->peers[place];
            // ENet will use the free place. This can turn up after a candidate was found, which is
            // why nothing is freed until the loop has ended.
            if (peer->state == ENET_PEER_STATE_DISCONNECTED)
                return;
            // A connect request is repeated while its answer is outstanding; without this check
            // each repeat would cost another connection its place.
            if (peer->address.host == from.host && peer->address.port == from.port && peer->connectID == connectId)
                return;
            const Arrival& arrival = _held.arrivals[place];
            if (_isAuthenticated(peer) || !arrival.isTaken || arrival.connectId != peer->connectID)
                continue;
            if (arrival.since < oldestSince) {
                oldest = peer;
                oldestSince = arrival.since;
            }
        }
        if (!oldest)
            return;
        forget(oldest);
        // A reset sends nothing and raises no event, so `forget` has to come first. The place is
        // free again when ENet goes on with the datagram.
        enet_peer_reset(oldest);
        _held.arrivals[_held.placeOf(oldest)] = {};
    }

    /// Takes the connection out of its room, telling the others.
    void removeFromRoom(Connection& c)
    {
        // Looked up before the name is cleared. Outside a room the name is empty, and no room has
        // an empty name, so nothing is found.
        const auto found = _rooms.find(c.room);
        const int32_t number = std::exchange(c.number, 0);
        c.room.clear();
        if (found == _rooms.end())
            return;
        HeldRoom& room = found->second;
        room.members.erase(number);
        // A room ends with its last member, and its properties and cached events go with it.
        if (room.members.empty()) {
            _rooms.erase(found);
            return;
        }
        // The map is ordered by number, so mastery passes to the member who entered earliest: when
        // 1 leaves 1, 2 and 4, the new master is 2.
        if (room.master == number)
            room.master = room.members.begin()->first;
        // Numbers start at 1, so excepting 0 reaches everyone left; the leaver has already been
        // erased.
        _toOthers(room, 0, PlayerOut, {{byteKey(Number), number}, {byteKey(Master), room.master}});
    }

private:
    bool _isAuthenticated(ENetPeer* peer) const
    {
        const auto found = _connections.find(peer);
        return found != _connections.end() && found->second.isAuthenticated;
    }

    void _send(ENetPeer* peer, Op op, const Table& members, bool reliable = true, uint8_t channel = CHANNEL_RELIABLE)
    {
        _held.send(peer, channel, reliable, wire::encodeMessage(op, members));
    }

    // Reliable and on one channel, so each receiver sees changes to the room in the order in which
    // the relay made them.
    void _toOthers(const HeldRoom& room, int32_t except, Op op, const Table& members)
    {
        for (const auto& [number, member] : room.members) {
            if (number != except)
                _send(member.peer, op, members);
        }
    }

    // Null outside a room. The pointer holds until the room is erased, which happens when its last
    // member is taken out.
    HeldRoom* _roomOf(const Connection& c)
    {
        const auto found = _rooms.find(c.room);
        return found == _rooms.end() ? nullptr : &found->second;
    }

    bool _hello(ENetPeer* peer, Connection& c, const Table& m)
    {
        const std::string* text = m.find(byteKey(Auth)) ? m.find(byteKey(Auth))->asText() : nullptr;
        if (!text)
            return false;
        // Without an authenticate callback everybody is refused.
        Verdict verdict = _options.authenticate ? _options.authenticate(*text) : Verdict{AuthenticationFailed};
        _send(peer, Welcome, {{byteKey(Result), verdict.error}});
        if (verdict.error != Ok) {
            c.isRefused = true;
            // Disconnecting later lets the Welcome with the error go out first; an immediate
            // disconnect would discard it.
            enet_peer_disconnect_later(peer, 0);
            return true;
        }
        c.isAuthenticated = true;
        c.identity = std::move(verdict.identity);
        // A player that comes back, from a fresh game or a fresh client, is let in at once: the connection that it
        // left behind may keep its place until its silence ends.
        const std::string key = holderKey(c.identity);
        // Dropping the earlier connection also takes it out of its room, so the others see it
        // leave before the player can enter again. Erasing its entry from the connections leaves
        // the reference `c` valid, as an unordered map promises.
        if (const auto earlier = _held.holders.find(key); earlier != _held.holders.end() && earlier->second != peer)
            drop(earlier->second);
        _held.holders[key] = peer;
        return true;
    }

    bool _mayEnter(const Connection& c, const std::string& name) const
    {
        // An identity with an empty room may enter any named room; one made out for "a" may enter
        // "a" and is refused "b".
        return !name.empty() && (c.identity.room.empty() || c.identity.room == name);
    }

    Table _entered(const HeldRoom& room, int32_t number)
    {
        // Lists the newcomer too, since `_admit` adds it to the members before it calls this.
        Table players;
        for (const auto& [each, member] : room.members)
            players.set(each, Table{{byteKey(Name), member.name}, {byteKey(Properties), member.properties}});
        return {{byteKey(Result), Ok},
                {byteKey(Name), room.name},
                {byteKey(Number), number},
                {byteKey(Master), room.master},
                {byteKey(Open), Value::byte(room.isOpen)},
                {byteKey(Visible), Value::byte(room.isVisible)},
                {byteKey(MaxPlayers), room.maxPlayers},
                {byteKey(Properties), room.properties},
                {byteKey(Players), players}};
    }

    bool _create(ENetPeer* peer, Connection& c, const Table& m)
    {
        if (!c.room.empty())
            return false;
        const std::string name = textOr(m, byteKey(Name));
        const int32_t maxPlayers = intOr(m, byteKey(MaxPlayers));
        // A refusal is an answer, not an offence: it returns true, so the sender keeps its
        // connection and may ask again. The plain false returns in this method drop it.
        auto refuse = [&](int32_t error) {
            _send(peer, Entered, {{byteKey(Result), error}});
            return true;
        };
        if (!_mayEnter(c, name))
            return refuse(name.empty() ? InvalidOperation : AuthenticationFailed);
        if (!c.identity.mayCreate)
            return refuse(AuthenticationFailed);
        if (maxPlayers < 1 || maxPlayers > LARGEST_ROOM)
            return refuse(InvalidOperation);
        if (_rooms.contains(name))
            return refuse(RoomExists);
        Table properties = tableOr(m, byteKey(Properties));
        Table own = tableOr(m, byteKey(Players));
        // Checked before the room is made; a failure after that would leave a room without
        // members, which nothing would remove.
        if (heldBytes(properties) > _options.mostRoomBytes || heldBytes(own) > _options.mostPlayerBytes)
            return false;
        HeldRoom& room = _rooms[name];
        room.name = name;
        room.maxPlayers = maxPlayers;
        room.isOpen = byteOr(m, byteKey(Open)) != 0;
        room.isVisible = byteOr(m, byteKey(Visible)) != 0;
        room.properties = std::move(properties);
        return _admit(peer, c, room, std::move(own));
    }

    bool _join(ENetPeer* peer, Connection& c, const Table& m)
    {
        if (!c.room.empty())
            return false;
        const std::string name = textOr(m, byteKey(Name));
        auto refuse = [&](int32_t error) {
            _send(peer, Entered, {{byteKey(Result), error}});
            return true;
        };
        if (!_mayEnter(c, name))
            return refuse(name.empty() ? InvalidOperation : AuthenticationFailed);
        const auto found = _rooms.find(name);
        if (found == _rooms.end())
            return refuse(RoomMissing);
        HeldRoom& room = found->second;
        if (!room.isOpen)
            return refuse(RoomClosed);
        // With room for 4, the fourth player finds 3 members and enters, the fifth finds 4 and is
        // refused.
        if (static_cast<int32_t>(room.members.size()) >= room.maxPlayers)
            return refuse(RoomFull);
        // The newcomer's own properties travel under the Players key, as they do in Create.
        Table own = tableOr(m, byteKey(Players));
        if (heldBytes(own) > _options.mostPlayerBytes)
            return false;
        return _admit(peer, c, room, std::move(own));
    }

    bool _admit(ENetPeer* peer, Connection& c, HeldRoom& room, Table properties)
    {
        const int32_t number = room.nextNumber++;
        room.members[number] = {peer, c.identity.name, std::move(properties)};
        // True only for the creator, as a room with members has a master.
        if (room.master == 0)
            room.master = number;
        c.room = room.name;
        c.number = number;
        // Goes out ahead of the cached events, so the newcomer knows the room and its players
        // before it receives them.
        _send(peer, Entered, _entered(room, number));
        _toOthers(room, number, PlayerIn,
                  {{byteKey(Number), number},
                   {byteKey(Name), c.identity.name},
                   {byteKey(Properties), room.members[number].properties}});
        // Replayed oldest first and reliably, however they were raised. Their sender may have left
        // the room since.
        for (const CachedEvent& cached : room.cache)
            _send(peer, Event,
                  {{byteKey(Number), cached.sender},
                   {byteKey(Code), Value::byte(cached.code)},
                   {byteKey(Content), cached.content}});
        return true;
    }

    bool _leave(ENetPeer* peer, Connection& c)
    {
        if (c.room.empty()) {
            _send(peer, Left, {{byteKey(Result), InvalidOperation}});
            return true;
        }
        // Done before the answer, so the leaver gets Left but no PlayerOut about itself.
        removeFromRoom(c);
        _send(peer, Left, {{byteKey(Result), Ok}});
        return true;
    }

    bool _raise(Connection& c, const Table& m, bool isReliable, uint8_t channel)
    {
        HeldRoom* room = _roomOf(c);
        const Value* code = m.find(byteKey(Code));
        if (!room || !code || !code->asByte())
            return false;
        // A number outside the three known receivers matches nobody below: the event is delivered
        // to no one, yet it can still be cached.
        const auto to = static_cast<Receivers>(byteOr(m, byteKey(To)));
        const Table content = tableOr(m, byteKey(Content));
        const Table event{{byteKey(Number), c.number}, {byteKey(Code), *code}, {byteKey(Content), content}};
        // Passed on as it came, with the reliability and channel of the sender's packet. `All`
        // includes the sender, and so does `Master` when the sender is the master.
        for (const auto& [number, member] : room->members) {
            const bool receives = to == Receivers::All || (to == Receivers::Others && number != c.number) ||
                                  (to == Receivers::Master && number == room->master);
            if (receives)
                _send(member.peer, Event, event, isReliable, channel);
        }
        if (byteOr(m, byteKey(Cache)) != 0) {
            const size_t bytes = heldBytes(content);
            room->cache.push_back({c.number, *code->asByte(), content, bytes});
            room->cachedBytes += bytes;
            // Evicts the oldest first: the 257th event pushes out the first. Content that exceeds
            // the byte limit on its own empties the cache, itself included, and the loop ends
            // there with the sum at 0.
            while (room->cache.size() > MOST_CACHED_EVENTS || room->cachedBytes > _options.mostCachedBytes) {
                room->cachedBytes -= room->cache.front().bytes;
                room->cache.pop_front();
            }
        }
        return true;
    }

    bool _setRoom(Connection& c, const Table& m)
    {
        HeldRoom* room = _roomOf(c);
        if (!room)
            return false;
        if (room->master != c.number)
            return true;  // refused, but harmless
        const Table changes = tableOr(m, byteKey(Properties));
        // Merged into a copy, so a write that grows too large leaves the room as it was. The
        // limits apply to the result, because Entered later carries the whole table to each
        // newcomer.
        Table merged = room->properties;
        merged.merge(changes);
        if (merged.size() > wire::MOST_ENTRIES || heldBytes(merged) > _options.mostRoomBytes)
            return false;
        room->properties = std::move(merged);
        // Only the changes are sent, and not to the writer, whose client has already applied them.
        _toOthers(*room, c.number, RoomChanged, {{byteKey(Properties), changes}});
        return true;
    }

    bool _setPlayer(Connection& c, const Table& m)
    {
        HeldRoom* room = _roomOf(c);
        if (!room)
            return false;
        const Table changes = tableOr(m, byteKey(Properties));
        // The entry exists: a connection's room and number are set together when it is admitted
        // and cleared together when it leaves.
        Table& own = room->members[c.number].properties;
        Table merged = own;
        merged.merge(changes);
        if (merged.size() > wire::MOST_ENTRIES || heldBytes(merged) > _options.mostPlayerBytes)
            return false;
        own = std::move(merged);
        _toOthers(*room, c.number, PlayerChanged, {{byteKey(Number), c.number}, {byteKey(Properties), changes}});
        return true;
    }

    bool _setFlags(Connection& c, const Table& m)
    {
        HeldRoom* room = _roomOf(c);
        if (!room)
            return false;
        if (room->master != c.number)
            return true;
        // Both flags are replaced at once. Closing a room stops further joins and leaves its
        // members in; visibility is merely stored and passed on here.
        room->isOpen = byteOr(m, byteKey(Open)) != 0;
        room->isVisible = byteOr(m, byteKey(Visible)) != 0;
        _toOthers(*room, c.number, FlagsChanged,
                  {{byteKey(Open), Value::byte(room->isOpen)}, {byteKey(Visible), Value::byte(room->isVisible)}});
        return true;
    }

    Held& _held;
    Relay::Options& _options;
    std::unordered_map<ENetPeer*, Connection>& _connections;
    std::map<std::string, HeldRoom>& _rooms;
};

/// The relay whose thread this is, for the transport's look at each datagram.
thread_local Held* intercepting = nullptr;

// ENet calls this for each datagram before handling it and passes no pointer of ours, hence the
// thread-local. It runs inside `enet_host_service`, on the relay's thread.
int ENET_CALLBACK onDatagram(ENetHost* host, ENetEvent*)
{
    if (const auto connectId = connectRequest(host->receivedData, host->receivedDataLength); intercepting && connectId)
        Handler(*intercepting).makeRoomFor(host->receivedAddress, *connectId);
    // Zero tells ENet to handle the datagram as usual, so a connect request can take the place
    // that was just freed.
    return 0;
}

}  // namespace

size_t heldBytes(const Value& value)
{
    // Each value costs VALUE_COST, keys and nested tables included. A byte key with a five-letter
    // text comes to 2 * VALUE_COST + 5, and the same pair inside a table value to 3 * VALUE_COST +
    // 5.
    size_t bytes = VALUE_COST;
    if (const std::string* text = value.asText())
        bytes += text->size();
    if (const Table* table = value.asTable())
        bytes += heldBytes(*table);
    return bytes;
}

size_t heldBytes(const Table& table)
{
    size_t bytes = 0;
    for (const auto& [key, member] : table)
        bytes += heldBytes(key) + heldBytes(member);
    return bytes;
}

Relay::Relay(Options options) : _options(std::move(options)), _state(std::make_unique<State>(_options))
{
    network::start();
    ENetAddress address{};
    if (enet_address_set_host(&address, _options.host.c_str()) != 0)
        throw std::runtime_error("the relay cannot resolve " + _options.host);
    address.port = _options.port;
    _state->host = enet_host_create(&address, _options.mostClients, CHANNELS, 0, 0);
    if (!_state->host)
        throw std::runtime_error("the room relay cannot listen on UDP port " + std::to_string(_options.port) +
                                 ": it is taken, or not ours to use");
    // With port 0 the system picks one, so the real port is read back from the socket.
    ENetAddress bound{};
    enet_socket_get_address(_state->host->socket, &bound);
    _port = bound.port;
    // ENet applies this limit to outgoing packets as well, so it must also admit the largest that
    // a backlog may hold. Incoming ones above `largestPacket` are caught in `_takeEvents`.
    _state->host->maximumPacketSize = std::max(_options.largestPacket, _options.mostQueuedBytes);
    _state->host->maximumWaitingData = _options.mostWaitingBytes;
    _state->host->intercept = onDatagram;
    // Sized once, before the first packet is sent, since packets keep pointers into `backlogs`.
    _state->arrivals.resize(_state->host->peerCount);
    _state->backlogs.resize(_state->host->peerCount);
    // Started last: from here until the join, the state belongs to the thread.
    _thread = std::thread([this] { _run(); });
}

Relay::~Relay()
{
    _isStopping = true;
    // The host may be used here only after the thread has ended. A held relay ends too, as its
    // wait for a turn runs out and the loop looks at the flag.
    _thread.join();
    for (auto& [peer, connection] : _state->connections)
        enet_peer_disconnect_now(peer, 0);
    // Destroying the host lets go of the packets still queued, which calls `released`, so the
    // backlogs must still exist.
    enet_host_destroy(_state->host);
}

std::string Relay::address() const
{
    return _options.host + ":" + std::to_string(_port);
}

std::map<std::string, int32_t> Relay::occupancy() const
{
    // The figures of the last finished turn, not of the one that may be running.
    std::lock_guard lock(_occupancyMutex);
    return _occupancy;
}

void Relay::dropClientsAt(uint16_t port)
{
    std::lock_guard lock(_dropMutex);
    // Carried out near the end of a turn, not before this returns.
    _portsToDrop.push_back(port);
}

void Relay::allowTurns()
{
    std::lock_guard lock(_turnMutex);
    _isStepped = true;
    _isHeld = false;
    _turnChanged.notify_all();
}

// Returns once no turn is running, and none starts until `allowTurns`. It must not be called from
// inside a turn, such as from the authenticate callback, because it would wait for itself.
void Relay::holdTurns()
{
    std::unique_lock lock(_turnMutex);
    _isStepped = true;
    _isHeld = true;
    _turnChanged.wait(lock, [this] { return !_isInTurn; });
}

bool Relay::_beginTurn()
{
    std::unique_lock lock(_turnMutex);
    // Stopping is looked at again by the loop, a wait later at the most.
    if (!_turnChanged.wait_for(lock, std::chrono::milliseconds(WAIT_MILLISECONDS), [this] { return !_isHeld; }))
        return false;
    // Set under the lock that guards the hold, so `holdTurns` either prevents this turn or sees it
    // and waits for its end.
    _isInTurn = true;
    return true;
}

void Relay::_endTurn()
{
    std::lock_guard lock(_turnMutex);
    _isInTurn = false;
    ++_turns;
    _turnChanged.notify_all();
}

void Relay::_run()
{
    intercepting = _state.get();
    while (!_isStopping) {
        if (!_beginTurn())
            continue;
        _takeEvents();
        Handler(*_state).dropTheNameless();
        // Packets are only queued by a send; without the flush, the answers would wait for the
        // next turn's service.
        enet_host_flush(_state->host);
        // Stored after the flush, so by the time the count shows a datagram, the answers to it
        // have been sent.
        _datagramsHandled = _state->host->totalReceivedPackets;
        _dropAskedPorts();
        _publish();
        _endTurn();
    }
    intercepting = nullptr;
}

void Relay::_takeEvents()
{
    State& s = *_state;
    Handler handler(s);
    // A stepped relay waits between its turns, not inside one, where a hold would have to wait for it.
    ENetEvent event;
    int serviced = enet_host_service(s.host, &event, _isStepped ? 0 : WAIT_MILLISECONDS);
    // The socket is serviced once and then only events already queued are taken, which keeps a
    // turn from going on for as long as datagrams arrive.
    for (; serviced > 0; serviced = enet_host_check_events(s.host, &event)) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // ENet reuses peers, so whatever an earlier connection left under this pointer is
            // replaced.
            s.connections[event.peer] = {};
            // Zero keeps ENet's default for the number of retries. With minimum and maximum equal,
            // a peer that stops acknowledging is given up after `silenceLimit`, whatever its round
            // trip.
            enet_peer_timeout(event.peer, 0, _options.silenceLimit, _options.silenceLimit);
            network::keepUnreliablePackets(event.peer);
            break;
        case ENET_EVENT_TYPE_DISCONNECT: handler.forget(event.peer); break;
        case ENET_EVENT_TYPE_RECEIVE: {
            const bool fits = event.packet->dataLength <= _options.largestPacket;
            const auto message = fits ? wire::decodeMessage(network::bytesOf(event.packet)) : std::nullopt;
            const bool isKept = message && handler.handle(event.peer, event, *message);
            // A received packet is ours to destroy. The handler reads its flags, so it goes only
            // after the message has been handled.
            enet_packet_destroy(event.packet);
            if (!isKept)
                handler.drop(event.peer);
            break;
        }
        case ENET_EVENT_TYPE_NONE: break;
        }
        // After each kind of event, as a disconnect also sends PlayerOut and may overflow
        // somebody.
        handler.dropOverflowed();
    }
}

void Relay::_dropAskedPorts()
{
    State& s = *_state;
    std::vector<uint16_t> ports;
    {
        std::lock_guard lock(_dropMutex);
        // Swapped out, so the lock is not held while connections are dropped.
        ports.swap(_portsToDrop);
    }
    if (ports.empty())
        return;
    Handler handler(s);
    for (const uint16_t port : ports) {
        // Collected first, because dropping erases from the map being walked. Clients on different
        // hosts that share the port number are all dropped.
        std::vector<ENetPeer*> dropped;
        for (const auto& [peer, connection] : s.connections) {
            if (peer->address.port == port)
                dropped.push_back(peer);
        }
        for (ENetPeer* peer : dropped)
            handler.drop(peer);
        handler.dropOverflowed();
    }
    // The turn's flush has already happened, so the news for the remaining members is sent here.
    enet_host_flush(s.host);
}

void Relay::_publish()
{
    // Built outside the lock, which then covers just the move, so readers hardly wait.
    std::map<std::string, int32_t> occupancy;
    for (const auto& [name, room] : _state->rooms)
        occupancy[name] = static_cast<int32_t>(room.members.size());
    {
        std::lock_guard lock(_occupancyMutex);
        _occupancy = std::move(occupancy);
    }
    _queuedBytes = _state->queuedBytes();
}

}  // namespace rooms
