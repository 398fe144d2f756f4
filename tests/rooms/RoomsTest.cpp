#include "rooms/Client.h"
#include "rooms/Relay.h"
#include "rooms/Wire.h"

#include <enet/enet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fmt/format.h>
#include <random>

namespace {

using rooms::Table;
using rooms::Value;
using testing::ElementsAre;

/// Writes down what a client reports, one line per callback, with the mirror as the callback saw it.
class Recorder : public rooms::ClientListener {
public:
    rooms::Client client{*this};
    std::vector<std::string> lines;
    std::vector<std::string> events;  ///< "sender:code:content of key 1"
    std::function<void()> onEnd;
    bool isStalled = false;  ///< no longer serviced, as a client that has stopped reading

    void onConnected(int32_t error) override { lines.push_back(fmt::format("connected {}", error)); }
    void onDisconnected() override
    {
        lines.push_back("disconnected");
        if (onEnd)
            onEnd();
    }
    void onConnectionError(int32_t error) override { lines.push_back(fmt::format("broken {}", error)); }
    void onCreated(int32_t error) override { lines.push_back(fmt::format("created {}", error)); }
    void onJoined(int32_t error) override
    {
        const rooms::Room* room = client.room();
        lines.push_back(room ? fmt::format("joined {} as {} with {} players", error, client.localPlayer().number,
                                           room->players.size())
                             : fmt::format("joined {}", error));
    }
    void onLeft(int32_t error) override { lines.push_back(fmt::format("left {}", error)); }
    void onPlayerJoined(const rooms::Player& player) override
    {
        lines.push_back(fmt::format("player {} in", player.number));
    }
    void onPlayerLeft(int32_t number) override
    {
        lines.push_back(fmt::format("player {} out, master {}", number, client.room()->masterNumber));
    }
    void onEvent(int32_t sender, uint8_t code, const Table& content) override
    {
        events.push_back(fmt::format("{}:{}:{}", sender, code, rooms::intOr(content, Value::byte(1), -1)));
    }
    void onRoomPropertiesChanged(const Table& changed) override
    {
        events.push_back(fmt::format("room {}", changed.size()));
    }
    void onPlayerPropertiesChanged(int32_t number, const Table& changed) override
    {
        events.push_back(fmt::format("player {} {}", number, changed.size()));
    }

    bool has(const std::string& line) const { return std::ranges::find(lines, line) != lines.end(); }
};

class Rooms : public testing::Test {
protected:
    static constexpr const char* ROOM = "room-1";

    static constexpr uint32_t HELLO_LIMIT = 1000;

    rooms::Relay relay{{.silenceLimit = 1500, .helloLimit = HELLO_LIMIT, .authenticate = [](const std::string& text) {
                            if (text.starts_with("forged"))
                                return rooms::Verdict{rooms::AuthenticationFailed};
                            if (text.starts_with("other"))
                                return rooms::Verdict{0, {text, "other-room", true}};
                            if (text.starts_with("guest"))
                                return rooms::Verdict{0, {text, ROOM}};
                            return rooms::Verdict{0, {text, "", true}};
                        }}};
    std::vector<std::unique_ptr<Recorder>> players;

    Recorder& add()
    {
        players.push_back(std::make_unique<Recorder>());
        return *players.back();
    }

