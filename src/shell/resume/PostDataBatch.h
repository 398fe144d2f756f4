#pragma once

#include "net/call/ServerAPICall.h"

#include <memory>
#include <vector>

/// Sends several requests on one call object, each when the answer to the one before has come, whatever it was.
/// The completion hears only the last answer.
class PostDataBatch {
public:
    PostDataBatch() = default;
    PostDataBatch(const PostDataBatch&) = delete;
    PostDataBatch& operator=(const PostDataBatch&) = delete;
    virtual ~PostDataBatch() { term(); }

    /// False for a null record and while a run is under way. After a finished run it starts a new list. An owned record
    /// is deleted with the list; any other must outlive the run.
    bool pushBack(PostDataKVS_Interface* record, bool owned);
    /// Sends the first request in the given slot; the others alternate from there. An empty list sends nothing and
    /// never completes.
    bool postData(ServerAPICall* call, ServerAPICall::Completion completion, int32_t firstSlot);
    void term();

    bool isRunning() const { return _running && !_finished; }

private:
    struct Entry {
        PostDataKVS_Interface* record;
        bool owned;
    };

    void _send(size_t index);

    std::vector<Entry> _entries;
    bool _running = false;
    bool _finished = false;
    int32_t _firstSlot = 0;
    ServerAPICall* _call = nullptr;
    ServerAPICall::Completion _completion;
    /// The answers reach the batch through this, and are dropped once it has gone.
    const std::shared_ptr<PostDataBatch*> _self = std::make_shared<PostDataBatch*>(this);
};
