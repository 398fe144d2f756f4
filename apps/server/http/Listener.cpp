#include "server/http/Listener.h"

#include "server/http/TlsServer.h"

#include <fmt/format.h>

namespace server {

namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr size_t THREADS = 12;
constexpr size_t LARGEST_BODY = 4 << 20;

HttpRequest convert(const httplib::Request& raw)
{
    HttpRequest request{.isPost = raw.method == "POST", .path = raw.path, .body = raw.body};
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

    const size_t announced = reply.body.size() + 1;
    response.set_content_provider(announced, reply.contentType,
                                  [body = std::move(reply.body)](size_t, size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}

}  // namespace

Listener::Listener(const Certificate& certificate, int port)
    : _server(std::make_unique<TlsServer>(certificate.file.c_str(), certificate.keyFile.c_str())), _port(port)
{
    if (!_server->is_valid())
        throw std::runtime_error(fmt::format("{} is not a usable certificate", certificate.file.string()));

    // The library's default would let two servers share a port without noticing.
    _server->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    _server->set_tcp_nodelay(true).set_keep_alive_max_count(1).set_payload_max_length(LARGEST_BODY);
    _server->new_task_queue = [] { return new httplib::ThreadPool(THREADS); };

    if (port == 0)
        _port = _server->bind_to_any_port(LOOPBACK);
    if (_port < 0 || (port != 0 && !_server->bind_to_port(LOOPBACK, port)))
        throw std::runtime_error(fmt::format("port {} is taken, or not ours to use", port));
}

Listener::~Listener()
{
    _server->stop();
    if (_thread.joinable())
        _thread.join();
}

void Listener::start(Handler handler)
{
    const httplib::Server::Handler serve = [handler](const httplib::Request& request, httplib::Response& response) {
        send(handler(convert(request)), response);
    };
    _server->Get(".*", serve).Post(".*", serve);
    _thread = std::thread([this] { _server->listen_after_bind(); });

    // Stopping has no effect until it runs.
    while (!_server->is_running())
        std::this_thread::yield();
}

std::string Listener::address() const
{
    return fmt::format("https://{}:{}", LOOPBACK, _port);
}

}  // namespace server
