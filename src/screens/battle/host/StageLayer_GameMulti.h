#pragma once

#include "screens/battle/host/StageLayer_Game.h"
#include "session/PhotonAPIResultListener.h"

#include <array>

class UIMultiHpNode;
class UIStampLayer;
class UIStampWindow;
class StageReadout;
struct PhotonCustomEventData;
namespace rooms {
class Table;
struct Room;
}  // namespace rooms

/// The battle of a co-op room: up to four players fight one boss. Each sees the others' HP, damage, skills and
/// stamps, and sends its own; after each boss but the last the players are ranked by what they did. Outside a room
/// (a descent stage played alone, or once the connection is lost) it plays as the plain battle does.
class StageLayer_GameMulti : public StageLayer_Game, public PhotonAPIResultListener {
public:
    /// One ranking of the players after a boss.
    struct MVPDirectionWork {
        struct Block {
            int32_t roomIndex = 0;
            int32_t contribution = 0;
            int32_t rank = 0;  ///< 1 is the best; 0 for a missing player
        };
        /// Team index 0, 2, 3 and 4, in that order.
        std::array<Block, 4> blocks{};
    };

    ~StageLayer_GameMulti() override;

    void update(float dt) override;
    bool setup(StageController* controller, const Intent* intent, engine::Object* setting) override;
    bool toReplaceScene(eSceneID id, const Intent* intent, engine::Object* setting) override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void setupEventListener() override;
    void setupGraphicsData() override;
    std::unique_ptr<HPGaugeNodeAccessor> createHPGaugeNodeAccessor(int32_t teamIndex) override;
    void _createNode_UIBase() override;
    engine::Node* _createNode_PlayerHPGauge() override;
    engine::Node* _createNode_BattleVS() override;
    engine::Node* __createNode_BattleVS() override;
    engine::Node* _createNode_MVP() override;
    engine::Node* _createNode_RensenCutin() override;
    void updateUINode(float dt, bool force) override;
    void onSkillAction_UseEnemy(const SkillDataBase* skill) override;
    bool pushSkillQueue_UsePlayer(StageUnitData* unit) override;
    engine::Vec2 getOtherPlayerSkillCutinPosition(int32_t teamIndex) const override;
    bool onStageProgressSetting() override;
    bool onStageProgressBossExit() override;
    bool onStageProgressFinished() override;
    void addChipProductFromBoss(int32_t chips) override;
    void onPinchStatusChange(bool pinch) override;
    bool onProductGameover(ProductQueueData* step) override;
    void _setupNodePtrs() override;
    void _sendPlayerHPEvent(int32_t hp) override;
    void _sendEnemyHPEvent(int32_t delta, eColorIndex color, bool force) override;
    void _setEnemyDamageAccum(bool accumulates) override;

    virtual void _callServerAPI_multiSetExistUser(const std::function<bool()>& completion);
    virtual void _callServerAPI_multiComeBackNotification(const std::function<bool()>& completion, bool attach);
    /// Another player left the room.
    void leaveRoomEventAction(int32_t playerNr, bool) override;

    void pushSkillQueue_UseOtherPlayer(int32_t playerNr, int32_t position, int32_t level);
    void _showOtherPlayerDamage(int32_t playerNr, int32_t damage, eColorIndex color);
    void _showOtherPlayerDamageCount(int32_t damage, engine::Vec2 from, engine::Vec2 to, float duration,
                                     eColorIndex color);
    void _sendStampEvent(int32_t stampId, bool manual);
    bool _stampDispCheck(int32_t playerNr, int32_t stampId);
    void _showStamp(int32_t playerNr, int32_t stampId, bool manual);
    /// The colour is the unit's attribute; the skill's stamp shows the skill's own icon, whatever the colour.
    void _showStampSkill(int32_t playerNr, int32_t skillId, int32_t level, int32_t colour);
    void _showItemStamp(int32_t playerNr, int32_t itemId);
    void pushMVPWork();
    /// The newest ranking and the one before it; null where there is none.
    void getMVPWork(const MVPDirectionWork** latest, const MVPDirectionWork** previous) const;
    engine::Node* _getStampRootNode(int32_t playerNr) const;
    engine::Node* _getMvpRootNode(int32_t playerNr) const;
    void setBattleVSCutinDataMulti(engine::Node* node, int32_t unitBaseId, const std::string& titleName,
                                   int32_t titleIcon, const std::string& userName, int32_t roomIndex);
    void _setCutinForMulti(engine::Node* node);
    void updatePlayerTeamParameter();

    /// Whether a kick event (code 9) sends the local player away: only when the room's master sent it for that player.
    static bool isKickForLocalPlayer(const rooms::Room& room, int32_t senderNr, const rooms::Table& content,
                                     int32_t localNr);
    /// Handles one event of the room, as the session hands it on.
    void onRoomEvent(const PhotonCustomEventData& event);
    const std::vector<std::unique_ptr<MVPDirectionWork>>& getMVPWorks() const { return _mvpWorks; }

private:
    bool _isConnecting() const;
    /// Where a node stands in the root's coordinates.
    engine::Vec2 _placeInRoot(const engine::Node* node) const;
    void _onConnectionState(int32_t state);

    std::vector<std::unique_ptr<MVPDirectionWork>> _mvpWorks;
    engine::CustomListener* _stateListener = nullptr;  // owned by the event dispatcher
    UIStampWindow* _stampWindow = nullptr;             // owned by the root
    UIMultiHpNode* _hpNode = nullptr;                  // owned by the root
    bool _accumulatesEnemyDamage = false;
    int32_t _enemyDamageAccum = 0;
    engine::Node* _stampButton = nullptr;  // owned by the root
    UIStampLayer* _stampLayer = nullptr;   // owned by the root
    engine::Ref<StageReadout> _readout;    ///< what the gauges read
};
