// The co-op battle's set-up, its layouts and what it sends to the room.

#include "screens/battle/host/StageLayer_GameMulti.h"

#include "base/app/GameApp.h"
#include "base/text/FormatText.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/Categories.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "net/connection/HttpContext.h"
#include "net/requests/RoomRequests.h"
#include "parts/dancers/CharaSprite.h"
#include "screens/battle/host/ProductSteps.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "screens/battle/hud/StageReadout.h"
#include "screens/battle/hud/UIMultiHpNode.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "ui/Ui.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/stamps/UIStampLayer.h"
#include "ui/stamps/UIStampWindow.h"

#include <algorithm>

using engine::Node;
using engine::Vec2;

namespace {

// The numbers order the co-op nodes within the root: the stamp layer comes directly after its
// button, and the stamp window after both. ZUI_BASE is higher than all of these.
constexpr int32_t Z_HP_NODE = 40001;
constexpr int32_t Z_STAMP_BUTTON = 42100;
constexpr int32_t Z_STAMP_LAYER = 42101;
constexpr int32_t Z_STAMP_WINDOW = 43000;
// The group whose default stamps fill the stamp window.
constexpr int32_t BATTLE_STAMP_GROUP = 1;
constexpr int32_t VERSUS_CACHE_PRIORITY = 10000;
/// A player who finished first waits this long for the others before the room is left.
constexpr int64_t FINISHED_WAIT_SECONDS = 59;
// The colour for which _sendEnemyHPEvent drops a change altogether, neither sending nor
// accumulating it.
constexpr uint8_t NO_COLOR = 6;

// Automatic stamps: what the game sends of its own, and which receivers drop.
constexpr int32_t STAMP_PINCH = 1004;
constexpr int32_t STAMP_ENEMY_WEAKENS = 1005;
constexpr int32_t STAMP_ENEMY_CALLS_NOISE = 1006;
constexpr int32_t STAMP_ENEMY_CALLS_PATTERN = 1007;
constexpr int32_t STAMP_ENEMY_RECOLOURS = 1008;
constexpr int32_t ZUI_BASE = 50100;

// getOtherPlayerSkillCutinPosition looks up these same three paths, so both lists must change
// together.
constexpr const char* SKILL_MOVE_PATHS[] = {".*/1/pq_skill_move", ".*/2/pq_skill_move", ".*/3/pq_skill_move"};

/// The automatic stamp that an enemy's skill sends, or 0.
int32_t stampOfEnemySkill(const SkillDataBase& skill, bool together)
{
    switch (static_cast<eSkillCategory>(skill.ef_type)) {
    case eSkillCategory::AttackRate:
    case eSkillCategory::AttackAmount: {
        // Level 1 decides for the skill at each level, since just the sign of the value matters
        // here. A skill without level 1 counts as value 0 and sends no stamp.
        const SkillLevelInfo* first = skill.getLevelInfo(1);
        const int32_t value = !first ? 0 : together ? first->ef_value_multi : first->ef_value;
        // With ef_target 0, a value of -30 gives 1005 and a value of 30 gives 0; with another
        // target neither sends a stamp.
        return skill.ef_target == 0 && value < 0 ? STAMP_ENEMY_WEAKENS : 0;
    }
    case eSkillCategory::CallNoise: return STAMP_ENEMY_CALLS_NOISE;
    case eSkillCategory::CallPattern: return STAMP_ENEMY_CALLS_PATTERN;
    case eSkillCategory::ChangeColor:
    case eSkillCategory::RandomColor: return STAMP_ENEMY_RECOLOURS;
    default: return 0;
    }
}

}  // namespace

// The header only forward-declares StageReadout, which _readout refers to; here the type is
// complete.
StageLayer_GameMulti::~StageLayer_GameMulti() = default;

// Whether the room is live at this moment. Sending and the room's rules mostly ask this, while the
// choice of layouts asks isMultiPlayMode, so the two are not interchangeable. It is false before a
// controller is set.
bool StageLayer_GameMulti::_isConnecting() const
{
    return _controller && _controller->isMultiPlayConnecting();
}

// Goes through world coordinates, so the node may hang under any parent, such as a player's HP
// panel. The node must not be null.
Vec2 StageLayer_GameMulti::_placeInRoot(const Node* node) const
{
    return _root->toLocal(node->getWorldPosition());
}

