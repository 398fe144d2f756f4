#pragma once

// Shared by the client and the relay; never included by the game.

#include <enet/enet.h>

#include <optional>
#include <string>
#include <string_view>

namespace rooms::network {

/// Starts the library once for the process.
void start();

/// "host:port", with a numeric or named host.
std::optional<ENetAddress> parseAddress(const std::string& text);

void send(ENetPeer* peer, uint8_t channel, bool reliable, const std::string& bytes);
/// Keeps the link's own throttle from dropping unreliable packets when round trips swing, as they do on a busy phone or
/// machine: room events are a few bytes each, and an unreliable one may still be lost on the way, but never on purpose.
/// Either end of a connection may call it; it holds for both.
void keepUnreliablePackets(ENetPeer* peer);

inline std::string_view bytesOf(const ENetPacket* packet)
{
    return {reinterpret_cast<const char*>(packet->data), packet->dataLength};
}

}  // namespace rooms::network
