#pragma once

#include "session/PhotonAPIResultListener.h"

#include "engine/base/Object.h"

#include <deque>
#include <functional>

namespace engine {
class Node;
}
struct ResponseMultiRoomInfo;

/// Enters a room in steps, one per answer: leave any connection, connect with the room's ticket, then create or join
/// the room. Exactly one of the two callbacks ends a sequence, while a dimming layout covers the screen.
class PhotonMatchingListener : public PhotonAPIResultListener {
public:
    using Step = std::function<bool()>;  ///< true: wait for the answer of what it started
    using ErrorCallback = std::function<void(int32_t)>;
    using SuccessCallback = std::function<void()>;

    static constexpr const char* NN_CONNECTING_LAYOUT_DEFAULT = "NN_CONNECTING_LAYOUT_DEFAULT";
    /// The code of a failure that no answer named.
    static constexpr int32_t UNKNOWN_ERROR_CODE = -1;

    ~PhotonMatchingListener() override;

    /// Null removes the layout.
    void setParentOfConnectingLayout(engine::Node* parent, int32_t zOrder);
    void setVisibleOfConnectingLayout(bool visible);

    bool opCreateRoom(const ResponseMultiRoomInfo& room, int32_t stageId, ErrorCallback onError,
                      SuccessCallback onSuccess);
    bool opJoinRoom(const ResponseMultiRoomInfo& room, ErrorCallback onError, SuccessCallback onSuccess);

    bool stepQueueFunc();
    void checkErrorCodeToStepQueueFunc(int32_t errorCode);
    bool isPhotonBusy() const;

    void connectionErrorReturn(int32_t errorCode) override;
    void clientErrorReturn(int32_t errorCode) override;
    void serverErrorReturn(int32_t errorCode) override;
    void connectReturn(int32_t errorCode, const std::string& errorText) override;
    void disconnectReturn() override;
    void createRoomReturn(int32_t localPlayerNr, const rooms::Table& roomProperties,
                          const rooms::Table& playerProperties, int32_t errorCode,
                          const std::string& errorText) override;
    void joinRoomReturn(int32_t localPlayerNr, const rooms::Table& roomProperties, const rooms::Table& playerProperties,
                        int32_t errorCode, const std::string& errorText) override;
    void leaveRoomReturn(int32_t errorCode, const std::string& errorText) override;

private:
    void _prepare(const ResponseMultiRoomInfo& room, ErrorCallback onError, SuccessCallback onSuccess);
    void _finish();
    void _fail(int32_t errorCode);

    std::deque<Step> _steps;
    ErrorCallback _onError;
    SuccessCallback _onSuccess;
    engine::Ref<engine::Node> _connectingLayout;
    bool _isRunning = false;  ///< between the start of a sequence and its callback
};
