/*
 * Feeds queued records one by one into a shared ServerAPICall. A push stores the entry and starts
 * a repeating timer; updateQueue polls the call, and once it is free hands it the front entry's
 * node, pairs, callback and nonce. The answer comes back through _onCompleted, which either drops
 * the remaining entries or starts the next one at once. init must have supplied the call object
 * before anything is pushed.
 */
#include "net/call/ServerApiCallQueue.h"

#include "engine/scene/Node.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"

namespace {

constexpr const char* SCHEDULE_KEY = "API_SCHEDULE";

}  // namespace

void APIQueueData::setToServerAPICall(ServerAPICall* call)
{
    call->setParentNode(node, 0);
}

bool ServerApiCallQueue::init(ServerAPICall* call, float interval)
{
    _call = call;
    _interval = interval;
    return true;
}

bool ServerApiCallQueue::pushQueue(std::unique_ptr<PostDataKVS_Interface> record,
                                   const std::function<bool()>& completion, engine::Node* node, int64_t nonce)
{
    auto* entry = engine::make<APIQueueData>();
    entry->completion = completion;
    entry->record = std::move(record);
    entry->node = node;
    // The nonce is fixed at the push, so an entry that waits long is still sent with the earlier
    // value.
    entry->nonce = static_cast<int32_t>(nonce != 0 ? nonce : HttpContext::getInstance()->makeNonceValue());
    return pushQueue(entry);
}

bool ServerApiCallQueue::pushQueue(APIQueueDataBase* entry)
{
    if (!_call)
        return false;
    _entries.emplace_back(entry);
    scheduleUpdate();
    return true;
}

bool ServerApiCallQueue::isConnecting() const
{
    return _call && _call->isConnecting();
}

void ServerApiCallQueue::scheduleUpdate()
{
    if (!engine::scheduler().isScheduled(this, SCHEDULE_KEY))
        engine::scheduler().schedule(this, SCHEDULE_KEY, _interval, [this] { updateQueue(); });
}

void ServerApiCallQueue::unscheduleUpdate()
{
    engine::scheduler().unschedule(this, SCHEDULE_KEY);
}

void ServerApiCallQueue::updateQueue()
{
    if (_call->isConnecting())
        return;
    // The timer also stops while the error dialog is up; _onCompleted or another push starts it
    // again.
    if (_entries.empty() || _call->isShowingErrorDialog())
        return unscheduleUpdate();

    // An offline call completes inside send, so the entry must be off the queue by then.
    const engine::Ref<APIQueueDataBase> entry = std::move(_entries.front());
    _entries.pop_front();
    // Successive entries count 0, 1, 2 and so use slots 0, 1, 0. _onCompleted can start the next
    // entry from inside the running callback, whose slot is then not the one being overwritten.
    const int32_t slot = _slotCounter++;

    entry->setToServerAPICall(_call);
    _call->setPostData(entry->record.get());
    _call->setCallback(
        engine::guarded(this, [this, completion = entry->completion](auto*, auto*) { _onCompleted(completion); }),
        slot);
    _call->send(slot, entry->nonce);
}

void ServerApiCallQueue::_onCompleted(const std::function<bool()>& completion)
{
    // The timer is restarted first because the completion may send through the same call;
    // updateQueue then returns early and a later tick has to pick up the rest. An empty completion
    // counts as true.
    scheduleUpdate();
    if (completion && !completion())
        _entries.clear();
    else
        updateQueue();
}
