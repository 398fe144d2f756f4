// The room relay, as two clients on the loopback address reach it. An input is a list of packets, each a byte that
// says who sends it and how, its length in two bytes and its bytes: bit 0 picks the first or the second client, bit 1
// sends it reliably. Both clients connect before the first packet and say goodbye after the last, and the relay has
// handled everything once their goodbyes are answered.

#include "Fuzz.h"

#include "rooms/Protocol.h"
#include "rooms/Relay.h"
#include "rooms/Wire.h"

#include <enet/enet.h>

#include <array>
#include <chrono>
#include <memory>

namespace {

using namespace rooms::protocol;
using rooms::Table;
using rooms::Value;

constexpr int CLIENTS = 2;
constexpr uint8_t SECOND_CLIENT = 1;
constexpr uint8_t RELIABLE = 2;
constexpr auto PATIENCE = std::chrono::seconds(2);

std::unique_ptr<rooms::Relay> relay;
ENetHost* host = nullptr;

Value key(Key member)
{
    return Value::byte(member);
}

std::string packet(uint8_t how, uint8_t op, const Table& members)
{
    const std::string bytes = rooms::wire::encodeMessage(op, members);
    return std::string{static_cast<char>(how), static_cast<char>(bytes.size() >> 8), static_cast<char>(bytes.size())} +
           bytes;
}

/// Services the clients' end until the condition holds or the relay has kept quiet for too long.
template <class Condition>
void serviceUntil(Condition holds)
{
    const auto giveUp = std::chrono::steady_clock::now() + PATIENCE;
    ENetEvent event;
    while (!holds() && std::chrono::steady_clock::now() < giveUp) {
        while (enet_host_service(host, &event, 1) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
            else if (event.type == ENET_EVENT_TYPE_DISCONNECT || event.type == ENET_EVENT_TYPE_CONNECT)
                event.peer->data = event.type == ENET_EVENT_TYPE_CONNECT ? event.peer : nullptr;
        }
    }
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    const Table roomProperties{{"R", Value::byte(0)}, {"SN", 30001}, {"RN", "12345"}};
    const std::string enter = packet(RELIABLE, Hello, {{key(Auth), "mika"}}) +
                              packet(RELIABLE, Create,
                                     {{key(Name), "room-1"},
                                      {key(MaxPlayers), 4},
                                      {key(Open), Value::byte(1)},
                                      {key(Visible), Value::byte(1)},
                                      {key(Properties), roomProperties}}) +
                              packet(RELIABLE | SECOND_CLIENT, Hello, {{key(Auth), "yuzu"}}) +
                              packet(RELIABLE | SECOND_CLIENT, Join, {{key(Name), "room-1"}});
    // Events of 30 kB, more than a receiver's backlog holds while they wait for it, and more than a room caches.
    std::string flood = enter;
    for (int32_t i = 0; i < 8; ++i)
        flood += packet(RELIABLE, Raise,
                        {{key(Code), Value::byte(3)},
                         {key(Cache), Value::byte(1)},
                         {key(Content), Table{{Value::byte(1), i}, {Value::byte(2), std::string(30000, 'f')}}}});
    const Table hit{{Value::byte(1), -1200}, {Value::byte(2), Value::byte(1)}, {Value::byte(3), Value::byte(0)}};
    return {
        enter,
        enter + packet(RELIABLE, Raise, {{key(Code), Value::byte(1)}, {key(To), Value::byte(1)}, {key(Content), hit}}) +
            packet(0, Raise, {{key(Code), Value::byte(2)}, {key(Content), Table{{Value::byte(1), 3}}}}) +
            packet(RELIABLE | SECOND_CLIENT, Raise,
                   {{key(Code), Value::byte(10)}, {key(Cache), Value::byte(1)}, {key(Content), Table{{1, "s1"}}}}),
        enter + packet(RELIABLE, SetRoom, {{key(Properties), Table{{"R", Value::byte(1)}}}}) +
            packet(RELIABLE | SECOND_CLIENT, SetPlayer, {{key(Properties), Table{{"H", 640}, {"ST", int64_t{1}}}}}) +
            packet(RELIABLE, SetFlags, {{key(Open), Value::byte(0)}, {key(Visible), Value::byte(0)}}) +
            packet(RELIABLE, Leave, {}) + packet(RELIABLE | SECOND_CLIENT, Leave, {}),
        packet(RELIABLE, Hello, {{key(Auth), "forged"}}) + packet(RELIABLE, Join, {{key(Name), "room-1"}}),
        // The same player twice: the second hello ends the first connection, and with it the room.
        packet(RELIABLE, Hello, {{key(Auth), "mika"}}) +
            packet(RELIABLE, Create, {{key(Name), "room-1"}, {key(MaxPlayers), 4}, {key(Open), Value::byte(1)}}) +
            packet(RELIABLE | SECOND_CLIENT, Hello, {{key(Auth), "mika"}}) +
            packet(RELIABLE | SECOND_CLIENT, Join, {{key(Name), "room-1"}}) +
            packet(RELIABLE, Join, {{key(Name), "room-1"}}),
        flood,
    };
}

void setUp()
{
    relay = std::make_unique<rooms::Relay>(rooms::Relay::Options{.authenticate = [](const std::string& text) {
        if (text.starts_with("forged"))
            return rooms::Verdict{rooms::AuthenticationFailed};
        return rooms::Verdict{0, {text, text.starts_with("other") ? "other-room" : "", true}};
    }});
    host = enet_host_create(nullptr, CLIENTS, CHANNELS, 0, 0);
}

void tearDown()
{
    enet_host_destroy(host);
    host = nullptr;
    relay.reset();
}

void feed(std::string_view input)
{
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = relay->port();
    std::array<ENetPeer*, CLIENTS> peers{};
    for (ENetPeer*& peer : peers) {
        peer = enet_host_connect(host, &address, CHANNELS, 0);
        if (peer)
            peer->data = nullptr;
    }
    const auto connected = [&](ENetPeer* peer) { return peer && peer->data == peer; };
    serviceUntil([&] { return connected(peers[0]) && connected(peers[1]); });

    while (input.size() >= 3) {
        const auto how = static_cast<uint8_t>(input[0]);
        const size_t length = static_cast<size_t>(static_cast<uint8_t>(input[1])) << 8 | static_cast<uint8_t>(input[2]);
        const std::string_view bytes = input.substr(3, length);
        input.remove_prefix(3 + bytes.size());
        ENetPeer* peer = peers[how & SECOND_CLIENT];
        if (!connected(peer))
            continue;
        const bool reliable = (how & RELIABLE) != 0;
        enet_peer_send(peer, reliable ? CHANNEL_RELIABLE : CHANNEL_UNRELIABLE,
                       enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
    }
    for (ENetPeer* peer : peers) {
        if (connected(peer))
            enet_peer_disconnect_later(peer, 0);
    }
    serviceUntil([&] { return !connected(peers[0]) && !connected(peers[1]); });
    for (ENetPeer* peer : peers) {
        if (peer && peer->state != ENET_PEER_STATE_DISCONNECTED)
            enet_peer_reset(peer);
    }
}

}  // namespace fuzz