    /// Services every client until the condition holds; false after that long.
    bool until(const std::function<bool()>& condition, std::chrono::seconds patience = std::chrono::seconds(20))
    {
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            for (auto& player : players) {
                if (player && !player->isStalled)
                    player->client.service(true);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Recorder& connected(const std::string& name)
    {
        Recorder& player = add();
        EXPECT_TRUE(player.client.connect(relay.address(), name));
        EXPECT_TRUE(until([&] { return player.has("connected 0"); })) << name;
        return player;
    }

    Recorder& inRoom(const std::string& name, bool create = false)
    {
        Recorder& player = connected(name);
        if (create) {
            rooms::RoomOptions options{.maxPlayers = 4, .properties = {{"R", Value::byte(0)}, {"SN", 30001}}};
            EXPECT_TRUE(player.client.createRoom(ROOM, options));
        } else {
            EXPECT_TRUE(player.client.joinRoom(ROOM));
        }
        EXPECT_TRUE(until([&] { return player.client.isInRoom(); })) << name;
        return player;
    }

    /// Services every client for a while, for what must not happen.
    void quietFor(std::chrono::milliseconds span)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        until([&] { return std::chrono::steady_clock::now() > end; });
    }

    /// Four players in one room, the first its master.
    void fill()
    {
        inRoom("mika", true);
        for (const char* name : {"yuzu", "ren", "momo"})
            inRoom(name);
        ASSERT_TRUE(until([&] { return players[0]->client.room()->players.size() == 4; }));
    }
};

TEST_F(Rooms, FourPlayersMeetInOrderAndSeeOneAnother)
{
    fill();
    EXPECT_THAT(players[0]->lines,
                ElementsAre("connected 0", "created 0", "player 2 in", "player 3 in", "player 4 in"));
    // Each joiner finds everyone that came before, and the creator's properties, when its answer arrives.
    EXPECT_EQ(players[3]->lines.back(), "joined 0 as 4 with 4 players");
    const rooms::Room& seen = *players[3]->client.room();
    EXPECT_EQ(seen.masterNumber, 1);
    EXPECT_EQ(seen.player(1)->name, "mika");
    EXPECT_TRUE(seen.player(1)->isMaster);
    EXPECT_EQ(rooms::intOr(seen.properties, "SN"), 30001);
    EXPECT_EQ(rooms::byteOr(seen.properties, "R", 9), 0);
    EXPECT_FALSE(players[3]->client.localPlayer().isMaster);
}

TEST_F(Rooms, PropertiesReachTheOthersWithTheirKindsAndWithoutAnEcho)
{
    fill();
    Recorder& host = *players[0];
    Recorder& guest = *players[1];

    // A byte key and an int key of the same number are two keys, and each value keeps its kind.
    const Table changes{
        {Value::byte(1), Value::byte(7)}, {1, 70000}, {"ST", int64_t{1} << 40}, {"UD", Table{{1, "Mika"}}}};
    EXPECT_TRUE(host.client.setRoomProperties(changes));
    EXPECT_FALSE(guest.client.setRoomProperties({{"R", Value::byte(2)}})) << "only the master writes the room's";
    EXPECT_EQ(rooms::intOr(host.client.room()->properties, 1), 70000) << "applied at once";

    ASSERT_TRUE(until([&] { return players[3]->events.size() == 1 && guest.events.size() == 1; }));
    guest.events.clear();
    const Table& room = players[3]->client.room()->properties;
    EXPECT_EQ(rooms::byteOr(room, Value::byte(1)), 7);
    EXPECT_EQ(rooms::intOr(room, 1), 70000);
    EXPECT_EQ(rooms::intOr(room, Value::byte(7)), 0) << "a byte does not read as an int";
    EXPECT_EQ(rooms::longOr(room, "ST"), int64_t{1} << 40);
    EXPECT_EQ(rooms::textOr(rooms::tableOr(room, "UD"), 1), "Mika");

    guest.client.setPlayerProperties({{"M", Value::byte(1)}, {"H", 300}});
    guest.client.setPlayerProperties({{"H", nullptr}});
    ASSERT_TRUE(until([&] { return host.events.size() == 2; }));
    EXPECT_THAT(host.events, ElementsAre("player 2 2", "player 2 1"));
    EXPECT_TRUE(guest.events.empty()) << "no echo to the writer";
    const Table& mirrored = host.client.room()->player(2)->properties;
    EXPECT_EQ(mirrored, (Table{{"M", Value::byte(1)}})) << "null deletes";
}

TEST_F(Rooms, EventsArriveInOrderStampedWithTheirSender)
{
    fill();
    Recorder& host = *players[0];
    Recorder& guest = *players[2];

    for (int32_t i = 1; i <= 30; ++i)
        ASSERT_TRUE(guest.client.raiseEvent(1, {{Value::byte(1), i}}, true, 0, rooms::Receivers::All, false));
    // A property write in between keeps its place among the reliable events.
    guest.client.setPlayerProperties({{"R", Value::byte(104)}});
    guest.client.raiseEvent(8, {}, true, 0, rooms::Receivers::Others, false);
    host.client.raiseEvent(13, {{Value::byte(1), 5}}, false, 0, rooms::Receivers::Others, false);
    guest.client.raiseEvent(9, {{Value::byte(1), 1}}, true, 0, rooms::Receivers::Master, false);

    ASSERT_TRUE(until([&] { return host.events.size() == 33 && players[3]->events.size() == 33; }));
    quietFor(std::chrono::milliseconds(100));
    std::vector<std::string> expected;
    for (int32_t i = 1; i <= 30; ++i)
        expected.push_back(fmt::format("3:1:{}", i));
    std::vector<std::string> others = expected;
    others.insert(others.end(), {"player 3 1", "3:8:-1"});
    std::vector<std::string> master = others;
    master.push_back("3:9:1");
    expected.push_back("1:13:5");
    // Only one sender's events keep an order among themselves.
    auto from = [](const std::vector<std::string>& events, std::string_view sender) {
        std::vector<std::string> kept;
        std::ranges::copy_if(events, std::back_inserter(kept), [&](const std::string& e) {
            return e.starts_with(sender) || e.starts_with(fmt::format("player {}", sender.front()));
        });
        return kept;
    };
    EXPECT_EQ(host.events, master);
    EXPECT_EQ(from(players[3]->events, "3:"), others) << "the master's event reached the master only";
    EXPECT_EQ(from(players[3]->events, "1:"), std::vector<std::string>{"1:13:5"});
    EXPECT_EQ(guest.events.size(), 31u) << "the sender hears its own event to all, not one to the others";
    EXPECT_EQ(from(guest.events, "3:"), std::vector(expected.begin(), expected.end() - 1));
}

TEST_F(Rooms, LateJoinersGetTheCachedEvents)
{
    Recorder& host = inRoom("mika", true);
    host.client.raiseEvent(10, {{1, "session-7"}}, true, 0, rooms::Receivers::Others, true);
    host.client.raiseEvent(2, {{Value::byte(1), 4}}, true, 0, rooms::Receivers::Others, false);
    Recorder& late = inRoom("yuzu");
    ASSERT_TRUE(until([&] { return !late.events.empty(); }));
    quietFor(std::chrono::milliseconds(200));
    EXPECT_EQ(late.events, std::vector<std::string>{"1:10:-1"});
}

TEST_F(Rooms, AFifthPlayerAClosedOrMissingRoomAndAForgedTicketAreRefused)
{
    fill();
    Recorder& fifth = connected("hana");
    fifth.client.joinRoom(ROOM);
    ASSERT_TRUE(until([&] { return fifth.has("joined 32765"); }));
    EXPECT_EQ(fifth.client.state(), rooms::Client::State::Connected);

    players[0]->client.setRoomFlags(false, false);
    players[1]->client.leaveRoom();
    ASSERT_TRUE(until([&] { return players[1]->has("left 0") && players[0]->has("player 2 out, master 1"); }));
    fifth.client.joinRoom(ROOM);
    ASSERT_TRUE(until([&] { return fifth.has("joined 32764"); }));
    fifth.client.joinRoom("no-such-room");
    ASSERT_TRUE(until([&] { return fifth.has("joined 32758"); }));
    fifth.client.createRoom(ROOM, {});
    ASSERT_TRUE(until([&] { return fifth.has("created 32766"); }));

    Recorder& bound = connected("other-ticket");
    bound.client.joinRoom(ROOM);
    ASSERT_TRUE(until([&] { return bound.has("joined 32755"); })) << "a ticket admits to its own room only";

    Recorder& forger = add();
    forger.client.connect(relay.address(), "forged");
    ASSERT_TRUE(until([&] { return forger.has("disconnected"); }));
    quietFor(std::chrono::milliseconds(200));
    EXPECT_THAT(forger.lines, ElementsAre("connected 32755", "disconnected"));
}

TEST_F(Rooms, OnlyTheHostsTicketCreatesItsRoom)
{
    // A guest's ticket names the host's room; the guest reaches the relay first.
    Recorder& guest = connected("guest-yuzu");
    guest.client.createRoom(ROOM, {});
    ASSERT_TRUE(until([&] { return guest.has("created 32755"); }));
    guest.client.joinRoom(ROOM);
    ASSERT_TRUE(until([&] { return guest.has("joined 32758"); })) << "nothing was made";

    Recorder& host = inRoom("mika", true);
    EXPECT_EQ(host.lines.back(), "created 0");
    guest.client.joinRoom(ROOM);
    ASSERT_TRUE(until([&] { return guest.client.isInRoom(); }));
    EXPECT_EQ(guest.lines.back(), "joined 0 as 2 with 2 players");
    EXPECT_TRUE(host.client.localPlayer().isMaster);
}

TEST_F(Rooms, ASecondHelloOnOneTicketReplacesTheFirstConnection)
{
    Recorder& host = inRoom("mika", true);
    Recorder& first = inRoom("guest-yuzu");
    ASSERT_TRUE(until([&] { return host.has("player 2 in"); }));

    // The same player again, as a game that restarted or renewed its client: it is let in, and the place that it
    // left behind is given up at once, so that its room still counts it once.
    Recorder& again = connected("guest-yuzu");
    ASSERT_TRUE(until([&] { return first.has("disconnected") && host.has("player 2 out, master 1"); }));
    EXPECT_THAT(first.lines, ElementsAre("connected 0", "joined 0 as 2 with 2 players", "broken 1040", "disconnected"));
    again.client.joinRoom(ROOM);
    ASSERT_TRUE(until([&] { return again.client.isInRoom(); }));
    EXPECT_EQ(again.lines.back(), "joined 0 as 3 with 2 players");

    // Many hellos on that ticket at once leave one connection, and the room still has places for others. Each ends
    // the one before, with what was still on its way to it.
    constexpr int COPIES = 20;
    const std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> copies(enet_host_create(nullptr, COPIES, 2, 0, 0),
                                                                         enet_host_destroy);
    ENetAddress target{};
    enet_address_set_host(&target, "127.0.0.1");
    target.port = relay.port();
    for (int i = 0; i < COPIES; ++i)
        enet_host_connect(copies.get(), &target, 2, 0);
    const std::string hello = rooms::wire::encodeMessage(rooms::protocol::Hello, {{Value::byte(1), "guest-yuzu"}});
    int connects = 0;
    int drops = 0;
    int welcomes = 0;
    auto serviceCopies = [&] {
        ENetEvent event;
        while (enet_host_service(copies.get(), &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                ++connects;
                enet_peer_send(event.peer, 0,
                               enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE));
            }
            drops += event.type == ENET_EVENT_TYPE_DISCONNECT ? 1 : 0;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                ++welcomes;
                enet_packet_destroy(event.packet);
            }
        }
    };
    ASSERT_TRUE(until([&] {
        serviceCopies();
        return connects == COPIES && drops == COPIES - 1 && welcomes >= 1 && again.has("disconnected");
    })) << connects
        << " connected, " << drops << " dropped, " << welcomes << " welcomed";
    quietFor(std::chrono::milliseconds(200));
    serviceCopies();
    EXPECT_EQ(drops, COPIES - 1) << "the last stays";
    EXPECT_EQ(relay.occupancy().at(ROOM), 1);
    Recorder& other = inRoom("ren");
    EXPECT_EQ(other.lines.back(), "joined 0 as 4 with 2 players");
    EXPECT_EQ(relay.occupancy().at(ROOM), 2);
}

