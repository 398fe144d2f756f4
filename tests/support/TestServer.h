#pragma once

#include "server/LocalServer.h"
#include "support/Paths.h"

namespace support {

/// The real server with the sample content, on a free port and a store of its own. The game in this process is pointed
/// at it, so make it after the profile, which resets the settings, and before the game.
class TestServer {
public:
    explicit TestServer(uint32_t seed = 1);

    /// Stops the server and starts it again on the same store and port.
    void restart();

    server::LocalServer* operator->() const { return _server.get(); }
    server::LocalServer& operator*() const { return *_server; }

private:
    TemporaryFolder _state;
    server::LocalServer::Options _options;
    std::unique_ptr<server::LocalServer> _server;
};

}  // namespace support
