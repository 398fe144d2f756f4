/*
 * Runs a local server on one store and keeps its first port across restarts.
 */
#include "support/TestServer.h"

namespace support {

TestServer::TestServer(uint32_t seed)
    : _options{.stateFolder = _state.path(), .contentFolder = contentFolder(), .seed = seed}
{
    restart();
}

void TestServer::restart()
{
    // The old server has to let go of store and port before the new one takes them.
    _server.reset();
    _server = std::make_unique<server::LocalServer>(_options);
    _options.port = _server->port();
    _server->pointGameHere();
}

}  // namespace support