// A text of this many bytes under a two-letter key costs 2 * VALUE_COST + 2 + TEXT_BYTES = 30,098 to hold, so two
// of them fit in a player's 65,536 and a third does not. The room's 16,384 hold 195 from its creation ("R" and "SN"),
// and two of 7,098 (ROOM_TEXT_BYTES) besides, but not a third.
constexpr size_t TEXT_BYTES = 30000;
constexpr size_t ROOM_TEXT_BYTES = 7000;

TEST_F(Rooms, AWriteThatWouldHoldTooMuchDropsItsWriterAndNobodyElse)
{
    fill();
    Recorder& host = *players[0];
    Recorder& guest = *players[1];
    Recorder& watcher = *players[3];
    ASSERT_EQ(relay.occupancy().at(ROOM), 4);
    EXPECT_EQ(rooms::heldBytes(Table{{"k1", std::string(TEXT_BYTES, 'x')}}), 30098u);

    // The guest's own properties: the first two reach the others, the third ends the guest's connection.
    for (const char* key : {"k1", "k2", "k3"})
        guest.client.setPlayerProperties({{key, std::string(TEXT_BYTES, 'p')}});
    ASSERT_TRUE(until([&] { return watcher.has("player 2 out, master 1"); }));
    EXPECT_EQ(std::ranges::count(watcher.events, "player 2 1"), 2);
    EXPECT_TRUE(until([&] { return guest.has("disconnected"); }));

    // The room's: the same for the master.
    for (const char* key : {"k1", "k2", "k3"})
        host.client.setRoomProperties({{key, std::string(ROOM_TEXT_BYTES, 'r')}});
    ASSERT_TRUE(until([&] { return watcher.has("player 1 out, master 3"); }));
    EXPECT_EQ(std::ranges::count(watcher.events, "room 1"), 2);
    EXPECT_FALSE(watcher.client.room()->properties.contains("k3"));

    players[2]->client.raiseEvent(1, {{Value::byte(1), 9}}, true, 0, rooms::Receivers::Others, false);
    EXPECT_TRUE(until([&] {
        return watcher.has("player 1 out, master 3") && !watcher.events.empty() && watcher.events.back() == "3:1:9";
    })) << "the room goes on";
}

