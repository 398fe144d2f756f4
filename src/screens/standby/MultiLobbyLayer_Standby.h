#pragma once

#include "base/platform/KeepScreen.h"
#include "chrome/ScreenChrome.h"
#include "data/eGameMode.h"
#include "session/MatchingRoom.h"
#include "session/PhotonMatchingListener.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include <array>

class CharaIconNode;
class DialogCharaDetail;
class DialogConfirm;
class DialogMultiStandbyLuckupItemChoice;
class DialogStageDetail;
class ItemIconNode;
class NetworkLogic;
class UIStampWindow;
class DialogPlayStageConfirm;
class DialogResult;
class PostDataKVS_Interface;

namespace engine {
class LoadingBar;
class Sprite;
class ScrollView;
class Text;
class Timeline;
}  // namespace engine

/// The co-op waiting room: the own team, the three other places of the room filling and emptying as players come
/// and go, the room's number and the time left before it breaks up. Everybody may leave; the host's start follows.
class MultiLobbyLayer_Standby : public SceneBaseLayer, public PhotonMatchingListener {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/14_multi/ui_14_Confirmation_1.csb";
    static constexpr int32_t DEFAULT_STAGE_ID = 30001;
    static constexpr int32_t PLACES = 3;
    /// What a guest that finds itself out of the room is told.
    static constexpr int32_t ERROR_OUT_OF_ROOM = 10068;
    static constexpr const char* EMPTY_FRAME_FILE_NAME = "menu/14_multi/ui_14_EmptyFrame.csb";
    static constexpr const char* TOTAL_LUCK_FILE_NAME = "menu/14_multi/ui_14_TotalLuck.csb";
    static constexpr const char* STAMP_FILE_NAME = "stamp/stamp.csb";
    /// The host's mark, in place of the ready mark.
    static constexpr const char* HOST_MARK = "menu/14_multi/ui_14_multi/14_HOSTStamp.png";
    /// The stamps of the waiting room.
    static constexpr int32_t STAMP_GROUP = 0;
    static constexpr int32_t STAMP_FROM_FRAME = 10;
    /// The list that holds that many stamps: 5, 10 or 15 places.
    static const char* stampListFileName(size_t stamps);
    static constexpr const char* CHOSEN_ITEM_KEY = "multi_choice_unka_item_id";
    static constexpr int32_t LUCK_PER_SURE_DROP = 400;
    static constexpr float TEAM_SLIDE_SECONDS = 0.3f;
    static constexpr float SWIPE_POINTS = 60;
    static constexpr float LONG_PRESS_SECONDS = 0.685f;
    static constexpr float LUCK_POPUP_SECONDS = 3;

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
        // The titles of the confirmations, which tell what the choice is about before its text does.
        MESSAGE_START_TITLE = 160001,
        MESSAGE_HOST_LEAVE_TITLE = 160003,
        MESSAGE_GUEST_LEAVE_TITLE = 160005,
        MESSAGE_PLAY_CONFIRM = 40320,
    };

    /// One of the other places of the room.
    struct LobbyOtherPlayerStatus {
        engine::Node* root = nullptr;
        std::array<CharaIconNode*, 4> icons{};
        ui::Element recruitText, userName, totalLuck, numberSprite, readyMark, frame, luckLabel;
        bool recruiting = true;
        int32_t dots = 0;
        float dotTimer = 0;
        int32_t playerNumber = 0;
        bool ready = false;
        int32_t index = 0;
        MultiPlay::_PlayerData record;
        ItemIconNode* itemIcon = nullptr;
        int32_t itemInUse = 0;  ///< the player's luck charm, 0 for none
        engine::Weak<engine::Timeline> timeline;
        engine::Sprite* stampSprite = nullptr;
        engine::Weak<engine::Timeline> stampTimeline;
    };

    /// The total-luck popup: hidden, rising, held, sinking.
    enum class LuckPopupState : int32_t { Hidden = 0, Rising = 1, Shown = 2, Sinking = 3 };

    MultiLobbyLayer_Standby();
    ~MultiLobbyLayer_Standby() override;

    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE_NAME}; }
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;

    void leaveRoomEventAction(int32_t playerNumber, bool isInactive) override;
    void disconnectReturn() override;
    void joinRoomEventAction(int32_t, const std::vector<int32_t>&, const rooms::Player&) override {}

    const LobbyOtherPlayerStatus& place(int32_t index) const { return _places.at(static_cast<size_t>(index)); }
    bool isHost() const { return _isHost; }
    /// The minutes and the seconds that the time shows: "5" and "00" for 300 s, "0" below 59.5 s.
    static std::pair<std::string, std::string> timeTexts(float secondsLeft);
    /// The chests that every player is sure to find: one for each whole 400 of the room's luck.
    static int32_t getAbsolutelyDropNum(int32_t roomTotalLuck) { return roomTotalLuck / LUCK_PER_SURE_DROP; }
    /// What the popup's bar shows of the way to the next sure chest.
    static float luckProgressPercent(int32_t roomTotalLuck);

    bool isTeamSliding() const { return _slideProgress < 1; }
    /// The luck of the room's teams with `itemId` in place of the own charm: the total, and what charms and the
    /// event add to it.
    void calcRoomTotalLuck(int32_t itemId, int32_t& total, int32_t& gain);

