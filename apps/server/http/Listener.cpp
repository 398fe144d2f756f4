/*
 * Connects the reception's thread, which reads requests and writes answers, with a pool of workers
 * that run the handler. A connection has one owner at a time: the reception delivers it to _admit,
 * _work takes it from the queue, has the HTTP library parse it through ReadRequest, and hands it
 * back with its answer. Destroying the pointer closes the connection, which is how a request is
 * turned away. The mutex guards the queue, its byte count and the stop flag. Until start is
 * called, clients only wait in the kernel's backlog.
 */
#include "server/http/Listener.h"

#include "server/http/Reception.h"
#include "server/http/TlsServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
// 4 MiB, or 4194304 bytes. The library and the reception are given the same limit, because the
// reception hands on a request that announces more without reading the rest.
constexpr size_t LARGEST_BODY = 4 << 20;
constexpr int BACKLOG = 1024;
/// Connections still being read, and what they may hold together; past either the oldest are dropped.
constexpr size_t WAITING = 256;
// 64 MiB, room for sixteen of the largest bodies.
constexpr size_t BUFFERED_BYTES = 64 << 20;

HttpRequest convert(const httplib::Request& raw)
{
    HttpRequest request{.isPost = raw.method == "POST", .path = raw.path, .body = raw.body};
    // Names are looked up exactly, so "Content-Type" is stored as "content-type". Of a repeated
    // header, emplace keeps the first one met.
    for (const auto& [name, value] : raw.headers) {
        std::string lowerName = name;
        std::ranges::transform(name, lowerName.begin(), [](unsigned char c) { return std::tolower(c); });
        request.headers.emplace(lowerName, value);
    }
    return request;
}

void send(HttpReply reply, httplib::Response& response)
{
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    if (!reply.breaksOff)
        return response.set_content(reply.body, reply.contentType);

    // Promises one byte more than there is and sends half: for a body of 10 bytes it announces 11,
    // sends 5 and returns false, which makes the library give up. The extra byte leaves even an
    // empty body short. The size is taken before the body moves into the callback.
    const size_t announced = reply.body.size() + 1;
    response.set_content_provider(announced, reply.contentType,
                                  [body = std::move(reply.body)](size_t, size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

// If the socket cannot tell its address, ip and port keep what the caller put in them.
void addressOf(int socket, bool isPeer, std::string& ip, int& port)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if ((isPeer ? getpeername : getsockname)(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    char text[INET_ADDRSTRLEN] = {};
    ip = inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) ? text : "";
    port = ntohs(address.sin_port);
}

/// A request that has been read whole, for the HTTP library to take in, and the answer that it makes, kept for the
/// reception to write: a handler may take as long as it needs, and a client that does not read holds no worker.
class ReadRequest final : public httplib::Stream {
public:
    explicit ReadRequest(Connection& connection) : _connection(connection) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, size_t size) override
    {
        // Becomes 0 once everything is taken, which a reader understands as the end of the stream.
        const size_t taken = std::min(size, _connection.request.size() - _read);
        std::copy_n(_connection.request.data() + _read, taken, bytes);
        _read += taken;
        // The library keeps its own copy of the body, for as long as the handler takes.
        if (_read == _connection.request.size()) {
            // The swap gives the memory back, which clear() need not do. _read must return to 0
            // with it, or the next subtraction would wrap round.
            std::string().swap(_connection.request);
            _read = 0;
        }
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* bytes, size_t size) override
    {
        _connection.answer.append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(_connection.socket, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(_connection.socket, false, ip, port);
    }
    socket_t socket() const override { return _connection.socket; }

private:
    Connection& _connection;
    size_t _read = 0;
};

int listenOn(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        throw std::runtime_error("the server could not make its socket");
    // Without SO_REUSEPORT, so that two servers cannot share a port without noticing.
    const int on = 1;
    // Lets a restarted server bind while old connections linger in TIME_WAIT.
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, LOOPBACK, &address.sin_addr);
    // The range is tested before bind runs, as the cast above turns 70000 into 4464. Port 0 passes
    // and lets the kernel choose.
    if (port < 0 || port > UINT16_MAX || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket, BACKLOG) != 0) {
        ::close(socket);
        throw std::runtime_error(fmt::format("port {} is taken, or not ours to use", port));
    }
    return socket;
}

}  // namespace

