#pragma once

#include "chrome/ScreenChrome.h"
#include "net/responses/RoomResponses.h"
#include "session/MultiDataManager.h"
#include "session/PhotonMatchingListener.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include <vector>

class CharaIconNode;
class DialogConfirm;
class DialogInputText;
class DialogMultiInvateLINE;
class DialogMultiLobbyRoomSetting;
class DialogResult;
class DialogsOnStaminaShort;
struct StageInfo;

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

/// The co-op lobby of one stage: the open rooms that the server lists for it, friends' first, with the buttons to
/// recruit a room, find one by its number, refresh the list, read how co-op works and go back. A room is joined or
/// made on the server first and then on the relay, and the waiting room follows.
class MultiLobbyLayer_RoomList : public SceneBaseLayer, public PhotonMatchingListener {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/14_multi/ui_14_PartyList_kourin.csb";
    static constexpr const char* ROW_FILE_NAME = "menu/14_multi/ui_14_PartyList_Label.csb";
    static constexpr const char* EMPTY_TEXT_FILE_NAME = "menu/14_multi/ui_14_PartyText.csb";
    static constexpr int32_t DEFAULT_STAGE_ID = 30001;
    static constexpr int32_t MOST_ROWS = 20;
    /// Rows stand this far from the list's left and top, and this far apart.
    static constexpr float ROW_MARGIN = 10;
    /// How much a row's button grows while it is pressed.
    static constexpr float ROW_PRESS_ZOOM = 0.03f;
    /// A touch that moved the list further than this was a scroll, not a choice.
    static constexpr int32_t SCROLL_SLACK = 10;
    static constexpr int32_t ROOM_NUMBER_DIGITS = 5;
    /// Where an invitation leads when the server names no address.
    static constexpr const char* INVITE_FALLBACK_SETTING = "rooms.inviteFallbackAddress";

    enum Message : int32_t {
        MESSAGE_TITLE = 160002,
        MESSAGE_HELP_TITLE = 160022,
        MESSAGE_SEARCH_TITLE = 160023,
        MESSAGE_SEARCH_TEXT = 160024,
        MESSAGE_SEARCH_DECIDE = 160025,
        MESSAGE_SEARCH_CANCEL = 160026,
        MESSAGE_NOT_FOUND = 160027,
        MESSAGE_SENT = 160045,
        MESSAGE_OTHER_STAGE = 160060,
        MESSAGE_NO_NUMBER = 160063,
        MESSAGE_ASSET_LIMIT = 160074,
        MESSAGE_EMPTY = 160078,
        MESSAGE_COST = 170006,
    };

    /// One row: a room that the list shows.
    class CRoomElement : public engine::Object {
    public:
        static CRoomElement* create() { return engine::create<CRoomElement>(); }
        ~CRoomElement() override;

        int32_t hostUserId = 0;
        engine::Ref<engine::Node> node;
        CharaIconNode* icon = nullptr;
        int32_t stageId = 0;
        std::string hostName;
        bool isFriend = false;
        engine::Sprite* ribbon = nullptr;
        engine::Node* friendsOnlyMark = nullptr;
        const StageInfo* stage = nullptr;
        int32_t index = 0;  ///< in the room list
    };

    MultiLobbyLayer_RoomList();
    ~MultiLobbyLayer_RoomList() override;

    /// Kept by the room data, where the connection error dialog finds it for its way back to the list.
    static void setLastSelectStageID(int32_t stageId) { MultiDataManager::setLastSelectStageID(stageId); }
    static int32_t getLastSelectStageID() { return MultiDataManager::getLastSelectStageID(); }

    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE_NAME}; }
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float) override {}

    bool assetLimitOverCheck();
    void resetRoomDataList();
    /// False for an index outside the list.
    bool onTouchRoomButton(int32_t index);

    const std::vector<ResponseMultiRoomList>& getRoomList() const { return _rooms; }
    int32_t getStageId() const { return _stageId; }
    /// The rooms that the list shows, in order: friends' rooms first, each part newest first, at most 20.
    static std::vector<size_t> chooseRows(const std::vector<ResponseMultiRoomList>& rooms, int32_t stageId);

private:
    void initButtons();
    void initStageInfo();
    void initScrollView();
    void setupDialogResultIfNeeded();
    void showMessage(int32_t first);
    void showDialogAssetLimitOverDialog(std::function<void()> onDecide);
    void _onRowReleased(int32_t index);
    void _openSearch();
    void _recruit();
    void _leaveTo(int32_t sceneId, const Intent* intent);

    void _callServerAPI_getRoomList();
    void _callServerAPI_joinRoom(const ResponseMultiRoomList& room, int32_t slot);
    void _callServerAPI_createRoom();
    void _callServerAPI_releaseRoom();
    void _callServerAPI_createLINEInviteUrl();
    void onCreateLINEInviteUrlReturn(engine::HttpResponse* response);
    void _shareInvitation();
    void onGetRoomListReturn(engine::HttpResponse* response);
    void onRoomSearchReturn(engine::HttpResponse* response);
    void onJoinRoomReturn(engine::HttpResponse* response);
    void onCreateRoomReturn(engine::HttpResponse* response);
    void callOpJoinRoom();
    void _toStandby(int32_t stageId, int32_t roomNo);
    bool _isAnswered(engine::HttpResponse* response);
    static std::optional<ResponseMultiRoomInfo> _readRoomInfo(engine::HttpResponse* response);

    Intent _intent;
    ui::Element _root;
    ui::Chrome _chrome;
    DialogResult* _message = nullptr;
    DialogInputText* _search = nullptr;
    DialogConfirm* _assetLimit = nullptr;
    DialogMultiLobbyRoomSetting* _setting = nullptr;
    DialogMultiInvateLINE* _line = nullptr;
    engine::Ref<DialogsOnStaminaShort> _staminaChain;
    TouchManager _touchManager;
    ButtonGroup _buttons{&_touchManager};
    engine::ScrollView* _scrollView = nullptr;
    engine::Vec2 _innerAtTouch;
    engine::Vec2 _innerNow;
    std::vector<engine::Ref<CRoomElement>> _rows;
    std::vector<ResponseMultiRoomList> _rooms;
    engine::Node* _emptyLayout = nullptr;
    engine::Node* _emptyText = nullptr;
    int32_t _stageId = DEFAULT_STAGE_ID;
    int32_t _joiningRoomNo = 0;
    std::vector<ResponseMultiRoomList> _found;
    ResponseMultiRoomInfo _roomInfo;
    const StageInfo* _stage = nullptr;
    int32_t _createdRoomNo = 0;
    bool _isLeaving = false;
    ui::RequestChain _entry;
};
