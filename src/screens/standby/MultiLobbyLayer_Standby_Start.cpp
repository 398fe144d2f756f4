// The start: the host's questions, the lot and the begin of the battle, and the hand-over.

#include "screens/standby/MultiLobbyLayer_Standby.h"
#include "shell/scene/Leave.h"

#include "base/app/GameApp.h"
#include "base/platform/AppsFlyer.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "battle/engine/controller/StageSettingData.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/RoomRequests.h"
#include "parts/setup/DialogPlayStageConfirm.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "ui/dialogs/DialogConfirm.h"

using namespace engine;

// Takes the host from the play button to the battle scene, and sends the begin request for host
// and guest alike. The path is a chain: up to two questions about the places, the play
// confirmation, the lot request, the begin request, the request for frequently used users, and
// then the scene change. Each server step starts from the callback of the one before. The session
// id, the nonce and the begin response are kept in members on the way, because later steps need
// them. When the lot or the host's begin fails, playConnectionErrorAction() puts the room back to
// matching.
bool MultiLobbyLayer_Standby::isChoiceTeamStandbyValid() const
{
    AccountData& account = *AccountData::getInstance();
    const TeamData* team = account.getTeamDataPtr(account.getCurrentTeamNo());
    // The first slot alone decides: a team whose unit_no[0] resolves to no unit is refused, even
    // if its other slots are filled.
    return team && account.getUnitDataFromUBID(team->unit_no[0]) != nullptr;
}

// Each question returns true when it has opened its dialog, and the dialog's callback then carries
// the chain on. confirmPlay() is called from here just when neither question was needed.
void MultiLobbyLayer_Standby::_onPlayPressed()
{
    if (!isChoiceTeamStandbyValid())
        return;
    SoundUtils::playSe(SE_SYS_OK);
    if (drawDialogGuestShortage() || drawDialogUnreadyGuestExist())
        return;
    confirmPlay();
}

// Asks when at least one place is still recruiting. With one place recruiting and another guest
// not ready, accepting this question opens the unready one, and accepting that leads to
// confirmPlay(). Both share _confirm, so each sets the texts and callbacks afresh before opening
// it.
bool MultiLobbyLayer_Standby::drawDialogGuestShortage()
{
    if (std::ranges::none_of(_places, [](const LobbyOtherPlayerStatus& status) { return status.recruiting; }))
        return false;
    _confirm->setDialogText(messageText(MESSAGE_START_TITLE), messageText(MESSAGE_SHORTAGE),
                            messageText(MESSAGE_SHORTAGE + 1), messageText(MESSAGE_SHORTAGE + 2));
    _confirm->setDecidedFunc([this] {
        if (!drawDialogUnreadyGuestExist())
            confirmPlay();
    });
    _confirm->setCanceledFunc(nullptr);
    _confirm->setEnabledCloseButton(false);
    _confirm->openDialog();
    return true;
}

bool MultiLobbyLayer_Standby::drawDialogUnreadyGuestExist()
{
    // A recruiting place does not count as unready here; it belongs to the shortage question. If
    // all places are recruiting, this returns false.
    if (std::ranges::none_of(_places,
                             [](const LobbyOtherPlayerStatus& status) { return !status.recruiting && !status.ready; }))
        return false;
    _confirm->setDialogText(messageText(MESSAGE_START_TITLE), messageText(MESSAGE_UNREADY),
                            messageText(MESSAGE_UNREADY + 1), messageText(MESSAGE_UNREADY + 2));
    _confirm->setDecidedFunc([this] {
        // The role is read when the answer comes, not when the question opens, so accepting does
        // nothing if this player is no longer the host by then.
        if (_isHost)
            confirmPlay();
    });
    _confirm->setCanceledFunc(nullptr);
    _confirm->setEnabledCloseButton(false);
    _confirm->openDialog();
    return true;
}

void MultiLobbyLayer_Standby::confirmPlay()
{
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
    _playConfirm->setDialogText(messageText(MESSAGE_PLAY_CONFIRM), messageText(MESSAGE_PLAY_CONFIRM + 1),
                                messageText(MESSAGE_PLAY_CONFIRM + 2), messageText(MESSAGE_PLAY_CONFIRM + 3));
    _playConfirm->setDecidedFunc([this] { _callServerAPI_multiAdvanceLot(); });
    // A stage missing from the master data shows a cost of 0.
    _playConfirm->setDrawValue(stage ? stage->stamina : 0, AccountData::getInstance()->getStamina(),
                               DialogPlayStageConfirm::CONSUME_STAMINA, true);
    // Nothing else of the scene answers while the question opens.
    _touchManager.touchButtonBegin();
    _playConfirm->openDialog();
}

