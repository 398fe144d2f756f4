#pragma once

#include "server/http/Certificate.h"
#include "server/http/Messages.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class Reception;
class TlsServer;
struct Connection;

/// HTTPS on the loopback address. Each connection carries one request, which must arrive whole, its TLS handshake
/// included, within a deadline from its acceptance; until then it waits on a thread that serves every such connection
/// and holds none of the workers that answer. A worker only makes the answer: that thread writes it, within a deadline
/// from its first byte.
class Listener {
public:
    /// Called on many threads at once.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    struct Limits {
        /// For the handshake and the whole request; and again for writing the answer.
        std::chrono::milliseconds deadline = std::chrono::seconds(10);
        size_t workers = 12;
        /// Whole requests that wait for a worker, and their bytes together; past either a new one is dropped.
        size_t queued = 1024;
        size_t queuedBytes = 64 << 20;
        /// Answers being written, and their bytes together; past either the oldest are dropped.
        size_t answering = 256;
        size_t answerBytes = 64 << 20;
    };

    /// The bytes that connections hold at each stage: being read, waiting for a worker, being written.
    struct Holding {
        size_t reading = 0;
        size_t queued = 0;
        size_t answering = 0;
    };

    /// Takes the port, or a free one for 0; throws when it is in use.
    Listener(const Certificate& certificate, int port, const Limits& limits);
    Listener(const Certificate& certificate, int port) : Listener(certificate, port, Limits{}) {}
    /// Waits for the handlers that are running.
    ~Listener();

    void start(Handler handler);

    int port() const { return _port; }
    std::string address() const;

    Holding holding() const;

private:
    void _work();
    void _admit(std::unique_ptr<Connection> connection);

    Limits _limits;
    std::unique_ptr<TlsServer> _server;
    int _port = 0;
    std::unique_ptr<Reception> _reception;

    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::deque<std::unique_ptr<Connection>> _ready;
    size_t _readyBytes = 0;
    bool _isStopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace server