bool StageLayer_GameMulti::setup(StageController* controller, const Intent* intent, engine::Object* setting)
{
    if (!StageLayer_Game::setup(controller, intent, setting))
        return false;
    // Registered only once the base has set up, so a failed setup leaves no callback behind.
    addCallbackToNetworkLogic();
    return true;
}

void StageLayer_GameMulti::setupGraphicsData()
{
    StageLayer_Game::setupGraphicsData();
    if (!_controller->isMultiPlayMode())
        return;
    // Loads the sprite frames of each ally's leader, the unit at position 0. Allies who are absent
    // or have no unit record are skipped.
    for (const int32_t teamIndex : TeamIndex::Allies) {
        const StageUnitData* unit = _controller->getUnitData(teamIndex, 0);
        if (const UnitDataBase* base = unit ? unit->getUnitBase() : nullptr)
            CharaSprite::loadSpriteFrameCache(base->unit_id);
    }

    _stampWindow = engine::create<UIStampWindow>();
    const ConstData* tables = ConstData::getInstance();
    const std::vector<int32_t>* list = tables ? tables->getStampDefaultList(BATTLE_STAMP_GROUP) : nullptr;
    // Without master data the window still gets set up, with an empty list, because the code below
    // uses it unconditionally.
    _stampWindow->setup(list ? *list : std::vector<int32_t>());
    _root->addChild(_stampWindow, Z_STAMP_WINDOW);

    // Must exist before the stamp positions are gathered below: _getStampRootNode finds the other
    // players' anchors inside this node and would give null without it.
    _hpNode = UIMultiHpNode::create();
    _hpNode->setup(_controller.get());
    _root->addChild(_hpNode, Z_HP_NODE);

    _stampButton = LayoutCache::createNode("stage/ui_05_stage_ui_stamp_button.csb");
    if (_stampButton) {
        _root->addChild(_stampButton, Z_STAMP_BUTTON);
        _stampWindow->setOpenButtonAction(_stampButton->find<engine::Widget>("//pq_button"));
    }
    // The flags are read at each call, so the answer follows the battle's state. The function
    // holds this layer by a bare pointer and must not be called after the layer is gone.
    _stampWindow->setTouchTestFunction([this] { return (getUpdateFlags() & UpdateFlags::Stamps) != 0; });

    _stampLayer = engine::create<UIStampLayer>();
    _stampLayer->setup(1);
    if (const NetworkLogic* session = NetworkLogic::getInstance(); session && session->getCurrentRoomPtr()) {
        for (const auto& [number, player] : session->getCurrentRoomPtr()->players) {
            // Positions are taken once, here. A player whose anchor is missing gets no position;
            // the anchor is null too when the battle is not connected.
            if (const Node* anchor = _getStampRootNode(number))
                _stampLayer->pushStampPosition(number, _placeInRoot(anchor), anchor->getScale());
        }
    }
    _root->addChild(_stampLayer, Z_STAMP_LAYER, "StampLayer");
}

// Chosen by the mode, not by _isConnecting, as are the player gauge and the VS layout below.
void StageLayer_GameMulti::_createNode_UIBase()
{
    if (!_controller->isMultiPlayMode())
        return StageLayer_Game::_createNode_UIBase();
    _uiBase = LayoutCache::createNode("stage/ui_05_stage_ui_base_multi.csb");
    if (_uiBase)
        _root->addChild(_uiBase, ZUI_BASE);
}

Node* StageLayer_GameMulti::_createNode_PlayerHPGauge()
{
    if (!_controller->isMultiPlayMode())
        return StageLayer_Game::_createNode_PlayerHPGauge();
    return LayoutCache::createNodeAndTimeline("stage/ui_05_stage_ui_player2.csb");
}

Node* StageLayer_GameMulti::__createNode_BattleVS()
{
    if (!_controller->isMultiPlayMode())
        return StageLayer_Game::__createNode_BattleVS();
    // Loaded first with its own priority, so that the data is already requested that way when the
    // node is built from it.
    LayoutCache::loadData("stage/ui_05_vs_multi.csb", VERSUS_CACHE_PRIORITY);
    return LayoutCache::createNodeAndTimeline("stage/ui_05_vs_multi.csb");
}

