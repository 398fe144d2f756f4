#pragma once

#include "net/responses/ResponseDataKVS.h"

#include <cstdint>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

/// Runs the handlers that read answers into the game's data, found by command. Each area's handlers register
/// themselves at the end of its source file (see ResponseHandler).
class ServerAPICallbacks {
public:
    /// Kept for the callers that fill the registry before the first request; the tables fill it themselves.
    static void SetupAPICallbacks();
    static bool IsAPICallbackExist(const std::string& command);

    /// Runs the command's handler. One that cannot read its answer stops there, and a miss is recorded.
    void ExecAPICallback(const std::string& command, engine::HttpClient* client, const engine::HttpResponse* response,
                         ResponseDataKVS& data);

    /// The answer's "resultCode", or 1 when it has no such integer.
    static int32_t getResponseBodyResultCode(const engine::HttpResponse* response);
};
