/*
 * Settles, once a stage is over, whether the room goes on to another battle, by running a small
 * state machine over the dialogs, the server call and the real-time session. setSceneStep() only
 * records a wish; update() enters the step on a later frame, and not while a server request is
 * running. The question leads to the shortage step or to the wait, and the wait is a function
 * polled each frame until it clears itself. Host and guest share that wait but test different
 * things: the host looks at the players' status, a guest at the room's properties. Every way out
 * goes through the end step, and what the scene does next is left behind as result events.
 */
#include "screens/result/ResultLayer_CheckRensen.h"

#include "base/app/GameApp.h"
#include "base/logic/GameLogic.h"
#include "base/platform/UserPreferences.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "data/account/AccountData.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/RoomRequests.h"
#include "parts/result/ResultSettingData.h"
#include "parts/shop/DialogsOnStaminaShort.h"
#include "parts/shop/dialogs/DialogShortageResult.h"
#include "parts/standby/DialogMultiRensenWait.h"
#include "rooms/Room.h"
#include "screens/result/ResultLayer.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"
#include "shell/scene/eSceneID.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/Dialogs.h"

#include <charconv>

using namespace engine;

namespace {

constexpr int32_t SLOT = 0;

// May be null, so callers test it before use.
NetworkLogic* session()
{
    return NetworkLogic::getInstance();
}

/// A number that an answer gave as text; 0 when it is none.
int32_t numberOf(const std::string& text)
{
    // from_chars leaves the value alone when there is no leading number or it does not fit, so ""
    // and "x7" give 0, while "12a" gives 12.
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// A saved choice of the room's setting; 1 when it is unset (-1) or negative.
int32_t savedChoice(const char* key)
{
    // A saved 0 is a choice of its own and is kept; only a negative value turns into 1.
    const int32_t saved = UserPreferences::getInstance()->getIntegerForKey(key, -1);
    return saved < 0 ? 1 : saved;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the dialog
// type that the Ref member holds, and destroying that member needs the complete type.
ResultLayer_CheckRensen::ResultLayer_CheckRensen() = default;
ResultLayer_CheckRensen::~ResultLayer_CheckRensen() = default;

void ResultLayer_CheckRensen::setup(ResultSettingData* setting, ServerAPICall* call, StatusBarNode* statusBar)
{
    // Held as plain pointers and not owned, so both objects must live as long as the page uses
    // them.
    _call = call;
    _statusBar = statusBar;
    ResultLayer_Base::setup(setting);
    _setSkipLayoutEnabled(false);
    _setButtonEnabled("btn_ok", false);
    addCallbackToNetworkLogic();
    // Steps are entered from update() alone; without this the step requested in _createNodes()
    // would never begin.
    scheduleUpdate();
}

void ResultLayer_CheckRensen::_initWork()
{
    calcRensenData();
}

// Leaves the cost at its default when there is no controller. The room's stage ID is first turned
// into the ordinary one with the help of the event ID, as the cost is looked up by that.
void ResultLayer_CheckRensen::calcRensenData()
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    if (!controller)
        return;
    GameLogic::getStageCost(controller->getGameMode(),
                            GameLogic::multiStageID2StageID(controller->getStageID(), controller->getEventID()),
                            &_stageCost);
}

Node* ResultLayer_CheckRensen::_createBaseCSB()
{
    // An empty node at the origin of the design area; it has no layout of its own and serves as
    // parent for the dialogs.
    _base = engine::create<Node>();
    _base->setPosition(GameApp::getDesignRect().origin);
    addChild(_base);
    return _base;
}

void ResultLayer_CheckRensen::_createNodes()
{
    // Leaving the session on exit is the default from the start. Only _onRoomEntered() takes it
    // back, so an ending by any other path needs no extra care.
    ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_DISCONNECT_ON_EXIT, 1);
    if (!isPhotonOnline())
        setSceneStep(STEP_END);
    else
        setSceneStep(isGameHostUser() ? STEP_ASK : STEP_WAIT);
}

// False as well when the controller or the room data is missing, so such a player is handled as a
// guest: no question, no cost check and no release request.
bool ResultLayer_CheckRensen::isGameHostUser() const
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr();
    return controller && controller->isMultiPlayMode() && room && room->isHostPlayer();
}

bool ResultLayer_CheckRensen::isPhotonOnline()
{
    return NetworkLogic::getIsInRoom();
}

// Only asks for the end step; update() carries it out, after a running request has been answered.
void ResultLayer_CheckRensen::disconnectReturn()
{
    setSceneStep(STEP_END);
}

void ResultLayer_CheckRensen::leaveRoomReturn(int32_t, const std::string&)
{
    setSceneStep(STEP_END);
    ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_DISCONNECT);
}

