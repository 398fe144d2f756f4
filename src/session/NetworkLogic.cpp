/*
 * Runs a multiplayer session over one rooms::Client and keeps its state. Requests such as
 * `connect` or `opCreateRoom` check the state, call the client and return at once; the scheduled
 * `update` then services the client, whose answers arrive as callbacks. Each callback first drops
 * what comes from a replaced client, and the answer methods behind them log, set the state where
 * it changes, and relay to the result listeners. The object also listens to its own state, which
 * starts and stops the scheduled updates.
 */
#include "session/NetworkLogic.h"

#include "base/app/SingletonSlot.h"
#include "base/crypto/aesManager.h"
#include "data/account/AccountData.h"
#include "engine/actions/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Clock.h"
#include "net/connection/HttpContext.h"
#include "session/CMutexLocker.h"
#include "session/PhotonAPIResultListener.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr int32_t UPDATE_PRIORITY = -1;
constexpr size_t AES_BLOCK = 16;

std::vector<int32_t> playerNumbers(const rooms::Room* room)
{
    // A null room gives an empty list, so `onPlayerJoined` can pass the current room unchecked.
    std::vector<int32_t> numbers;
    if (room) {
        for (const auto& [number, player] : room->players)
            numbers.push_back(number);
    }
    return numbers;
}

}  // namespace

// State

void NetworkLogic::StateAccessor::setState(int32_t state)
{
    // Setting the same state again tells nobody, except PHOTON_STATE_INITIAL, which is announced
    // each time.
    const bool isChange = state != _state || state == PHOTON_STATE_INITIAL;
    // Stored before anyone is told, so that a listener asking for the state already sees the new
    // one.
    _state = state;
    if (!isChange)
        return;
    tell(state);
}

// Announces a state without storing it; `onRoomListUpdate` uses this for a notice that must not
// end the current state.
void NetworkLogic::StateAccessor::tell(int32_t state) const
{
    for (NetworkLogicListener* listener : _listeners)
        listener->onStateUpdate(static_cast<ePhotonState>(state));
}

NetworkLogic* NetworkLogic::getInstance()
{
    return SingletonSlot<NetworkLogic>::current();
}

NetworkLogic::NetworkLogic(OutputListener* output) : _output(output)
{
    _stateAccessor.setState(PHOTON_STATE_INITIAL);
    // From here on `_client` is never null between calls, which the accessors below rely on when
    // they dereference it unchecked.
    renewPhotonClient();
    registerForStateUpdates(this);
}

NetworkLogic::~NetworkLogic()
{
    // The scheduled function captures `this` and must not outlive the object.
    unscheduleUpdate();
}

bool NetworkLogic::getIsInRoom()
{
    const NetworkLogic* session = getInstance();
    return session && session->getState() == PHOTON_STATE_JOINED;
}

bool NetworkLogic::getIsServerConnected()
{
    const NetworkLogic* session = getInstance();
    if (!session)
        return false;
    // Depends on the numeric order of ePhotonState: a state inserted between these two counts as
    // connected, and `disconnect` will then act in it.
    const int32_t state = session->getState();
    return state >= PHOTON_STATE_CONNECTED && state <= PHOTON_STATE_LEFT;
}

bool NetworkLogic::getIsConnecting()
{
    const NetworkLogic* session = getInstance();
    if (!session)
        return false;
    switch (session->getState()) {
    case PHOTON_STATE_CONNECTED:
    case PHOTON_STATE_CREATING_ROOM:
    case PHOTON_STATE_LEAVING:
    case PHOTON_STATE_FAILED: return true;
    default: return false;
    }
}

bool NetworkLogic::getIsMasterClient()
{
    const NetworkLogic* session = getInstance();
    return session && session->_isMasterInRoom();
}

bool NetworkLogic::_isMasterInRoom() const
{
    const rooms::Room* room = getCurrentRoomPtr();
    // The client may hold a room while the state is not JOINED, for instance while leaving; nobody
    // counts as master then.
    return room && getState() == PHOTON_STATE_JOINED && room->masterNumber == _client->localPlayer().number;
}

const rooms::Player* NetworkLogic::getLocalPlayerPtr() const
{
    return &_client->localPlayer();
}

