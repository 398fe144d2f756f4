#pragma once

#include "engine/base/Object.h"
#include "engine/events/Listeners.h"
#include "net/responses/RoomResponses.h"
#include "session/PhotonMatchingListener.h"

#include <functional>
#include <vector>

class DialogBase;
class DialogConfirm;
class ServerAPICall;
class TouchManager;
struct ResponseRandomInvite;

namespace engine {
class HttpResponse;
class Node;
}  // namespace engine

/// Carries out an invitation into a co-op room from whatever screen the player is on: asks the player, checks that
/// the accessory box has room, finds the room, lets the server add the player to it, enters it on the relay and
/// hands the joined room to its owner (the menu bar), which moves on to the waiting room. An invitation comes either
/// through a messenger link, as a key that names the room, or as one of the server's invitations from other hosts.
class JoinInvitedRoom : public engine::Object, public PhotonMatchingListener {
public:
    /// Why the join does not go on.
    enum ErrorDialogType : int32_t {
        PHOTON_JOIN_FAILED = 0,  ///< told before the relay's error window opens
        ROOM_NOT_FOUND = 1,
        ASSET_LIMIT_DECIDED = 2,  ///< the player chose to make room among the accessories
        ASSET_LIMIT_CANCELLED = 3,
    };
    using ResultFunc = std::function<void(ErrorDialogType)>;
    using SuccessFunc = std::function<void(ResponseMultiRoomList)>;
    using CancelFunc = std::function<void()>;

    enum Message : int32_t {
        MESSAGE_NOT_FOUND = 160027,
        MESSAGE_LINK_INVITE = 160030,
        MESSAGE_RANDOM_INVITE = 160034,
        MESSAGE_ASSET_LIMIT = 30017,
    };

    ~JoinInvitedRoom() override;

    /// The connecting fade goes onto `parent`; the dialogs go onto `dialogParent`, under `lock`.
    bool init(engine::Node* parent, ServerAPICall* call, engine::Node* dialogParent, TouchManager* lock);

    /// An invitation waits: its display has time left, and a messenger invitation carries its key.
    static bool isInvite();
    void execute();

    void setResultFunc(ResultFunc func) { _onResult = std::move(func); }
    void setSuccessFunc(SuccessFunc func) { _onSuccess = std::move(func); }
    void setCancelFunc(CancelFunc func) { _onCancel = std::move(func); }

    void callAPI_getLINEInviteRoomParameter(const std::string& parameter);
    void callAPI_SearchRoom(int32_t roomNo);
    void callAPI_JoinRoom(const ResponseMultiRoomList& room, const std::function<void()>& completion);
    void callAPI_MultiJoinRandomInvite(const std::function<void()>& completion);
    void callOpJoinRoom();
    /// True when the box is full and its notice opened.
    bool assetLimitOverCheck();
    void drawInviteLINEComeDialog(int32_t roomNo);
    void drawInviteNormalComeDialog(const ResponseRandomInvite* invitation);

    /// The room that an answer's "room_info" describes; nothing for a boolean or an unreadable one.
    static std::optional<ResponseMultiRoomInfo> readRoomInfo(const std::string& body);
    /// The number that a "getInviteRoomNo" answer names; 0 when it cannot be read.
    static int32_t readInviteRoomNo(const std::string& body);
    /// The one room that a random invitation stands for.
    static ResponseMultiRoomList roomOf(const ResponseRandomInvite& invitation);

private:
    void addBackKeyListener(DialogBase* dialog, std::function<void()> onBack);
    void removeBackKeyListener();
    DialogConfirm* _question(int32_t firstMessage);
    bool _isAnswered(engine::HttpResponse* response) const;
    void _endInvitation();
    void _onSearchRoomReturn(engine::HttpResponse* response);
    void _onJoinRoomReturn(engine::HttpResponse* response);

    ResultFunc _onResult;
    SuccessFunc _onSuccess;
    CancelFunc _onCancel;
    ServerAPICall* _call = nullptr;
    ResponseMultiRoomInfo _roomInfo;
    std::vector<ResponseMultiRoomList> _rooms;
    engine::Node* _dialogParent = nullptr;
    TouchManager* _lock = nullptr;
    engine::Subscription _backKey;  ///< on the open invitation dialog
};
