// Connections that are slow or silent, or that never read their answers, hold none of the workers that answer, and are
// dropped when their time is up; what waits at each stage is bounded in bytes.

#include "server/http/Listener.h"
#include "engine/net/Transfers.h"
#include "engine/services/Config.h"
#include "engine/services/PendingWork.h"
#include "server/http/Reception.h"
#include "support/Paths.h"
#include "support/ServerLink.h"
#include "support/TemporaryProfile.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

namespace {

using namespace server;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds DEADLINE = 2s;
constexpr size_t WORKERS = 12;
constexpr size_t LARGE = 4 << 20;

/// A small receive buffer keeps the answer of a client that does not read in the server, not in this one's kernel.
int connectTo(int port, int receiveBuffer = 0)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0)
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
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

    /// Whether the server has begun to answer, or closed. The session tickets that follow the handshake are no word.
    bool hasWord()
    {
        pollfd polled{.fd = socket, .events = POLLIN};
        if (::poll(&polled, 1, 0) <= 0)
            return false;
        const int flags = fcntl(socket, F_GETFL);
        fcntl(socket, F_SETFL, flags | O_NONBLOCK);
        char byte = 0;
        ERR_clear_error();
        const int result = SSL_peek(tls, &byte, 1);
        fcntl(socket, F_SETFL, flags);
        return result > 0 || SSL_get_error(tls, result) != SSL_ERROR_WANT_READ;
    }

    /// Reads the answer until the server closes, and answers what it was; none when the server broke off.
    std::optional<std::string> readAnswer()
    {
        std::string answer;
        char bytes[16 << 10];
        for (;;) {
            ERR_clear_error();  // what another connection left there would read as this one's error
            const int result = SSL_read(tls, bytes, sizeof bytes);
            if (result > 0) {
                answer.append(bytes, static_cast<size_t>(result));
                continue;
            }
            closed = Clock::now();
            if (SSL_get_error(tls, result) != SSL_ERROR_ZERO_RETURN)
                return std::nullopt;
            return answer;
        }
    }

    /// Notes when the server has dropped the connection, whatever it had sent that is still unread.
    void lookWithoutReading()
    {
        pollfd polled{.fd = socket, .events = POLLIN};
        if (!closed && ::poll(&polled, 1, 0) > 0 && (polled.revents & (POLLHUP | POLLERR)) != 0)
            closed = Clock::now();
    }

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

/// Sets up TLS and asks for that path; what comes is read only when asked.
Peer askFor(SSL_CTX* client, int port, const std::string& path)
{
    Peer peer{.socket = connectTo(port, 4096), .tls = SSL_new(client), .connected = Clock::now()};
    SSL_set_fd(peer.tls, peer.socket);
    EXPECT_EQ(SSL_connect(peer.tls), 1);
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    EXPECT_EQ(SSL_write(peer.tls, request.data(), static_cast<int>(request.size())), request.size());
    return peer;
}

/// Lets every handler that waits for it go on, at the latest when it is gone.
struct Gate {
    ~Gate() { open(); }
    void open()
    {
        if (!isOpen)
            promise.set_value();
        isOpen = true;
    }

    std::promise<void> promise;
    std::shared_future<void> opened = promise.get_future().share();
    bool isOpen = false;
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
        listener.start([](const HttpRequest& request) {
            return HttpReply{.body = request.path == "/large" ? std::string(LARGE, 'a') : request.path};
        });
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

    void addReader(const std::string& path) { peers.push_back(askFor(client, listener.port(), path)); }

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

TEST_F(SlowPeers, ThatNeverReadALargeAnswerHoldNoWorkerAndAreDroppedAtTheirDeadline)
{
    // More readers than workers, and a player who asks once as many answers have begun as there are workers.
    for (size_t i = 0; i < WORKERS; ++i)
        addReader("/large");
    const size_t late = peers.size();
    addReader("/large");
    const auto asked = Clock::now();
    const auto begun = [&] { return static_cast<size_t>(std::ranges::count_if(peers, &Peer::hasWord)); };
    while (Clock::now() < asked + DEADLINE / 2 && begun() < WORKERS)
        std::this_thread::sleep_for(5ms);
    ASSERT_GE(begun(), WORKERS) << "the server did not begin the first answers";

    const auto playerAsked = Clock::now();
    for (int i = 0; i < 20; ++i) {
        engine::HttpClient player;
        std::string answer;
        player.send({.url = listener.address() + "/quick"}, [&](auto*, auto* response) { answer = response->body; });
        ASSERT_TRUE(engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s));
        engine::Transfers::deliver();
        ASSERT_EQ(answer, "/quick");
    }
    EXPECT_LT(Clock::now() - playerAsked, DEADLINE / 4) << "the player waited for the readers' deadline";
    EXPECT_EQ(begun(), peers.size()) << "a reader waited for a worker";

    // Each answer is kept whole until it has been written, beyond the little that the kernel takes of it; together
    // they stay within the budget.
    const size_t held = listener.holding().answering;
    EXPECT_GE(held, peers.size() * LARGE);
    EXPECT_LE(held, Listener::Limits{}.answerBytes);