const rooms::Room* NetworkLogic::getCurrentRoomPtr() const
{
    return _client->room();
}

const rooms::Player* NetworkLogic::getPlayerPtr(int32_t number) const
{
    const rooms::Room* room = getCurrentRoomPtr();
    return room ? room->player(number) : nullptr;
}

bool NetworkLogic::canDispatchIncomingCommands() const
{
    // One remaining id in `_stopIds` is enough to hold the commands back, and so is the lack of a
    // result listener to receive them.
    return _stopIds.empty() && !_resultListeners.empty();
}

// Connection and rooms

void NetworkLogic::renewPhotonClient()
{
    // A listener may call `connect` or `dropClient` from within the client's own `service`.
    // Destroying the client there would pull the object from under its running method, so it is
    // set aside until `run` has come back from it. In other cases the assignment below destroys it
    // at once.
    if (_client && _servedClient == _client.get())
        _retiredClients.push_back(std::move(_client));
    _client = std::make_unique<rooms::Client>(*this);
}

void NetworkLogic::setCreateRoomNumbers(int32_t stageNo, int32_t roomNo)
{
    _stageNo = stageNo;
    _roomNo = roomNo;
}

void NetworkLogic::setRoomKeys(const std::string& key, const std::string& vector, const std::string& data)
{
    _authKey = key;
    _authVector = vector;
    _authData = data;
}

void NetworkLogic::initAuthenticationValues(AuthenticationValues& values) const
{
    values.type = 0;
    std::string enciphered;
    aesManager cipher;
    // A vector of another length than a block would be read beyond its end.
    if (_authVector.size() == AES_BLOCK && cipher.initialize(_authKey, _authVector) == 0)
        cipher.encryptCBC(_authData.data(), static_cast<int>(_authData.size()), enciphered);
    const AccountData* account = AccountData::getInstance();
    const HttpContext* context = HttpContext::getInstance();
    // The three fields are written in any case: without an account the user is 0, without a
    // context the shard is empty, and data stays empty if nothing was enciphered.
    values.parameters = fmt::format("user={}&shard={}&data={}", account ? account->getUserData().auid : 0,
                                    context ? context->getShard() : std::string(), enciphered);
}

bool NetworkLogic::connect(const AuthenticationValues& values)
{
    // Other states are refused, FAILED among them: `dropClient` has to bring that one to
    // DISCONNECTED first.
    const int32_t state = getState();
    if (state != PHOTON_STATE_INITIAL && state != PHOTON_STATE_DISCONNECTED)
        return false;
    renewPhotonClient();
    _writeLine("connecting to Photon");
    // A refusal here leaves the state as it was, so `connect` may be called again.
    if (!_client->connect(_url, values.parameters)) {
        _writeLine(fmt::format("cannot connect to \"{}\"", _url));
        return false;
    }
    // Reaches `onStateUpdate`, which schedules `update`. Without that nothing would service the
    // client and the answer would not arrive.
    _stateAccessor.setState(PHOTON_STATE_CONNECTING);
    return true;
}

bool NetworkLogic::disconnect()
{
    if (!getIsServerConnected())
        return false;
    _writeLine("disconnecting");
    // Only a request: the state stays until `disconnectReturn` or `connectionErrorReturn` changes
    // it, and the updates go on until then.
    _client->disconnect();
    return true;
}

void NetworkLogic::dropClient()
{
    const int32_t state = getState();
    if (state != PHOTON_STATE_CONNECTING && state != PHOTON_STATE_FAILED)
        return;
    _writeLine("dropping the connection");
    _client->disconnect();  // so that the relay need not wait for its silence to end the place
    // From now on callbacks of the old client are ignored, so the state has to be set by hand
    // below. Listeners hear of the new state but get no `disconnectReturn`.
    renewPhotonClient();
    _stateAccessor.setState(PHOTON_STATE_DISCONNECTED);
}