// An event of this many bytes of text under byte key 2, and a number under byte key 1, is a packet of 34 + EVENT_TEXT
// bytes to its receivers (the operation, a table of three members, one of them a table of two): 26,432 bytes, 49
// fragments of 548, which wait as 64 + 26,432 + 49 * 128 = 32,768, so that five fill a backlog's 163,840 exactly.
constexpr size_t EVENT_TEXT = 26398;
constexpr size_t EVENT_QUEUED = 32768;

TEST_F(Rooms, AReceiverThatLetsItsBacklogPassItsShareIsDroppedAndNobodyElse)
{
    ASSERT_EQ(rooms::Relay::Options().mostQueuedBytes, 5 * EVENT_QUEUED);
    Recorder& host = inRoom("mika", true);
    Recorder& stalled = inRoom("yuzu");
    Recorder& writer = inRoom("ren");
    ASSERT_TRUE(until([&] { return stalled.has("player 3 in") && relay.queuedBytes() == 0; }));
    stalled.isStalled = true;

    const auto event = [](int32_t i) {
        return Table{{Value::byte(1), i}, {Value::byte(2), std::string(EVENT_TEXT, 'e')}};
    };
    EXPECT_EQ(rooms::wire::encodeMessage(rooms::protocol::Event, {{Value::byte(rooms::protocol::Number), 3},
                                                                  {Value::byte(rooms::protocol::Code), Value::byte(1)},
                                                                  {Value::byte(rooms::protocol::Content), event(1)}})
                  .size(),
              34 + EVENT_TEXT);
    for (int32_t i = 1; i <= 5; ++i) {
        writer.client.raiseEvent(1, event(i), true, 0, rooms::Receivers::Others, false);
        // The host takes each in and acknowledges it; what waits is the stalled player's.
        ASSERT_TRUE(until([&] {
            return host.events.size() == static_cast<size_t>(i) && relay.queuedBytes() == i * EVENT_QUEUED;
        })) << i
            << ": " << relay.queuedBytes();
    }
    EXPECT_EQ(relay.occupancy().at(ROOM), 3) << "a full backlog is no overflow";

    writer.client.raiseEvent(1, event(6), true, 0, rooms::Receivers::Others, false);
    ASSERT_TRUE(until([&] { return host.has("player 2 out, master 1") && writer.has("player 2 out, master 1"); }));
    EXPECT_EQ(host.events.size(), 6u);
    ASSERT_TRUE(until([&] { return relay.queuedBytes() == 0; })) << "its backlog went with it";
    stalled.isStalled = false;
    ASSERT_TRUE(until([&] { return stalled.has("disconnected"); }));
    EXPECT_TRUE(stalled.has("broken 1040"));

    writer.client.raiseEvent(2, {{Value::byte(1), 7}}, true, 0, rooms::Receivers::Others, false);
    EXPECT_TRUE(until([&] { return !host.events.empty() && host.events.back() == "3:2:7"; })) << "the room goes on";
}

