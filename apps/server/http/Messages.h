#pragma once

#include <map>
#include <string>

namespace server {

constexpr int OK_STATUS = 200;
constexpr int BAD_REQUEST = 400;
constexpr int UNAUTHORIZED = 401;
constexpr int FORBIDDEN = 403;
constexpr int NOT_FOUND = 404;
constexpr int INTERNAL_ERROR = 500;

struct HttpRequest {
    /// Empty when absent.
    std::string header(const std::string& name) const { return headers.contains(name) ? headers.at(name) : ""; }

    bool isPost = false;
    std::string path;                            ///< without the query
    std::map<std::string, std::string> headers;  ///< by lower-case name
    std::string body;
};

struct HttpReply {
    static HttpReply error(int status, const std::string& reason) { return {.status = status, .body = reason + "\n"}; }

    int status = OK_STATUS;
    std::string body;
    std::string contentType = "text/plain";
    std::map<std::string, std::string> headers;
    bool breaksOff = false;  ///< the connection closes half-way through the body
};

}  // namespace server