bool NetworkLogic::opCreateRoom(const std::string& name)
{
    if (getState() != PHOTON_STATE_CONNECTED)
        return false;
    const std::string roomName = name.empty() ? makeRoomNameFromUserData() : name;
    // The room starts closed and invisible, in matching status. Its "SN" and "RN" come from
    // `setCreateRoomNumbers`, which therefore has to be called before this.
    rooms::RoomOptions options{
        .maxPlayers = MAX_PLAYERS,
        .isOpen = false,
        .isVisible = false,
        .properties = {{"R", rooms::Value::byte(PHOTON_ROOM_STATUS_MATCHING)}, {"SN", _stageNo}, {"RN", _roomNo}}};
    if (!_client->createRoom(roomName, options))
        return false;
    _stateAccessor.setState(PHOTON_STATE_CREATING_ROOM);
    _writeLine(fmt::format("creating room \"{}\"", roomName));
    return true;
}

bool NetworkLogic::opJoinRoom(const std::string& name, int32_t actorNumber)
{
    if (getState() != PHOTON_STATE_CONNECTED || name.empty())
        return false;
    _writeLine(fmt::format("joining room \"{}\" as actor {}", name, actorNumber));
    // Unlike creating, a pending join has no state of its own: CONNECTED lasts until
    // `joinRoomReturn`.
    return _client->joinRoom(name);
}

void NetworkLogic::opLeaveRoom(bool willComeBack)
{
    if (getState() != PHOTON_STATE_JOINED)
        return;
    _writeLine(fmt::format("leaving room{}", willComeBack ? ", to come back" : ""));
    if (_client->leaveRoom())
        _stateAccessor.setState(PHOTON_STATE_LEAVING);
}

int32_t NetworkLogic::getTimeUnix()
{
    // Milliseconds, not seconds, cut to their low 32 bits: the value wraps about every 49.7 days
    // and can be negative. 1700000000000 gives -807049216. Use it for short differences, not as a
    // date.
    return static_cast<int32_t>(static_cast<uint32_t>(engine::Clock::unixMilliseconds()));
}

std::string NetworkLogic::makeRoomNameFromUserData() const
{
    // The time part carries its sign into the name: user 42 at the moment in the example above
    // gives "42_-807049216".
    return fmt::format("{}_{}", _userId, static_cast<int64_t>(getTimeUnix()));
}

void NetworkLogic::run()
{
    // LEFT lasts until the next tick, so that listeners can see it; then the session is CONNECTED
    // again and can enter another room.
    if (getState() == PHOTON_STATE_LEFT)
        _stateAccessor.setState(PHOTON_STATE_CONNECTED);
    // Kept in a local because a callback may replace `_client` during `service`. `_servedClient`
    // goes on naming the old one, which is how `_isFromRetiredClient` tells them apart.
    rooms::Client* client = _client.get();
    _servedClient = client;
    client->service(canDispatchIncomingCommands());
    _servedClient = nullptr;
    // Only now is no retired client's `service` still running, so they can be destroyed.
    _retiredClients.clear();
}

// Outside `service` there is no served client, so a callback raised at such a time, say directly
// from a request, is dropped as well.
bool NetworkLogic::_isFromRetiredClient() const
{
    // A client replaced by a callback goes on dispatching what it had taken in; none of it concerns the new one.
    return _servedClient != _client.get();
}

void NetworkLogic::update(float dt)
{
    run();
    // Read after `run`, whose callbacks may just have ended the stay in the room.
    if (getState() != PHOTON_STATE_JOINED)
        return;
    // Counts on even while commands are held back, although the limits below are not checked then.
    _noTrafficTime += dt;
    if (!canDispatchIncomingCommands())
        return;

    // The master sends no lag pings from here and is exempt from the silence limit; the lag and
    // round trip limits apply to it too.
    const bool isMaster = _isMasterInRoom();
    if (!isMaster) {
        _pingTimer += dt;
        if (_pingTimer >= PING_INTERVAL) {
            // Back to zero rather than less one interval: a frame as long as three intervals
            // causes one ping, not three.
            _pingTimer = 0;
            _raiseLagPing();
        }
    }
    uint8_t roomStatus = 0;
    _getRoomProperty("R", roomStatus);
    // One chain, so a tick disconnects at most once and logs only the first reason that holds. A
    // slow round trip counts only while the room is starting.
    if (static_cast<float>(_averageLag) >= LAG_LIMIT_MS) {
        _writeLine(fmt::format("lag of {} ms", _averageLag));
        disconnect();
    } else if (!isMaster && _noTrafficTime >= SILENCE_LIMIT) {
        _writeLine("the room fell silent");
        disconnect();
    } else if (_client->roundTripTime() >= ROUND_TRIP_LIMIT_MS && roomStatus == PHOTON_ROOM_STATUS_STARTING) {
        _writeLine(fmt::format("round trip of {} ms", _client->roundTripTime()));
        disconnect();
    }
}

