#pragma once

#include <httplib.h>

#include <string_view>

namespace server {

/// The HTTP library's HTTPS server, which reads one request line of its own as it is made.
///
/// The library builds the set of request methods that it knows as a local static, at the first request line that it
/// reads. A worker checks that static's guard with a plain load, in the library's own code, which is built without
/// ThreadSanitizer: the sanitizer cannot see that check order the worker after the thread that built the set, and
/// takes two workers' first requests for a race on the set's nodes. Read here, before any worker exists, the line
/// builds the set on this thread, and starting the workers orders that before every one of them.
class TlsServer : public httplib::SSLServer {
public:
    /// A certificate that is of no use leaves it not `is_valid()`, as it leaves the library's own.
    TlsServer(const char* certificateFile, const char* keyFile) : SSLServer(certificateFile, keyFile)
    {
        // Before any handler is added, so the line is answered "not found", into the buffer.
        httplib::detail::BufferStream stream;
        constexpr std::string_view request = "GET / HTTP/1.1\r\n\r\n";
        stream.write(request.data(), request.size());
        bool closed = false;
        process_request(stream, true, closed, {});
    }

    /// Reads one request from the stream, has it handled and writes the answer, closing the connection. False when
    /// the answer could not be written whole.
    bool answer(httplib::Stream& stream)
    {
        bool closed = false;
        return process_request(stream, true, closed, {});
    }
};

}  // namespace server
