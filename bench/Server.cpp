#include "Figures.h"
#include "server/http/Listener.h"
#include "server/http/Reception.h"
#include "support/Paths.h"
#include "support/ServerLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int SLOW_READERS = 12;
constexpr auto SPAN = 4s;

/// A TLS client that sends one request and reads what comes only if asked to.
class RawClient {
public:
    /// A small receive buffer keeps what is not read in the server, not in this process's kernel.
    RawClient(SSL_CTX* context, int port, const std::string& request)
    {
        _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int receiveBuffer = 4096;
        setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        _tls = SSL_new(context);
        SSL_set_fd(_tls, _socket);
        if (::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || SSL_connect(_tls) != 1)
            throw std::runtime_error("a client could not connect to the server");
        for (size_t sent = 0; sent < request.size();) {
            const int result = SSL_write(_tls, request.data() + sent, static_cast<int>(request.size() - sent));
            if (result <= 0)
                break;  // the server may close a request that it has no place for
            sent += static_cast<size_t>(result);
        }
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient()
    {
        SSL_free(_tls);
        ::close(_socket);
    }

    /// Whether the server has begun to answer, or closed. The session tickets that follow the handshake are no word.
    bool hasWord()
    {
        pollfd polled{.fd = _socket, .events = POLLIN};
        if (::poll(&polled, 1, 0) <= 0)
            return false;
        const int flags = fcntl(_socket, F_GETFL);
        fcntl(_socket, F_SETFL, flags | O_NONBLOCK);
        char byte = 0;
        ERR_clear_error();
        const int result = SSL_peek(_tls, &byte, 1);
        fcntl(_socket, F_SETFL, flags);
        return result > 0 || SSL_get_error(_tls, result) != SSL_ERROR_WANT_READ;
    }

private:
    int _socket = -1;
    SSL* _tls = nullptr;
};

std::string get(const std::string& path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::filesystem::path largestPack()
{
    std::filesystem::directory_entry largest;
    for (const auto& entry : std::filesystem::directory_iterator(support::contentFolder() / "resources")) {
        if (!largest.exists() || entry.file_size() > largest.file_size())
            largest = entry;
    }
    return largest.path().filename();
}

/// Signed commands that one signed-in player has answered, one after another, in a second.
double answersPerSecond(support::ServerLink& player)
{
    int answers = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < SPAN) {
        if (player.send("getAllUserData") != 0)
            throw std::runtime_error("the player's command failed");
        ++answers;
    }
    return answers / std::chrono::duration<double>(Clock::now() - start).count();
}

/// What a player gets answered while twelve connections ask for the largest pack and never read, over what it gets
/// alone, side by side.
double measureSlowReaders()
{
    server::ignoreBrokenPipesOnThisThread();
    support::ServerLink player;
    player.signIn("veteran");
    const double aloneBefore = answersPerSecond(player);

    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    double besideReaders = 0;
    {
        const std::string request = get("/resources/" + largestPack().string());
        std::vector<std::unique_ptr<RawClient>> readers;
        for (int i = 0; i < SLOW_READERS; ++i)
            readers.push_back(std::make_unique<RawClient>(context, player.server->port(), request));
        const auto asked = Clock::now();
        while (Clock::now() - asked < 5s && !std::ranges::all_of(readers, [](const auto& r) { return r->hasWord(); }))
            std::this_thread::sleep_for(5ms);
        besideReaders = answersPerSecond(player);
    }
    SSL_CTX_free(context);
    // The player's own pace drifts as its answers are stored: alone is the mean of a span before and one after.
    const double alone = (aloneBefore + answersPerSecond(player)) / 2;
    fmt::print(stderr, "slow readers: {:.1f} answers a second alone, {:.1f} beside {} slow readers\n", alone,
               besideReaders, SLOW_READERS);
    return besideReaders / alone;
}

size_t residentKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field))
            return std::stoul(line.substr(std::strlen(field) + 1));
    }
    throw std::runtime_error("no resident memory in /proc/self/status");
}

/// How far the server's resident memory grows while 150 bodies of 4 MiB wait for its twelve workers, all held.
double measureQueuedBodies()
{
    constexpr int BODIES = 150;
    constexpr size_t BODY = 4 << 20;
    server::ignoreBrokenPipesOnThisThread();
    const support::TemporaryProfile profile;
    const support::TemporaryFolder state;
    const auto certificate = server::Certificate::loadOrMake(state.path());
    const std::string request = fmt::format("POST /body HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                            BODY, std::string(BODY, 'b'));
    const size_t before = residentKiB("VmRSS:");

    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    double grown = 0;
    {
        server::Listener listener(certificate, 0);
        listener.start([opened](const server::HttpRequest&) {
            opened.wait();
            return server::HttpReply{.body = "done"};
        });
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < BODIES; ++i)
            clients.push_back(std::make_unique<RawClient>(context, listener.port(), request));
        const auto sent = Clock::now();
        while (Clock::now() - sent < 10s && listener.holding().reading > 0)
            std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(200ms);  // for the last requests to be read
        grown = static_cast<double>(residentKiB("VmHWM:") - before) / 1024;
        fmt::print(stderr, "queued bodies: {:.0f} MiB queued, peak resident memory {:.0f} MiB above the start\n",
                   static_cast<double>(listener.holding().queued) / (1 << 20), grown);
        gate.set_value();
        clients.clear();
        SSL_CTX_free(context);
    }
    return grown;
}

const bench::Figure slowReaders("slow_readers_answer_share", bench::atLeast(0.5), measureSlowReaders);
const bench::Figure queuedBodies("queued_bodies_memory_mb", bench::atMost(300), measureQueuedBodies);

}  // namespace
