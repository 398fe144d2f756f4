#pragma once

#include "data/master/AssetObjectData.h"
#include "screens/result/ResultLayer_Base.h"
#include "session/PhotonAPIResultListener.h"
#include "ui/touch/TouchManager.h"

class DialogConfirm;
class DialogMultiRensenWait;
class DialogShortageResult;
class DialogsOnStaminaShort;
class ServerAPICall;
class StatusBarNode;

/// The last page after a room's stage while its real-time room is still open: whether the same players dance again.
/// The host is asked; on a yes that it can pay for, everybody waits until all wait, the host opens the next room on
/// the game server and says so in the room's properties, the others join it, and all go back to the waiting room with
/// the session kept. Anything else ends it, and the scene leaves as after a stage alone.
class ResultLayer_CheckRensen : public ResultLayer_Base, public PhotonAPIResultListener {
public:
    enum Step : int32_t { STEP_NONE = 0, STEP_ASK = 1, STEP_SHORT = 2, STEP_WAIT = 3, STEP_END = 5 };

    static constexpr int32_t MESSAGE_SHORT_STAMINA = 20007;
    static constexpr int32_t MESSAGE_ASK_TITLE = 20008;
    static constexpr int32_t MESSAGE_ASK_TEXT = 20009;
    static constexpr int32_t MESSAGE_ASK_DECIDE = 20010;
    static constexpr int32_t MESSAGE_ASK_CANCEL = 20011;
    static constexpr int32_t MESSAGE_SHORT_TITLE = 20012;
    static constexpr int32_t MESSAGE_SHORT_TEXT = 20013;
    static constexpr int32_t MESSAGE_SHORT_BUTTON = 20014;
    static constexpr int32_t MESSAGE_STAMINA_SHOP = 40312;
    static constexpr const char* ROOM_TYPE_KEY = "multi_room_type";
    static constexpr const char* ROOM_STANCE_KEY = "multi_room_stance";

    ResultLayer_CheckRensen();
    ~ResultLayer_CheckRensen() override;

    void setup(ResultSettingData* setting, ServerAPICall* call, StatusBarNode* statusBar);
    bool canSkipLayer() const override { return false; }
    void update(float dt) override;

    void setSceneStep(int32_t step) { _requestedSceneStep = step; }
    bool isGameHostUser() const;
    static bool isPhotonOnline();
    void callServerAPI_releaseRoom(std::function<void()> then);

    // PhotonAPIResultListener
    void disconnectReturn() override;
    void leaveRoomReturn(int32_t errorCode, const std::string& errorText) override;

protected:
    void _initWork() override;
    engine::Node* _createBaseCSB() override;
    void _createNodes() override;
    void _setBackKeyListener() override {}

private:
    void _setSceneEnd() { setSceneStep(STEP_END); }
    void _enterStep(int32_t step);
    void _ask();
    void _decide();
    void _handleShortage();
    void setupCreateRoomWait();
    /// What one more battle of the stage costs.
    void calcRensenData();
    void _waitForRoom(float dt);
    void _createRoom();
    void _joinRoom();
    void _onRoomEntered();
    void _releaseAndEnd();

    int32_t _sceneStep = STEP_NONE;
    int32_t _requestedSceneStep = STEP_NONE;
    AssetObjectData _stageCost;
    ServerAPICall* _call = nullptr;
    StatusBarNode* _statusBar = nullptr;
    std::function<void(float)> _roomWaitFunction;
    engine::Node* _base = nullptr;  // in the page
    TouchManager _askLock;
    TouchManager _waitLock;
    TouchManager _shortLock;
    DialogConfirm* _question = nullptr;  // in the base node
    DialogMultiRensenWait* _waitDialog = nullptr;
    DialogShortageResult* _shortage = nullptr;
    engine::Ref<DialogsOnStaminaShort> _staminaChain;
};
