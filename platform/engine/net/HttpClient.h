#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A plain value: keep it to send it again.
struct HttpRequest {
    enum class Method { Get, Post };

    /// The default for `largestBody`. The game's answers, its indices and a web page's parts need far less.
    static constexpr int64_t LARGEST_ANSWER = int64_t{8} << 20;

    Method method = Method::Get;
    std::string url;                   ///< http or https only
    std::vector<std::string> headers;  ///< whole lines, "name: value"; the value may be empty
    std::string body;
    std::string tag;  ///< the caller's own; not sent
    std::chrono::seconds connectTimeout{5};
    std::chrono::seconds readTimeout{30};   ///< the longest silence
    std::chrono::seconds totalTimeout{60};  ///< the longest the whole transfer may take, redirects included
    int64_t largestBody = LARGEST_ANSWER;   ///< a longer body, or one announced as longer, fails the transfer
};

struct HttpResponse {
    HttpRequest request;
    bool succeeded = false;  ///< an answer arrived whole, whatever its status
    int status = 0;
    std::string headers;   ///< the raw block, status line first, lines ending in CR LF
    std::string body;      ///< empty when the body went to a file
    int64_t received = 0;  ///< the body's bytes, wherever they went
    std::string error;     ///< why the transfer failed
};

/// Sends requests beside the main thread. Certificates are always verified, against the one in the settings as well
/// as the system's. Destroying the client, even from inside a completion, abandons the requests that are still out.
class HttpClient {
public:
    using Completion = std::function<void(HttpClient*, HttpResponse*)>;

    HttpClient() = default;
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The completion runs on the main thread in a later frame, and may change the response.
    void send(HttpRequest request, Completion completion);

    /// No completion of an earlier request runs after this.
    void cancelAll();
};

}  // namespace engine