// The enemy keeps the plain accessor. Allies get one without nodes of its own that reads its
// figures from _readout, which is made on first use and then shared, so that the allies' gauges
// read the same object.
std::unique_ptr<HPGaugeNodeAccessor> StageLayer_GameMulti::createHPGaugeNodeAccessor(int32_t teamIndex)
{
    if (!_controller->isMultiPlayMode() || teamIndex == TeamIndex::Enemy)
        return StageLayer_Game::createHPGaugeNodeAccessor(teamIndex);
    if (!_readout)
        _readout = StageReadout::of(_controller.get());
    return std::make_unique<MultiHPGaugeNodeAccessor>(nullptr, nullptr, nullptr, false, _readout.get());
}

void StageLayer_GameMulti::_setupNodePtrs()
{
    StageLayer_Game::_setupNodePtrs();
    for (const char* path : {"root/pq_icon", "root/name", "root/pq_hp_num"})
        _addNodePtr(_uiBase, path);
    // Registered for getOtherPlayerSkillCutinPosition, which asks for them by path.
    for (const char* path : SKILL_MOVE_PATHS)
        _addNodePtr(_hpNode, path);
}

void StageLayer_GameMulti::setupEventListener()
{
    StageLayer_Game::setupEventListener();
    // Asked once, while the listeners are being set up: a battle that is not connected at this
    // point hears nothing from the room later.
    if (!_isConnecting())
        return;
    listenTo(PHOTON_EVENT_CUSTOM_EVENT_RECEIVE, [this](engine::CustomEvent& event) {
        // onRoomEvent dereferences the data without a test, so events that carry none must be
        // stopped here.
        if (const auto* data = event.get<PhotonCustomEventData>(); data && data->data)
            onRoomEvent(*data);
    });
    // Kept so that onProductGameover can remove it before it disconnects on purpose; otherwise
    // that disconnect could reach _onConnectionState and bring up the menu for a lost connection.
    _stateListener = listenTo(PHOTON_EVENT_PHOTON_STATE_UPDATE, [this](engine::CustomEvent& event) {
        if (const auto* state = event.get<int32_t>())
            _onConnectionState(*state);
    });
}

// Outside co-op mode the base builds the whole screen. In co-op the enemy's side is filled here
// and the players' sides by _setCutinForMulti; missing enemy data is passed on as id 0 and empty
// names.
Node* StageLayer_GameMulti::_createNode_BattleVS()
{
    if (!_controller->isMultiPlayMode())
        return StageLayer_Game::_createNode_BattleVS();
    Node* versus = __createNode_BattleVS();
    if (!versus)
        return nullptr;
    _setTurnCountNode(versus, 0);
    _setPartCountNode(versus);
    const StageUnitData* enemy = _controller->getEnemyUnit();
    const StageTeamData* enemies = _controller->getEnemyTeam();
    static const std::string EMPTY_NAME;
    setBattleVSCutinData(versus->tryFind("root/cutin_enemy"), enemy ? enemy->getUBID() : 0,
                         enemies ? enemies->getTitleName() : EMPTY_NAME, enemies ? enemies->getTitleIcon() : 0,
                         enemies ? enemies->getUserName() : EMPTY_NAME);
    _setCutinForMulti(versus);
    _setSpeedClearMissionNode(versus, _controller->getCurrentTurnCount() + 1);
    return versus;
}

void StageLayer_GameMulti::_setCutinForMulti(Node* node)
{
    // The panels count from 1 in the order of Allies: i = 2 pairs root/cutin_pc3 with team index
    // 3. The order is that of the teams, not of the room, which is why the room index is passed
    // along for the number.
    for (size_t i = 0; i < std::size(TeamIndex::Allies); ++i) {
        Node* side = node->tryFind(formatText("root/cutin_pc%d", static_cast<int32_t>(i + 1)));
        if (!side)
            continue;
        const StageUserDataSet* set = _controller->getUserDataSet(TeamIndex::Allies[i]);
        // A place without a player is hidden, so a room of two shows two panels. This runs before
        // the skip below so that the layout's placeholder does not stay visible.
        side->setVisible(set != nullptr);
        if (!set)
            continue;
        const StageUnitData* leader = set->getUnitData(0);
        const StageTeamData* team = set->getTeamData();
        static const std::string EMPTY_NAME;
        setBattleVSCutinDataMulti(side, leader ? leader->getUBID() : 0, team ? team->getTitleName() : EMPTY_NAME,
                                  team ? team->getTitleIcon() : 0, team ? team->getUserName() : EMPTY_NAME,
                                  set->roomIndex);
    }
}

