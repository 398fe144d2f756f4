#pragma once

#include "session/PhotonProtocol.h"

#include <string>

/// Told of every change of the session's state.
class NetworkLogicListener {
public:
    virtual ~NetworkLogicListener() = default;
    virtual void onStateUpdate(ePhotonState state) = 0;
    virtual std::string toString(const std::string& text) const { return text; }
};

/// Where the session's status lines and the room client's own messages go.
class OutputListener {
public:
    virtual ~OutputListener() = default;
    /// Levels 0 fatal to 4 debug. Only debug builds print them.
    virtual void debugReturn(int32_t level, const std::string& text);
    virtual void writeLine(const std::string& text) = 0;
};

/// Turns the session's states and status lines into custom events for the whole game.
class PhotonEngineListener : public OutputListener, public NetworkLogicListener {
public:
    void writeLine(const std::string& text) override;
    void onStateUpdate(ePhotonState state) override;
};
