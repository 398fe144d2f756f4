/*
 * Runs the socket traffic on one thread around poll. An accepted connection stays in _waiting
 * while _advance makes the handshake and _read gathers the request; once fullnessOf calls it
 * whole, it goes to the delivery callback. It returns through answer, which lists it in _answered
 * under a mutex and wakes poll by an eventfd. _takeAnswers then starts to write, and what the
 * socket does not take at once waits in _answering. Both lists run from oldest to newest, so
 * dropping from the front drops the longest wait. Destroying a Connection closes its socket.
 */
#include "server/http/Reception.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>
#include <stdexcept>

namespace server {

namespace {

constexpr size_t READ_CHUNK = 16 << 10;
/// What the kernel may hold of an answer for a client that does not read: the rest waits in the answer, where the
/// server counts it. Enough for the loopback to carry a pack at full speed.
constexpr int SEND_BUFFER = 256 << 10;
constexpr std::string_view HEADER_END = "\r\n\r\n";
constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Without this test, substr would throw for a blank text. For " 12\t" the result is "12".
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The value of the first header line of that name in a header that has ended.
std::optional<std::string_view> headerValue(std::string_view header, std::string_view name)
{
    // Starting at the first line break skips the request line. The header must end in a line
    // break, so that the last line's end is found too; the loop stops when only that break is
    // left.
    for (size_t start = header.find("\r\n"); start != header.npos && start + 2 < header.size();) {
        start += 2;
        const size_t end = header.find("\r\n", start);
        const std::string_view line = header.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon != line.npos && equalsIgnoringCase(trimmed(line.substr(0, colon)), name))
            return trimmed(line.substr(colon + 1));
        start = end;
    }
    return std::nullopt;
}

}  // namespace

void ignoreBrokenPipesOnThisThread()
{
    // A write to a socket that the client has closed raises SIGPIPE, which by default ends the
    // process. Blocked, it leaves the write to fail with EPIPE, and only that connection is lost.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Judges only whether enough has arrived. Where the body's length is missing, unreadable or above
// the limit, the answer is Whole, so that the request goes on to the HTTP library as it stands and
// no more of it is buffered.
Fullness fullnessOf(std::string_view bytes, size_t largestBody, size_t largestHeader)
{
    const size_t end = bytes.find(HEADER_END);
    if (end == bytes.npos)
        return bytes.size() > largestHeader ? Fullness::Broken : Fullness::Partial;
    if (end > largestHeader)
        return Fullness::Broken;

    // The two extra bytes are the last line's break, which headerValue needs.
    const std::string_view header = bytes.substr(0, end + 2);
    if (headerValue(header, "transfer-encoding"))
        return Fullness::Whole;
    const auto length = headerValue(header, "content-length");
    size_t announced = 0;
    // The number must reach the end of the value: "12abc" stops at the a and does not count as a
    // length.
    if (!length || std::from_chars(length->data(), length->data() + length->size(), announced).ptr !=
                       length->data() + length->size())
        return Fullness::Whole;
    if (announced > largestBody)
        return Fullness::Whole;
    // With the header's end at 40 and a length of 5, 40 + 4 + 5 = 49 bytes are needed; 48 are
    // still Partial.
    return bytes.size() - (end + HEADER_END.size()) >= announced ? Fullness::Whole : Fullness::Partial;
}

bool expectsContinue(std::string_view bytes)
{
    const size_t end = bytes.find(HEADER_END);
    const auto expect = end == bytes.npos ? std::nullopt : headerValue(bytes.substr(0, end + 2), "expect");
    return expect && equalsIgnoringCase(*expect, "100-continue");
}

Connection::~Connection()
{
    // SSL_free does not close a socket given by SSL_set_fd, so that is done separately below.
    SSL_free(tls);
    if (!isWritten) {
        // Reset: the kernel lets go at once of what it still holds for a client that may never read it.
        const linger reset{.l_onoff = 1, .l_linger = 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    } else {
        ::shutdown(socket, SHUT_RDWR);
    }
    ::close(socket);
}

void Connection::sayGoodbye()
{
    ERR_clear_error();
    // Called once: it sends the closing notice and does not wait for the client's.
    SSL_shutdown(tls);
}

Reception::Reception(SSL_CTX* tlsContext, int listeningSocket, const Limits& limits)
    : _tlsContext(tlsContext), _listening(listeningSocket), _wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      _limits(limits)
{
    if (_wake < 0)
        throw std::runtime_error("the server could not make its wake-up event");
}

Reception::~Reception()
{
    // The flag is set before the wake-up, as poll may be waiting without a timeout. The thread
    // must have ended before the descriptors that it polls are closed.
    if (_thread.joinable()) {
        {
            const std::scoped_lock lock(_answeredMutex);
            _isStopping = true;
        }
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(_wake, &one, sizeof one);
        _thread.join();
    }
    ::close(_wake);
    ::close(_listening);
}

void Reception::start(Delivery deliver)
{
    _deliver = std::move(deliver);
    _thread = std::thread([this] { _run(); });
}

void Reception::answer(std::unique_ptr<Connection> connection)
{
    {
        const std::scoped_lock lock(_answeredMutex);
        if (_isStopping)
            return;
        _answered.push_back(std::move(connection));
    }
    // Written after the answer is listed, while _run reads the event before it takes the list: an
    // answer that arrives in between is either taken in that round or wakes the next poll. The
    // event keeps its count, so it also works when the thread is not in poll at the moment.
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(_wake, &one, sizeof one);
}

void Reception::_run()
{
    ignoreBrokenPipesOnThisThread();
    std::vector<pollfd> polled;
    for (;;) {
        // This order gives the indexes used after poll: 0 for the wake-up, 1 for the listening
        // socket, the waiting connections from 2, then the answering ones. Each list must keep its
        // order until its loop is done, so erasing follows the loop, and new answers and
        // connections come last.
        polled.assign({{.fd = _wake, .events = POLLIN}, {.fd = _listening, .events = POLLIN}});
        for (const auto& connection : _waiting)
            polled.push_back({.fd = connection->socket, .events = connection->awaited});
        const size_t firstAnswering = polled.size();
        for (const auto& connection : _answering)
            polled.push_back({.fd = connection->socket, .events = connection->awaited});

        // Waits without end, unless a connection has a deadline.
        int timeout = -1;
        std::optional<Deadline> nearest;
        for (const auto* connections : {&_waiting, &_answering}) {
            for (const auto& connection : *connections)
                nearest = std::min(nearest.value_or(connection->deadline), connection->deadline);
        }
        if (nearest) {
            // Rounded up, because 0.4 ms cut down to 0 would make the loop spin until the
            // deadline. A deadline already past gives 0, since a negative timeout would wait
            // without end.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*nearest - std::chrono::steady_clock::now());
            timeout = static_cast<int>(std::max<int64_t>(left.count(), 0));
        }
        if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR)
            return;
        if (polled[0].revents != 0) {
            uint64_t count = 0;
            [[maybe_unused]] const auto read = ::read(_wake, &count, sizeof count);
            const std::scoped_lock lock(_answeredMutex);
            if (_isStopping)
                return;
        }

        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < _waiting.size(); ++i) {
            auto& connection = _waiting[i];
            const bool isReady = polled[i + 2].revents != 0;
            const Progress progress = isReady ? _advance(*connection) : Progress::Waiting;
            // A request that becomes whole in this round is delivered even if its deadline has
            // just passed. Delivery leaves a null pointer behind, which the erase below removes.
            if (progress == Progress::Whole)
                _deliver(std::move(connection));
            else if (progress == Progress::Broken || now >= connection->deadline)
                connection.reset();
        }
        std::erase(_waiting, nullptr);

        for (size_t i = 0; i < _answering.size(); ++i) {
            auto& connection = _answering[i];
            const bool isReady = polled[firstAnswering + i].revents != 0;
            const Progress progress = isReady ? _write(*connection) : Progress::Waiting;
            if (progress != Progress::Waiting || now >= connection->deadline)
                connection.reset();
        }
        std::erase(_answering, nullptr);

        _takeAnswers();
        if (polled[1].revents != 0)
            _accept();
        _keepWithinBudget();
    }
}

