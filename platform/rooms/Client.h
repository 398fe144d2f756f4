#pragma once

#include "rooms/Protocol.h"
#include "rooms/Room.h"

#include <memory>

namespace rooms {

/// What a client reports. Every callback fires from inside `Client::service` with dispatching on, after the mirror
/// has been brought up to date. A callback may call the client again, even connect it anew, but must not destroy it:
/// an owner that replaces its client keeps the old one until `service` has returned.
class ClientListener {
public:
    virtual ~ClientListener() = default;

    /// The relay accepted the ticket (0) or refused it; a refusal is followed by `onDisconnected`.
    virtual void onConnected(int32_t error) = 0;
    /// Once for every `connect`, however the connection ended.
    virtual void onDisconnected() = 0;
    /// The connection broke without being asked to; `onDisconnected` follows.
    virtual void onConnectionError(int32_t error) = 0;
    virtual void onCreated(int32_t error) = 0;
    virtual void onJoined(int32_t error) = 0;
    virtual void onLeft(int32_t error) = 0;
    virtual void onPlayerJoined(const Player& player) = 0;
    /// The room's master has already passed on, when the leaver held it.
    virtual void onPlayerLeft(int32_t number) = 0;
    virtual void onEvent(int32_t sender, uint8_t code, const Table& content) = 0;
    virtual void onRoomPropertiesChanged(const Table& changed) = 0;
    virtual void onPlayerPropertiesChanged(int32_t number, const Table& changed) = 0;
};

/// One connection to a relay, and the room it is in. Main thread only.
///
/// Calls send at once. `service` keeps the connection alive and takes in what arrived; only a dispatching one hands
/// it on, in order of arrival.
class Client {
public:
    enum class State { Idle, Connecting, Authenticating, Connected, Joining, InRoom, Leaving, Disconnecting };

    explicit Client(ClientListener& listener);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// "host:port". False, with nothing started, unless idle or the address cannot be read.
    bool connect(const std::string& address, const std::string& authentication);
    /// False when there is no connection to end.
    bool disconnect();

    /// Each is false, with nothing sent, outside the state that it needs.
    bool createRoom(const std::string& name, const RoomOptions& options);
    bool joinRoom(const std::string& name);
    bool leaveRoom();
    /// A reliable event goes on the channel of property writes, whatever `channel` says.
    bool raiseEvent(uint8_t code, const Table& content, bool reliable, uint8_t channel, Receivers to, bool cache);
    /// Apply locally at once. Only the master writes the room's.
    bool setRoomProperties(const Table& changes);
    bool setRoomFlags(bool isOpen, bool isVisible);
    /// Outside a room, only the local copy changes.
    void setPlayerProperties(const Table& changes);

    void service(bool dispatch);

    State state() const;
    bool isInRoom() const { return state() == State::InRoom; }
    /// Null outside a room.
    const Room* room() const;
    /// Always there; its number is 0 outside a room.
    const Player& localPlayer() const;
    /// Milliseconds; 0 without a connection.
    int32_t roundTripTime() const;

    /// The datagrams that the clients of this process have sent, from its start.
    static uint64_t datagramsSent();
    /// The relay's messages, and the datagrams that carried them and the link's own traffic, that the clients of this
    /// process have taken in, from its start.
    static uint64_t messagesReceived();
    static uint64_t datagramsReceived();
    /// The local UDP port of the latest connection made in this process; 0 before the first.
    static uint16_t latestPort();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace rooms
