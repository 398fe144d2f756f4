// The server's reading of requests as they arrive: any bytes that a program on the machine could send over TLS, judged
// whole or not yet, and a whole one answered through the server's own front door.

#include "Fuzz.h"

#include "server/http/Listener.h"
#include "server/http/Reception.h"
#include "support/Paths.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr size_t LARGEST_BODY = 4 << 20;
constexpr size_t LARGEST_HEADER = 64 << 10;

struct Front {
    support::TemporaryFolder state;
    server::Certificate certificate = server::Certificate::loadOrMake(state.path());
    server::Listener listener{certificate, 0, {.deadline = 500ms, .workers = 2}};
    SSL_CTX* client = SSL_CTX_new(TLS_client_method());

    Front()
    {
        listener.start([](const server::HttpRequest& request) {
            return server::HttpReply{.body = request.path + " " + std::to_string(request.body.size())};
        });
    }
    ~Front() { SSL_CTX_free(client); }

    /// Sends the bytes and reads until the server closes, or a second has passed.
    void send(std::string_view bytes) const
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval wait{.tv_sec = 1};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(listener.port()))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        SSL* tls = SSL_new(client);
        SSL_set_fd(tls, socket);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && SSL_connect(tls) == 1 &&
            SSL_write(tls, bytes.data(), static_cast<int>(bytes.size())) > 0) {
            char answer[4096];
            while (SSL_read(tls, answer, sizeof answer) > 0) {
            }
        }
        SSL_free(tls);
        ::close(socket);
    }
};

Front* front = nullptr;

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    return {
        "GET /help/top.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
        "POST /orvapi/getAllUserData HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\nu=1&s",
        "POST /native/session HTTP/1.1\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n{}\n",
        "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
        "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
    };
}

void setUp()
{
    front = new Front();
}

void tearDown()
{
    delete front;
    front = nullptr;
}

void feed(std::string_view input)
{
    server::expectsContinue(input);
    // What is not whole yet would only wait for its deadline.
    if (!input.empty() && server::fullnessOf(input, LARGEST_BODY, LARGEST_HEADER) == server::Fullness::Whole)
        front->send(input);
}

}  // namespace fuzz
