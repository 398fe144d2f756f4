// What the room tells of its players: their properties, stamps, the time and the start.

#include "screens/standby/MultiLobbyLayer_Standby.h"

#include "net/call/ServerAPICall.h"
#include "rooms/Room.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "ui/stamps/UIStampIcon.h"

using namespace engine;

void MultiLobbyLayer_Standby::initPhotonEventListener()
{
    listenTo(PHOTON_EVENT_CUSTOM_EVENT_RECEIVE, [this](CustomEvent& event) {
        const auto* data = event.get<PhotonCustomEventData>();
        if (!data || !data->data)
            return;
        const rooms::Table& table = *data->data;
        switch (data->code) {
        case PHOTON_EVENT_CODE_PLAYER_PROPERTIES: return _onPlayerProperties(data->playerNr, table);
        case PHOTON_EVENT_CODE_STAMP: return _onStamp(data->playerNr, table);
        case PHOTON_EVENT_CODE_ROOM_PROPERTIES: return _onRoomProperties(table);
        case PHOTON_EVENT_CODE_BEGIN_STAGE: return _onBeginStageEvent(data->playerNr, table);
        case PHOTON_EVENT_CODE_CONNECTING_ON: return _onHostConnecting(data->playerNr, true);
        case PHOTON_EVENT_CODE_CONNECTING_OFF: return _onHostConnecting(data->playerNr, false);
        default: return;
        }
    });
}

void MultiLobbyLayer_Standby::_onPlayerProperties(int32_t playerNumber, const rooms::Table& table)
{
    LobbyOtherPlayerStatus* status = findPlayerNrMatchOtherPlayerDrawData(playerNumber);
    if (!status && table.contains("UD"))
        status = findRecruitingOtherPlayerDrawData();
    if (!status)
        return;
    setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, table);
    setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, table);
    // A place takes the number of the player whose properties carried it.
    status->playerNumber = playerNumber;
    if (playerNumber == _hostNumber)
        drawParamOtherPlayerHostIcon(*status);
    if (_isHost && !isExistPlayerNrOnDrawPlayerNumberArray(playerNumber))
        setDrawPlayerNumber(playerNumber);
    updateDrawPlayerNumber();
    updateRoomTotalLuck();
}

void MultiLobbyLayer_Standby::_onStamp(int32_t playerNumber, const rooms::Table& table)
{
    const int32_t stampId = rooms::intOr(table, rooms::Value::byte(1));
    // The room forwards whatever a peer sends; only an id that is a stamp names a picture to look for.
    if (LobbyOtherPlayerStatus* status = findPlayerNrMatchOtherPlayerDrawData(playerNumber);
        status && UIStampIcon::isShownStamp(stampId))
        drawParamOtherPlayerStamp(*status, stampId);
}

void MultiLobbyLayer_Standby::_onRoomProperties(const rooms::Table& table)
{
    if (table.contains("TL"))
        _timeLeft = static_cast<float>(rooms::intOr(table, "TL"));
    if (table.contains("PN")) {
        const rooms::Table numbers = rooms::tableOr(table, "PN");
        for (int32_t i = 0; i < 4; ++i)
            _shownNumbers[static_cast<size_t>(i)] = rooms::intOr(numbers, rooms::Value(i), -1);
        updateDrawPlayerNumber();
    }
}

void MultiLobbyLayer_Standby::_onBeginStageEvent(int32_t playerNumber, const rooms::Table& table)
{
    // Only the host begins a room's battle, and only while it is starting: a begin cached from an earlier battle of a
    // room that opened again is not this one.
    uint8_t status = PHOTON_ROOM_STATUS_MATCHING;
    session()._getRoomProperty("R", status);
    if (playerNumber != _hostNumber || status != PHOTON_ROOM_STATUS_STARTING)
        return;
    _sessionId = rooms::textOr(table, rooms::Value(1));
    if (!_isHost)
        _callServerAPI_beginStage();
}

void MultiLobbyLayer_Standby::_onHostConnecting(int32_t playerNumber, bool connecting)
{
    // Once the room has broken up, the host's connecting puts no overlay over its notice.
    if (playerNumber != _hostNumber || (connecting && _breakUpShown))
        return;
    _hostConnecting = connecting;
    getServerAPICall()->setLoading("MultiLobbyLayer_Standby", connecting);
}

void MultiLobbyLayer_Standby::_fillPlacesAtEntry()
{
    const rooms::Room* room = session().getCurrentRoomPtr();
    if (!room)
        return;
    const int32_t local = session().getLocalPlayerNr();
    if (!_isHost) {
        if (const rooms::Player* host = room->player(_hostNumber);
            host && !findPlayerNrMatchOtherPlayerDrawData(_hostNumber)) {
            if (LobbyOtherPlayerStatus* status = findRecruitingOtherPlayerDrawData()) {
                setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, host->properties);
                setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, host->properties);
                status->playerNumber = _hostNumber;
                if (!status->recruiting)
                    drawParamOtherPlayerHostIcon(*status);
            }
        }
    }
    for (const auto& [number, player] : room->players) {
        // A room opened again for the next battle may have told of a player already.
        if (number == _hostNumber || number == local || player.isInactive ||
            findPlayerNrMatchOtherPlayerDrawData(number))
            continue;
        if (LobbyOtherPlayerStatus* status = findRecruitingOtherPlayerDrawData()) {
            setupLobbyOtherPlayerStateUserDataFromPhotonHash(*status, player.properties);
            setupLobbyOtherPlayerStateStandbyFromPhotonHash(*status, player.properties);
            status->playerNumber = number;
        }
    }
    if (_isHost) {
        for (const LobbyOtherPlayerStatus& status : _places) {
            if (status.playerNumber > 0 && !isExistPlayerNrOnDrawPlayerNumberArray(status.playerNumber))
                setDrawPlayerNumber(status.playerNumber);
        }
    }
    updateDrawPlayerNumber();
    // A start is under way: this room is not to be entered now.
    if (room->properties.contains("R") && rooms::byteOr(room->properties, "R") == PHOTON_ROOM_STATUS_STARTING)
        session().disconnect();
    updateRoomTotalLuck();
}

void MultiLobbyLayer_Standby::leaveRoomEventAction(int32_t playerNumber, bool)
{
    if (playerNumber == session().getLocalPlayerNr())
        return;
    LobbyOtherPlayerStatus* status = findPlayerNrMatchOtherPlayerDrawData(playerNumber);
    if (!status)
        return;
    if (!_isHost && playerNumber == _hostNumber)
        setupDisconnectDialog();
    switchDrawOtherPlayerRecruitStatus(*status, true);
    if (_isHost)
        deleteDrawPlayerNumber(playerNumber);
    updateDrawPlayerNumber();
    updateTeamDrawValue(true);
}
