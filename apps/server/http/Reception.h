#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace server {

using Deadline = std::chrono::steady_clock::time_point;

/// One connection, from its acceptance until it closes: its TLS session, the request read from it and the answer
/// written to it.
struct Connection {
    Connection(int socket, SSL* tls, Deadline deadline) : socket(socket), tls(tls), deadline(deadline) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    /// Closes it without a word, and resets it unless its answer was written: a connection that was answered whole
    /// says goodbye first (`sayGoodbye`).
    ~Connection();

    void sayGoodbye();

    int socket;
    SSL* tls;
    Deadline deadline;
    std::string request;        ///< what has been read so far; the whole request once delivered
    std::string answer;         ///< what is to be written, whole once a worker has made it
    size_t written = 0;         ///< of the answer
    bool isAnswerWhole = true;  ///< false for an answer that breaks off: the connection then closes without a goodbye
    bool isWritten = false;     ///< the answer, all of it
    bool isSecured = false;
    bool isContinueSent = false;
    short awaited = 0;  ///< what the socket must become, read or write, for the TLS session to go on
};

/// Takes connections in and, on one thread for all of them, sets up each one's TLS and reads its whole request, each
/// within a deadline from its acceptance; and writes the answers that the workers have made, each within a deadline
/// from its first byte. So a connection that is slow or silent, or that never reads what it asked for, holds no
/// worker, and is dropped when its time is up. Only a whole request is delivered.
class Reception {
public:
    struct Limits {
        std::chrono::milliseconds deadline;
        size_t waiting;        ///< connections still being read; past it the oldest is dropped
        size_t bufferedBytes;  ///< what those may hold together; past it the oldest are dropped
        size_t largestBody;    ///< a larger announced body is delivered at once, for the HTTP layer to refuse
        size_t answering;      ///< connections whose answers are being written; past it the oldest is dropped
        size_t answerBytes;    ///< what those answers hold together; past it the oldest are dropped
    };
    /// The bytes held by connections being read and by answers being written, as of the last turn of the thread.
    struct Holding {
        size_t requestBytes = 0;
        size_t answerBytes = 0;
    };
    using Delivery = std::function<void(std::unique_ptr<Connection>)>;

    /// Takes over the listening socket, which must be non-blocking.
    Reception(SSL_CTX* tlsContext, int listeningSocket, const Limits& limits);
    /// Stops, and drops the connections that are still being read or written.
    ~Reception();

    /// `deliver` is called on the reception's thread, and must not wait for long.
    void start(Delivery deliver);

    /// Has the connection's answer written, and the connection closed then; from any thread.
    void answer(std::unique_ptr<Connection> connection);

    Holding holding() const { return {_requestBytes.load(), _answerBytes.load()}; }

private:
    enum class Progress { Waiting, Whole, Broken };

    void _run();
    void _accept();
    void _takeAnswers();
    Progress _advance(Connection& connection);
    Progress _read(Connection& connection);
    static Progress _write(Connection& connection);
    void _keepWithinBudget();

    SSL_CTX* _tlsContext;
    int _listening;
    int _wake;
    Limits _limits;
    Delivery _deliver;
    std::vector<std::unique_ptr<Connection>> _waiting;    // oldest first
    std::vector<std::unique_ptr<Connection>> _answering;  // oldest first
    std::atomic<size_t> _requestBytes = 0;
    std::atomic<size_t> _answerBytes = 0;

    std::mutex _answeredMutex;
    std::vector<std::unique_ptr<Connection>> _answered;  // made by the workers, not yet taken up
    bool _isStopping = false;
    std::thread _thread;
};

/// Whether `bytes` hold a whole HTTP request: its header, and as much body as its Content-Length announces. A header
/// without one, or announcing more than `largestBody` or another kind of body, is whole as it is; the HTTP layer then
/// reads what there is and answers or refuses it. A header that has not ended within `largestHeader` bytes is broken.
enum class Fullness { Partial, Whole, Broken };
Fullness fullnessOf(std::string_view bytes, size_t largestBody, size_t largestHeader);

/// TLS writes to its socket with write(): a peer that has gone must end such a write with an error, not the process
/// with SIGPIPE.
void ignoreBrokenPipesOnThisThread();

/// Whether a whole header asks for a "100 Continue" before its body comes.
bool expectsContinue(std::string_view bytes);

}  // namespace server