void StageLayer_GameMulti::setBattleVSCutinDataMulti(Node* node, int32_t unitBaseId, const std::string& titleName,
                                                     int32_t titleIcon, const std::string& userName, int32_t roomIndex)
{
    setBattleVSCutinData(node, unitBaseId, titleName, titleIcon, userName);
    // The pictures count from 1 and the room index from 0, so index 0 loads 05_cutin_number01.png.
    if (auto* number = node ? node->tryFind<engine::Sprite>("layout/pq_number") : nullptr)
        Pemo::setPngToSpriteSafely(number, formatText("stage/parts/05_cutin_number%02d.png", roomIndex + 1));
}

void StageLayer_GameMulti::updateUINode(float dt, bool force)
{
    StageLayer_Game::updateUINode(dt, force);
    // Null outside co-op mode, where setupGraphicsData returns before making it.
    if (_hpNode)
        _hpNode->updateUI(dt, _controller->getElapsedTime());
}

// Sending

void StageLayer_GameMulti::_sendEnemyHPEvent(int32_t delta, eColorIndex color, bool force)
{
    if (static_cast<uint8_t>(color) == NO_COLOR)
        return;
    // A forced call passes both the connection test and the accumulator. _setEnemyDamageAccum
    // relies on that to flush while its flag is still set.
    if (!force) {
        if (!_isConnecting())
            return;
        if (_accumulatesEnemyDamage) {
            _enemyDamageAccum += delta;
            return;
        }
    }
    // Held changes go out as one event: -120 and -80 held, then a flush with 0, send -200. The
    // store is emptied before the session is looked up, so without a session the held amount is
    // dropped rather than sent later.
    const int32_t change = delta + _enemyDamageAccum;
    _enemyDamageAccum = 0;
    NetworkLogic* session = NetworkLogic::getInstance();
    if (!session)
        return;
    // The part travels with the change because receivers compare it with their own and show the
    // damage only where the two agree.
    session->sendEnemyHPEvent(change, static_cast<uint8_t>(color), static_cast<uint8_t>(_controller->getStagePart()));
    // Counted now rather than when the room echoes it back: the figure that this player reports when a boss falls
    // then holds every hit sent before, as the others have heard them, however late the echo comes.
    if (StageUserDataSet* own = _controller->getUserDataSet(TeamIndex::Player))
        own->creditBossHpChange(change);
}

void StageLayer_GameMulti::_setEnemyDamageAccum(bool accumulates)
{
    // Only the step from on to off flushes, so switching off twice sends once. The colour -1 goes
    // out as byte 255: it differs from NO_COLOR, which would drop the event, and the held hits no
    // longer have one colour in common. If nothing was held, the event carries 0, which receivers
    // ignore.
    if (_accumulatesEnemyDamage && !accumulates)
        _sendEnemyHPEvent(0, static_cast<eColorIndex>(-1), true);
    _accumulatesEnemyDamage = accumulates;
}

void StageLayer_GameMulti::_sendPlayerHPEvent(int32_t hp)
{
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->sendPlayerHPEvent(hp);
}

// The manual flag travels as 1 or 0, and onRoomEvent turns it back into a bool.
void StageLayer_GameMulti::_sendStampEvent(int32_t stampId, bool manual)
{
    if (!_isConnecting())
        return;
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->sendStampEvent(stampId, manual ? 1 : 0);
}

void StageLayer_GameMulti::onPinchStatusChange(bool pinch)
{
    // Only entering the pinch is announced; leaving it sends nothing.
    if (pinch)
        _sendStampEvent(STAMP_PINCH, false);
}

