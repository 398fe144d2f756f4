/*
 * Two flows run here and meet in callAPI_JoinRoom. A link's key is first exchanged for a room
 * number, the player is asked, and callAPI_SearchRoom turns the number into a room; a random
 * invitation already carries the room's ids, so it needs no search. The server's join answer then
 * fills _roomInfo, with which callOpJoinRoom enters the relay. _rooms holds the chosen room across
 * these callbacks, because its first entry is what the success callback receives. A search or join
 * answer that cannot be read ends the flow without a call to _onResult.
 */
#include "parts/invite/JoinInvitedRoom.h"

#include "base/platform/NativeBridge.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/RoomRequests.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

JoinInvitedRoom::~JoinInvitedRoom() = default;

// Has to run before execute(): without _call the requests return without doing anything, and the
// dialogs need their parent and lock. The pointers are kept but not owned.
bool JoinInvitedRoom::init(Node* parent, ServerAPICall* call, Node* dialogParent, TouchManager* lock)
{
    _call = call;
    _dialogParent = dialogParent;
    _lock = lock;
    addCallbackToNetworkLogic();
    setParentOfConnectingLayout(parent, 1);
    return true;
}

bool JoinInvitedRoom::isInvite()
{
    // With time left, a random invitation counts even if the account's list is empty, in which
    // case execute() opens nothing. A link counts only while its key is not empty.
    return MenuNode::mulitiInviteDrawTimeLimit > 0 &&
           (!MenuNode::isMulitiInviteLINE || !MenuNode::multiInviteLINEParameter.empty());
}

void JoinInvitedRoom::execute()
{
    if (MenuNode::mulitiInviteDrawTimeLimit <= 0)
        return;
    // A link takes precedence: with the flag set and the key empty, the random invitations are not
    // looked at.
    if (MenuNode::isMulitiInviteLINE) {
        if (!MenuNode::multiInviteLINEParameter.empty())
            callAPI_getLINEInviteRoomParameter(MenuNode::multiInviteLINEParameter);
        return;
    }
    const auto& invitations = AccountData::getInstance()->getRandomInviteList();
    // Only the first invitation is offered, and either answer to its dialog empties the whole
    // list, so the others are dropped with it.
    if (!invitations.empty())
        drawInviteNormalComeDialog(&invitations.front());
}

// Reading the answers

