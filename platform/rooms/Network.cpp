/*
 * Wraps the few ENet calls that both ends of a connection need: starting the library, reading an
 * address, sending bytes and setting a peer's throttle.
 */
#include "rooms/Network.h"

#include <charconv>
#include <cstdlib>
#include <mutex>

namespace rooms::network {

void start()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (enet_initialize() == 0)
            std::atexit(enet_deinitialize);
    });
}

std::optional<ENetAddress> parseAddress(const std::string& text)
{
    // The last colon splits host from port, so the host part may hold colons itself; ":80" has no
    // host and is refused.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    uint16_t port = 0;
    const char* digits = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(digits, end, port);
    // "70000" overflows the 16 bits, "80x" leaves a rest and "" has no digits: each is refused, as
    // is port 0.
    if (parsed.ec != std::errc() || parsed.ptr != end || port == 0)
        return std::nullopt;
    ENetAddress address{};
    if (enet_address_set_host(&address, text.substr(0, colon).c_str()) != 0)
        return std::nullopt;
    address.port = port;
    return address;
}

void send(ENetPeer* peer, uint8_t channel, bool reliable, const std::string& bytes)
{
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes over the packet only when the send succeeds.
    if (packet && enet_peer_send(peer, channel, packet) != 0)
        enet_packet_destroy(packet);
}

void keepUnreliablePackets(ENetPeer* peer)
{
    constexpr enet_uint32 NEVER_SLOWER = 0;
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION,
                                 NEVER_SLOWER);
}

}  // namespace rooms::network
