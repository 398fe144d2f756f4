/*
 * Sends one API command at a time and leads its answer to the command's handler and then to the
 * caller's completion. A request stores the command, its pairs and the completion, send builds the
 * HTTP request, and onResponse opens, judges and then repeats, fails or finishes. _connecting
 * shuts out other requests through all the repeats and is released before the error window or the
 * completion runs. A request whose answer failed stays built, so that sendAgain can repeat it or
 * giveUp can end it.
 */
#include "net/call/ServerAPICall.h"

#include "base/crypto/VeloManager.h"
#include "base/crypto/zant/ContainerUtil.h"
#include "data/json/Json.h"
#include "engine/services/Misses.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/PostDataKVS.h"
#include "net/responses/ServerAPICallbacks.h"

namespace {

constexpr const char* REQUEST_REASON = "default";
constexpr int HTTP_OK = 200;

size_t slotOf(int32_t index)
{
    // Only the lowest bit counts, so every index falls into one of two slots: 3 gives 1 and 4
    // gives 0.
    return index & 1;
}

bool openContainer(std::string& body)
{
    auto* velo = VeloManager::getInstance();
    const auto size = static_cast<int>(body.size());
    // decrypt runs only on a body with a valid signature, and reports success as 0.
    if (!zant::IsValidSignature(body.data(), size) || velo->decrypt(body.data(), size) != 0)
        return false;
    body = velo->getResult().bytes();
    return true;
}

}  // namespace

ServerAPICall::ServerAPICall() = default;

ServerAPICall::~ServerAPICall()
{
    removeOverlayLayout();
}

void ServerAPICall::setPostData(const std::string& command, const PostPairs* pairs)
{
    _command = command;
    _postPairs = pairs ? *pairs : PostPairs();
}

void ServerAPICall::setPostData(PostDataKVS_Interface* record)
{
    if (!record)
        return;
    const std::string& command = record->getApiName();
    setPostData(command, record->toPostDataKVS());
}

void ServerAPICall::setCallback(Completion completion, int32_t index)
{
    _completions[slotOf(index)] = std::move(completion);
}

void ServerAPICall::request(PostDataKVS_Interface& record, Completion completion, int32_t slot)
{
    // A call carries one request at a time: one made while another waits for its answer is refused before it can
    // take the waiting one's record or completion.
    if (_connecting)
        return;
    setPostData(&record);
    setCallback(std::move(completion), slot);
    send(slot);
}

void ServerAPICall::request(PostDataKVS_Interface&& record, Completion completion, int32_t slot)
{
    // A named parameter is an lvalue, so this reaches the overload above and not itself. The
    // temporary may end with the call, since setPostData copies its pairs.
    request(record, std::move(completion), slot);
}

void ServerAPICall::requestDeviceToken(const std::string* token, engine::HttpClient::Completion completion,
                                       int32_t slot)
{
    if (token)
        request(PostDataKVS_setDeviceToken(*token), std::move(completion), slot);
    else
        request(PostDataKVS_deleteDeviceToken(), std::move(completion), slot);
}

void ServerAPICall::send(int32_t slot, int64_t nonce)
{
    if (_connecting)
        return;
    _slotIndex = slotOf(slot);
    // Offline nothing is sent and the completion runs at once with null pointers, as it does after
    // giveUp, so every completion has to accept them.
    if (HttpContext::getInstance()->isOffline()) {
        _resultCode = CONNECTION_UNREADABLE;
        _completed = true;
        return finish(nullptr, nullptr);
    }
    buildRequest(nonce);
    sendRequest();
}

void ServerAPICall::sendAgain()
{
    if (_connecting)
        return;
    // The request is not built again, so its command and nonce stay the same; only the allowance
    // of repeats starts over.
    _retryCount = 0;
    sendRequest();
}

void ServerAPICall::giveUp()
{
    if (!_connecting)
        finish(nullptr, nullptr);
}

void ServerAPICall::buildRequest(int64_t nonce)
{
    // A hidden loading display holds for one request: the exchange reads the switch and sets it
    // back to true.
    setLoading(REQUEST_REASON, std::exchange(_showLoading, true));
    _retryCount = 0;
    _resultCode = CONNECTION_OK;

    auto* context = HttpContext::getInstance();
    const std::string url =
        _command == API_NAME::TOLVA_SESSION_CREATE ? context->getURL(URL_SESSION) : context->getApiBaseURL() + _command;
    // setPostData may change _command while an answer is awaited, so the answer is handled by this
    // copy.
    _sentCommand = _command;
    _request = context->createAPIRequest(url, _postPairs, _command, nonce);
    ServerAPICallbacks::SetupAPICallbacks();
}

