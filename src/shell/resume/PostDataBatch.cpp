/*
 * Runs a list of requests as a chain on one call object: the callback of each request but the last
 * sends the next index, and the last request gets the caller's completion. Records stay in the
 * list until it is cleared, and only those pushed as owned are deleted then.
 */
#include "shell/resume/PostDataBatch.h"

#include "net/requests/PostDataKVS.h"

namespace {

constexpr int32_t SLOTS = 2;

}  // namespace

bool PostDataBatch::pushBack(PostDataKVS_Interface* record, bool owned)
{
    if (!record || isRunning())
        return false;
    if (_finished) {
        term();
        _finished = false;
    }
    _entries.push_back({record, owned});
    return true;
}

bool PostDataBatch::postData(ServerAPICall* call, ServerAPICall::Completion completion, int32_t firstSlot)
{
    _running = true;
    _finished = false;
    _firstSlot = firstSlot;
    _call = call;
    _completion = std::move(completion);
    _send(0);
    return true;
}

void PostDataBatch::term()
{
    // The list is emptied before the records are deleted, so a later call, such as the
    // destructor's, finds nothing to delete twice.
    for (const Entry& entry : std::exchange(_entries, {})) {
        if (entry.owned)
            delete entry.record;
    }
}

void PostDataBatch::_send(size_t index)
{
    if (_finished)
        return;
    // A null call ends the run as an empty list does, without the completion.
    if (index >= _entries.size() || !_call) {
        _finished = true;
        return;
    }
    const int32_t slot = (static_cast<int32_t>(index) + std::exchange(_firstSlot, 0)) % SLOTS;
    _call->setPostData(_entries[index].record);
    if (index + 1 < _entries.size()) {
        const std::weak_ptr<PostDataBatch*> self = _self;
        _call->setCallback(
            [self, next = index + 1](auto*, auto*) {
                if (const auto batch = self.lock())
                    (*batch)->_send(next);
            },
            slot);
    } else {
        _call->setCallback(_completion, slot);
        _finished = true;
    }
    _call->send(slot);
}