void NetworkLogic::scheduleUpdate()
{
    // Drops an earlier entry first, so that repeated calls leave a single one.
    unscheduleUpdate();
    engine::scheduler().scheduleUpdate(this, UPDATE_PRIORITY, [this](float dt) { update(dt); });
    _isScheduled = true;
}

void NetworkLogic::unscheduleUpdate()
{
    // The flag is cleared in the same step as it is read, so a second call does nothing.
    if (std::exchange(_isScheduled, false))
        engine::scheduler().unscheduleUpdate(this);
}

void NetworkLogic::onStateUpdate(ePhotonState state)
{
    // CONNECTED also follows each room that was left, so the lag and silence of one room do not
    // count against the next. FAILED keeps the updates running until the state becomes
    // DISCONNECTED.
    switch (state) {
    case PHOTON_STATE_CONNECTING: return scheduleUpdate();
    case PHOTON_STATE_CONNECTED: return _resetTrafficValues();
    case PHOTON_STATE_DISCONNECTED: return unscheduleUpdate();
    default: return;
    }
}

void NetworkLogic::_resetTrafficValues()
{
    _pingTimer = 0;
    _noTrafficTime = 0;
    _averageLag = 0;
    _lagSamples.clear();
    _pingsSent.clear();
}

// Listeners

void NetworkLogic::addResultCallbackListener(PhotonAPIResultListener* listener)
{
    // The mutex is recursive because `_relay` holds it while calling listeners, and these may add
    // or remove listeners on the same thread.
    CMutexLocker lock(&_resultListenersMutex);
    if (listener && std::ranges::find(_resultListeners, listener) == _resultListeners.end())
        _resultListeners.push_back(listener);
}

void NetworkLogic::removeResultCallbackListener(PhotonAPIResultListener* listener)
{
    CMutexLocker lock(&_resultListenersMutex);
    std::erase(_resultListeners, listener);
}

void NetworkLogic::setStopIncomingCommand(int32_t id, bool stop)
{
    // Each id is held at most once, so one release undoes repeated stops by the same id. Different
    // ids are independent: after stops by 1 and 2, releasing 1 still leaves the commands held.
    const bool isHeld = std::ranges::find(_stopIds, id) != _stopIds.end();
    if (stop && !isHeld)
        _stopIds.push_back(id);
    else if (!stop && isHeld)
        std::erase(_stopIds, id);
}

void NetworkLogic::_relay(const std::function<void(PhotonAPIResultListener&)>& call)
{
    CMutexLocker lock(&_resultListenersMutex);
    // Walks a copy, since a listener may change the list during its call. One added meanwhile is
    // first called at the next relay.
    const std::vector<PhotonAPIResultListener*> listeners = _resultListeners;
    for (PhotonAPIResultListener* listener : listeners) {
        // One that an earlier listener removed, and perhaps deleted, is not called.
        if (std::ranges::find(_resultListeners, listener) != _resultListeners.end())
            call(*listener);
    }
}

void NetworkLogic::_writeLine(const std::string& text) const
{
    if (_output)
        _output->writeLine(text);
}

// Answers

void NetworkLogic::connectReturn(int32_t errorCode, const std::string& errorText)
{
    _writeLine(errorCode == 0 ? "connected" : fmt::format("connect failed: {} {}", errorCode, errorText));
    // The state is set before the relay, here and in the answers below, so that a listener can act
    // on it at once: `opCreateRoom` called from `connectReturn` needs CONNECTED.
    _stateAccessor.setState(errorCode == 0 ? PHOTON_STATE_CONNECTED : PHOTON_STATE_FAILED);
    _relay([&](PhotonAPIResultListener& l) { l.connectReturn(errorCode, errorText); });
}

