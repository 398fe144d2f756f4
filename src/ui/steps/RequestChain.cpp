/*
 * Builds a list of request links and sends them one at a time, each answer triggering the search
 * for the next wanted link. The modifiers change the last link added, so they do nothing on an
 * empty chain. The callbacks point into this chain and are guarded only by the owner, so the chain
 * must live as long as the owner does.
 */
#include "ui/steps/RequestChain.h"

#include "net/call/ServerAPICall.h"

namespace ui {

RequestChain& RequestChain::then(Send send, std::function<bool()> wanted)
{
    _links.push_back({std::move(send), std::move(wanted)});
    return *this;
}

RequestChain& RequestChain::stopOnFailure(std::function<void()> onSuccess)
{
    if (!_links.empty()) {
        _links.back().stop = Stop::OnFailure;
        _links.back().onSuccess = std::move(onSuccess);
    }
    return *this;
}

RequestChain& RequestChain::stopWithoutAnswer()
{
    if (!_links.empty())
        _links.back().stop = Stop::WithoutAnswer;
    return *this;
}

RequestChain& RequestChain::readAnswer(Read read)
{
    if (!_links.empty())
        _links.back().read = std::move(read);
    return *this;
}

bool RequestChain::start(const engine::Object* owner, ServerAPICall* call, Completion done)
{
    _owner = owner;
    _call = call;
    _done = std::move(done);
    _sent = 0;
    // If no link is wanted, the completion runs inside this call, with two nulls.
    _sendFrom(0, nullptr, nullptr);
    return true;
}

int32_t RequestChain::nextSlot()
{
    ++_sent;
    // Counted from the first request: beginning with slot 1 the requests go to 1, 0, 1; beginning
    // with 0, to 0, 1, 0.
    return _alternates ? (_firstSlot + _sent - 1) % 2 : 0;
}

bool RequestChain::_ends(const Link& answered, const engine::HttpResponse* response) const
{
    switch (answered.stop) {
    case Stop::Never: return false;
    case Stop::WithoutAnswer: return !response;
    case Stop::OnFailure: return !response || !_call->getResponseData().isOk();
    }
    return false;
}

void RequestChain::_sendFrom(size_t index, engine::HttpClient* client, engine::HttpResponse* response)
{
    // Asked only when the link's turn comes, so the decision can depend on what earlier answers
    // changed.
    while (index < _links.size() && _links[index].wanted && !_links[index].wanted())
        ++index;
    if (index == _links.size()) {
        // The completion may destroy the screen, and with it this chain.
        if (const Completion done = _done)
            done(client, response);
        return;
    }
    const Link& link = _links[index];
    link.send(_call, *this,
              engine::guarded(_owner, [this, index](engine::HttpClient* client, engine::HttpResponse* response) {
                  const Link& answered = _links[index];
                  if (answered.read)
                      answered.read(response);
                  if (_ends(answered, response)) {
                      if (const Completion done = _done)
                          done(client, response);
                      return;
                  }
                  if (answered.onSuccess)
                      answered.onSuccess();
                  _sendFrom(index + 1, client, response);
              }));
}

}  // namespace ui
