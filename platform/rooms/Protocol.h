#pragma once

#include <cstdint>

// What the client and the relay say to each other. Every packet is one message (see Wire.h): an operation and a
// table of members under byte keys. Reliable events and property writes travel on one reliable channel, so they
// keep their order; unreliable events may be lost.

namespace rooms {

/// Answers that refuse. The numbers are those that the game's error table knows.
enum Error : int32_t {
    Ok = 0,
    InvalidOperation = -2,
    ConnectFailed = 1040,      ///< the relay could not be reached, or stopped answering
    ProtocolViolation = 1043,  ///< the other side sent something it may not
    TicketExpired = 32753,
    AuthenticationFailed = 32755,
    RoomMissing = 32758,
    RoomClosed = 32764,
    RoomFull = 32765,
    RoomExists = 32766,
};

/// Who receives an event.
enum class Receivers : uint8_t { Others = 0, All = 1, Master = 2 };

namespace protocol {

enum Op : uint8_t {
    // from the client
    Hello = 1,  ///< Auth
    Create,     ///< Name, MaxPlayers, Open, Visible, Properties
    Join,       ///< Name
    Leave,      ///<
    Raise,      ///< Code, To, Cache, Content; its channel says whether it is reliable
    SetRoom,    ///< Properties
    SetPlayer,  ///< Properties
    SetFlags,   ///< Open, Visible
    // from the relay
    Welcome = 64,   ///< Result
    Entered,        ///< Result, and when 0: Name, Number, Master, Open, Visible, MaxPlayers, Properties, Players
    PlayerIn,       ///< Number, Name, Properties
    PlayerOut,      ///< Number, Master
    Left,           ///< Result
    Event,          ///< Number (the sender), Code, Content
    RoomChanged,    ///< Properties (the changed keys)
    PlayerChanged,  ///< Number, Properties (the changed keys)
    FlagsChanged,   ///< Open, Visible
};

/// Member keys, as bytes.
enum Key : uint8_t {
    Auth = 1,
    Result,
    Name,
    Number,
    Master,
    Open,
    Visible,
    MaxPlayers,
    Properties,
    Players,
    Code,
    To,
    Cache,
    Content,
};

inline constexpr uint8_t CHANNEL_RELIABLE = 0;
inline constexpr uint8_t CHANNEL_UNRELIABLE = 1;
inline constexpr uint8_t CHANNELS = 2;

}  // namespace protocol

}  // namespace rooms