void ServerAPICall::sendRequest()
{
    _completed = false;
    // A command without a handler is noted as a miss and fails before anything is sent.
    if (!ServerAPICallbacks::IsAPICallbackExist(_sentCommand)) {
        engine::Misses::record("handler", _sentCommand);
        _request.reset();
    }
    if (!_request)
        return _fail(CONNECTION_UNREADABLE);

    _connecting = true;
    // The callback holds only a weak pointer, so an answer that arrives after _self has been
    // released is dropped.
    HttpContext::getInstance()->sendRequest(*_request, [weak = std::weak_ptr(_self)](auto* client, auto* response) {
        if (const auto self = weak.lock())
            (*self)->onResponse(client, response);
    });
}

bool ServerAPICall::retry()
{
    // The first sending is not counted: a limit of 3 would allow four sendings in all. _connecting
    // stays true between them.
    if (_retryCount >= HttpContext::RETRY_LIMIT)
        return false;
    ++_retryCount;
    sendRequest();
    return true;
}

void ServerAPICall::onResponse(engine::HttpClient* client, engine::HttpResponse* response)
{
    const bool wasAnswered = response->succeeded && response->status == HTTP_OK;
    // The container is opened before the judging, which reads the result code from the body. One
    // that cannot be opened fails at once, without a repeat.
    if (wasAnswered && !HttpContext::isPlainCommand(_sentCommand) && !openContainer(response->body))
        return _fail(CONNECTION_BAD_CONTAINER);
    // Refusals by the server are repeated just like lost connections, and only the last code
    // reaches the window.
    if (const int32_t code = _judge(*response); code != CONNECTION_OK) {
        if (!retry())
            _fail(code);
        return;
    }

    // The state is settled before the completion runs, so that the completion can start the next
    // request on this call.
    _connecting = false;
    _completed = true;
    _resultCode = CONNECTION_OK;
    HttpContext::getInstance()->storeResponseValues(response, _sentCommand);
    if (_dispatch) {
        // An earlier refused attempt may have left its message here, which must not mix with the
        // accepted answer.
        _responseData.clear();
        ServerAPICallbacks().ExecAPICallback(_sentCommand, client, response, _responseData);
    }
    finish(client, response);
}

int32_t ServerAPICall::_judge(const engine::HttpResponse& response)
{
    // The checks go from the outside in, since a body means something only after a good status. A
    // status such as 503 is itself returned as the code.
    if (!response.succeeded)
        return CONNECTION_NO_ANSWER;
    if (response.status != HTTP_OK)
        return response.status;
    if (_sentCommand == API_NAME::TOLVA_SESSION_CREATE)
        return CONNECTION_OK;  // the account service sends neither a result code nor a proof

    if (const int32_t code = ServerAPICallbacks::getResponseBodyResultCode(&response); code != CONNECTION_OK) {
        _keepRefusal(response, code);
        return code;
    }
    return HttpContext::getInstance()->checkResponse(&response, _sentCommand) ? CONNECTION_OK : CONNECTION_UNREADABLE;
}

void ServerAPICall::_keepRefusal(const engine::HttpResponse& response, int32_t code)
{
    // The body of a refusal may not be readable JSON; the code then stands without a message.
    json::attempt([&] {
        const json::Document document(response.body);
        if (const json::Value message = document.root().find("message"); message.isString())
            _responseData["message"] = message.as<std::string>();
    });
    if (code == CONNECTION_MAINTENANCE || code == CONNECTION_APP_OUTDATED)
        _responseData["response"] = response.body;
}

void ServerAPICall::_fail(int32_t code)
{
    // Released before the window opens, because sendAgain and giveUp do nothing while it is set.
    // The completion does not run here: it waits for giveUp or for a later success.
    _connecting = false;
    _resultCode = code;
    showErrorWindow(code, "");
}

void ServerAPICall::finish(engine::HttpClient* client, engine::HttpResponse* response)
{
    _request.reset();
    setLoading(REQUEST_REASON, false);
    // The completion is copied because it may make a new request, which can replace the stored one
    // while it runs. For the same reason the old request is dropped before the call and not after
    // it, where the new one would be lost.
    if (const Completion completion = _completions[_slotIndex])
        completion(client, response);
}