TEST_F(Rooms, AFloodToAMemberThatAcknowledgesSlowlyIsBoundedByItsBacklog)
{
    // One writer floods events of 30 kB; one member takes in what arrived only every 400 ms.
    Recorder& host = inRoom("mika", true);
    Recorder& slow = inRoom("yuzu");
    Recorder& writer = inRoom("ren");
    ASSERT_TRUE(until([&] { return slow.has("player 3 in"); }));
    slow.isStalled = true;
    constexpr int32_t EVENTS = 40;
    const size_t share = rooms::Relay::Options().mostQueuedBytes;
    size_t mostQueued = 0;
    int32_t sent = 0;
    auto nextSend = std::chrono::steady_clock::now();
    auto nextSlowTurn = nextSend;
    ASSERT_TRUE(until([&] {
        const auto now = std::chrono::steady_clock::now();
        if (sent < EVENTS && now >= nextSend) {
            ++sent;
            writer.client.raiseEvent(1, {{Value::byte(1), sent}, {Value::byte(2), std::string(30000, 'f')}}, true, 0,
                                     rooms::Receivers::Others, false);
            nextSend = now + std::chrono::milliseconds(20);
        }
        if (now >= nextSlowTurn) {
            slow.client.service(true);
            nextSlowTurn = now + std::chrono::milliseconds(400);
        }
        mostQueued = std::max(mostQueued, relay.queuedBytes());
        return host.events.size() == EVENTS && host.has("player 2 out, master 1");
    })) << host.events.size()
        << " events";
    // No receiver's backlog passes its share.
    EXPECT_LE(mostQueued, 2 * share) << mostQueued;
    EXPECT_EQ(host.events.back(), fmt::format("3:1:{}", EVENTS));
    ASSERT_TRUE(until([&] { return relay.queuedBytes() == 0; }));
    slow.isStalled = false;
    EXPECT_TRUE(until([&] { return slow.has("disconnected"); }));
}

TEST_F(Rooms, ARoomKeepsTheNewestCachedEventsThatFitItsShare)
{
    // Each costs 4 * VALUE_COST + 3,900 = 4,092: four fit in 16,384, and a fifth pushes out the oldest.
    Recorder& host = inRoom("mika", true);
    for (int32_t i = 1; i <= 6; ++i)
        host.client.raiseEvent(10, {{Value::byte(1), i}, {Value::byte(2), std::string(3900, 'c')}}, true, 0,
                               rooms::Receivers::All, true);
    ASSERT_TRUE(until([&] { return host.events.size() == 6; })) << "the relay has taken them all";
    Recorder& late = inRoom("yuzu");
    ASSERT_TRUE(until([&] { return late.events.size() >= 4; }));
    quietFor(std::chrono::milliseconds(200));
    EXPECT_THAT(late.events, ElementsAre("1:10:3", "1:10:4", "1:10:5", "1:10:6"));
}

/// Connections from one host that never say hello. Each that is dropped comes back at once, and with a renewal each
/// is also ended and made anew that often, so that none lives to its hello limit.
class Crowd {
public:
    Crowd(uint16_t port, size_t size, std::chrono::milliseconds renewal = {})
        : _host(enet_host_create(nullptr, size, 2, 0, 0)), _since(size), _renewal(renewal)
    {
        enet_address_set_host(&_target, "127.0.0.1");
        _target.port = port;
        for (size_t i = 0; i < size; ++i)
            _connect();
    }
    ~Crowd() { enet_host_destroy(_host); }

    size_t connects = 0;
    size_t drops = 0;

