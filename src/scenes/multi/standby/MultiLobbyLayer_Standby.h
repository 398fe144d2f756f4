/*
 * Declares a scene layer that is also a listener for room events, so one object receives frame
 * updates, touches, and the leave and disconnect events of the session. Join events end in an
 * empty override and change nothing here. What is known of the other players sits in fixed records
 * inside the layer, tied to a player by playerNumber, next to the layer's own ready state, host
 * flag and remaining time. The two requests of a start are each paired with a method that takes
 * the response, and the layer's fields keep their data between the steps.
 */
#pragma once

#include "data/eGameMode.h"
#include "session/MatchingRoom.h"
#include "session/PhotonMatchingListener.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/chrome/ScreenChrome.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include <array>

// Forward declarations are enough for these classes, since the header uses them only as pointers
// or, for PostDataKVS_Interface, as a reference parameter. Code that calls their methods has to
// include the full headers.
class CharaIconNode;
class DialogConfirm;
class DialogPlayStageConfirm;
class DialogResult;
class PostDataKVS_Interface;

namespace engine {
class Text;
}  // namespace engine

/// The co-op waiting room: the own team, the three other places of the room filling and emptying as players come
/// and go, the room's number and the time left before it breaks up. Everybody may leave; the host's start follows.
class MultiLobbyLayer_Standby : public SceneBaseLayer, public PhotonMatchingListener {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/14_multi/ui_14_Confirmation_1.csb";
    static constexpr int32_t DEFAULT_STAGE_ID = 30001;
    // Counts the other players only. With the own player a room shows four, which is why
    // _shownNumbers has one entry more than _places.
    static constexpr int32_t PLACES = 3;
    /// What a guest that finds itself out of the room is told.
    static constexpr int32_t ERROR_OUT_OF_ROOM = 10068;

    // MESSAGE_TITLE and MESSAGE_RECRUITING share the value 160007, so the two can't be told apart
    // once passed on as a number, and a switch can't have a case for both. The enum is unscoped,
    // so its values convert to the int32_t parameters of _showNotice without a cast.
    enum Message : int32_t {
        MESSAGE_TITLE = 160007,
        MESSAGE_RECRUITING = 160007,
        MESSAGE_DOT = 160008,
        MESSAGE_BROKE_UP = 160012,
        MESSAGE_BROKE_UP_BUTTON = 160013,
        MESSAGE_LOST = 160014,
        MESSAGE_LOST_BUTTON = 160015,
        MESSAGE_HOST_LEAVE = 160016,
        MESSAGE_GUEST_LEAVE = 160019,
        MESSAGE_UNREADY = 160009,
        MESSAGE_SHORTAGE = 160048,
        MESSAGE_PLAY_CONFIRM = 40320,
    };

    /// One of the other places of the room.
    struct LobbyOtherPlayerStatus {
        // A plain pointer that the record doesn't delete; it is null until a node is assigned, as
        // are the four icons.
        engine::Node* root = nullptr;
        std::array<CharaIconNode*, 4> icons{};
        ui::Element recruitText, userName, totalLuck, numberSprite, readyMark, frame, luckLabel;
        // A fresh record counts as an empty place, with player number 0. Photon numbers the
        // players of a room from 1, so 0 matches nobody.
        bool recruiting = true;
        int32_t dots = 0;
        float dotTimer = 0;
        int32_t playerNumber = 0;
        bool ready = false;
        int32_t index = 0;
        MultiPlay::_PlayerData record;
    };

    MultiLobbyLayer_Standby();
    ~MultiLobbyLayer_Standby() override;

    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE_NAME}; }
    void preloadFile() override {}
    // Starts no request: the completion is left unnamed and is not called, and the result is false
    // in every case.
    bool requestInitConnection(ServerAPICall*, const engine::HttpClient::Completion&) override { return false; }
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch&) override {}

    // In Photon an inactive player has dropped out but may still return while the room keeps its
    // slot, whereas a plain leave gives the slot up.
    void leaveRoomEventAction(int32_t playerNumber, bool isInactive) override;
    void disconnectReturn() override;
    void joinRoomEventAction(int32_t, const std::vector<int32_t>&, const rooms::Player&) override {}

    void backButtonFunc();
    // Valid for 0 to 2. at() throws std::out_of_range beyond that, and also for -1, which the cast
    // turns into a huge index. The reference points into the layer and must not outlive it.
    const LobbyOtherPlayerStatus& place(int32_t index) const { return _places.at(static_cast<size_t>(index)); }
    bool isHost() const { return _isHost; }
    /// The minutes and the seconds that the time shows: "5" and "00" for 300 s, "0" below 59.5 s.
    static std::pair<std::string, std::string> timeTexts(float secondsLeft);

