#pragma once

#include "engine/base/Object.h"
#include "engine/net/HttpClient.h"

#include <cstdint>
#include <functional>
#include <vector>

class ServerAPICall;

namespace ui {

/// A screen's entry requests, sent one after another; each goes on to the next whatever its outcome unless it says
/// otherwise, and the completion runs with the last answer:
///
///     bool MissionLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
///     {
///         return _entry.alternateSlots(ui::RequestChain::FIRST_SLOT)
///             .then<PostDataKVS_listDailyMission>()
///             .then<PostDataKVS_listMasterMission>()
///             .start(this, call, completion);
///     }
class RequestChain {
public:
    using Completion = engine::HttpClient::Completion;
    /// Sends one request with `answer` as its completion; the slot comes from `nextSlot`.
    using Send = std::function<void(ServerAPICall* call, RequestChain& chain, Completion answer)>;
    /// Hears a link's answer: null when none came.
    using Read = std::function<void(engine::HttpResponse* response)>;

    static constexpr int32_t FIRST_SLOT = 0;
    static constexpr int32_t SECOND_SLOT = 1;

    /// A link that sends a record made when its turn comes, when `wanted` says so (always without it).
    template <class Record>
    RequestChain& then(std::function<bool()> wanted = {})
    {
        return then(
            [](auto* call, RequestChain& chain, Completion answer) {  // the screen's source knows the call
                call->request(Record(), std::move(answer), chain.nextSlot());
            },
            std::move(wanted));
    }
    RequestChain& then(Send send, std::function<bool()> wanted = {});
    /// A link for a record that sends itself by its own `send(call, completion, slot)`, as the tutorial's upload does.
    template <class Record>
    RequestChain& thenOwnSend(std::function<bool()> wanted = {})
    {
        return then([](auto* call, RequestChain& chain,
                       Completion answer) { Record().send(call, std::move(answer), chain.nextSlot()); },
                    std::move(wanted));
    }
    /// After the last link added: a failed answer (none, or one that is not ok) ends the chain; otherwise
    /// `onSuccess` runs before the next link.
    RequestChain& stopOnFailure(std::function<void()> onSuccess = {});
    /// After the last link added: a link that comes back without an answer ends the chain; one that is not ok goes
    /// on.
    RequestChain& stopWithoutAnswer();
    /// After the last link added: `read` hears its answer, whatever came, before the chain stops or goes on.
    RequestChain& readAnswer(Read read);
    /// Requests go into the call's two slots in turn, beginning with `first`.
    RequestChain& alternateSlots(int32_t first = SECOND_SLOT)
    {
        _alternates = true;
        _firstSlot = first;
        return *this;
    }

    /// Sends the first link that is wanted; the answers are heard only while `owner` lives. True.
    bool start(const engine::Object* owner, ServerAPICall* call, Completion done);

    /// Counts a request and tells the slot it goes into.
    int32_t nextSlot();
    /// For a link that sends more than one request itself.
    void countSent(int32_t count) { _sent += count; }
    int32_t sent() const { return _sent; }

private:
    enum class Stop : uint8_t { Never, WithoutAnswer, OnFailure };

    struct Link {
        Send send;
        std::function<bool()> wanted;
        Stop stop = Stop::Never;
        std::function<void()> onSuccess;
        Read read;
    };

    bool _ends(const Link& answered, const engine::HttpResponse* response) const;

    void _sendFrom(size_t index, engine::HttpClient* client, engine::HttpResponse* response);

    std::vector<Link> _links;
    const engine::Object* _owner = nullptr;
    ServerAPICall* _call = nullptr;
    Completion _done;
    int32_t _sent = 0;
    bool _alternates = false;
    int32_t _firstSlot = SECOND_SLOT;
};

}  // namespace ui