std::optional<ResponseMultiRoomInfo> JoinInvitedRoom::readRoomInfo(const std::string& body)
{
    try {
        const json::Document document(body);
        // An answer without an object here and a body that does not parse both come out as
        // nothing, so the caller has a single failure to test.
        if (!document.root().find("room_info").isObject())
            return std::nullopt;
        return document.root().get<ResponseMultiRoomInfo>("room_info");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int32_t JoinInvitedRoom::readInviteRoomNo(const std::string& body)
{
    try {
        return json::Document(body).root().get<int32_t>("room_no");
    } catch (const std::exception&) {
        return 0;
    }
}

// Copies over the ids that joining needs, so that a random invitation can go through
// callAPI_JoinRoom just like a searched room.
ResponseMultiRoomList JoinInvitedRoom::roomOf(const ResponseRandomInvite& invitation)
{
    ResponseMultiRoomList room;
    room.room_no = invitation.room_no;
    room.manage_id = invitation.manage_id;
    room.host_u_user_id = invitation.host_u_user_id;
    room.room_shard = invitation.room_shard;
    room.m_stage_id = invitation.stage_id;
    room.unit_info = {1, 1};
    return room;
}

bool JoinInvitedRoom::_isAnswered(HttpResponse* response) const
{
    return response && _call && _call->isCompleted();
}

// The server's part

void JoinInvitedRoom::callAPI_getLINEInviteRoomParameter(const std::string& parameter)
{
    // A call made while another request is running is dropped, not queued.
    if (!_call || _call->isConnecting())
        return;
    PostDataKVS_getInviteRoomNo record;
    record.key = parameter;
    _call->request(record, [this](HttpClient*, HttpResponse* response) {
        if (_isAnswered(response))
            drawInviteLINEComeDialog(readInviteRoomNo(response->body));
    });
}

void JoinInvitedRoom::callAPI_SearchRoom(int32_t roomNo)
{
    if (!_call)
        return;
    PostDataKVS_searchRoom record;
    record.room_no = std::to_string(roomNo);
    _call->request(record, [this](HttpClient*, HttpResponse* response) { _onSearchRoomReturn(response); });
}

void JoinInvitedRoom::_onSearchRoomReturn(HttpResponse* response)
{
    if (!_isAnswered(response))
        return;
    auto found = ResponseMultiRoomList::readList(response->body);
    if (!found)
        return;
    _rooms = std::move(*found);
    if (_rooms.empty()) {
        // The owner hears of the failure before the notice opens, and the flow ends here without a
        // join request.
        if (_onResult)
            _onResult(ROOM_NOT_FOUND);
        DialogResult* notice = ui::addMessage({_dialogParent, 1}, _lock,
                                              {.title = messageText(MESSAGE_NOT_FOUND),
                                               .text = messageText(MESSAGE_NOT_FOUND + 1),
                                               .button = messageText(MESSAGE_NOT_FOUND + 2)});
        notice->openDialog();
        return;
    }
    // The first match is the room joined. Its stage is noted before the request goes out, so it
    // stays set even if the join fails.
    MultiDataManager::setLastSelectStageID(_rooms.front().m_stage_id);
    callAPI_JoinRoom(_rooms.front(), nullptr);
}

void JoinInvitedRoom::callAPI_JoinRoom(const ResponseMultiRoomList& room, const std::function<void()>& completion)
{
    if (!_call || _call->isConnecting())
        return;
    PostDataKVS_joinRoom record;
    record.host_u_user_id = room.host_u_user_id;
    record.room_shard = room.room_shard;
    record.manage_id = room.manage_id;
    record.m_stage_id = room.m_stage_id;
    // The lambda holds its own copy of completion, since the caller's may be gone when the answer
    // comes. It runs after the answer has been handled, whether or not the join succeeded; the
    // early return above does not run it.
    _call->request(
        record,
        [this, completion](HttpClient*, HttpResponse* response) {
            _onJoinRoomReturn(response);
            if (completion)
                completion();
        },
        1);
}

void JoinInvitedRoom::_onJoinRoomReturn(HttpResponse* response)
{
    if (!_isAnswered(response))
        return;
    const auto info = readRoomInfo(response->body);
    if (!info)
        return;
    // callOpJoinRoom takes no arguments and may run again from the error window, so the room's
    // details must outlive this answer.
    _roomInfo = *info;
    callOpJoinRoom();
}

void JoinInvitedRoom::callAPI_MultiJoinRandomInvite(const std::function<void()>& completion)
{
    if (!_call)
        return;
    _call->request(
        PostDataKVS_multiJoinRandomInvite(),
        [completion](HttpClient*, HttpResponse*) {
            if (completion)
                completion();
        },
        1);
}

// Each failed attempt tells _onResult again, so an owner that reacts to PHOTON_JOIN_FAILED must
// cope with several calls before a success.
void JoinInvitedRoom::callOpJoinRoom()
{
    opJoinRoom(
        _roomInfo,
        [this](int32_t code) {
            if (_onResult)
                _onResult(PHOTON_JOIN_FAILED);
            // Only the relay's join is tried again: the server has let the player in already.
            NetworkLogic::showPhotonErrorWindow(_dialogParent, code, [this] { callOpJoinRoom(); });
        },
        [this] {
            if (_onSuccess && !_rooms.empty())
                _onSuccess(_rooms.front());
        });
}

// The player's part

bool JoinInvitedRoom::assetLimitOverCheck()
{
    const MGameBasicInfo* basics = ConstData::getInstance()->getMGameBasicInfo(1);
    const auto held = static_cast<int32_t>(AccountData::getInstance()->getAccessories().size());
    // A missing record counts as no limit. Reaching the limit is already too much: with
    // max_accessories at 100, 99 held lets the player go on and 100 opens the notice.
    if (!basics || held < basics->max_accessories)
        return false;
    DialogConfirm* notice = _question(MESSAGE_ASSET_LIMIT);
    // The dialog's own button sounds the OK.
    notice->setDecidedFunc([this] {
        if (_onResult)
            _onResult(ASSET_LIMIT_DECIDED);
    });
    notice->setCanceledFunc([this] {
        if (_onResult)
            _onResult(ASSET_LIMIT_CANCELLED);
    });
    // The notice leaves the invitation's time and key as they were, so execute() can take it up
    // again while its time lasts.
    notice->openDialog();
    return true;
}

DialogConfirm* JoinInvitedRoom::_question(int32_t firstMessage)
{
    // The four texts are consecutive message numbers: for MESSAGE_LINK_INVITE, 160030 is the
    // title, 160031 the text, 160032 the decide button and 160033 the cancel button. A new
    // question needs such a run of four.
    DialogConfirm* dialog = ui::addQuestion({_dialogParent, 1}, _lock,
                                            {.title = messageText(firstMessage),
                                             .text = messageText(firstMessage + 1),
                                             .decide = messageText(firstMessage + 2),
                                             .cancel = messageText(firstMessage + 3)});
    dialog->setEnabledCloseButton(false);
    return dialog;
}

void JoinInvitedRoom::_endInvitation()
{
    // Zero is enough to end either kind, because isInvite() and execute() both test the time
    // first; the link flag and key stay as they are.
    MenuNode::mulitiInviteDrawTimeLimit = 0;
}

void JoinInvitedRoom::drawInviteLINEComeDialog(int32_t roomNo)
{
    DialogConfirm* dialog = _question(MESSAGE_LINK_INVITE);
    // Shared by the cancel button and the back key, so that both leave the same state behind.
    const auto cancel = [this] {
        removeBackKeyListener();
        _endInvitation();
        NativeBridge::clearUrlSchemeParameter();
        if (_onCancel)
            _onCancel();
    };
    dialog->setDecidedFunc([this, roomNo] {
        removeBackKeyListener();
        // The invitation closes itself; the box's notice takes its place.
        if (assetLimitOverCheck())
            return;
        // The link is used up only past the accessory check, but before the search goes out, so a
        // room that is not found is not offered again.
        _endInvitation();
        NativeBridge::clearUrlSchemeParameter();
        callAPI_SearchRoom(roomNo);
    });
    dialog->setCanceledFunc(cancel);
    // The back key does not pass through the dialog's buttons, so the dialog is closed by hand
    // after the clean-up.
    addBackKeyListener(dialog, [dialog, cancel] {
        cancel();
        dialog->closeDialog(false);
    });
    dialog->openDialog();
}

void JoinInvitedRoom::drawInviteNormalComeDialog(const ResponseRandomInvite* invitation)
{
    // Here the accessory check comes before the question, not after the answer as with a link, so
    // a full box shows its notice in place of the invitation.
    if (!invitation || assetLimitOverCheck())
        return;
    // Copied out because both answers empty the account's invitation list, which the pointer may
    // point into.
    const ResponseMultiRoomList room = roomOf(*invitation);
    DialogConfirm* dialog = _question(MESSAGE_RANDOM_INVITE);
    const auto cancel = [this] {
        removeBackKeyListener();
        AccountData::getInstance()->setRandomInviteList({});
        _endInvitation();
        if (_onCancel)
            _onCancel();
    };
    dialog->setDecidedFunc([this, room] {
        removeBackKeyListener();
        // Set before the request, since its completion and the success callback both read the room
        // from here.
        _rooms = {room};
        MultiDataManager::setLastSelectStageID(room.m_stage_id);
        // Whatever the server says of the invitations, the room is asked for.
        callAPI_MultiJoinRandomInvite([this] {
            if (!_rooms.empty())
                callAPI_JoinRoom(_rooms.front(), nullptr);
        });
        // Done without waiting for the answer, so the invitations are gone whatever comes of the
        // join.
        AccountData::getInstance()->setRandomInviteList({});
        _endInvitation();
    });
    dialog->setCanceledFunc(cancel);
    addBackKeyListener(dialog, [dialog, cancel] {
        cancel();
        dialog->closeDialog(false);
    });
    dialog->openDialog();
}

void JoinInvitedRoom::addBackKeyListener(DialogBase* dialog, std::function<void()> onBack)
{
    // Heard while the invitation itself shows; the cancel sound follows the answer.
    _backKey = Subscription(dialog->onBackKey(std::move(onBack), {.soundAfter = true, .ownVisibility = true}));
}

void JoinInvitedRoom::removeBackKeyListener()
{
    _backKey.reset();
}