// Only the host with a server call sends the request. For anyone else the continuation runs at
// once, inside this call; for the host it runs after the answer, whose result code is not looked
// at, so a failed release does not stop the page from ending.
void ResultLayer_CheckRensen::callServerAPI_releaseRoom(std::function<void()> then)
{
    if (!isGameHostUser() || !_call) {
        if (then)
            then();
        return;
    }
    _call->request(PostDataKVS_releaseRoom(),
                   guarded(this,
                           [then](HttpClient*, HttpResponse*) {
                               if (then)
                                   then();
                           }),
                   SLOT);
}

void ResultLayer_CheckRensen::_releaseAndEnd()
{
    callServerAPI_releaseRoom(guarded(this, [this] { _setSceneEnd(); }));
}

// The steps

void ResultLayer_CheckRensen::update(float dt)
{
    // Holds back both step changes and the room poll, so an answer's handler can request a step
    // before anything else moves.
    if (_call && _call->isConnecting())
        return;
    // At most one step is entered per frame, and asking for the current step again has no effect.
    if (_requestedSceneStep != _sceneStep)
        _enterStep(_requestedSceneStep);
    // Called through a copy, because the function may clear _roomWaitFunction while it runs and
    // would otherwise destroy itself in the middle of the call.
    if (const std::function<void(float)> wait = _roomWaitFunction)
        wait(dt);
}

void ResultLayer_CheckRensen::_enterStep(int32_t step)
{
    // Set before the step's work, so that a step requested during that work differs from it and is
    // taken on the next frame.
    _sceneStep = step;
    switch (step) {
    case STEP_ASK:
        _roomWaitFunction = {};
        _ask();
        break;
    case STEP_SHORT:
        _roomWaitFunction = {};
        _handleShortage();
        break;
    case STEP_WAIT:
        // The dialog comes first and polling second; update() then runs the new function within
        // the same frame.
        setupCreateRoomWait();
        _roomWaitFunction = [this](float dt) { _waitForRoom(dt); };
        break;
    case STEP_END:
        _roomWaitFunction = {};
        // The callback is moved out before it is called, so it can run once at most.
        if (const std::function<void()> onEnd = std::exchange(_pageEndCallback, {}))
            onEnd();
        _pageEnded = true;
        break;
    default: break;
    }
}

void ResultLayer_CheckRensen::_ask()
{
    _question = ui::addQuestion(_base, &_askLock,
                                {.title = messageText(MESSAGE_ASK_TITLE),
                                 .text = messageText(MESSAGE_ASK_TEXT),
                                 .decide = messageText(MESSAGE_ASK_DECIDE),
                                 .cancel = messageText(MESSAGE_ASK_CANCEL),
                                 .onDecided = guarded(this, [this] { _decide(); }),
                                 .onCanceled = guarded(this, [this] { _releaseAndEnd(); })});
    // The question has to be answered by one of its buttons or by the back key, since each of
    // those paths also requests the next step.
    _question->setEnabledCloseButton(false);
    // The question passes the back key on: here it is a no.
    const auto shown = [this] {
        return _question && _question->isVisible() && _question->getStatus() == DialogBase::STATUS_OPENED;
    };
    // Heard only while the question is visible and fully open, so a press during opening or
    // closing is ignored. The key's own sound is off because the handler plays the cancel sound
    // itself.
    _question->onBackKey(
        [this] {
            _question->closeDialog(false);
            SoundUtils::playSe(SE_SYS_CANSEL);
            _releaseAndEnd();
        },
        {.sound = SE_NONE, .whileHidden = true, .when = shown});
    _question->openDialog();
}

void ResultLayer_CheckRensen::_decide()
{
    // The room may have been lost while the question stood open, so it is tested again before
    // going on.
    if (!isPhotonOnline())
        return _releaseAndEnd();
    // Only compares the cost with what the account holds; nothing is spent here.
    const bool isShort = isGameHostUser() &&
                         AccountData::getInstance()->checkAssetShortage(_stageCost.type, _stageCost.id, _stageCost.num);
    setSceneStep(isShort ? STEP_SHORT : STEP_WAIT);
}

