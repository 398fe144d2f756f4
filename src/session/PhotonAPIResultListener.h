#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rooms {
class Table;
struct Player;
}  // namespace rooms

/// Receives the answers of the room client that `NetworkLogic` relays, once registered with
/// `addCallbackToNetworkLogic`. Every operation does nothing unless overridden.
class PhotonAPIResultListener {
public:
    /// Unregisters.
    virtual ~PhotonAPIResultListener();

    virtual void connectionErrorReturn(int32_t) {}
    virtual void clientErrorReturn(int32_t) {}
    virtual void warningReturn(int32_t) {}
    virtual void serverErrorReturn(int32_t) {}
    virtual void joinRoomEventAction(int32_t, const std::vector<int32_t>&, const rooms::Player&) {}
    virtual void leaveRoomEventAction(int32_t, bool) {}
    virtual void connectReturn(int32_t, const std::string&) {}
    virtual void disconnectReturn() {}
    virtual void createRoomReturn(int32_t, const rooms::Table&, const rooms::Table&, int32_t, const std::string&) {}
    virtual void joinRoomReturn(int32_t, const rooms::Table&, const rooms::Table&, int32_t, const std::string&) {}
    virtual void leaveRoomReturn(int32_t, const std::string&) {}

    void addCallbackToNetworkLogic();
};