private:
    void initPlayerTeamData();
    void initStageInfo();
    void initButtons();
    void initPhotonParameters();
    void initPhotonEventListener();
    void initRoomTimeLeft();
    void updateRoomTimeLeft(float dt);
    void updateOtherPlayerRecruitText(float dt);
    void updateRoomHostBroadcast();
    void _fillPlacesAtEntry();
    void switchDrawOtherPlayerRecruitStatus(LobbyOtherPlayerStatus& place, bool recruiting);
    void setupLobbyOtherPlayerStateUserDataFromPhotonHash(LobbyOtherPlayerStatus& place, const rooms::Table& table);
    void setupLobbyOtherPlayerStateStandbyFromPhotonHash(LobbyOtherPlayerStatus& place, const rooms::Table& table);
    LobbyOtherPlayerStatus* findPlayerNrMatchOtherPlayerDrawData(int32_t playerNumber);
    LobbyOtherPlayerStatus* findRecruitingOtherPlayerDrawData();
    bool setDrawPlayerNumber(int32_t number);
    bool deleteDrawPlayerNumber(int32_t number);
    void updateDrawPlayerNumber();
    void setUIPlayerNumber(const ui::Element& sprite, int32_t number);
    void setOwnReadyStatus(bool ready);
    void drawParamOtherPlayerHostIcon(LobbyOtherPlayerStatus& place);
    void setupLeaveRoomDialog(int32_t sceneId);
    void _leaveAction();
    void toReplaceBackScene();
    void displayRoomDisperseTimeDialog();
    void setupDisconnectDialog();
    // The action is held by value, so a lambda that captures the layer is only valid to call while
    // the layer exists.
    void _showNotice(int32_t text, int32_t button, std::function<void()> action);
    void _sendLeaveCommand();
    void _showOutOfRoom();
    void _showHostGone();
    void _callServerAPI_leaveRoom();
    void _callServerAPI_releaseRoom();
    // Takes an rvalue reference: pass a temporary or a std::move'd record, and don't rely on the
    // record's content afterwards.
    void _sendAndGoBack(PostDataKVS_Interface&& record);
    void _showTime();

    // The start
    bool isChoiceTeamStandbyValid() const;
    void _onPlayPressed();
    bool drawDialogGuestShortage();
    bool drawDialogUnreadyGuestExist();
    void confirmPlay();
    void _callServerAPI_multiAdvanceLot();
    void onMultiAdvanceLotReturn(engine::HttpResponse* response);
    void _callServerAPI_beginStage();
    void onBeginStageReturn(engine::HttpResponse* response);
    void playConnectionErrorAction();
    void _onFreqUsedUserDataReturn();

    ui::Element _root;
    ui::Chrome _chrome;
    TouchManager _touchManager;
    ButtonGroup _buttons;
    ui::Element _ownReadyMark;
    bool _ownReady = false;
    engine::Text* _teamName = nullptr;
    engine::Text* _teamNumber = nullptr;
    engine::Text* _teamLuck = nullptr;
    std::array<CharaIconNode*, 4> _ownIcons{};
    // Held by value in a fixed array, so a pointer to an entry stays good for the life of the
    // layer, even when the entry is refilled for another player.
    std::array<LobbyOtherPlayerStatus, PLACES> _places;
    DialogConfirm* _confirm = nullptr;
    DialogResult* _notice = nullptr;
    ui::Element _minutes, _seconds;
    float _timeLeft = 0;
    int32_t _lastBroadcast = -1;
    bool _timeRed = false;
    engine::Rgb _timeColor{255, 255, 255};  ///< of the time's texts before they turn red
    bool _timeExpired = false;
    bool _breakUpShown = false;
    bool _hostConnecting = false;
    bool _outOfRoomShown = false;
    bool _isUpdating = false;
    int32_t _stageId = DEFAULT_STAGE_ID;
    bool _isHost = false;
    // -1 until a host is known; as Photon's numbers start at 1, it can't be mistaken for a player
    // in the room.
    int32_t _hostNumber = -1;
    bool _watchDisconnection = true;
    std::array<int32_t, 4> _shownNumbers{-1, -1, -1, -1};
    int32_t _backSceneId = 0;
    ui::Element _readyButton, _cancelButton;
    DialogPlayStageConfirm* _playConfirm = nullptr;
    eGameMode _gameMode = eGameMode::Normal;
    int32_t _eventId = 0;
    std::string _sessionId;
    std::string _beginResponse;
    int64_t _beginNonce = 0;
    bool _recording = false;
};
