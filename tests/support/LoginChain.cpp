/*
 * Runs the login requests one after another on a single call, blocking until each has its outcome.
 * It first tries to update a session; if the server does not confirm that, it registers the device
 * with a new native session. Values pass from one step to the next through the call's latest
 * response.
 */
#include "support/LoginChain.h"

#include "base/crypto/VeloManager.h"
#include "engine/net/Transfers.h"
#include "engine/services/PendingWork.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"

namespace support {
namespace {

std::string createNativeSession(ServerAPICall& call)
{
    VeloManager::getInstance()->setKey("");
    mustSend(call, PostDataKVS_getNativeToken());
    PostDataKVS_sessionCreate session;
    // Copied out before the next send, which reuses the same call and its response.
    session.nativeToken = call.getResponseData().get("n_text");
    mustSend(call, std::move(session));
    return call.getResponseData().get("nativeSessionId");
}

}  // namespace

void mustSend(ServerAPICall& call, PostDataKVS_Interface&& record)
{
    call.request(record, nullptr);
    // There is no time limit: the loop ends only when the call stops connecting.
    while (call.isConnecting()) {
        engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, std::chrono::milliseconds(5));
        engine::Transfers::deliver();
    }
    if (call.getResultCode() != CONNECTION_OK)
        throw std::runtime_error(fmt::format("{} failed with {}", record.getApiName(), call.getResultCode()));
}

void runLoginChain(ServerAPICall& call)
{
    PostDataKVS_sessionUpdate update;
    update.native_session_id = createNativeSession(call);
    mustSend(call, std::move(update));
    // A failed request has already thrown, so this tells apart only the answers of successful
    // ones.
    if (call.getResponseData().get("result") != "true") {
        PostDataKVS_register registration;
        registration.native_session_id = createNativeSession(call);
        mustSend(call, std::move(registration));
    }
    VeloManager::getInstance()->generateKey("");
}

}  // namespace support
