/*
 * Brings the player into a co-op room through a queue of three steps: disconnect, connect, then
 * create or join. A step that starts a request waits for the session's answer, and every answer
 * handled here goes through `checkErrorCodeToStepQueueFunc`, which starts the next step or ends
 * the sequence in `_finish` or `_fail`. Those two call at most one of the caller's callbacks and
 * hide the connecting layout. The answers arrive only while the object is registered with the
 * session, and one object runs one sequence at a time.
 */
#include "session/PhotonMatchingListener.h"

#include "base/crypto/Hex.h"
#include "data/account/AccountData.h"
#include "engine/scene/Node.h"
#include "net/call/CallScreen.h"
#include "net/responses/RoomResponses.h"
#include "session/NetworkLogic.h"

namespace {

constexpr size_t VECTOR_DIGITS = 32;

/// The relay could not read a ticket made with other keys; better to say so before connecting.
bool areKeysReadable(const ResponseMultiRoomInfo& room)
{
    // `key1` is measured in raw bytes, `key2` in hex digits: 32 digits fill the 16 bytes of
    // `vector`. A `key1` of 20 bytes fails, as does a `key2` with a character that is not hex.
    const size_t keyBytes = room.key1.size();
    uint8_t vector[VECTOR_DIGITS / 2];
    return (keyBytes == 16 || keyBytes == 24 || keyBytes == 32) && room.key2.size() == VECTOR_DIGITS &&
           decodeHex(room.key2, vector);
}

}  // namespace

// Destruction in the middle of a sequence drops both callbacks without calling them.
PhotonMatchingListener::~PhotonMatchingListener()
{
    setParentOfConnectingLayout(nullptr, 0);
    _onError = nullptr;
    _onSuccess = nullptr;
    _steps.clear();
}

// Replaces the layout of an earlier call; a null parent only takes the old one down. The new one
// starts hidden, and the next `setVisibleOfConnectingLayout` shows it.
void PhotonMatchingListener::setParentOfConnectingLayout(engine::Node* parent, int32_t zOrder)
{
    if (engine::Node* layout = _connectingLayout.get()) {
        if (layout->isRunning())
            layout->removeFromParent();
        _connectingLayout = nullptr;
    }
    const auto make = CallScreen::current().makeFadeLayer;
    if (!parent || !make)
        return;
    engine::Node* layout = make();
    layout->setName(NN_CONNECTING_LAYOUT_DEFAULT);
    layout->setVisible(false);
    parent->addChild(layout, zOrder);
    _connectingLayout = layout;
}

void PhotonMatchingListener::setVisibleOfConnectingLayout(bool visible)
{
    if (engine::Node* layout = _connectingLayout.get())
        layout->setVisible(visible);
}

// Needs an existing session. The callbacks are stored first, so that a failure straight after this
// can already report to the caller.
void PhotonMatchingListener::_prepare(const ResponseMultiRoomInfo& room, ErrorCallback onError,
                                      SuccessCallback onSuccess)
{
    _onError = std::move(onError);
    _onSuccess = std::move(onSuccess);
    _isRunning = true;
    NetworkLogic& session = *NetworkLogic::getInstance();
    // A client that is still connecting, or whose connection failed, would keep every step from starting.
    session.dropClient();
    session.setURL(room.host_url);
    if (const AccountData* account = AccountData::getInstance())
        session.setUserId(account->getUserData().id);
    session.setRoomKeys(room.key1, hex2bin(room.key2), room.key3);
}

bool PhotonMatchingListener::opCreateRoom(const ResponseMultiRoomInfo& room, int32_t stageId, ErrorCallback onError,
                                          SuccessCallback onSuccess)
{
    _prepare(room, std::move(onError), std::move(onSuccess));
    if (!areKeysReadable(room)) {
        // `onError` has already run when false is returned, so a caller should not report the
        // failure a second time.
        _fail(UNKNOWN_ERROR_CODE);
        return false;
    }
    NetworkLogic& session = *NetworkLogic::getInstance();
    session.setCreateRoomNumbers(stageId, room.room_no);
    AuthenticationValues values;
    session.initAuthenticationValues(values);
    // Each step returns whether it started something that will be answered. The steps run after
    // this method has returned, so they hold copies of the values and the room name.
    _steps = {[] { return NetworkLogic::getInstance()->disconnect(); },
              [values] { return NetworkLogic::getInstance()->connect(values); },
              [name = room.room_id] { return NetworkLogic::getInstance()->opCreateRoom(name); }};
    // No step started, so no answer will come and the sequence has to be ended here.
    if (!stepQueueFunc())
        _finish();
    // The sequence may already be over, in which case the layout must stay hidden. The result true
    // says only that the keys were readable; the outcome comes through the callbacks.
    setVisibleOfConnectingLayout(_isRunning);
    return true;
}