    void service()
    {
        ENetEvent event;
        while (enet_host_service(_host, &event, 0) > 0) {
            connects += event.type == ENET_EVENT_TYPE_CONNECT ? 1 : 0;
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                ++drops;
                _connect();
            }
        }
        const auto now = std::chrono::steady_clock::now();
        for (size_t place = 0; _renewal.count() > 0 && place < _host->peerCount; ++place) {
            ENetPeer* peer = &_host->peers[place];
            if (peer->state != ENET_PEER_STATE_DISCONNECTED && now - _since[place] >= _renewal) {
                enet_peer_disconnect_now(peer, 0);
                _connect();
            }
        }
        enet_host_flush(_host);
    }

    size_t connected() const
    {
        return static_cast<size_t>(std::count_if(_host->peers, _host->peers + _host->peerCount, [](const ENetPeer& p) {
            return p.state == ENET_PEER_STATE_CONNECTED;
        }));
    }

private:
    void _connect()
    {
        if (ENetPeer* peer = enet_host_connect(_host, &_target, 2, 0))
            _since[static_cast<size_t>(peer - _host->peers)] = std::chrono::steady_clock::now();
    }

    ENetHost* _host;
    ENetAddress _target{};
    std::vector<std::chrono::steady_clock::time_point> _since;
    std::chrono::milliseconds _renewal;
};

// Sooner than the transport tries a second time, which it does half a second after the first at the soonest.
constexpr auto FIRST_TRY = std::chrono::milliseconds(450);