void StageLayer_GameMulti::onSkillAction_UseEnemy(const SkillDataBase* skill)
{
    if (skill) {
        // The connection also selects which level value is judged: ef_value_multi in a live room,
        // ef_value otherwise.
        if (const int32_t stamp = stampOfEnemySkill(*skill, _isConnecting()))
            _sendStampEvent(stamp, false);
    }
    StageLayer_Game::onSkillAction_UseEnemy(skill);
}

bool StageLayer_GameMulti::pushSkillQueue_UsePlayer(StageUnitData* unit)
{
    // The base decides first, so a use that it refuses is neither announced nor counted.
    if (!StageLayer_Game::pushSkillQueue_UsePlayer(unit))
        return false;
    if (!_isConnecting())
        return true;
    StageUserDataSet* own = _controller->getUserDataSet(TeamIndex::Player);
    // A rate of 0 tells the receivers that there is no new figure; they then keep the one they
    // have.
    int32_t rate = 0;
    if (own && NetworkLogic::getIsServerConnected()) {
        int32_t sum = 0;
        // The whole chain of linked skills counts, not only the first.
        for (const SkillDataBase* link : skillChain(unit->getSkillBase()))
            sum += _controller->calcSkillContribution(link);
        if (sum >= 1) {
            // The running total is sent, not the gain: a total of 300 and a chain worth 40 and 25
            // send 365. Receivers assign it, so a later event makes up for one that was lost. A
            // sum below 1 changes nothing and leaves the rate at 0.
            own->contributionRate += sum;
            rate = own->contributionRate;
        }
    }
    // Sent even with a rate of 0, because the others still queue the skill and show its stamp.
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->sendSkillEvent(static_cast<uint8_t>(unit->position), static_cast<uint8_t>(unit->getSkillLevel()),
                                rate);
    return true;
}

bool StageLayer_GameMulti::onStageProgressBossExit()
{
    // Reported before the base carries out the boss's exit, with the part and totals as they stand
    // at the fall. The others replace their own count of this player with these two figures, which
    // evens out what they missed.
    if (_isConnecting()) {
        const StageUserDataSet* own = _controller->getUserDataSet(TeamIndex::Player);
        if (NetworkLogic* session = NetworkLogic::getInstance(); session && own)
            session->sendEnemyBreakEvent(static_cast<uint8_t>(_controller->getStagePart()), own->contributionBase,
                                         own->contributionRate);
    }
    return StageLayer_Game::onStageProgressBossExit();
}

bool StageLayer_GameMulti::onStageProgressFinished()
{
    if (_isConnecting()) {
        if (NetworkLogic* session = NetworkLogic::getInstance()) {
            // On this event the others mark this player as finished.
            session->sendEndStageEvent();
            session->setPlayerConnectStatus(PLAYER_CONNECT_STATUS_STAGE_FINISHED);
        }
    }
    return StageLayer_Game::onStageProgressFinished();
}

void StageLayer_GameMulti::addChipProductFromBoss(int32_t chips)
{
    // Players other than the host still run the base's step, but with 0 chips.
    StageLayer_Game::addChipProductFromBoss(_controller->isRoomHost() ? chips : 0);
}

// The frame and leaving

void StageLayer_GameMulti::update(float dt)
{
    StageLayer_Game::update(dt);
    if (!_isConnecting())
        return;
    NetworkLogic* session = NetworkLogic::getInstance();
    const rooms::Player* local = session ? session->getLocalPlayerPtr() : nullptr;
    const rooms::Room* room = session ? session->getCurrentRoomPtr() : nullptr;
    // The property "ST" holds the time at which a player finished, with 0 for one who has not.
    // Until the local player has finished, the wait below does not apply to it.
    if (!local || !room || rooms::longOr(local->properties, "ST") == 0)
        return;
    // Finds the earliest finish in the room, with 0 standing for none found yet. The wait thus
    // runs from the first finisher, not from the local player's own finish.
    int64_t first = 0;
    for (const auto& [number, player] : room->players) {
        const int64_t finished = rooms::longOr(player.properties, "ST");
        if (finished != 0 && (first == 0 || finished < first))
            first = finished;
    }
    const HttpContext* http = HttpContext::getInstance();
    // The comparison is strict: with a first finish at 1000, the room is left once the server time
    // reaches 1060, not at 1059. Without an HttpContext there is no clock to compare with and the
    // player stays.
    if (http && first + FINISHED_WAIT_SECONDS < http->getServerTime())
        session->disconnect();
}

