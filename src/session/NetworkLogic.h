#pragma once

#include "rooms/Client.h"
#include "session/NetworkLogicListener.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class Node;
}
class PhotonAPIResultListener;
namespace MultiPlay {
struct _PlayerData;
}

/// The custom authentication that the room client connects with.
struct AuthenticationValues {
    int32_t type = 0;        ///< 0: checked by the game's own service
    std::string parameters;  ///< "user=AUID&shard=SHARD&data=HEX"
    std::string userId;
};

/// The game's one real-time session: connects to the relay that the game server names for a co-op room, enters the
/// room, serves the client once a frame while connecting or connected, watches the lag and the silence, and hands
/// every answer to the parts of the game that registered for it. Main thread only.
class NetworkLogic : public rooms::ClientListener, public NetworkLogicListener {
public:
    /// Holds the state and tells the state listeners, in the order they registered, of each change.
    class StateAccessor {
    public:
        int32_t getState() const { return _state; }
        /// Tells only of a change, except that 0 is always told.
        void setState(int32_t state);
        void registerForStateUpdates(NetworkLogicListener* listener) { _listeners.push_back(listener); }
        /// Without keeping it.
        void tell(int32_t state) const;

    private:
        int32_t _state = PHOTON_STATE_INITIAL;
        std::vector<NetworkLogicListener*> _listeners;
    };

    static constexpr int32_t MAX_PLAYERS = 4;
    static constexpr float PING_INTERVAL = 30;
    static constexpr float SILENCE_LIMIT = 65;
    static constexpr float LAG_LIMIT_MS = 5000;
    static constexpr int32_t ROUND_TRIP_LIMIT_MS = 3000;
    static constexpr size_t LAG_SAMPLES = 60;              ///< reaching it drops the oldest
    static constexpr int64_t LAG_SAMPLE_MAX_MS = 600'000;  ///< a slower answer counts as this slow
    static constexpr size_t PINGS_AWAITED = 256;           ///< the send times kept for the master's answers
    static constexpr int32_t ERROR_HANDLING_ID = 100000;
    static constexpr const char* ERROR_DIALOG_NAME = "PhotonConnectionErrDialog";

    static NetworkLogic* getInstance();

    explicit NetworkLogic(OutputListener* output);
    ~NetworkLogic() override;

    // Queries. The static ones are false without an instance.
    int32_t getState() const { return _stateAccessor.getState(); }
    static bool getIsInRoom();
    static bool getIsServerConnected();
    static bool getIsConnecting();
    static bool getIsMasterClient();
    const rooms::Player* getLocalPlayerPtr() const;
    /// Null outside a room.
    const rooms::Room* getCurrentRoomPtr() const;
    const rooms::Player* getPlayerPtr(int32_t number) const;
    bool canDispatchIncomingCommands() const;
    const std::string& getRoomName() const { return _roomName; }
    int32_t getLocalPlayerNr() const { return _localPlayerNr; }
    int64_t getAverageLag() const { return _averageLag; }

    // Connection and rooms
    void setURL(const std::string& address) { _url = address; }
    void setUserId(int32_t userId) { _userId = userId; }
    void setCreateRoomNumbers(int32_t stageNo, int32_t roomNo);
    /// The room's three keys, as the game server sent them; none is kept longer than the room needs.
    void setRoomKeys(const std::string& key, const std::string& vector, const std::string& data);
    void initAuthenticationValues(AuthenticationValues& values) const;
    bool connect(const AuthenticationValues& values);
    bool disconnect();
    /// Throws away a client that is still connecting, or whose connection failed, as if it had disconnected.
    void dropClient();
    bool opCreateRoom(const std::string& name);
    bool opJoinRoom(const std::string& name, int32_t actorNumber);
    void opLeaveRoom(bool willComeBack);
    std::string makeRoomNameFromUserData() const;
    /// Unix milliseconds in a signed 32-bit value that wraps.
    static int32_t getTimeUnix();
    void run();
    void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();

    // Listeners and the gate
    void registerForStateUpdates(NetworkLogicListener* listener) { _stateAccessor.registerForStateUpdates(listener); }
    void addResultCallbackListener(PhotonAPIResultListener* listener);
    void removeResultCallbackListener(PhotonAPIResultListener* listener);
    void setStopIncomingCommand(int32_t id, bool stop);
    void setCurrentSceneID(int32_t sceneId) { _sceneId = sceneId; }
    int32_t getCurrentSceneID() const { return _sceneId; }

    // Error windows
    static void showPhotonErrorWindow(engine::Node* parent, int32_t errorCode, std::function<void()> retry);
    static void showErrorWindow(engine::Node* parent, int32_t handlingId, const std::string& message,
                                std::function<void()> decide);
    /// Whether a code has a dialog of its own.
    static bool isKnownErrorCode(int32_t errorCode);

    // The room's properties (the master's, in a room only)
    bool setRoomStatus(int32_t status, bool open, const rooms::Table& extra = {});
    bool sendRoomEventMatchingBroadcast(int32_t remainingSeconds, const std::array<int32_t, MAX_PLAYERS>& slots);
    /// False when the room has no such property; 0 for one of another kind.
    bool _getRoomProperty(const char* key, int32_t& value) const;
    bool _getRoomProperty(const char* key, uint8_t& value) const;

