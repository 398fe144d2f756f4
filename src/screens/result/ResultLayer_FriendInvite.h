#pragma once

#include "data/account/records/FriendData.h"
#include "screens/result/ResultLayer_Base.h"

#include <deque>
#include <map>

class DialogCharaDetail;
class DialogFriendInvite;
class ServerAPICall;
class StageController;

/// After a cleared stage, over the page before it: the people played with, offered as friends, and a friend request to
/// each one the player ticks. A room's players are offered once a run of the game.
class ResultLayer_FriendInvite : public ResultLayer_Base {
public:
    /// The room's other players, or the owner of a borrowed dancer, who are not friends yet and have no request
    /// under way, and who have not been offered before.
    static std::vector<FriendData> getFriendRequestUsers(const StageController* controller, const std::string* answer);
    /// Whether there is somebody to offer, and room among the friends for all of them.
    static bool checkCanRequestUser(const StageController* controller, const std::string* answer);
    static void saveInviteUser(const std::vector<FriendData>& candidates);
    static bool checkHitAUID(int32_t auid, const std::vector<FriendData>& friends);
    /// How often each person was offered in this run; nothing keeps it.
    static std::map<int32_t, int32_t>& inviteMemory();

    ResultLayer_FriendInvite();
    ~ResultLayer_FriendInvite() override;

    void setup(ResultSettingData* setting, ServerAPICall* call);
    bool canSkipLayer() const override { return false; }

    DialogFriendInvite* getDialog() const { return _dialog.get(); }

protected:
    void _initCSB() override {}
    void _initWork() override;
    engine::Node* _createBaseCSB() override;

private:
    void _openDialog();
    void _decide();
    void _openDetail(const FriendData& candidate);
    void _callServerAPI_friendRequest(int32_t candidate, std::function<bool()> completion);
    void _setSceneEnd();

    std::vector<FriendData> _candidates;
    void _sendNextRequest();

    ServerAPICall* _call = nullptr;  // the scene's
    /// The requests still to send, the one out first, each with what runs once it is answered.
    std::deque<std::pair<int32_t, std::function<bool()>>> _pendingRequests;
    engine::Weak<DialogFriendInvite> _dialog;  // in the scene's pop-up node, over the players' panels
    engine::Weak<DialogCharaDetail> _detail;
};
