// Leaving: the back rules, the notices of a lost room, and the way back.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/RoomRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/luck/DialogMultiStandbyLuckupItemChoice.h"
#include "parts/setup/DialogPlayStageConfirm.h"
#include "session/NetworkLogic.h"
#include "shell/intents/MultiRoomListIntent.h"
#include "shell/scene/Leave.h"
#include "ui/dialogs/DialogCommError.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

// Leaving goes either through a question the player confirms or through a notice that the room is
// lost, and both end in toReplaceBackScene, which cuts the session and changes to _backSceneId.
// The server is told as well: a host releases the room, a guest leaves it. Some paths wait for the
// server's answer before they change the scene, others send the request and let the notice's
// button do the rest. _watchDisconnection has to be lowered before the session is cut on purpose,
// or disconnectReturn would report it as a loss.
void MultiLobbyLayer_Standby::_showNotice(int32_t text, int32_t button, std::function<void()> action)
{
    _notice->setString("", messageText(text), messageText(button));
    _notice->setDecidedFunc(std::move(action));
    _notice->openDialog();
}

void MultiLobbyLayer_Standby::_showOutOfRoom()
{
    _outOfRoomShown = true;
    _isUpdating = false;
    _watchDisconnection = false;
    if (!_isHost) {
        // A guest hears it as a failure of the connection, and leaves the server's room once it has answered.
        const auto setUp = [this](DialogCommError& error) {
            error.setCancelCloseFunc([this] {
                _backSceneId = SCENE_MULTI_ROOM_LIST;
                _callServerAPI_leaveRoom();
            });
            error.setup(ERROR_OUT_OF_ROOM, "");
        };
        ui::addDialog<DialogCommError>(_root, nullptr, ui::setUpWith(setUp));
        return;
    }
    _showNotice(MESSAGE_LOST, MESSAGE_LOST_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        toReplaceBackScene();
    });
    // Nothing waits for this answer; the button of the notice leads back whether or not the
    // request succeeds.
    getServerAPICall()->request(PostDataKVS_leaveRoom(), nullptr);
}

// Unlike the other notices, this one sends its request only when the button is pressed, and the
// scene changes once the server has completed it.
void MultiLobbyLayer_Standby::_showHostGone()
{
    _isUpdating = false;
    _showNotice(MESSAGE_BROKE_UP, MESSAGE_LOST_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        _callServerAPI_releaseRoom();
    });
}

void MultiLobbyLayer_Standby::_callServerAPI_leaveRoom()
{
    _sendAndGoBack(PostDataKVS_leaveRoom());
}

void MultiLobbyLayer_Standby::_callServerAPI_releaseRoom()
{
    _sendAndGoBack(PostDataKVS_releaseRoom());
}

// A second call while a request is running is dropped. If the request fails, the scene stays and
// the player can try again.
void MultiLobbyLayer_Standby::_sendAndGoBack(PostDataKVS_Interface&& record)
{
    if (getServerAPICall()->isConnecting())
        return;
    getServerAPICall()->request(std::move(record), [this](HttpClient*, HttpResponse* response) {
        if (response && getServerAPICall()->isCompleted())
            toReplaceBackScene();
    });
}

// Sends the same requests as _leaveAction but changes no scene, for notices that have their own
// way back.
void MultiLobbyLayer_Standby::_sendLeaveCommand()
{
    if (_isHost)
        getServerAPICall()->request(PostDataKVS_releaseRoom(), nullptr);
    else
        getServerAPICall()->request(PostDataKVS_leaveRoom(), nullptr);
}

void MultiLobbyLayer_Standby::_leaveAction()
{
    if (_isHost)
        _callServerAPI_releaseRoom();
    else
        _callServerAPI_leaveRoom();
}

void MultiLobbyLayer_Standby::setupLeaveRoomDialog(int32_t sceneId)
{
    _backSceneId = sceneId;
    const int32_t first = _isHost ? MESSAGE_HOST_LEAVE : MESSAGE_GUEST_LEAVE;
    const int32_t title = _isHost ? MESSAGE_HOST_LEAVE_TITLE : MESSAGE_GUEST_LEAVE_TITLE;
    // The three lines of the question have consecutive message numbers, counted from first.
    _confirm->setDialogText(messageText(title), messageText(first), messageText(first + 1), messageText(first + 2));
    _confirm->setDecidedFunc([this] { _leaveAction(); });
    _confirm->setCanceledFunc([this] {
        if (_chrome.menu && _chrome.menu->isDrawMenuWindow())
            _chrome.menu->closeMenuWindow();
    });
    _confirm->setEnabledCloseButton(false);
    _confirm->openDialog();
}

void MultiLobbyLayer_Standby::_setupBack()
{
    // The rules run from what may lie open on top down to leaving the room. A closeWith function
    // that returns true has used up the back press; false hands it to the next rule.
    _back.close(&_charaDetail)
        .thenSound()
        .close(&_luckChoice)
        .thenSound()
        .close(&_playConfirm)
        .thenSound()
        .closeWith([this] {
            if (!_stampList || !_stampList.isVisible())
                return false;
            _stampList.hide();
            return true;
        })
        // Without the question there is nothing to ask: the room is left at once.
        .closeWith([this] {
            if (_confirm)
                return false;
            _leaveAction();
            return true;
        })
        .close(&_confirm)
        .thenSound()
        .leave([this] {
            setupLeaveRoomDialog(SCENE_MULTI_ROOM_LIST);
            // setupLeaveRoomDialog has just set a cancel function that closes the menu window.
            // Clearing it has to come after that call, or it would be set again.
            _confirm->setCanceledFunc(nullptr);
        });
}

void MultiLobbyLayer_Standby::toReplaceBackScene()
{
    if (NetworkLogic::getIsConnecting())
        return;
    _watchDisconnection = false;
    session().disconnect();
    _isUpdating = false;
    // _nextIntent carries what the detail dialog prepared for strengthening; the stage is added to
    // a copy of it.
    Intent next = _nextIntent;
    MultiRoomListIntent{.stageId = _stageId}.writeTo(next);
    ui::leave(static_cast<eSceneID>(_backSceneId), &next);
}

void MultiLobbyLayer_Standby::displayRoomDisperseTimeDialog()
{
    // The notice comes once, and not while a request or the host's own connecting is under way.
    if (_breakUpShown || getServerAPICall()->isConnecting() || _hostConnecting)
        return;
    _breakUpShown = true;
    _root["StageInformation/Time"]->stopAllActions();
    // The room ends here: the session's loss that follows is no news.
    _watchDisconnection = false;
    _outOfRoomShown = true;
    session().disconnect();
    setupDisconnectDialog();
}

// Reached when the room's time runs out and when a guest sees the host leave. The server is told
// at once, so the button has only the scene left to change.
void MultiLobbyLayer_Standby::setupDisconnectDialog()
{
    _isUpdating = false;
    _watchDisconnection = false;
    _outOfRoomShown = true;
    _showNotice(MESSAGE_BROKE_UP, MESSAGE_BROKE_UP_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        toReplaceBackScene();
    });
    _sendLeaveCommand();
}

void MultiLobbyLayer_Standby::disconnectReturn()
{
    // With the watch lowered, the loss was either caused here or already announced.
    if (NetworkLogic::getIsConnecting() || !_watchDisconnection)
        return;
    _outOfRoomShown = true;
    _isUpdating = false;
    _showNotice(MESSAGE_LOST, MESSAGE_LOST_BUTTON, [this] {
        _backSceneId = SCENE_MULTI_ROOM_LIST;
        toReplaceBackScene();
    });
    _sendLeaveCommand();
}