void ResultLayer_CheckRensen::_handleShortage()
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    // Missing stamina can be made up on the spot, so this dialog may still lead to the wait. A
    // shortage of anything else ends the page after a notice.
    if (_stageCost.type == ServerObjectType_Stamina && controller) {
        _staminaChain = ui::addDialog<DialogsOnStaminaShort>(
            _base, nullptr, ui::setUpWith([this, controller](DialogsOnStaminaShort& made) {
                made.serverCall = _call;
                made.swapSystemMessageID(MESSAGE_STAMINA_SHOP, MESSAGE_SHORT_STAMINA);
                made.setDialogOpenCallback(DialogsOnStaminaShort::TYPE_DISK_SHORTAGE,
                                           [] { ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_DISCONNECT); });
                // Going on takes both a resolved shortage and a room that is still open, as the
                // session can drop while the player is in the dialog.
                made.closedFunc = guarded(this, [this] {
                    if (_staminaChain && _staminaChain->isResolved && isPhotonOnline())
                        setSceneStep(STEP_WAIT);
                    else
                        _releaseAndEnd();
                });
                made.setup(controller->getStageID(), _statusBar, -1);
            }));
        return;
    }
    // The notice opens only after the release is through, so its button has nothing left to do but
    // end the page.
    callServerAPI_releaseRoom(guarded(this, [this] {
        _shortage = ui::addDialog<DialogShortageResult>(_base, &_shortLock);
        _shortage->setNumTextColor(NodeUtils::getParameterTextColor4B(-1), NodeUtils::getParameterTextColor4B(0));
        _shortage->setDialogText(messageText(MESSAGE_SHORT_TITLE), messageText(MESSAGE_SHORT_TEXT),
                                 messageText(MESSAGE_SHORT_BUTTON));
        _shortage->setDrawValueByServerObjectType(
            _stageCost.num, AccountData::getInstance()->getAssetHaveNum(_stageCost.type, _stageCost.id),
            _stageCost.type, _stageCost.id, true);
        _shortage->setDecidedFunc(guarded(this, [this] { _setSceneEnd(); }));
        _shortage->openDialog();
    }));
}

// Announces this player as waiting before the dialog opens; that is the status the host looks for
// in _waitForRoom().
void ResultLayer_CheckRensen::setupCreateRoomWait()
{
    if (NetworkLogic* logic = session())
        logic->setPlayerConnectStatus(PLAYER_CONNECT_STATUS_WAITING_NEXT_ROOM);
    _waitDialog = ui::addDialog<DialogMultiRensenWait>(_base, &_waitLock, isGameHostUser());
    // One press of either, and the check is over once.
    const auto cancel = guarded(this, [this] {
        // Also turns a late cancel away: _waitForRoom() clears the function before it creates or
        // joins a room, so from then on the buttons no longer release anything.
        if (_sceneStep != STEP_WAIT || !_roomWaitFunction)
            return;
        _roomWaitFunction = {};
        _releaseAndEnd();
    });
    _waitDialog->okFunction = [this, cancel] {
        if (_waitDialog)
            _waitDialog->closeDialog(true);
        cancel();
    };
    _waitDialog->setCanceledFunc(cancel);
    // The check hears the back key on the dialog too; the dialog's own handler comes first and the guard above keeps
    // it to one release.
    _waitDialog->onBackKey(
        [this, cancel] {
            _waitDialog->closeDialog(true);
            cancel();
        },
        {.soundAfter = true, .whileHidden = true, .when = [this] { return _waitDialog && _waitDialog->isVisible(); }});
    _waitDialog->openDialog();
}

// Runs every frame during the wait. A plain return means "ask again next frame"; each branch that
// settles the matter clears the function first, so that its request or release is started once.
void ResultLayer_CheckRensen::_waitForRoom(float)
{
    NetworkLogic* logic = session();
    const rooms::Room* room = logic ? logic->getCurrentRoomPtr() : nullptr;
    if (!isPhotonOnline() || !room) {
        _roomWaitFunction = {};
        return _releaseAndEnd();
    }
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    if (isGameHostUser()) {
        // A player of the battle who has left breaks the party up: there is no next battle for the others either.
        for (int32_t index = 0; controller && index < NetworkLogic::MAX_PLAYERS; ++index) {
            // Unused places have no data set and are skipped: with players at 0 and 1 only, the
            // other indexes change nothing.
            const StageUserDataSet* set = controller->getUserDataSetFromRoomIndex(index);
            const rooms::Player* player = set ? room->player(set->playerNr) : nullptr;
            if (set && (!player || player->isInactive)) {
                _roomWaitFunction = {};
                return _releaseAndEnd();
            }
        }
        // An active player whose status is something other than waiting keeps the host polling.
        // Inactive players and those without an "R" property do not hold it up.
        for (const auto& [number, player] : room->players) {
            if (player.isInactive)
                continue;
            const rooms::Value* status = player.properties.find("R");
            if (status && rooms::byteOr(player.properties, "R") != PLAYER_CONNECT_STATUS_WAITING_NEXT_ROOM)
                return;
        }
        _roomWaitFunction = {};
        return _createRoom();
    }
    // From here on it is a guest's view. The host is the player at room index 0, and without an
    // active host nobody would open the next room.
    const StageUserDataSet* host = controller ? controller->getUserDataSetFromRoomIndex(0) : nullptr;
    const rooms::Player* hostPlayer = host ? room->player(host->playerNr) : nullptr;
    if (!hostPlayer || hostPlayer->isInactive) {
        _roomWaitFunction = {};
        return _releaseAndEnd();
    }
    const rooms::Value* status = room->properties.find("R");
    const uint8_t* value = status ? status->asByte() : nullptr;
    // Battle over means that the host has not opened the next room yet, so the poll goes on. A
    // missing status or any other one ends the wait.
    if (!value || (*value != PHOTON_ROOM_STATUS_MATCHING && *value != PHOTON_ROOM_STATUS_BATTLE_OVER)) {
        _roomWaitFunction = {};
        return _releaseAndEnd();
    }
    // The status alone is not enough: _joinRoom() needs the shard and the ID from these two
    // properties, so the guest polls until both are there.
    if (*value == PHOTON_ROOM_STATUS_MATCHING && room->properties.contains("RS") && room->properties.contains("RM")) {
        _roomWaitFunction = {};
        _joinRoom();
    }
}