void NetworkLogic::disconnectReturn()
{
    _writeLine("disconnected");
    _stateAccessor.setState(PHOTON_STATE_DISCONNECTED);
    _relay([](PhotonAPIResultListener& l) { l.disconnectReturn(); });
}

void NetworkLogic::connectionErrorReturn(int32_t errorCode)
{
    _writeLine(fmt::format("connection error {}", errorCode));
    // No `disconnectReturn` comes from here; the new state alone stops the updates and lets
    // `connect` work again.
    _stateAccessor.setState(PHOTON_STATE_DISCONNECTED);
    _relay([&](PhotonAPIResultListener& l) { l.connectionErrorReturn(errorCode); });
}

// Client errors, like warnings and server errors, are only logged and relayed; the state stays as
// it is.
void NetworkLogic::clientErrorReturn(int32_t errorCode)
{
    _writeLine(fmt::format("client error {}", errorCode));
    _relay([&](PhotonAPIResultListener& l) { l.clientErrorReturn(errorCode); });
}

void NetworkLogic::warningReturn(int32_t warningCode)
{
    _writeLine(fmt::format("warning {}", warningCode));
    _relay([&](PhotonAPIResultListener& l) { l.warningReturn(warningCode); });
}

void NetworkLogic::serverErrorReturn(int32_t errorCode)
{
    _writeLine(fmt::format("server error {}", errorCode));
    _relay([&](PhotonAPIResultListener& l) { l.serverErrorReturn(errorCode); });
}

bool NetworkLogic::_joinRoomReturn(int32_t localPlayerNr, int32_t errorCode, const std::string& errorText)
{
    if (errorCode != 0) {
        _writeLine(fmt::format("entering the room failed: {} {}", errorCode, errorText));
        // A refused room does not end the connection, so another attempt is possible straight
        // away.
        _stateAccessor.setState(PHOTON_STATE_CONNECTED);
        return false;
    }
    const rooms::Room* room = getCurrentRoomPtr();
    _roomName = room ? room->name : std::string();
    _localPlayerNr = localPlayerNr;
    _writeLine(fmt::format("entered room \"{}\" as player {}", _roomName, _localPlayerNr));
    _stateAccessor.setState(PHOTON_STATE_JOINED);
    return true;
}

void NetworkLogic::createRoomReturn(int32_t localPlayerNr, const rooms::Table& roomProperties,
                                    const rooms::Table& playerProperties, int32_t errorCode,
                                    const std::string& errorText)
{
    // Only the creator sets up the room's properties; one who joins sets just the player's own.
    // Both do so before the listeners hear of the entry.
    if (_joinRoomReturn(localPlayerNr, errorCode, errorText)) {
        _initPlayerProperties();
        _initRoomProperties();
    }
    _relay([&](PhotonAPIResultListener& l) {
        l.createRoomReturn(localPlayerNr, roomProperties, playerProperties, errorCode, errorText);
    });
}

void NetworkLogic::joinRoomReturn(int32_t localPlayerNr, const rooms::Table& roomProperties,
                                  const rooms::Table& playerProperties, int32_t errorCode, const std::string& errorText)
{
    if (_joinRoomReturn(localPlayerNr, errorCode, errorText))
        _initPlayerProperties();
    _relay([&](PhotonAPIResultListener& l) {
        l.joinRoomReturn(localPlayerNr, roomProperties, playerProperties, errorCode, errorText);
    });
}

void NetworkLogic::leaveRoomReturn(int32_t errorCode, const std::string& errorText)
{
    _writeLine(errorCode == 0 ? "left the room" : fmt::format("leaving failed: {} {}", errorCode, errorText));
    // After an error the session is FAILED rather than back in the room, and `dropClient` is the
    // way to start over.
    _stateAccessor.setState(errorCode == 0 ? PHOTON_STATE_LEFT : PHOTON_STATE_FAILED);
    _relay([&](PhotonAPIResultListener& l) { l.leaveRoomReturn(errorCode, errorText); });
}