bool StageLayer_GameMulti::toReplaceScene(eSceneID id, const Intent* intent, engine::Object* setting)
{
    if (_isConnecting()) {
        if (NetworkLogic* session = NetworkLogic::getInstance()) {
            // The status must be set while still connected, so it comes before the possible
            // disconnect. The result scene keeps the connection; a change to another scene ends
            // it.
            session->setRoomStatus(PHOTON_ROOM_STATUS_BATTLE_OVER, false);
            if (id != SCENE_RESULT)
                session->disconnect();
        }
    }
    return StageLayer_Game::toReplaceScene(id, intent, setting);
}

bool StageLayer_GameMulti::onProductGameover(ProductQueueData* step)
{
    // Applies to the Show step alone; other steps, and a null one, go straight to the base.
    if (step && step->stepAs<GameoverStep>() == GameoverStep::Show && _isConnecting()) {
        if (_stateListener) {
            // Removed before disconnecting, so that leaving after a defeat is not handled as a
            // lost connection. The dispatcher owns the listener, so the pointer is cleared rather
            // than deleted.
            engine::events().remove(_stateListener);
            _stateListener = nullptr;
        }
        if (NetworkLogic* session = NetworkLogic::getInstance())
            session->disconnect();
    }
    return StageLayer_Game::onProductGameover(step);
}

// A live room bypasses the base's handling and switches the resume mode on;
// applicationWillEnterForeground switches it off again. If the connection goes in between, the
// return takes the base's path instead.
void StageLayer_GameMulti::applicationDidEnterBackground()
{
    if (!_isConnecting())
        return StageLayer_Game::applicationDidEnterBackground();
    setResumeMode(true, 0);
}

void StageLayer_GameMulti::applicationWillEnterForeground()
{
    if (!_isConnecting())
        return StageLayer_Game::applicationWillEnterForeground();
    setResumeMode(false, 0);
    // Queued again after the return, with the fever state as it is now rather than as it was on
    // leaving.
    createActionQueue_BurstSelectTarget(_controller->checkIsFever());
}

// The game server

void StageLayer_GameMulti::_callServerAPI_multiSetExistUser(const std::function<bool()>& completion)
{
    // Returns without calling the completion, so a caller must not wait for it when the server is
    // not connected.
    if (!NetworkLogic::getIsServerConnected())
        return;
    auto record = std::make_unique<PostDataKVS_multiSetExistUser>();
    const NetworkLogic* session = NetworkLogic::getInstance();
    // Goes by room index, so the ids are listed in the room's order. Players who are inactive, or
    // no longer known to the session, are left out; without a session the list stays empty.
    for (int32_t roomIndex = 0; roomIndex < NetworkLogic::MAX_PLAYERS; ++roomIndex) {
        const StageUserDataSet* set = _controller->getUserDataSetFromRoomIndex(roomIndex);
        const rooms::Player* player = set && session ? session->getPlayerPtr(set->playerNr) : nullptr;
        if (player && !player->isInactive)
            record->exist_user_id.push_back(set->userId);
    }
    if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr()) {
        record->room_id = room->mRoomData.mRoomName;
        record->session_id = room->mSessionId;
    }
    pushAPIQueue(std::move(record), completion, true);
}

void StageLayer_GameMulti::_callServerAPI_multiComeBackNotification(const std::function<bool()>& completion,
                                                                    bool attach)
{
    pushAPIQueue(std::make_unique<PostDataKVS_multiComeBackNotification>(), completion, attach);
}

// In a live room the master reports who is present. Otherwise a resumed co-op battle reports the
// return, which includes a connected player who is not the master. The answer is true in each
// case, so the step does not wait for the server.
bool StageLayer_GameMulti::onStageProgressSetting()
{
    if (_isConnecting() && NetworkLogic::getIsMasterClient())
        _callServerAPI_multiSetExistUser({});
    else if (_controller->isMultiPlayMode() && _controller->isResumed())
        _callServerAPI_multiComeBackNotification({}, true);
    return true;
}

void StageLayer_GameMulti::updatePlayerTeamParameter()
{
    _controller->recalcPlayerTeamParameter();
}