void Reception::_accept()
{
    for (;;) {
        const int socket = ::accept4(_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0 && (errno == EMFILE || errno == ENFILE) && !(_waiting.empty() && _answering.empty())) {
            // Out of descriptors: the one that has waited longest makes room, or the listening socket would call
            // for attention without end.
            auto& oldest = _waiting.empty() ? _answering : _waiting;
            oldest.erase(oldest.begin());
            continue;
        }
        // Normally no connection is left to accept. The listening socket must be non-blocking, or
        // the last accept4 would hold up the whole thread.
        if (socket < 0)
            return;
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &SEND_BUFFER, sizeof SEND_BUFFER);
        SSL* tls = SSL_new(_tlsContext);
        if (!tls) {
            ::close(socket);
            continue;
        }
        SSL_set_fd(tls, socket);
        SSL_set_accept_state(tls);
        // _write goes on from its own count, so SSL_write may report a part as written.
        SSL_set_mode(tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);

        // A flood of connections pushes out the ones that have waited longest, never the newest.
        if (_waiting.size() >= _limits.waiting)
            _waiting.erase(_waiting.begin());
        // The deadline is set once, at acceptance. Bytes that trickle in do not extend it.
        auto& connection = _waiting.emplace_back(
            std::make_unique<Connection>(socket, tls, std::chrono::steady_clock::now() + _limits.deadline));
        connection->awaited = POLLIN;
    }
}

void Reception::_takeAnswers()
{
    std::vector<std::unique_ptr<Connection>> answered;
    {
        // Swapped out under the lock, so that workers need not wait for the socket writes below.
        // Connections that finish or break there are destroyed with the local list.
        const std::scoped_lock lock(_answeredMutex);
        answered.swap(_answered);
    }
    for (auto& connection : answered) {
        // What the socket takes at once is written at once: a short answer to a client that reads is never held.
        connection->deadline = std::chrono::steady_clock::now() + _limits.deadline;
        const Progress progress = _write(*connection);
        // One answer above the whole budget would push out every other one, and then itself.
        if (progress == Progress::Waiting && connection->answer.size() <= _limits.answerBytes)
            _answering.push_back(std::move(connection));
    }
}