// Opens the next room for the same stage with the saved type and stance, the team just used and
// the name of the present room. The guests learn of it only through the properties set in the
// answer's handler.
void ResultLayer_CheckRensen::_createRoom()
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    PostDataKVS_createRoom record;
    record.room_type = savedChoice(ROOM_TYPE_KEY);
    record.stance = savedChoice(ROOM_STANCE_KEY);
    record.m_stage_id = controller ? controller->getStageID() : 0;
    if (const StageUserDataSet* own = controller ? controller->getUserDataSet(TeamIndex::Player) : nullptr)
        record.team_no = own->getTeamSetNo();
    if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr())
        record.room_id = room->mRoomData.mRoomName;
    _call->request(record,
                   guarded(this,
                           [this](HttpClient*, HttpResponse*) {
                               // A room that the server never made is not offered to the others.
                               if (_call->getResultCode() != CONNECTION_OK)
                                   return _releaseAndEnd();
                               const ResponseDataKVS& answer = _call->getResponseData();
                               NetworkLogic* logic = session();
                               if (!logic)
                                   return _setSceneEnd();
                               // The types matter to the guests: "RS" stays text and "RM" becomes
                               // a number, since _joinRoom() reads them as such. An answer of
                               // "120" for the ID is published as 120.
                               const rooms::Table next{{"RS", answer.get("room_shard")},
                                                       {"RM", numberOf(answer.get("manage_id"))},
                                                       {"RN", numberOf(answer.get("room_no"))}};
                               // Status and room data go out in one call, as guests act on the
                               // status only when the data is there too.
                               logic->setRoomStatus(PHOTON_ROOM_STATUS_MATCHING, true, next);
                               _onRoomEntered();
                           }),
                   SLOT);
}

// Builds the request from what the host published in the room's properties; the host is taken as
// the first player of the room data. Whatever is missing goes out as 0 or as empty text.
void ResultLayer_CheckRensen::_joinRoom()
{
    NetworkLogic* logic = session();
    const rooms::Room* room = logic ? logic->getCurrentRoomPtr() : nullptr;
    const MultiPlay::_MatchingRoom* data = MultiDataManager::getRoomDataPtr();
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    PostDataKVS_joinRoom record;
    record.host_u_user_id = data && !data->mPlayers.empty() ? data->mPlayers.front().mUserId : 0;
    record.room_shard = room ? rooms::textOr(room->properties, "RS") : std::string();
    record.manage_id = room ? rooms::intOr(room->properties, "RM") : 0;
    record.m_stage_id = controller ? controller->getStageID() : 0;
    _call->request(record,
                   guarded(this,
                           [this](HttpClient*, HttpResponse*) {
                               // A guest has no room of its own to release, so a failed join
                               // simply ends the page, with the disconnect on exit still set.
                               if (_call->getResultCode() != CONNECTION_OK)
                                   return _setSceneEnd();
                               _onRoomEntered();
                           }),
                   SLOT);
}

// Shared last stretch of host and guest. The events must be set before the end is requested: they
// send the scene to the waiting room and undo the disconnect from _createNodes(), so the session
// survives the change of scene.
void ResultLayer_CheckRensen::_onRoomEntered()
{
    if (NetworkLogic* logic = session())
        logic->setPlayerConnectStatus(PLAYER_CONNECT_STATUS_ENTERED);
    ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_NEXT_SCENE, SCENE_MULTI_STANDBY);
    ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_DISCONNECT_ON_EXIT, 0);
    _setSceneEnd();
}
