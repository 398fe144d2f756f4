#pragma once

#include "server/http/Certificate.h"
#include "server/http/Messages.h"

#include <functional>
#include <memory>
#include <thread>

namespace server {

class TlsServer;

/// HTTPS on the loopback address.
class Listener {
public:
    /// Called on many threads at once.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /// Takes the port, or a free one for 0; throws when it is in use.
    Listener(const Certificate& certificate, int port);
    /// Waits for the handlers that are running.
    ~Listener();

    void start(Handler handler);

    int port() const { return _port; }
    std::string address() const;

private:
    std::unique_ptr<TlsServer> _server;
    int _port;
    std::thread _thread;
};

}  // namespace server