Reception::Progress Reception::_advance(Connection& connection)
{
    if (!connection.isSecured) {
        // SSL_get_error also looks at the thread's error queue, which the connections on this
        // thread share. An error left by another would be taken for a failure of this one.
        ERR_clear_error();
        const int result = SSL_do_handshake(connection.tls);
        if (result != 1) {
            switch (SSL_get_error(connection.tls, result)) {
            // TLS may have to write in order to go on reading, and the reverse, so the library
            // decides what poll waits for.
            case SSL_ERROR_WANT_READ: connection.awaited = POLLIN; return Progress::Waiting;
            case SSL_ERROR_WANT_WRITE: connection.awaited = POLLOUT; return Progress::Waiting;
            default: return Progress::Broken;
            }
        }
        connection.isSecured = true;
    }
    // The first bytes of the request may have come with the end of the handshake. They would then
    // sit in the TLS layer, where poll does not see them.
    return _read(connection);
}

Reception::Progress Reception::_read(Connection& connection)
{
    char chunk[READ_CHUNK];
    // Reads until the TLS layer asks for more, for the same reason: decrypted bytes left there
    // would not wake poll.
    for (;;) {
        ERR_clear_error();
        const int result = SSL_read(connection.tls, chunk, sizeof chunk);
        if (result <= 0) {
            switch (SSL_get_error(connection.tls, result)) {
            case SSL_ERROR_WANT_READ: connection.awaited = POLLIN; return Progress::Waiting;
            case SSL_ERROR_WANT_WRITE: connection.awaited = POLLOUT; return Progress::Waiting;
            default: return Progress::Broken;
            }
        }
        connection.request.append(chunk, static_cast<size_t>(result));

        // The header may take up to 4 * 16 KiB, or 65536 bytes.
        switch (fullnessOf(connection.request, _limits.largestBody, READ_CHUNK * 4)) {
        case Fullness::Whole: return Progress::Whole;
        case Fullness::Broken: return Progress::Broken;
        case Fullness::Partial: break;
        }
        // A client that asks leaves its body unsent until it hears this, which is short enough to go at once or never.
        if (!connection.isContinueSent && expectsContinue(connection.request)) {
            connection.isContinueSent = true;
            ERR_clear_error();
            SSL_write(connection.tls, CONTINUE.data(), static_cast<int>(CONTINUE.size()));
        }
    }
}

Reception::Progress Reception::_write(Connection& connection)
{
    while (connection.written < connection.answer.size()) {
        ERR_clear_error();
        const size_t part = std::min<size_t>(connection.answer.size() - connection.written, INT32_MAX);
        const int result =
            SSL_write(connection.tls, connection.answer.data() + connection.written, static_cast<int>(part));
        if (result > 0) {
            connection.written += static_cast<size_t>(result);
            continue;
        }
        switch (SSL_get_error(connection.tls, result)) {
        case SSL_ERROR_WANT_WRITE: connection.awaited = POLLOUT; return Progress::Waiting;
        case SSL_ERROR_WANT_READ: connection.awaited = POLLIN; return Progress::Waiting;
        default: return Progress::Broken;
        }
    }
    // Makes the destructor close normally and not with a reset. The goodbye is left out for an
    // answer that is not whole, so that a client can tell it was cut off.
    connection.isWritten = true;
    if (connection.isAnswerWhole)
        connection.sayGoodbye();
    return Progress::Whole;
}

namespace {

/// Drops the oldest of the connections until no more than `most` are left and what they hold is within `bytes`;
/// answers what the rest hold.
size_t keepWithin(std::vector<std::unique_ptr<Connection>>& connections, size_t most, size_t bytes,
                  std::string Connection::*held)
{
    // The test keeps the subtraction from reaching before the first connection.
    if (connections.size() > most)
        connections.erase(connections.begin(), connections.end() - static_cast<ptrdiff_t>(most));
    size_t total = 0;
    for (const auto& connection : connections)
        total += ((*connection).*held).size();
    // With sizes 5, 3 and 4 and a limit of 8, the total of 12 is too much; dropping the first
    // leaves 7, and the loop stops.
    auto oldest = connections.begin();
    for (; oldest != connections.end() && total > bytes; ++oldest)
        total -= ((**oldest).*held).size();
    connections.erase(connections.begin(), oldest);
    return total;
}

}  // namespace

void Reception::_keepWithinBudget()
{
    // Runs at the end of each round, when requests have grown and new answers and connections have
    // been added.
    _requestBytes = keepWithin(_waiting, _limits.waiting, _limits.bufferedBytes, &Connection::request);
    _answerBytes = keepWithin(_answering, _limits.answering, _limits.answerBytes, &Connection::answer);
}

}  // namespace server