    // The local player's properties
    bool setPlayerConnectStatus(ePlayerConnectStatus status);
    bool setLocalPlayerMatchingReady(bool ready);
    static bool isPlayerMatchingReady(const rooms::Player* player);
    bool isLocalPlayerMatchingReady() const;
    void sendPlayerHPEvent(int32_t hp);
    void updatePlayerPropUserData(int32_t luckItemId, const std::vector<int32_t>* roomLuckItemIds);

    // Game events
    void sendEvent(uint8_t code, const rooms::Table& content, bool toAll, bool cache);
    void sendEnemyHPEvent(int32_t change, uint8_t color, uint8_t wave);
    void sendStampEvent(int32_t stampId, uint8_t flag);
    void sendSkillEvent(uint8_t position, uint8_t skillLevel, int32_t contribution);
    void sendFeverEvent();
    void sendAttackEvent();
    void sendEnemyBreakEvent(uint8_t wave, int32_t damage, int32_t contribution);
    void sendEndStageEvent();
    /// Tells the others that the player of that number must leave the room.
    void sendPlayerKick(int32_t playerNr);
    void sendBeginStageEvent(const std::string& sessionId);
    void sendConnectingEnableEvent(bool enable);

    // NetworkLogicListener
    void onStateUpdate(ePhotonState state) override;

    // The room client's answers, as the session handles them
    void connectReturn(int32_t errorCode, const std::string& errorText);
    void disconnectReturn();
    void connectionErrorReturn(int32_t errorCode);
    void clientErrorReturn(int32_t errorCode);
    void warningReturn(int32_t warningCode);
    void serverErrorReturn(int32_t errorCode);
    void createRoomReturn(int32_t localPlayerNr, const rooms::Table& roomProperties,
                          const rooms::Table& playerProperties, int32_t errorCode, const std::string& errorText);
    void joinRoomReturn(int32_t localPlayerNr, const rooms::Table& roomProperties, const rooms::Table& playerProperties,
                        int32_t errorCode, const std::string& errorText);
    void leaveRoomReturn(int32_t errorCode, const std::string& errorText);
    void joinRoomEventAction(int32_t playerNr, const std::vector<int32_t>& playerNrs, const rooms::Player& player);
    void leaveRoomEventAction(int32_t playerNr, bool isInactive);
    void customEventAction(int32_t playerNr, uint8_t code, const rooms::Table& content);
    void onRoomPropertiesChange(const rooms::Table& changed);
    void onPlayerPropertiesChange(int32_t playerNr, const rooms::Table& changed);
    void onRoomListUpdate();

private:
    // rooms::ClientListener
    void onConnected(int32_t error) override;
    void onDisconnected() override;
    void onConnectionError(int32_t error) override;
    void onCreated(int32_t error) override;
    void onJoined(int32_t error) override;
    void onLeft(int32_t error) override;
    void onPlayerJoined(const rooms::Player& player) override;
    void onPlayerLeft(int32_t number) override;
    void onEvent(int32_t sender, uint8_t code, const rooms::Table& content) override;
    void onRoomPropertiesChanged(const rooms::Table& changed) override;
    void onPlayerPropertiesChanged(int32_t number, const rooms::Table& changed) override;

    void renewPhotonClient();
    bool _isFromRetiredClient() const;
    void _writeLine(const std::string& text) const;
    bool _joinRoomReturn(int32_t localPlayerNr, int32_t errorCode, const std::string& errorText);
    void _initPlayerProperties();
    /// The local player's record as this room will see it; needs the account.
    MultiPlay::_PlayerData _updatePlayerPropUserData(int32_t luckItemId,
                                                     const std::vector<int32_t>* roomLuckItemIds) const;
    void _initRoomProperties();
    void _resetTrafficValues();
    void _resetNoTrafficTime(int32_t playerNr);
    void _customEventAction_calcTrafficLag(int32_t playerNr, const rooms::Table& content);
    void _raiseLagPing();
    /// The send time and the scene, which every game event carries.
    rooms::Table _stamped(rooms::Table content) const;
    void _dispatchCustomEvent(int32_t playerNr, uint8_t code, const rooms::Table& content) const;
    bool _isMasterInRoom() const;
    /// Calls every result listener that is still registered when its turn comes.
    void _relay(const std::function<void(PhotonAPIResultListener&)>& call);

    std::unique_ptr<rooms::Client> _client;
    /// Clients replaced while being served, deleted once their service has returned.
    std::vector<std::unique_ptr<rooms::Client>> _retiredClients;
    rooms::Client* _servedClient = nullptr;  ///< the one inside `service`, while it runs
    std::string _roomName;
    int32_t _localPlayerNr = 0;
    StateAccessor _stateAccessor;
    OutputListener* _output;
    int32_t _userId = 0;
    int32_t _stageNo = 0;
    int32_t _roomNo = 0;
    std::string _authKey;
    std::string _authVector;
    std::string _authData;
    std::string _url;
    std::vector<PhotonAPIResultListener*> _resultListeners;
    std::recursive_mutex _resultListenersMutex;
    std::vector<int32_t> _stopIds;
    float _pingTimer = 0;
    float _noTrafficTime = 0;
    int64_t _averageLag = 0;
    std::deque<int64_t> _lagSamples;
    mutable std::deque<int64_t> _pingsSent;  ///< the send times of this player's events, which the master answers
    int32_t _sceneId = 0;
    bool _isScheduled = false;
};