void MultiLobbyLayer_Standby::_callServerAPI_multiAdvanceLot()
{
    // A request under way blocks a second one, so a repeated confirmation does not draw the lot
    // twice.
    if (getServerAPICall()->isConnecting())
        return;
    // The room leaves matching and the guests are told of the connecting state before the request
    // goes out. playConnectionErrorAction() reverses exactly these two calls, so a change here
    // needs its counterpart there.
    session().setRoomStatus(PHOTON_ROOM_STATUS_STARTING, false, {});
    session().sendConnectingEnableEvent(true);
    MultiDataManager::initRoomData();
    MultiDataManager::setSessionID(_sessionId);
    std::vector<int32_t> guests;
    if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr()) {
        for (const MultiPlay::_PlayerData& player : room->mPlayers) {
            // The sender is left out of the guests: with players 1, 2 and 3 and local number 1,
            // the list holds the AUIDs of 2 and 3. Without room data the list goes out empty.
            if (player.mPlayerNr != session().getLocalPlayerNr())
                guests.push_back(player.mAUID);
        }
    }
    // The mode chooses the record type, and _eventId goes into a differently named field for each
    // special mode. It is set through the derived type before the pointer moves into the common
    // one; the fields after the branches are shared by all modes.
    std::unique_ptr<PostDataKVS_multiAdvanceLot> record;
    if (_gameMode == eGameMode::HiRate) {
        auto hiRate = std::make_unique<PostDataKVS_highlyEffectiveMultiAdvanceLot>();
        hiRate->schedule_id = _eventId;
        record = std::move(hiRate);
    } else if (_gameMode == eGameMode::Advent) {
        auto advent = std::make_unique<PostDataKVS_eventAdventMultiAdvanceLot>();
        advent->event_id = _eventId;
        record = std::move(advent);
    } else {
        record = std::make_unique<PostDataKVS_multiAdvanceLot>();
    }
    record->m_stage_id = _stageId;
    record->room_id = session().getRoomName();
    record->guest_ids = guests;
    getServerAPICall()->request(*record,
                                [this](HttpClient*, HttpResponse* response) { onMultiAdvanceLotReturn(response); });
}

void MultiLobbyLayer_Standby::onMultiAdvanceLotReturn(HttpResponse* response)
{
    if (!response || !getServerAPICall()->isCompleted())
        return playConnectionErrorAction();
    // An answer without a session id keeps the present _sessionId.
    if (const std::string session = getServerAPICall()->getResponseData().get("session_id"); !session.empty())
        _sessionId = session;
    // This relies on the lot call no longer counting as connecting when its callback runs, because
    // _callServerAPI_beginStage() returns silently during a connection.
    _callServerAPI_beginStage();
}

void MultiLobbyLayer_Standby::_callServerAPI_beginStage()
{
    if (getServerAPICall()->isConnecting())
        return;
    AccountData::getInstance()->resetSelectHelperUser();
    MultiDataManager::initRoomData();
    MultiDataManager::setSessionID(_sessionId);
    const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr();
    if (!room)
        return;
    std::unique_ptr<PostDataKVS_multiBeginStage> record;
    if (_gameMode == eGameMode::HiRate) {
        auto hiRate = std::make_unique<PostDataKVS_highlyEffectiveMultiBeginStage>();
        hiRate->schedule_id = _eventId;
        record = std::move(hiRate);
    } else if (_gameMode == eGameMode::Advent) {
        auto advent = std::make_unique<PostDataKVS_eventAdventMultiBeginStage>();
        advent->event_id = _eventId;
        record = std::move(advent);
    } else {
        record = std::make_unique<PostDataKVS_multiBeginStage>();
    }
    // The role and the stage come from the room data just rebuilt, not from _isHost and _stageId.
    const bool isHost = room->isHostPlayer();
    record->is_host = isHost ? 1 : 0;
    record->room_id = room->mRoomData.mRoomName;
    record->session_id = _sessionId;
    record->m_stage_id = room->mRoomData.mStageNo;
    // The user, shard and AUID lists run in parallel, so one index means the same player in all
    // three and they must be filled together. For a host numbered 1 with guests 2 and 3, item_id
    // is the item of 1, member_use_item_list holds the items of 2 and 3, and team_id holds three
    // teams. The item list skips the own player and so does not share the index of the others.
    for (const MultiPlay::_PlayerData& player : room->mPlayers) {
        record->u_user_list.push_back(player.mUserId);
        record->shard_list.push_back(player.mShardId);
        record->auid_list.push_back(player.mAUID);
        if (player.mPlayerNr == room->mUserData.mPlayerNr)
            record->item_id = player.mItemId;
        else if (isHost)
            record->member_use_item_list.push_back(player.mItemId);
        if (isHost)
            record->team_id.push_back(player.mTeamNo);
    }
    // A guest sends just its own team and names the host. The host is taken from the front of
    // mPlayers, so this depends on the host being first in that list.
    if (!isHost) {
        record->team_id = {room->mUserData.mTeamNo};
        if (!room->mPlayers.empty()) {
            record->host_user_id = room->mPlayers.front().mUserId;
            record->host_shard_id = room->mPlayers.front().mShardId;
        }
    }
    // The nonce is kept in a member because _onFreqUsedUserDataReturn() hands the same value to
    // the stage setting.
    _beginNonce = HttpContext::getInstance()->makeNonceValue();
    getServerAPICall()->setPostData(record.get());
    getServerAPICall()->setCallback([this](HttpClient*, HttpResponse* response) { onBeginStageReturn(response); }, 1);
    getServerAPICall()->send(1, _beginNonce);
}