private:
    /// The tint of what is out of play: an empty place, the page buttons of a guest that is ready.
    static constexpr engine::Rgb GREY{100, 100, 100};
    static NetworkLogic& session();

    void initPlayerTeamData();
    void initPlayerTeamScrollView();
    void initPlayerTeamCharaIcon();
    void setupTeamCharaIcon(int32_t teamIndex, int32_t page);
    void changeTeamNextPage();
    void changeTeamPreviewPage();
    void setTeamScrollViewChangeStandby(bool forward);
    void updateMoveTeamScrollView(float dt);
    void updateSwitchOwnUiFixing();
    void updateLongTouchCharaIcon(float dt);
    void _onCharaIconTouched(engine::TouchPhase phase, int32_t tag, bool isOwn);
    void _addIconPress(CharaIconNode* icon, std::function<void(engine::TouchPhase)> onTouch);
    void _onTeamSwipe(float moved);
    void _setupBack();
    void _openCharaDetail();
    /// Hand the detail the members of the own team, or of the place, that was pressed; false when there are none.
    bool _showOwnMembers();
    bool _showOtherMembers();
    void initPlayerItemIcon();
    void _openLuckChoice();
    void updateTeamDrawValue(bool publish);
    void updateRoomTotalLuck();
    void initRoomTotalLuckDraw();
    void startRoomTotalLuckDraw();
    void updateRoomTotalLuckDraw(float dt);
    std::vector<int32_t> _luckItemsInForce(int32_t ownItemId) const;
    int32_t _boostedLuck(UnitData unit, const std::vector<int32_t>& items) const;
    void initSetupOtherPlayerStatus(LobbyOtherPlayerStatus& place, const ui::Element& node, int32_t index);
    void drawParamOtherPlayerChara(LobbyOtherPlayerStatus& place);
    void drawParamOtherPlayerTotalLuck(LobbyOtherPlayerStatus& place, int32_t luck);
    void drawParamOtherPlayerUserName(LobbyOtherPlayerStatus& place, const std::string& name);
    bool isExistPlayerNrOnDrawPlayerNumberArray(int32_t number) const;
    void drawParamOtherPlayerUseItemId(LobbyOtherPlayerStatus& place, int32_t itemId);
    void drawParamOtherPlayerReady(LobbyOtherPlayerStatus& place, bool ready);
    void setOwnHostIconEnable();
    void _updateButton();
    void initStampList();
    void initButtonStampList();
    void setDrawOwnStamp(int32_t stampId);
    void drawParamOtherPlayerStamp(LobbyOtherPlayerStatus& place, int32_t stampId);
    static void _playStamp(engine::Sprite* sprite, engine::Timeline* timeline, int32_t stampId);
    void _openTips();
    void _onApplicationEvent(const std::string& change);
    void initStageInfo();
    void initButtons();
    void initPhotonParameters();
    void initPhotonEventListener();
    void _onPlayerProperties(int32_t playerNumber, const rooms::Table& table);
    void _onStamp(int32_t playerNumber, const rooms::Table& table);
    void _onRoomProperties(const rooms::Table& table);
    void _onBeginStageEvent(int32_t playerNumber, const rooms::Table& table);
    void _onHostConnecting(int32_t playerNumber, bool connecting);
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
    void _showNotice(int32_t text, int32_t button, std::function<void()> action);
    void _sendLeaveCommand();
    void _showOutOfRoom();
    void _showHostGone();
    void _callServerAPI_leaveRoom();
    void _callServerAPI_releaseRoom();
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

    KeepScreen _keepScreen;
    ui::Element _root;
    ui::Chrome _chrome;
    engine::Weak<engine::Timeline> _rootTimeline;
    TouchManager _touchManager;
    ButtonGroup _buttons{&_touchManager};
    ui::Element _ownReadyMark;
    bool _ownReady = false;
    engine::Text* _teamName = nullptr;
    engine::Text* _teamNumber = nullptr;
    engine::Text* _teamLuck = nullptr;
    engine::ScrollView* _teamScroll = nullptr;
    ui::Element _nextButton, _previousButton;
    int32_t _teamIndex = 0;
    engine::Vec2 _slideStart, _slideEnd;
    float _slideProgress = 1;
    std::array<std::array<CharaIconNode*, 4>, 2> _teamIcons{};
    ItemIconNode* _ownItemIcon = nullptr;
    int32_t _luckItemId = 0;
    float _pressTimer = -1;
    int32_t _pressedMember = 0;
    int32_t _pressedOtherTag = 0;
    bool _pressIsOwn = false;
    DialogCharaDetail* _charaDetail = nullptr;
    DialogMultiStandbyLuckupItemChoice* _luckChoice = nullptr;
    /// The tips window closes itself, and goes with it.
    engine::Weak<DialogStageDetail> _stageDetail;
    int32_t _roomTotalLuck = 0;
    ui::Element _luckPopup;
    engine::Weak<engine::Timeline> _luckPopupTimeline;
    engine::LoadingBar* _luckBar = nullptr;
    engine::Text* _luckCount = nullptr;
    engine::Text* _luckSure = nullptr;
    ui::StepMachine<LuckPopupState> _luckSteps{
        LuckPopupState::Hidden};  ///< its time is how long the popup has been held
    int32_t _backgroundAt = 0;
    bool _inBackground = false;
    ui::Element _playNode, _recordingButton;
    engine::Weak<engine::Timeline> _playTimeline;
    Pemo::AnimationIntoBeat _beatNodes;
    Intent _nextIntent;
    ui::Element _stampList;
    UIStampWindow* _stampWindow = nullptr;  ///< a child of the list, which it fills
    engine::Sprite* _ownStampSprite = nullptr;
    engine::Weak<engine::Timeline> _ownStampTimeline;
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