    // A client that reads within the deadline has the whole answer, however many others do not read.
    std::this_thread::sleep_for(DEADLINE / 4);
    const auto answer = peers[late].readAnswer();
    ASSERT_TRUE(answer.has_value()) << "broken off";
    EXPECT_THAT(*answer, testing::StartsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_THAT(*answer, testing::EndsWith("\r\n\r\n" + std::string(LARGE, 'a')));

    while (Clock::now() < asked + 2 * DEADLINE &&
           std::ranges::any_of(peers, [](const Peer& peer) { return !peer.closed; })) {
        std::this_thread::sleep_for(50ms);
        for (Peer& peer : peers)
            peer.lookWithoutReading();
    }
    for (size_t i = 0; i < late; ++i) {
        ASSERT_TRUE(peers[i].closed) << "never dropped";
        EXPECT_GE(*peers[i].closed - asked, DEADLINE - 100ms) << "dropped before its deadline";
    }
    // The reception counts what it holds at the end of the turn in which it dropped them.
    const auto dropped = Clock::now();
    while (Clock::now() < dropped + 1s && listener.holding().answering > 0)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(listener.holding().answering, 0u);
}

TEST(QueuedRequests, AreBoundedInBytesWhileEveryWorkerIsBusy)
{
    const support::TemporaryProfile profile;
    const support::TemporaryFolder state;
    const auto certificate = Certificate::loadOrMake(state.path());
    ignoreBrokenPipesOnThisThread();
    Listener listener(certificate, 0, {.workers = WORKERS});
    Gate gate;  // after the listener, so that it opens before the listener waits for its workers
    listener.start([opened = gate.opened](const HttpRequest& request) {
        opened.wait();
        return HttpReply{.body = std::to_string(request.body.size())};
    });

    constexpr size_t BODY = 4 << 20;
    const std::string request = fmt::format("POST /body HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                            BODY, std::string(BODY, 'b'));
    // Sixteen such requests are a little more than 64 MiB.
    constexpr size_t QUEUED = 15;
    ASSERT_EQ(Listener::Limits{}.queuedBytes, size_t{64} << 20);

    SSL_CTX* client = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(client, SSL_VERIFY_NONE, nullptr);
    std::vector<Peer> peers;
    size_t mostQueued = 0;
    for (int i = 0; i < 150; ++i) {
        Peer& peer = peers.emplace_back(Peer{.socket = connectTo(listener.port()), .tls = SSL_new(client)});
        SSL_set_fd(peer.tls, peer.socket);
        ASSERT_EQ(SSL_connect(peer.tls), 1);
        SSL_write(peer.tls, request.data(), static_cast<int>(request.size()));
        mostQueued = std::max(mostQueued, listener.holding().queued);
    }
    // Settled once every request has been read, and each one that found no place has been closed.
    const auto sent = Clock::now();
    const auto isSettled = [&] {
        const auto closed = std::ranges::count_if(peers, &Peer::hasWord);
        return listener.holding().reading == 0 && static_cast<size_t>(closed) >= peers.size() - WORKERS - QUEUED;
    };
    while (Clock::now() < sent + 10s && !isSettled())
        std::this_thread::sleep_for(10ms);
    mostQueued = std::max(mostQueued, listener.holding().queued);
    EXPECT_EQ(listener.holding().queued, QUEUED * request.size());
    EXPECT_LE(mostQueued, Listener::Limits{}.queuedBytes);

    gate.open();
    size_t answered = 0;
    for (Peer& peer : peers) {
        const timeval wait{.tv_sec = 10};
        setsockopt(peer.socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        const auto answer = peer.readAnswer();
        answered += answer && answer->ends_with("\r\n\r\n" + std::to_string(BODY));
        SSL_free(peer.tls);
        ::close(peer.socket);
    }
    EXPECT_EQ(answered, WORKERS + QUEUED) << "those that found a worker or a place in the queue";
    SSL_CTX_free(client);
}

class SlowReaders : public support::ServerLinkTest {};

TEST_F(SlowReaders, OfTheLargestPackCostAFreshSignInNothing)
{
    ignoreBrokenPipesOnThisThread();
    std::filesystem::directory_entry largest;
    for (const auto& entry : std::filesystem::directory_iterator(support::contentFolder() / "resources")) {
        if (!largest.exists() || entry.file_size() > largest.file_size())
            largest = entry;
    }
    ASSERT_GT(largest.file_size(), size_t{4} << 20);

    SSL_CTX* client = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(client, SSL_VERIFY_NONE, nullptr);
    std::vector<Peer> readers;
    for (size_t i = 0; i < WORKERS; ++i)
        readers.push_back(askFor(client, server->port(), "/resources/" + largest.path().filename().string()));
    const auto asked = Clock::now();
    while (Clock::now() < asked + 5s && !std::ranges::all_of(readers, &Peer::hasWord))
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(std::ranges::all_of(readers, &Peer::hasWord)) << "the server did not begin every answer";

    const auto started = Clock::now();
    context->setUUID("fresh-device", true);
    runLoginChain();
    EXPECT_LT(Clock::now() - started, 2s);

    for (Peer& reader : readers) {
        SSL_free(reader.tls);
        ::close(reader.socket);
    }
    SSL_CTX_free(client);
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
