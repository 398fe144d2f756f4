// Connections that are slow or silent hold none of the workers that answer, and are dropped when their time is up.

#include "server/http/Listener.h"
#include "engine/net/Transfers.h"
#include "engine/services/Config.h"
#include "engine/services/PendingWork.h"
#include "server/http/Reception.h"
#include "support/Paths.h"
#include "support/TemporaryProfile.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <thread>

namespace {

using namespace server;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto DEADLINE = 2s;
constexpr size_t WORKERS = 12;

int connectTo(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return socket;
}

/// A client connection that the test keeps open, and learns when the server has closed.
struct Peer {
    int socket;
    SSL* tls = nullptr;
    Clock::time_point connected;
    std::optional<Clock::time_point> closed;

    /// Reads and forgets what has come, and notes when the server has closed.
    void look()
    {
        char bytes[4096];
        pollfd polled{.fd = socket, .events = POLLIN};
        while (!closed && ::poll(&polled, 1, 0) > 0) {
            if (::recv(socket, bytes, sizeof bytes, MSG_DONTWAIT) <= 0)
                closed = Clock::now();
        }
    }
};

class SlowPeers : public testing::Test {
protected:
    SlowPeers()
    {
        // A write to a peer that the server has dropped must fail, not end the test.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        engine::Config::set(engine::Config::SERVER_CERTIFICATE, certificate.file.string());
        listener.start([](const HttpRequest& request) { return HttpReply{.body = request.path}; });
        SSL_CTX_set_verify(client, SSL_VERIFY_NONE, nullptr);
    }

    ~SlowPeers() override
    {
        for (Peer& peer : peers) {
            SSL_free(peer.tls);
            ::close(peer.socket);
        }
        SSL_CTX_free(client);
    }

    /// Connects and never says a word, not even to begin TLS.
    void addSilent() { peers.push_back({.socket = connectTo(listener.port()), .connected = Clock::now()}); }

    /// Sets up TLS, and then sends a header that never ends, a byte at a time.
    void addTrickling()
    {
        Peer peer{.socket = connectTo(listener.port()), .tls = SSL_new(client), .connected = Clock::now()};
        SSL_set_fd(peer.tls, peer.socket);
        ASSERT_EQ(SSL_connect(peer.tls), 1);
        ASSERT_EQ(SSL_write(peer.tls, "GET /slow HTTP/1.1\r\n", 20), 20);
        peers.push_back(peer);
    }

    void trickle()
    {
        for (Peer& peer : peers) {
            peer.look();
            if (peer.tls && !peer.closed)
                SSL_write(peer.tls, "x", 1);
        }
    }

    support::TemporaryProfile profile;
    support::TemporaryFolder state;
    Certificate certificate = Certificate::loadOrMake(state.path());
    Listener listener{certificate, 0, {.deadline = DEADLINE, .workers = WORKERS}};
    SSL_CTX* client = SSL_CTX_new(TLS_client_method());
    std::vector<Peer> peers;
};

TEST_F(SlowPeers, DoNotKeepAPlayerWaitingAndAreDroppedAtTheirDeadline)
{
    for (size_t i = 0; i < WORKERS + 4; ++i)
        addTrickling();
    for (size_t i = 0; i < 3 * WORKERS; ++i)
        addSilent();
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(100ms);
        trickle();
    }

    engine::HttpClient player;
    std::string answer;
    player.send({.url = listener.address() + "/quick"}, [&](auto*, auto* response) { answer = response->body; });
    const bool isAnswered = engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s);
    engine::Transfers::deliver();
    const auto answeredAt = Clock::now();
    EXPECT_TRUE(isAnswered);
    EXPECT_EQ(answer, "/quick");

    while (Clock::now() < answeredAt + 2 * DEADLINE &&
           std::ranges::any_of(peers, [](const Peer& peer) { return !peer.closed; })) {
        std::this_thread::sleep_for(50ms);
        trickle();
    }
    for (const Peer& peer : peers) {
        SCOPED_TRACE(peer.tls ? "trickling" : "silent");
        ASSERT_TRUE(peer.closed) << "never dropped";
        EXPECT_LT(answeredAt, *peer.closed) << "the player waited for the slow ones to be dropped";
        EXPECT_GE(*peer.closed - peer.connected, DEADLINE - 100ms);
    }
}

TEST(Listener, WritesTheAnswerOfAHandlerThatTookLongerThanTheDeadline)
{
    const support::TemporaryProfile profile;
    const support::TemporaryFolder state;
    const auto certificate = Certificate::loadOrMake(state.path());
    Listener listener(certificate, 0, {.deadline = 200ms, .workers = 1});
    listener.start([](const HttpRequest& request) {
        std::this_thread::sleep_for(500ms);
        return HttpReply{.body = request.path};
    });
    engine::Config::set(engine::Config::SERVER_CERTIFICATE, certificate.file.string());

    engine::HttpClient client;
    std::string answer;
    client.send({.url = listener.address() + "/late"}, [&](auto*, auto* response) { answer = response->body; });
    ASSERT_TRUE(engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s));
    engine::Transfers::deliver();
    EXPECT_EQ(answer, "/late");
}

TEST(WholeRequests, AreTheHeaderAndTheBodyThatItAnnounces)
{
    constexpr size_t LARGEST_BODY = 10, LARGEST_HEADER = 64;
    const std::string longLine = "GET /" + std::string(LARGEST_HEADER, 'a');
    const struct {
        std::string bytes;
        Fullness fullness;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: a\r\n", Fullness::Partial},
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", Fullness::Whole},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabcd", Fullness::Partial},
        {"POST / HTTP/1.1\r\ncontent-LENGTH:  5 \r\n\r\nabcde", Fullness::Whole},
        {"POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n", Fullness::Whole},
        {"POST / HTTP/1.1\r\nContent-Length: 11\r\n\r\nabc", Fullness::Whole},  // for the HTTP layer to refuse
        {"POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", Fullness::Whole},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Fullness::Whole},
        {"POST / HTTP/1.1\r\nX-Content-Length: 5\r\n\r\n", Fullness::Whole},
        {longLine, Fullness::Broken},
        {longLine + "\r\n\r\n", Fullness::Broken},
    };
    for (const auto& [bytes, fullness] : cases)
        EXPECT_EQ(fullnessOf(bytes, LARGEST_BODY, LARGEST_HEADER), fullness) << bytes;

    EXPECT_TRUE(expectsContinue("POST / HTTP/1.1\r\nExpect: 100-Continue\r\n\r\n"));
    EXPECT_FALSE(expectsContinue("POST / HTTP/1.1\r\nExpect: 100-continue\r\n"));
}

}  // namespace