void MultiLobbyLayer_Standby::onBeginStageReturn(HttpResponse* response)
{
    if (!response || !getServerAPICall()->isCompleted()) {
        if (_isHost)
            return playConnectionErrorAction();
        // A guest whose own begin failed does not keep the overlay for ever, and the host's battle does not wait for
        // it: it leaves, and the loss of the connection says so.
        _hostConnecting = false;
        getServerAPICall()->setLoading("MultiLobbyLayer_Standby", false);
        session().disconnect();
        return;
    }
    AppsFlyer::sendBeginStage(_stageId, static_cast<int32_t>(_gameMode), true);
    session().setPlayerConnectStatus(PLAYER_CONNECT_STATUS_STAGE_BEGUN);
    // The host passes the session id on after its own begin has succeeded, so a failed begin is
    // not announced to the guests.
    if (_isHost)
        session().sendBeginStageEvent(_sessionId);
    // The same call object serves the next request, so the begin response is copied out before
    // that starts.
    _beginResponse = getServerAPICall()->getResponseData().get("response");
    SoundUtils::playSe(SE_SYS_STG_DECIDE);
    // The callback ignores the response, so a failure of this request does not keep the player out
    // of the battle.
    getServerAPICall()->request(PostDataKVS_getFreqUsedUserData(),
                                [this](HttpClient*, HttpResponse*) { _onFreqUsedUserDataReturn(); });
}

void MultiLobbyLayer_Standby::_onFreqUsedUserDataReturn()
{
    const Ref<StageSettingData> setting = StageSettingData::create();
    setting->mStageID = _stageId;
    setting->mGameMode = _gameMode;
    setting->mEventID = _eventId;
    setting->mConnectType = eGameConnectType::Multi;
    setting->mBeginResponse = _beginResponse;
    setting->mBackSceneID = SCENE_MULTI_ROOM_LIST;
    setting->mBeginNonce = _beginNonce;
    setting->mIsRecording = _recording;
    _isUpdating = false;
    _watchDisconnection = false;
    setting->genStageController();
    ui::leaveWithoutFade(SCENE_STAGE, nullptr, setting.get());
}

// Brings the host back to a waiting room after a failed request. For a guest it does nothing;
// onBeginStageReturn() handles that case itself.
void MultiLobbyLayer_Standby::playConnectionErrorAction()
{
    if (!_isHost)
        return;
    session().sendConnectingEnableEvent(false);
    session().setRoomStatus(PHOTON_ROOM_STATUS_MATCHING, true, {});
    // What the host writes into the room does not come back to it: its own clock starts again here, and its next
    // broadcast carries the full time to the guests.
    if (_timeRed) {
        // Ends the endless pulse that updateRoomTimeLeft() started. The action can stop at any
        // scale between 1.0 and 1.1, hence the reset to 1. This has to come before
        // initRoomTimeLeft(), which clears _timeRed and would leave the red colour and the pulse
        // in place.
        const ui::Element time = _root["StageInformation/Time"];
        time->stopAllActions();
        time->setScale(1);
        for (const ui::Element* text : {&_minutes, &_seconds})
            text->setColor(_timeColor);
        time.optional("text").setColor(_timeColor);
    }
    initRoomTimeLeft();
    // While this flag is set, updateRoomTimeLeft() goes straight to the disperse dialog and does
    // not count down.
    _timeExpired = false;
}