Listener::Listener(const Certificate& certificate, int port, const Limits& limits)
    : _limits(limits), _server(std::make_unique<TlsServer>(certificate.file.c_str(), certificate.keyFile.c_str()))
{
    if (!_server->is_valid())
        throw std::runtime_error(fmt::format("{} is not a usable certificate", certificate.file.string()));
    _server->set_payload_max_length(LARGEST_BODY);
    // The library would agree on keys over P-384 alone, whose arithmetic takes milliseconds a handshake; every
    // handshake runs on the reception's one thread.
    if (SSL_CTX_set1_groups_list(_server->ssl_context(), "X25519:P-256") != 1)
        throw std::runtime_error("the server's TLS could not take its key exchange groups");

    const int socket = listenOn(port);
    std::string ip;
    // Reads the port back, since for 0 only the kernel knows which one it gave.
    addressOf(socket, false, ip, _port);
    _reception = std::make_unique<Reception>(_server->ssl_context(), socket,
                                             Reception::Limits{.deadline = limits.deadline,
                                                               .waiting = WAITING,
                                                               .bufferedBytes = BUFFERED_BYTES,
                                                               .largestBody = LARGEST_BODY,
                                                               .answering = limits.answering,
                                                               .answerBytes = limits.answerBytes});
}

Listener::~Listener()
{
    // The workers hand their answers to the reception, which stops after them.
    {
        // Set under the lock, so that a worker that has just tested the flag cannot fall asleep
        // after the notification.
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
    }
    _arrived.notify_all();
    for (std::thread& worker : _workers)
        worker.join();
    // Not left to the members' destruction, which runs in reverse order: the queue and the mutex
    // would go first, while the reception's thread might still call _admit.
    _reception.reset();
}

void Listener::start(Handler handler)
{
    const httplib::Server::Handler serve = [handler](const httplib::Request& request, httplib::Response& response) {
        send(handler(convert(request)), response);
    };
    _server->Get(".*", serve).Post(".*", serve);
    for (size_t i = 0; i < _limits.workers; ++i)
        _workers.emplace_back([this] { _work(); });
    // Last, so that a delivered request finds the handlers and workers in place.
    _reception->start([this](std::unique_ptr<Connection> connection) { _admit(std::move(connection)); });
}

void Listener::_admit(std::unique_ptr<Connection> connection)
{
    {
        const std::scoped_lock lock(_mutex);
        const size_t bytes = connection->request.size();
        // Runs on the reception's thread, so it drops the request and does not wait for room. With
        // a limit of 64 MiB and 62 MiB queued, a request of 3 MiB is dropped however few are
        // waiting.
        if (_isStopping || _ready.size() >= _limits.queued || _readyBytes + bytes > _limits.queuedBytes)
            return;
        _readyBytes += bytes;
        _ready.push_back(std::move(connection));
    }
    _arrived.notify_one();
}

void Listener::_work()
{
    ignoreBrokenPipesOnThisThread();

    for (;;) {
        std::unique_ptr<Connection> connection;
        {
            std::unique_lock lock(_mutex);
            _arrived.wait(lock, [this] { return _isStopping || !_ready.empty(); });
            // Stopping wins over requests still in the queue, which are dropped unanswered.
            if (_isStopping)
                return;
            connection = std::move(_ready.front());
            _ready.pop_front();
            // Subtracted while the request is as long as when _admit counted it, since ReadRequest
            // empties it later.
            _readyBytes -= connection->request.size();
        }
        ReadRequest stream(*connection);
        connection->isAnswerWhole = _server->answer(stream);
        _reception->answer(std::move(connection));
    }
}

// A request that a worker is handling counts in none of the three figures.
Listener::Holding Listener::holding() const
{
    const Reception::Holding reception = _reception->holding();
    const std::scoped_lock lock(_mutex);
    return {.reading = reception.requestBytes, .queued = _readyBytes, .answering = reception.answerBytes};
}

std::string Listener::address() const
{
    return fmt::format("https://{}:{}", LOOPBACK, _port);
}

}  // namespace server
