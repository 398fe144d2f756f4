/*
 * Takes a response to the handler of its command and turns an exception from the reading into a
 * recorded miss.
 */
#include "net/responses/ServerAPICallbacks.h"

#include "engine/net/HttpClient.h"
#include "engine/services/Misses.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseHandler.h"

#include <fmt/format.h>

void ServerAPICallbacks::SetupAPICallbacks()
{
    // Called for its side effect alone: the index is built here, so the tables must have
    // registered by now.
    ResponseHandler::find({});
}

bool ServerAPICallbacks::IsAPICallbackExist(const std::string& command)
{
    return ResponseHandler::find(command) != nullptr;
}

void ServerAPICallbacks::ExecAPICallback(const std::string& command, engine::HttpClient*,
                                         const engine::HttpResponse* response, ResponseDataKVS& data)
{
    const ResponseHandler* handler = ResponseHandler::find(command);
    if (!handler)
        return;
    // Without a response only the handler's missing hook runs, and data stays untouched.
    if (!response)
        return handler->missing();
    try {
        Answer answer(response->body, data);
        handler->read(answer);
    } catch (const std::exception& error) {
        engine::Misses::record("answer", fmt::format("{}: {}", command, error.what()));
    }
}

int32_t ServerAPICallbacks::getResponseBodyResultCode(const engine::HttpResponse* response)
{
    // Stays 1 for a null response, for a body that is not JSON and for a "resultCode" such as the
    // string "0", which is not an integer.
    int32_t code = 1;
    if (!response)
        return code;
    json::attempt([&] {
        const json::Document document(response->body);
        if (const json::Value value = document.root()["resultCode"]; value.isInteger())
            code = value.as<int32_t>();
    });
    return code;
}
