#pragma once

#include "net/responses/ResponseDataKVS.h"

#include <cstdint>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

class Answer;

/// The handlers that read answers into the game's data, found by command. They keep no state. Each area's handlers
/// are in a source file of their own; the table of commands is in ServerAPICallbacks.cpp.
class ServerAPICallbacks {
public:
    /// Fills the registry, once.
    static void SetupAPICallbacks();
    static bool IsAPICallbackExist(const std::string& command);

    /// Runs the command's handler. One that cannot read its answer stops there, and a miss is recorded.
    void ExecAPICallback(const std::string& command, engine::HttpClient* client, const engine::HttpResponse* response,
                         ResponseDataKVS& data);

    /// The answer's "resultCode", or 1 when it has no such integer.
    static int32_t getResponseBodyResultCode(const engine::HttpResponse* response);

private:
    using Handler = void (ServerAPICallbacks::*)(Answer&);

    static std::map<std::string, Handler> apiResponseCalbacks;

    void _responseCallback_ResultOnly(Answer& answer);

    // Starting and signing in
    void responseCallback_gameStart(Answer& answer);
    void responseCallback_GetGameParam(Answer& answer);
    void responseCallback_getNativeToken(Answer& answer);
    void _responseCallback_SessionCreate(Answer& answer);
    void _responseCallback_SessionUpdate(Answer& answer);
    void responseCallback_RegisterUser(Answer& answer);
    void responseCallback_GetAccessToken(Answer& answer);
    void responseCallback_GetUserInfo(Answer& answer);
    void responseCallback_UpdateLoginInfo(Answer& answer);
    void _responseCallback_transferUserInfo(Answer& answer);
    void responseCallback_SetTutorialStep(Answer& answer);
};
