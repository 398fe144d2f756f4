/*
 * Tracks one request through three flags that a step machine polls: expect resets them and returns
 * the callback that settles them, and send wires that callback to a real request.
 */
#include "ui/steps/RequestStep.h"

#include "net/call/ServerAPICall.h"

namespace ui {

std::function<void(bool)> RequestStep::expect(const engine::Object* owner)
{
    _sent = true;
    _pending = true;
    _succeeded = false;
    return engine::guarded(owner, [this](bool succeeded) {
        _pending = false;
        _succeeded = succeeded;
    });
}

void RequestStep::send(const engine::Object* owner, ServerAPICall* call, PostDataKVS_Interface& record, Answer onAnswer,
                       int32_t slot)
{
    auto answered = expect(owner);
    call->request(record,
                  engine::guarded(owner,
                                  [answered = std::move(answered), onAnswer = std::move(onAnswer)](
                                      engine::HttpClient*, engine::HttpResponse* response) {
                                      // The flags change only after this returns, so pending() is
                                      // still true inside it. Success then means that some
                                      // response came, whatever its status.
                                      if (onAnswer)
                                          onAnswer(response);
                                      answered(response != nullptr);
                                  }),
                  slot);
}

}  // namespace ui
