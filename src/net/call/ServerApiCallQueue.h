#pragma once

#include "engine/base/Object.h"
#include "net/requests/PostDataKVS.h"

#include <deque>
#include <functional>
#include <memory>

namespace engine {
class Node;
}

class ServerAPICall;

/// A request that waits for its turn.
class APIQueueDataBase : public engine::Object {
public:
    /// Prepares the call object just before this entry is sent.
    virtual void setToServerAPICall(ServerAPICall* /*call*/) {}

    /// Runs after the answer, or after the player gave up; false drops all later entries. May be empty.
    std::function<bool()> completion;
    std::unique_ptr<PostDataKVS_Interface> record;
    int32_t nonce = 0;  ///< 0 for one made when it is sent
};

/// An entry whose overlay and error dialog appear on a node of its own.
class APIQueueData : public APIQueueDataBase {
public:
    void setToServerAPICall(ServerAPICall* call) override;

    engine::Ref<engine::Node> node;
};

/// Sends records through one call object, each as soon as the one before it has been answered.
class ServerApiCallQueue : public engine::Object {
public:
    static constexpr float DEFAULT_INTERVAL = 0.016f;

    /// The call object must outlive the queue.
    bool init(ServerAPICall* call, float interval = DEFAULT_INTERVAL);

    /// Both answer false when there is no call object. A nonce of 0 asks for that of this moment.
    bool pushQueue(std::unique_ptr<PostDataKVS_Interface> record, const std::function<bool()>& completion,
                   engine::Node* node, int64_t nonce = 0);
    bool pushQueue(APIQueueDataBase* entry);

    ServerAPICall* getServerAPICall() const { return _call; }
    bool isConnecting() const;
    /// Whether anything is waiting or out.
    bool isQueueRunning() const { return !_entries.empty() || isConnecting(); }

private:
    void scheduleUpdate();
    void unscheduleUpdate();
    void updateQueue();
    void _onCompleted(const std::function<bool()>& completion);

    ServerAPICall* _call = nullptr;
    float _interval = DEFAULT_INTERVAL;
    std::deque<engine::Ref<APIQueueDataBase>> _entries;
    int32_t _slotCounter = 0;
};
