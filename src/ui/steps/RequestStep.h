#pragma once

#include "engine/base/Object.h"
#include "engine/net/HttpClient.h"

#include <functional>

class PostDataKVS_Interface;
class ServerAPICall;

namespace ui {

/// One request inside a step machine: one step sends it, the next waits while it is pending, and the one after
/// reads whether it succeeded.
///
///     case State::RequestList: _list.send(this, _call, PostDataKVS_listShopMenu()); return _steps.go(State::WaitList);
///     case State::WaitList: if (!_list.pending()) _steps.go(_list.succeeded() ? State::Build : State::Failed); return;
class RequestStep {
public:
    using Answer = std::function<void(engine::HttpResponse* response)>;

    /// The answer is heard only while `owner` lives; `onAnswer` runs first, with the response or null.
    void send(const engine::Object* owner, ServerAPICall* call, PostDataKVS_Interface& record, Answer onAnswer = {},
              int32_t slot = 0);
    void send(const engine::Object* owner, ServerAPICall* call, PostDataKVS_Interface&& record, Answer onAnswer = {},
              int32_t slot = 0)
    {
        send(owner, call, record, std::move(onAnswer), slot);
    }
    /// For a request that something else sends: the step is pending until `answered` runs.
    std::function<void(bool succeeded)> expect(const engine::Object* owner);

    bool pending() const { return _pending; }
    /// An answer came; false while pending, after a failure, or before anything was sent.
    bool succeeded() const { return _succeeded; }
    /// Sent, and no longer pending.
    bool answered() const { return _sent && !_pending; }

private:
    bool _sent = false;
    bool _pending = false;
    bool _succeeded = false;
};

}  // namespace ui