TEST_F(Rooms, ClientsThatNeverSayHelloLoseTheirPlacesToThoseThatDo)
{
    Recorder& host = inRoom("mika", true);
    ENetAddress target{};
    enet_address_set_host(&target, "127.0.0.1");
    target.port = relay.port();
    // Handshakes that are never finished, then connections that never authenticate: 130 in all, for 128 places,
    // one of them the host's.
    constexpr size_t HALF_OPEN = 30;
    constexpr size_t SILENT = 100;
    ENetHost* halfOpen = enet_host_create(nullptr, HALF_OPEN, 2, 0, 0);
    for (size_t i = 0; i < HALF_OPEN; ++i)
        enet_host_connect(halfOpen, &target, 2, 0);
    enet_host_flush(halfOpen);
    Crowd silent(relay.port(), SILENT);
    ASSERT_TRUE(until([&] {
        silent.service();
        return silent.connects >= SILENT;
    })) << silent.connects
        << " of them found a place, the oldest handshakes making way";

    // A player with a ticket is in at its first try, though every place was taken.
    Recorder& guest = add();
    ASSERT_TRUE(guest.client.connect(relay.address(), "yuzu"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(until(
        [&] {
            silent.service();
            return guest.has("connected 0");
        },
        std::chrono::seconds(10)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, FIRST_TRY);
    guest.client.joinRoom(ROOM);
    ASSERT_TRUE(until([&] {
        silent.service();
        return host.has("player 2 in");
    })) << "the host was never dropped";
    // Those that stay silent go at their hello limit, and come back.
    ASSERT_TRUE(until([&] {
        silent.service();
        return silent.drops >= SILENT;
    }));
    enet_host_destroy(halfOpen);
}

TEST_F(Rooms, TicketlessClientsThatComeAndGoCannotKeepAPlayerOut)
{
    // More than every place, each made anew before its hello limit ends, and again as soon as it is dropped: the limit
    // alone never frees a place, and a place that comes free is asked for at once.
    Recorder& host = inRoom("mika", true);
    Crowd churn(relay.port(), 160, std::chrono::milliseconds(HELLO_LIMIT * 4 / 5));
    ASSERT_TRUE(until([&] {
        churn.service();
        return churn.connected() >= 120;
    }));
    const auto warm = std::chrono::steady_clock::now() + std::chrono::milliseconds(HELLO_LIMIT * 3 / 2);
    ASSERT_TRUE(until([&] {
        churn.service();
        return std::chrono::steady_clock::now() > warm;
    }));

    for (const char* name : {"yuzu", "ren", "momo"}) {
        Recorder& player = add();
        ASSERT_TRUE(player.client.connect(relay.address(), name));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(until(
            [&] {
                churn.service();
                return player.has("connected 0");
            },
            std::chrono::seconds(3)))
            << name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, FIRST_TRY) << name << " got in at its first try";
        player.client.joinRoom(ROOM);
        EXPECT_TRUE(until([&] {
            churn.service();
            return player.client.isInRoom();
        })) << name;
    }
    EXPECT_EQ(relay.occupancy().at(ROOM), 4) << "no player was dropped for the crowd";
    EXPECT_FALSE(host.has("disconnected"));
}

TEST_F(Rooms, MastershipPassesOnWhenTheHostIsKilled)
{
    fill();
    players[0].reset();  // gone without a word
    ASSERT_TRUE(until([&] {
        return std::ranges::all_of(players.begin() + 1, players.end(),
                                   [](auto& p) { return p->has("player 1 out, master 2"); });
    }));
    EXPECT_TRUE(players[1]->client.localPlayer().isMaster);
    EXPECT_TRUE(players[1]->client.setRoomProperties({{"R", Value::byte(1)}}));

    for (size_t i = 1; i < players.size(); ++i)
        players[i]->client.disconnect();
    ASSERT_TRUE(until([&] { return relay.occupancy().empty(); })) << "an empty room ends";
    EXPECT_TRUE(until([&] { return players[3]->has("disconnected"); }));
}

TEST_F(Rooms, WithoutDispatchingNothingIsReportedAndEverythingWaitsInOrder)
{
    Recorder& host = inRoom("mika", true);
    Recorder& guest = inRoom("yuzu");
    for (int32_t i = 1; i <= 5; ++i)
        host.client.raiseEvent(1, {{Value::byte(1), i}}, true, 0, rooms::Receivers::Others, false);
    host.client.setRoomProperties({{"TL", 300}});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < giveUp) {
        host.client.service(true);
        guest.client.service(false);
    }
    EXPECT_TRUE(guest.events.empty());
    EXPECT_EQ(rooms::intOr(guest.client.room()->properties, "TL"), 0) << "the mirror waits for the callback";
    guest.client.service(true);
    EXPECT_THAT(guest.events, ElementsAre("1:1:1", "1:1:2", "1:1:3", "1:1:4", "1:1:5", "room 1"));
}

TEST_F(Rooms, AHeldRelayAnswersOnlyBetweenItsHolds)
{
    relay.holdTurns();
    const uint64_t turns = relay.turnsTaken();
    Recorder& player = add();
    ASSERT_TRUE(player.client.connect(relay.address(), "mika"));
    quietFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(player.has("connected 0"));
    EXPECT_EQ(relay.turnsTaken(), turns);

    // As a harness steps its frames: the client sends, and the relay answers before the client's next step.
    for (int step = 0; step < 20 && !player.has("connected 0"); ++step) {
        player.client.service(true);
        const uint64_t before = relay.turnsTaken();
        relay.allowTurns();
        while (relay.turnsTaken() == before)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        relay.holdTurns();
    }
    EXPECT_TRUE(player.has("connected 0"));
}

TEST_F(Rooms, ACallbackMayReconnect)
{
    Recorder& player = connected("mika");
    int ends = 0;
    player.onEnd = [&] {
        if (++ends == 1)
            player.client.connect(relay.address(), "mika");
    };
    player.client.disconnect();
    ASSERT_TRUE(until([&] { return ends == 1 && player.client.state() == rooms::Client::State::Connected; }));

    Recorder& lost = add();
    EXPECT_FALSE(lost.client.connect("nowhere", "x"));
    EXPECT_FALSE(lost.client.disconnect());
    lost.client.service(true);
    EXPECT_TRUE(lost.lines.empty());
}

TEST_F(Rooms, AnAnswerThatCrossesTheGoodbyeIsNoBreakdown)
{
    Recorder& host = inRoom("mika", true);
    Recorder& guest = connected("yuzu");
    ASSERT_TRUE(guest.client.joinRoom(ROOM));
    // The room's answer is taken in, but not yet handed on, when the guest changes its mind.
    for (int i = 0; i < 2000 && !host.has("player 2 in"); ++i) {
        host.client.service(true);
        guest.client.service(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(host.has("player 2 in"));
    for (int i = 0; i < 50; ++i) {
        guest.client.service(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(guest.client.disconnect());
    ASSERT_TRUE(until([&] { return guest.has("disconnected"); }));
    EXPECT_THAT(guest.lines, ElementsAre("connected 0", "disconnected"));
    ASSERT_TRUE(until([&] { return host.has("player 2 out, master 1"); })) << "the relay heard the goodbye";
}

// Hostile input

std::string randomBytes(std::mt19937& random, size_t most)
{
    std::string bytes(std::uniform_int_distribution<size_t>(1, most)(random), '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

TEST_F(Rooms, RandomBytesDropOnlyTheirSender)
{
    Recorder& host = inRoom("mika", true);
    Recorder& guest = inRoom("yuzu");
    std::mt19937 random(7);

    // Raw datagrams, which are not even the transport's.
    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress target{};
    enet_address_set_host(&target, "127.0.0.1");
    target.port = relay.port();
    for (int i = 0; i < 300; ++i) {
        const std::string bytes = randomBytes(random, 1400);
        ENetBuffer buffer{const_cast<char*>(bytes.data()), bytes.size()};
        enet_socket_send(socket, &target, &buffer, 1);
    }
    enet_socket_destroy(socket);

    // A connected guest that sends nonsense, and messages that decode but are wrong, loses its place.
    ENetHost* rogue = enet_host_create(nullptr, 1, 2, 0, 0);
    for (int round = 0; round < 20; ++round) {
        ENetPeer* peer = enet_host_connect(rogue, &target, 2, 0);
        ENetEvent event;
        ASSERT_GT(enet_host_service(rogue, &event, 2000), 0);
        ASSERT_EQ(event.type, ENET_EVENT_TYPE_CONNECT);
        std::string bytes = round % 3 == 0   ? randomBytes(random, 3000)
                            : round % 3 == 1 ? rooms::wire::encodeMessage(static_cast<uint8_t>(random()), {})
                                             : std::string(40000, 'x');
        enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        bool isDropped = false;
        for (int wait = 0; wait < 100 && !isDropped; ++wait) {
            while (enet_host_service(rogue, &event, 20) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
                isDropped = isDropped || event.type == ENET_EVENT_TYPE_DISCONNECT;
            }
        }
        EXPECT_TRUE(isDropped) << round;
    }
    enet_host_destroy(rogue);

    host.client.raiseEvent(1, {{Value::byte(1), 1}}, true, 0, rooms::Receivers::Others, false);
    ASSERT_TRUE(until([&] { return guest.events.size() == 1; })) << "the room goes on";
    EXPECT_EQ(host.lines.back(), "player 2 in");
}

TEST(RoomsClient, RandomBytesFromARelayEndTheConnection)
{
    std::mt19937 random(11);
    for (int round = 0; round < 10; ++round) {
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        ENetHost* fake = enet_host_create(&address, 4, 2, 0, 0);
        ASSERT_NE(fake, nullptr);
        ENetAddress bound{};
        enet_socket_get_address(fake->socket, &bound);

        Recorder player;
        ASSERT_TRUE(player.client.connect(fmt::format("127.0.0.1:{}", bound.port), "mika"));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!player.has("disconnected") && std::chrono::steady_clock::now() < giveUp) {
            ENetEvent event;
            while (enet_host_service(fake, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
                if (event.type != ENET_EVENT_TYPE_CONNECT)
                    continue;
                // A welcome, then things a relay never says.
                const std::string welcome = rooms::wire::encodeMessage(rooms::protocol::Welcome, {{Value::byte(2), 0}});
                enet_peer_send(event.peer, 0, enet_packet_create(welcome.data(), welcome.size(), 1));
                const std::string bytes =
                    round % 2 ? randomBytes(random, 500)
                              : rooms::wire::encodeMessage(rooms::protocol::PlayerOut, {{Value::byte(4), 1}});
                enet_peer_send(event.peer, 0, enet_packet_create(bytes.data(), bytes.size(), 1));
            }
            player.client.service(true);
        }
        EXPECT_THAT(player.lines, ElementsAre("connected 0", "broken 1043", "disconnected")) << round;
        enet_host_destroy(fake);
    }
}

TEST(RoomsClient, UnreliableEventsAreNotThrottledAwayWhenRoundTripsSwing)
{
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    ENetHost* relay = enet_host_create(&address, 4, 2, 0, 0);
    ASSERT_NE(relay, nullptr);
    ENetAddress bound{};
    enet_socket_get_address(relay->socket, &bound);

    Recorder player;
    ASSERT_TRUE(player.client.connect(fmt::format("127.0.0.1:{}", bound.port), "mika"));
    ENetPeer* far = nullptr;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((!far || far->packetThrottleDeceleration != 0) && std::chrono::steady_clock::now() < giveUp) {
        ENetEvent event;
        while (enet_host_service(relay, &event, 1) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                far = event.peer;
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        }
        player.client.service(true);
    }
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->packetThrottleDeceleration, 0u) << "the client's end chose for the relay's end too";
    // Round trips that grow far beyond what was measured, as on a machine or phone that stalls.
    far->lastRoundTripTime = 10;
    far->lastRoundTripTimeVariance = 0;
    for (const enet_uint32 roundTrip : {200u, 900u, 3000u})
        enet_peer_throttle(far, roundTrip);
    EXPECT_EQ(far->packetThrottle, static_cast<enet_uint32>(ENET_PEER_PACKET_THROTTLE_SCALE));
    enet_host_destroy(relay);
}

TEST(RoomsWire, ValuesSurviveTheirEncodingAndDamageIsRefused)
{
    const Value value(Table{{Value::byte(1), Value::byte(255)},
                            {1, -5},
                            {int64_t{2}, int64_t{-1} << 50},
                            {"text", "\xe3\x81\x82"},
                            {"nested", Table{{"deeper", Table{{0, nullptr}}}}}});
    const std::string bytes = rooms::wire::encode(value);
    EXPECT_EQ(rooms::wire::decode(bytes), value);
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(rooms::wire::decode(bytes.substr(0, cut))) << cut;
    EXPECT_FALSE(rooms::wire::decode(bytes + "x"));

    Value deep = Table();
    for (int i = 0; i < rooms::wire::DEEPEST + 1; ++i)
        deep = Table{{1, deep}};
    EXPECT_FALSE(rooms::wire::decode(rooms::wire::encode(deep)));
    const std::string tableKey = std::string("\x05\x00\x01", 3) + std::string("\x05\x00\x00\x00", 4);
    EXPECT_FALSE(rooms::wire::decode(tableKey));
    EXPECT_FALSE(rooms::wire::decode(std::string("\x04\xff\xff\xff\xff", 5))) << "a text longer than its packet";
}

}  // namespace