void NetworkLogic::joinRoomEventAction(int32_t playerNr, const std::vector<int32_t>& playerNrs,
                                       const rooms::Player& player)
{
    _writeLine(fmt::format("player {} {} entered", playerNr, player.name));
    _relay([&](PhotonAPIResultListener& l) { l.joinRoomEventAction(playerNr, playerNrs, player); });
}

void NetworkLogic::leaveRoomEventAction(int32_t playerNr, bool isInactive)
{
    _writeLine(fmt::format("player {} left", playerNr));
    _writeLine(_isMasterInRoom() ? "I'm master client." : "I'm not master client.");
    if (const rooms::Room* room = getCurrentRoomPtr()) {
        int32_t index = 0;
        for (const auto& [number, player] : room->players)
            _writeLine(fmt::format("[{}] nr={} / name={} / ismaster={}", index++, number, player.name,
                                   player.isMaster ? 1 : 0));
    }
    _relay([&](PhotonAPIResultListener& l) { l.leaveRoomEventAction(playerNr, isInactive); });
}

void NetworkLogic::onRoomListUpdate()
{
    _writeLine("room list updated");
    // Told but not stored: storing it would make `opCreateRoom` and `opJoinRoom` refuse, as they
    // need CONNECTED.
    _stateAccessor.tell(PHOTON_STATE_ROOM_LIST_UPDATED);
}

// The room client's callbacks

void NetworkLogic::onConnected(int32_t error)
{
    if (_isFromRetiredClient())
        return;
    // The text is the same for every nonzero error; only the code tells them apart.
    connectReturn(error, error == 0 ? "" : "refused");
}

void NetworkLogic::onDisconnected()
{
    if (_isFromRetiredClient())
        return;
    disconnectReturn();
}

void NetworkLogic::onConnectionError(int32_t error)
{
    if (_isFromRetiredClient())
        return;
    connectionErrorReturn(error);
}

void NetworkLogic::onCreated(int32_t error)
{
    if (_isFromRetiredClient())
        return;
    const rooms::Room* room = getCurrentRoomPtr();
    // With a room the conditional copies its property table, without one it makes an empty table;
    // either lives until `createRoomReturn` is done. Changes made meanwhile by
    // `_initRoomProperties` have to be read from the current room.
    createRoomReturn(_client->localPlayer().number, room ? room->properties : rooms::Table(),
                     _client->localPlayer().properties, error, error == 0 ? "" : "refused");
}

void NetworkLogic::onJoined(int32_t error)
{
    if (_isFromRetiredClient())
        return;
    const rooms::Room* room = getCurrentRoomPtr();
    joinRoomReturn(_client->localPlayer().number, room ? room->properties : rooms::Table(),
                   _client->localPlayer().properties, error, error == 0 ? "" : "refused");
}

void NetworkLogic::onLeft(int32_t error)
{
    if (_isFromRetiredClient())
        return;
    leaveRoomReturn(error, error == 0 ? "" : "refused");
}

void NetworkLogic::onPlayerJoined(const rooms::Player& player)
{
    if (_isFromRetiredClient())
        return;
    joinRoomEventAction(player.number, playerNumbers(getCurrentRoomPtr()), player);
}

void NetworkLogic::onPlayerLeft(int32_t number)
{
    if (_isFromRetiredClient())
        return;
    // The client's callback carries only the number, so `isInactive` is false for each departure
    // reported this way.
    leaveRoomEventAction(number, false);
}

void NetworkLogic::onEvent(int32_t sender, uint8_t code, const rooms::Table& content)
{
    if (_isFromRetiredClient())
        return;
    customEventAction(sender, code, content);
}

void NetworkLogic::onRoomPropertiesChanged(const rooms::Table& changed)
{
    if (_isFromRetiredClient())
        return;
    onRoomPropertiesChange(changed);
}

void NetworkLogic::onPlayerPropertiesChanged(int32_t number, const rooms::Table& changed)
{
    // Player numbers belong to a room, so a late change from a replaced client could otherwise be
    // applied to another player with the same number.
    if (_isFromRetiredClient())
        return;
    onPlayerPropertiesChange(number, changed);
}