bool PhotonMatchingListener::opJoinRoom(const ResponseMultiRoomInfo& room, ErrorCallback onError,
                                        SuccessCallback onSuccess)
{
    _prepare(room, std::move(onError), std::move(onSuccess));
    if (!areKeysReadable(room)) {
        _fail(UNKNOWN_ERROR_CODE);
        return false;
    }
    AuthenticationValues values;
    NetworkLogic::getInstance()->initAuthenticationValues(values);
    // The steps match those of `opCreateRoom` except for the last; joining sets no stage and room
    // numbers.
    _steps = {[] { return NetworkLogic::getInstance()->disconnect(); },
              [values] { return NetworkLogic::getInstance()->connect(values); },
              [name = room.room_id] { return NetworkLogic::getInstance()->opJoinRoom(name, 0); }};
    if (!stepQueueFunc())
        _finish();
    setVisibleOfConnectingLayout(_isRunning);
    return true;
}

// Skips steps that have nothing to do: without a connection, `disconnect` gives false and
// `connect` follows at once. True means that an answer is awaited, false that the queue ran out.
bool PhotonMatchingListener::stepQueueFunc()
{
    while (!_steps.empty()) {
        Step step = std::move(_steps.front());
        // Removed before it runs, so an answer that arrives during the step finds the next one at
        // the front.
        _steps.pop_front();
        if (step())
            return true;
    }
    return false;
}

void PhotonMatchingListener::checkErrorCodeToStepQueueFunc(int32_t errorCode)
{
    if (!_isRunning) {
        // A late answer, such as the disconnect after a time-out, concerns no sequence.
        setVisibleOfConnectingLayout(false);
        return;
    }
    // Answers are not matched to steps: any 0 moves the queue on and any other code ends the
    // sequence.
    if (errorCode != 0)
        return _fail(errorCode);
    if (stepQueueFunc())
        return;
    _finish();
}

void PhotonMatchingListener::_finish()
{
    // Every step is done, or none could start: only a room makes it a success.
    if (!NetworkLogic::getIsInRoom())
        return _fail(UNKNOWN_ERROR_CODE);
    // The callback is moved out and the state cleared before the call, so the callback can start a
    // new sequence on this object without having it wiped afterwards.
    SuccessCallback onSuccess = std::move(_onSuccess);
    _onError = nullptr;
    _onSuccess = nullptr;
    _isRunning = false;
    setVisibleOfConnectingLayout(false);
    if (onSuccess)
        onSuccess();
}

void PhotonMatchingListener::_fail(int32_t errorCode)
{
    ErrorCallback onError = std::move(_onError);
    _steps.clear();
    _onError = nullptr;
    _onSuccess = nullptr;
    // Cleared before the disconnect below, so that its answer counts as a late one and not as part
    // of this sequence.
    _isRunning = false;
    setVisibleOfConnectingLayout(false);
    // A connection left behind would count as connecting, which holds up the screens.
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->disconnect();
    if (onError)
        onError(errorCode);
}

bool PhotonMatchingListener::isPhotonBusy() const
{
    // Waiting steps count as busy too, which covers the gap between the disconnect and the new
    // connection.
    return NetworkLogic::getIsConnecting() || !_steps.empty();
}

void PhotonMatchingListener::connectionErrorReturn(int32_t errorCode)
{
    checkErrorCodeToStepQueueFunc(errorCode);
}

void PhotonMatchingListener::clientErrorReturn(int32_t errorCode)
{
    checkErrorCodeToStepQueueFunc(errorCode);
}

void PhotonMatchingListener::serverErrorReturn(int32_t errorCode)
{
    checkErrorCodeToStepQueueFunc(errorCode);
}

void PhotonMatchingListener::connectReturn(int32_t errorCode, const std::string&)
{
    checkErrorCodeToStepQueueFunc(errorCode);
}

void PhotonMatchingListener::disconnectReturn()
{
    // A disconnect has no code, and 0 lets the answer to the first step start the connection. If
    // the connection is lost with no steps left, `_finish` finds no room and reports a failure.
    checkErrorCodeToStepQueueFunc(0);
}

void PhotonMatchingListener::createRoomReturn(int32_t, const rooms::Table&, const rooms::Table&, int32_t errorCode,
                                              const std::string&)
{
    checkErrorCodeToStepQueueFunc(errorCode);
}

void PhotonMatchingListener::joinRoomReturn(int32_t, const rooms::Table&, const rooms::Table&, int32_t errorCode,
                                            const std::string&)
{
    checkErrorCodeToStepQueueFunc(errorCode);
}

void PhotonMatchingListener::leaveRoomReturn(int32_t errorCode, const std::string&)
{
    checkErrorCodeToStepQueueFunc(errorCode);
}
