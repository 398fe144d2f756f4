// The stage show round the battle: the curtains and the gate, the opening, the VS banner, the interludes between the
// parts of a stage, the clear, the loss and the game over; and the visualiser and backdrop behind it all.

#include "base/sound/SoundPlayer.h"
#include "base/text/FormatText.h"
#include "base/text/StringFormatter.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/records/StageTeamData.h"
#include "data/master/ConstData.h"
#include "data/master/records/NewsRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/actions/Actions.h"
#include "engine/services/Random.h"
#include "rooms/Room.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/host/ProductSteps.h"
#include "screens/battle/host/StageDirectionMusic.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/hud/UIComboCount.h"
#include "screens/battle/visualizer/StageBackdrop.h"
#include "screens/battle/visualizer/VisualizerNode.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "ui/Ui.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/widgets/titles/TitleMiniIconNode.h"

#include <fmt/format.h>

using engine::Node;

namespace {

constexpr const char* FUSUMA_FORMAT = "stage/fusuma/ui_05_fusuma{:02d}.csb";
constexpr const char* GATE_FORMAT = "stage/tobira/ui_05_tobira{:04d}.csb";
constexpr const char* FRONT_FUSUMA_NAME = "name_fusuma_front";
constexpr const char* MIDDLE_FUSUMA_NAME = "name_fusuma_middle";
constexpr const char* SUB_FUSUMA_NAME = "name_sub_fusuma";
constexpr const char* GATE_NAME = "name_gate";
constexpr const char* START_LAYOUT = "stage/ui_05_start.csb";
constexpr const char* CLEAR_LAYOUT = "stage/ui_05_clear.csb";
constexpr const char* LOSE_LAYOUT = "stage/ui_05_lose01.csb";
constexpr const char* GAMEOVER_LAYOUT = "stage/ui_05_lose02.csb";
constexpr const char* VERSUS_NAME = "stage/ui_05_vs_single.csb";
constexpr const char* MATCHING_WAIT_LAYOUT = "stage/ui_05_matching_wait.csb";

constexpr int32_t Z_FRONT_FUSUMA = 50000;
constexpr int32_t Z_MIDDLE_FUSUMA = 1720;
constexpr int32_t Z_GATE = 50001;
constexpr int32_t Z_START = 20000;
constexpr int32_t Z_CLEAR = 20000;
constexpr int32_t Z_LOSE = 20000;
constexpr int32_t Z_GAMEOVER = 90010;
constexpr int32_t Z_VERSUS = 45000;
constexpr int32_t Z_RENSEN = 1710;
constexpr int32_t Z_RENSEN_CUTIN = 1900;
constexpr int32_t Z_MATCHING_WAIT = 50020;
constexpr int32_t Z_TURN_PLATE = 3700;
constexpr int32_t EFFECT_TAG = 10000;

constexpr int32_t MESSAGE_PART_COUNT = 10007;
constexpr int32_t MESSAGE_TURN_COUNT = 10008;
constexpr int32_t MESSAGE_SPEED_MISSION = 10010;
constexpr int32_t MESSAGE_ENCORE_MISSION = 10011;
constexpr int32_t TEXT_SIZE_VERSUS_NAME = 4;

constexpr float GATE_SOUND_DELAY = 2;
constexpr float GATE_RAMP_TIME = 1.0f / 15;
constexpr float RENSEN_JUMP_DELAY = 1.25f;
constexpr float CLEAR_FIRST_DELAY = 0.5f;
constexpr float CLEAR_UNIT_DELAY = 0.3f;
constexpr float PLAYER_ENTRY_GAP = 0.2f;
constexpr float LOSE_SHOW_AT = 2;
constexpr float LOSE_VOICE_AT = 4;
constexpr float LOSE_END_AT = 5;
constexpr float TURN_PLATE_PHASE = 0.2f;
constexpr float TURN_PLATE_FLAT_Y = 0.01f;
constexpr float TURN_PLATE_OUT_SCALE = 1.2f;

/// A player's connect status in a room, from its "R" property; -1 when it cannot be read.
int32_t connectStatusOf(const rooms::Player* player)
{
    const rooms::Value* status = player ? player->properties.find("R") : nullptr;
    const uint8_t* value = status ? status->asByte() : nullptr;
    return value ? *value : -1;
}

bool startsWith(const std::string& text, std::string_view prefix, std::string* rest)
{
    if (text.rfind(prefix, 0) != 0)
        return false;
    *rest = text.substr(prefix.size());
    return true;
}

void setTextOf(Node* root, std::string_view path, const std::string& text)
{
    if (auto* label = NodeUtils::findChild<engine::Text>(root, path))
        label->setString(text);
}

/// Starts the stage music on a block of our choosing, or asks for the block after this one when it plays already.
void startStageMusicAt(int32_t block)
{
    SoundPlayer* music = SoundUtils::getBgmPlayer(BGM_STG, false);
    if (music && !music->isPlaying()) {
        music->setFirstBlock(block);
        music->requestPlay();
        return;
    }
    SoundUtils::changeStageBgmBlock(block);
}

}  // namespace

// The backdrop and the visualiser

void StageLayer_Game::_setupVisualizer()
{
    if (_visualizer)
        return;
    _visualizer = VisualizerNode::create();
    if (!_visualizer)
        return;
    _visualizer->setBpm(SoundUtils::getBgmBpm(SoundUtils::getBgmPlayer(BGM_STG, false)));
    _root->addChild(_visualizer, StageBackdrop::VISUALIZER_Z);
}

void StageLayer_Game::setVisualizer()
{
    if (_visualizer)
        _visualizer->showFor(_controller->checkIsFever(), _controller->getCurrentBGMLevel());
}

bool StageLayer_Game::updateVisualizerTime(float dt)
{
    if (_visualizer)
        _visualizer->update((_controller->progress.updateFlags & UpdateFlags::Visualizers) != 0 ? dt : 0);
    return true;
}

void StageLayer_Game::_setupBG(bool rebuild, bool fadeIn)
{
    const StageUnitData* leader = _controller->getEnemyUnit();
    const eColorIndex color = StageBackdrop::colorOf(leader ? leader->getAttribute() : 0);
    if (_visualizer)
        _visualizer->setColorType(color);

    Node* tile = _root->getChildByName(StageBackdrop::TILE_NAME);
    if (rebuild && tile) {
        tile->removeFromParent();
        tile = nullptr;
    }
    if (!tile) {
        std::string layout;
        if (const IngameBG* background = _inner->getBgInfoPtr()) {
            if (const std::string* name = background->getFNameBg(color))
                layout = *name;
        } else {
            layout = StageBackdrop::tileLayoutOf(color);
        }
        if (!layout.empty() && (tile = LayoutCache::createNode(layout)))
            _root->addChild(tile, StageBackdrop::TILE_Z, StageBackdrop::TILE_NAME);
    }
    StageBackdrop::fadeTile(tile, fadeIn && !_controller->checkIsFever());

    for (const char* name : {StageBackdrop::SPOTLIGHT_NAME, StageBackdrop::TALK_SPOTLIGHT_NAME}) {
        if (_root->getChildByName(name))
            continue;
        if (Node* light = LayoutCache::createNodeAndTimeline(StageBackdrop::SPOTLIGHT_LAYOUT)) {
            light->setOpacity(0);
            _root->addChild(light, StageBackdrop::SPOTLIGHT_Z, name);
        }
    }
    _setupEdge(color, rebuild);
}

void StageLayer_Game::_setupEdge(eColorIndex color, bool rebuild)
{
    if (Node* edge = _root->getChildByName(StageBackdrop::EDGE_NAME)) {
        if (!rebuild)
            return;
        edge->removeFromParent();
    }
    std::string layout = StageBackdrop::EDGE_LAYOUT;
    if (const IngameBG* background = _inner->getBgInfoPtr()) {
        const std::string* name = background->getFNameEdge(color);
        layout = name ? *name : std::string();
    }
    if (layout.empty())
        return;
    if (Node* edge = LayoutCache::createNode(layout))
        _root->addChild(edge, StageBackdrop::EDGE_Z, StageBackdrop::EDGE_NAME);
}

// Curtains and the gate

Node* StageLayer_Game::_createNode_FusumaSub(const char* format, int32_t zOrder, const char* name,
                                             const std::string& animation, bool loop)
{
    const int32_t number = _controller->getFusumaNo();
    _root->removeChildByName(name);
    Node* curtain = LayoutCache::createNodeAndTimeline(fmt::format(fmt::runtime(format), number));
    if (!curtain)
        return nullptr;
    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(curtain))
        timeline->play(animation, loop);
    _root->addChild(curtain, zOrder, name);
    return curtain;
}

Node* StageLayer_Game::createNode_FrontFusuma(const std::string& animation, bool loop)
{
    return _createNode_FusumaSub(FUSUMA_FORMAT, Z_FRONT_FUSUMA, FRONT_FUSUMA_NAME, animation, loop);
}

Node* StageLayer_Game::createNode_MiddleFusuma(const std::string& animation, bool loop)
{
    return _createNode_FusumaSub(FUSUMA_FORMAT, Z_MIDDLE_FUSUMA, MIDDLE_FUSUMA_NAME, animation, loop);
}

Node* StageLayer_Game::getNode_FrontFusuma() const
{
    return _root->getChildByName(FRONT_FUSUMA_NAME);
}

Node* StageLayer_Game::getNode_MiddleFusuma() const
{
    return _root->getChildByName(MIDDLE_FUSUMA_NAME);
}

bool StageLayer_Game::_setSubFusumaNode(Node* node, const std::string& animation)
{
    if (!node)
        return false;
    const std::string file = fmt::format(fmt::runtime(FUSUMA_FORMAT), _controller->getFusumaNo());
    for (Node* holder : node->findAll("//pq_sub_fusuma.*")) {
        Node* curtain = LayoutCache::createNodeAndTimeline(file);
        if (!curtain)
            continue;
        holder->addChild(curtain, 0, SUB_FUSUMA_NAME);
        if (!animation.empty())
            if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(curtain))
                timeline->play(animation, false);
    }
    engine::Timeline* timeline = LayoutCache::getTimelineFromNode(node);
    if (!timeline)
        return true;
    timeline->setOnEvent([this, timeline](const engine::FrameEvent& event) {
        std::string rest;
        if (startsWith(event.name, "fusuma_main:", &rest))
            return setMainFusumaAction(rest);
        if (startsWith(event.name, "fusuma_se:", &rest)) {
            SoundUtils::playSe(rest);
            return;
        }
        if (!startsWith(event.name, "fusuma_sub:", &rest))
            return;
        Node* eventNode = timeline->getNode(event.nodeId);
        Node* curtain = eventNode ? eventNode->tryFind(std::string("//") + SUB_FUSUMA_NAME) : nullptr;
        if (engine::Timeline* sub = LayoutCache::getTimelineFromNode(curtain))
            sub->play(rest, false);
    });
    return true;
}

void StageLayer_Game::setMainFusumaAction(const std::string& animation)
{
    engine::Timeline* timeline = LayoutCache::getTimelineFromNode(getNode_FrontFusuma());
    if (!timeline)
        return;
    timeline->play(animation, false);
    if (animation == "open" || animation == "rensen" || animation == "open_hide")
        SoundUtils::playSe(SE_GAME_FOPEN_N);
}

Node* StageLayer_Game::_loadGateNode()
{
    _root->removeChildByName(GATE_NAME);
    const int32_t number = _controller->getGateNo();
    if (number == 0)
        return nullptr;
    Node* gate = LayoutCache::createNodeAndTimeline(fmt::format(fmt::runtime(GATE_FORMAT), number));
    if (!gate)
        return nullptr;
    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(gate))
        timeline->pauseAt(0);
    _root->addChild(gate, Z_GATE, GATE_NAME);
    return gate;
}

// Builders of the banners

Node* StageLayer_Game::__createNode_BattleVS()
{
    return LayoutCache::createNodeAndTimeline(VERSUS_NAME);
}

Node* StageLayer_Game::_createNode_BattleVS()
{
    Node* versus = __createNode_BattleVS();
    if (!versus)
        return nullptr;
    _setTurnCountNode(versus, 0);
    _setPartCountNode(versus);
    for (auto [path, team] : {std::pair{"root/cutin_enemy", TeamIndex::Enemy}, {"root/cutin_pc1", TeamIndex::Player}}) {
        const StageUnitData* unit = _controller->getUnitData(team, 0);
        const StageTeamData* data = _controller->getTeamData(team);
        static const std::string EMPTY_NAME;
        setBattleVSCutinData(versus->tryFind(path), unit ? unit->getUBID() : 0,
                             data ? data->getTitleName() : EMPTY_NAME, data ? data->getTitleIcon() : 0,
                             data ? data->getUserName() : EMPTY_NAME);
    }
    _setSpeedClearMissionNode(versus, _controller->getCurrentTurnCount());
    return versus;
}

void StageLayer_Game::setBattleVSCutinData(Node* node, int32_t ubid, const std::string& title, int32_t titleIcon,
                                           const std::string& userName)
{
    if (!node)
        return;
    setTextOf(node, "team/pq_title", title);
    if (auto* name = NodeUtils::findChild<engine::Text>(node, "team/pq_name")) {
        name->setString(userName);
        Pemo::setSuitableFontSize(name, TEXT_SIZE_VERSUS_NAME, userName);
    }
    StageDirectionMusic::setCharaFrames(node, "layout/chara_root/pq_chara", ubid, "");
    if (auto* icon = NodeUtils::findChild<engine::Sprite>(node, "team/pq_title_icon")) {
        engine::SpriteFrame* frame = TitleMiniIconNode::iconID2IconSpriteFrame(titleIcon);
        if (frame)
            icon->setFrame(frame);
        icon->setVisible(frame != nullptr);
    }
}

Node* StageLayer_Game::_createNode_Win()
{
    return LayoutCache::createNodeAndTimeline("stage/ui_05_win.csb");
}

Node* StageLayer_Game::_createNode_Lose()
{
    return LayoutCache::createNodeAndTimeline(LOSE_LAYOUT);
}

Node* StageLayer_Game::_createNode_Gameover()
{
    return LayoutCache::createNodeAndTimeline(GAMEOVER_LAYOUT);
}

Node* StageLayer_Game::_createNode_FeverFront()
{
    return LayoutCache::createNodeAndTimeline("stage/ui_05_fvaction.csb");
}

Node* StageLayer_Game::_createNode_FeverBack()
{
    return LayoutCache::createNodeAndTimeline("stage/ui_05_fvaction_bg.csb");
}

Node* StageLayer_Game::_createNode_Go()
{
    return LayoutCache::createNodeAndTimeline("stage/ui_05_go.csb");
}

Node* StageLayer_Game::_createNode_PlayerHPGauge()
{
    return LayoutCache::createNode("stage/ui_05_stage_ui_player.csb");
}

Node* StageLayer_Game::_createNode_Rensen()
{
    return LayoutCache::createNodeAndTimeline("stage/ui_05_rensen.csb");
}

Node* StageLayer_Game::_createNode_RensenCutin()
{
    Node* cutin = LayoutCache::createNodeAndTimeline("stage/ui_05_rensen_cutin.csb");
    if (!cutin)
        return nullptr;
    const ConstData* data = ConstData::getInstance();
    struct Speaker {
        int32_t unitId;
        std::vector<const UnitRensenSpeechInfo*> speeches;
    };
    std::vector<Speaker> speakers;
    for (int32_t position = 0; position < UNITS_PER_TEAM; ++position) {
        const StageUnitData* unit = _controller->getUnitData(TeamIndex::Player, position);
        const UnitDataBase* base = unit ? unit->getUnitBase() : nullptr;
        if (!base)
            continue;
        if (base->base_m_unit_id != 0)
            if (const UnitDataBase* root = data->getUnitBase(base->base_m_unit_id))
                base = root;
        speakers.push_back(
            {base->unit_id, data->getRensenSpeech(base->unit_id, _controller->getStageID(), base->is_collabo == 0)});
    }
    const ui::Element view(cutin);
    view.optional("cutin/number").hide();
    if (speakers.empty())
        return cutin;

    engine::Random& random = engine::Random::shared();
    const Speaker& chosen = speakers[random.below(static_cast<uint32_t>(speakers.size()))];
    StageDirectionMusic::setCharaFrames(cutin, "cutin/Panel_clipping/chara_root/pq_chara", chosen.unitId, "catch_00");
    const bool speaks = !chosen.speeches.empty();
    view.optional("cutin/text_bg").setVisible(speaks);
    view.optional("cutin/pq_text").setVisible(speaks);
    if (speaks)
        view.optional("cutin/pq_text")
            .setText(chosen.speeches[random.below(static_cast<uint32_t>(chosen.speeches.size()))]->message);
    if (const StageTeamData* team = _controller->getPlayerTeam())
        for (StageUnitData* unit : team->units) {
            const UnitDataBase* base = unit ? unit->getUnitBase() : nullptr;
            if (!base)
                continue;
            const bool chosenOne = chosen.unitId == base->unit_id || chosen.unitId == base->base_m_unit_id;
            playMotion_PlayerAny(unit, RENSEN_JUMP_DELAY, chosenOne ? "jump_1" : "jump_2");
        }
    return cutin;
}

// Counters and missions

void StageLayer_Game::_setTurnCountNode(Node* node, int32_t add)
{
    const int32_t turn = add + _controller->getCurrentTurnCount();
    setTextOf(node, "root/turn/pq_suu", formatMessage(MESSAGE_TURN_COUNT, turn < 2 ? 1 : turn));
}

void StageLayer_Game::_setPartCountNode(Node* node)
{
    setTextOf(node, "root/battle/pq_suu",
              formatMessage(MESSAGE_PART_COUNT, _controller->getStagePart() + 1, _controller->getStagePartAll()));
}

void StageLayer_Game::_setSpeedClearMissionNode(Node* node, int32_t turn)
{
    Node* mission = node ? node->tryFind("//pq_mission") : nullptr;
    if (!mission)
        return;
    const bool speed = _controller->checkSpeedClearIsEnabledMode();
    const bool encore = !speed && _controller->checkEncoreChallangeIsEnabledMode();
    if (!speed && !encore) {
        mission->setVisible(false);
        return;
    }
    mission->setVisible(true);
    const std::string kind = speed ? "speed" : "encore";
    for (Node* child : mission->getChildren()) {
        if (child->getName() != kind) {
            child->setVisible(false);
            continue;
        }
        Node* text = child->tryFind("root/text_mission");
        if (!text) {
            child->setVisible(false);
            return;
        }
        if (speed) {
            const int32_t limit = _controller->getCurrentSpeedClearTurn();
            child->setVisible(limit >= turn);
            if (limit >= turn)
                setTextOf(child, "root/text_mission", formatMessage(MESSAGE_SPEED_MISSION, limit));
            continue;
        }
        const int32_t limit = _controller->getCurrentEncoreChallangeTurn();
        const bool shows = !_controller->isLastBattle() && limit >= turn;
        child->setVisible(shows);
        if (shows)
            setTextOf(child, "root/text_mission", formatMessage(MESSAGE_ENCORE_MISSION, limit));
    }
}

void StageLayer_Game::_createTurnPlate()
{
    engine::Sprite* plate = engine::Sprite::create("stage/parts/05_040a.png");
    if (!plate)
        return;
    plate->setTag(EFFECT_TAG);
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition({_designRect.size.width / 2, _designRect.size.height / 2});
    plate->setScale(1.0f, TURN_PLATE_FLAT_Y);
    plate->setOpacity(0);
    const auto hold = static_cast<float>(std::max(0.0, _controller->getSetting().orv_battle_show_time - 0.4));
    namespace act = engine::act;
    plate->runAction(act::sequence({
        act::spawn({act::scaleTo(TURN_PLATE_PHASE, 1.0f), act::fadeIn(TURN_PLATE_PHASE)}),
        act::delay(hold),
        act::spawn({act::scaleTo(TURN_PLATE_PHASE, TURN_PLATE_OUT_SCALE), act::fadeOut(TURN_PLATE_PHASE)}),
        act::removeSelf(),
    }));
    _root->addChild(plate, Z_TURN_PLATE);
}

Node* StageLayer_Game::createMissionClearCompleteWindow()
{
    const char* layout = nullptr;
    if (_controller->checkSpeedClearIsEnabledMode() && _controller->isSpeedClearSuccessed())
        layout = "stage/ui_05_speed_clear.csb";
    else if (_controller->checkEncoreChallangeIsEnabledMode() && _controller->isEncoreChallangeSuccessed())
        layout = "stage/ui_05_encore_clear.csb";
    Node* window = layout ? LayoutCache::createNodeAndTimeline(layout) : nullptr;
    if (!window || !LayoutCache::getTimelineFromNode(window))
        return nullptr;
    StageDirectionMusic::removeWhenEnds(window, "play");
    LayoutCache::getTimelineFromNode(window)->play("play", false);
    return window;
}

// The steps

bool StageLayer_Game::_isWaitingForGuests()
{
    NetworkLogic* session = NetworkLogic::getInstance();
    if (!session)
        return false;
    if (connectStatusOf(session->getLocalPlayerPtr()) == PLAYER_CONNECT_STATUS_STAGE_BEGUN)
        session->setPlayerConnectStatus(PLAYER_CONNECT_STATUS_IN_BATTLE);
    for (int32_t team = TeamIndex::FirstGuest; team < TeamIndex::FirstGuest + 3; ++team) {
        const StageUserDataSet* guest = _controller->getUserDataSet(team);
        const rooms::Player* player = guest ? session->getPlayerPtr(guest->playerNr) : nullptr;
        if (!player || player->isInactive)
            continue;
        const int32_t status = connectStatusOf(player);
        if (status < PLAYER_CONNECT_STATUS_IN_BATTLE)
            return true;
    }
    return false;
}

bool StageLayer_Game::onProductFrontFadeIn(ProductQueueData*)
{
    if (_frontFade) {
        _frontFade->runAction(engine::act::sequence({engine::act::fadeOut(1), engine::act::removeSelf()}));
        _frontFade = nullptr;
    }
    return true;
}

bool StageLayer_Game::onProductStageOnEnter(ProductQueueData* step)
{
    using enum StageEntryStep;
    switch (step->stepAs<StageEntryStep>()) {
    case AwaitGuests: {
        if (_controller->isMultiPlayConnecting() && _isWaitingForGuests()) {
            if (!step->nodes.contains("wait")) {
                if (Node* wait = LayoutCache::createNodeAndTimeline(MATCHING_WAIT_LAYOUT)) {
                    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(wait))
                        timeline->play("Play", true);
                    _root->addChild(wait, Z_MATCHING_WAIT);
                    step->nodes["wait"] = wait;
                }
            }
            return false;
        }
        step->go(Open);
        [[fallthrough]];
    }
    case Open: {
        step->go(Opening);
        if (auto wait = step->nodes.find("wait"); wait != step->nodes.end()) {
            wait->second->removeFromParent();
            step->nodes.erase(wait);
        }
        setDirectionSkipButtonVisible(true);
        _showLeaderSkillPopup(true);
        if (SoundPlayer* music = SoundUtils::getBgmPlayer(BGM_STG, false); music && !music->isPlaying())
            startStageMusicAt(SoundBlock::PRBreak);
        if (_controller->isDirectionBossStart(step->value) && _enemySprite) {
            _enemySprite->setMotionEnabled(true);
            _enemySprite->setIdleMotion();
            _updateEnemyDamageEffect(true);
        }
        Node* animated = nullptr;
        if (Node* gate = _root->getChildByName(GATE_NAME)) {
            animated = gate;
            SoundUtils::setCategoryControl(eSoundCategory::StageBgm, SOUND_CONTROL_BEHIND_GATE, 1.0f);
            Node* ramp = engine::make<Node>();
            namespace act = engine::act;
            ramp->runAction(act::sequence({
                act::delay(GATE_SOUND_DELAY),
                act::call([] { SoundUtils::playSe(SE_GAME_DOPEN); }),
                act::tween(GATE_RAMP_TIME, 1, 0,
                           [](float value) {
                               SoundUtils::setCategoryControl(eSoundCategory::StageBgm, SOUND_CONTROL_BEHIND_GATE,
                                                              value);
                           }),
                act::removeSelf(),
            }));
            addChild(ramp);
        } else if ((animated = LayoutCache::createNodeAndTimeline(START_LAYOUT))) {
            _setSubFusumaNode(animated, "closed");
            _root->addChild(animated, Z_START);
        }
        if (!animated)
            return true;
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(animated);
        if (!timeline || !timeline->hasAnimation("play")) {
            animated->removeFromParent();
            return true;
        }
        timeline->setOnEnd("play", [step, animated] {
            step->go(Opened);
            animated->removeFromParent();
        });
        timeline->play("play", false);
        return false;
    }
    case Opening: return false;
    case Opened:
    default: return true;
    }
}

bool StageLayer_Game::onProductPlayerOnEnter(ProductQueueData* step)
{
    if (step->stepAs<PlayerEntryStep>() == PlayerEntryStep::Enter) {
        step->go(PlayerEntryStep::Entering);
        namespace act = engine::act;
        engine::ActionList entries;
        if (const StageTeamData* team = _controller->getPlayerTeam())
            for (StageUnitData* unit : team->units) {
                if (!checkPlayMotionReturn_PlayerEnter(unit))
                    continue;
                entries.push_back(act::call([this, unit] { playMotion_PlayerEnter(unit); }));
                if (!isDirectionSkipEnabled())
                    entries.push_back(act::delay(PLAYER_ENTRY_GAP));
            }
        if (!entries.empty())
            step->actions.emplace_back(runAction(act::sequence(std::move(entries))));
    }
    return isDirectionSkipEnabled() || step->areActionsDone();
}

bool StageLayer_Game::onProductStageOnExit(ProductQueueData*)
{
    return true;
}

bool StageLayer_Game::onProductPlayerOnExit(ProductQueueData*)
{
    return true;
}

bool StageLayer_Game::onProductBattleVS(ProductQueueData* step)
{
    using enum VersusStep;
    switch (step->stepAs<VersusStep>()) {
    case StartMusic:
        if (_controller->isDirectionBossLight(step->value))
            _playSpotLightMotion("boss_battle");
        _controller->updateCurrentBGMLevel(0);
        StageEvent::sendEvent_setBgmLevel(_controller->getCurrentBGMLevel(), true);
        startStageMusicAt(SoundBlock::Intro2);
        step->go(AwaitIntro);
        return false;
    case AwaitIntro:
        if (_controller->getSoundBlockIndex() == SoundBlock::Intro2)
            step->go(ShowBanner);
        return false;
    case ShowBanner: {
        if (step->value > 0)
            if (const IngameRensenDirectionDetail* detail = _inner->getRensenDirectionInfo().getDetail(
                    static_cast<int32_t>(_controller->getGameMode()), _controller->getStageID());
                detail && !detail->rensen_se.empty())
                SoundUtils::playSe(detail->rensen_se);
        if (const StageUnitData* leader = _controller->getUnitData(TeamIndex::Player, 0))
            SoundUtils::playVoice(VC_STG_START, leader->getVoiceID());
        _root->removeChildByName(VERSUS_NAME);
        step->go(AwaitBannerEnd);
        Node* versus = _createNode_BattleVS();
        if (!versus)
            return false;
        versus->addChild(NodeUtils::createTouchLayout());
        if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(versus)) {
            timeline->setOnEnd("in", [timeline] {
                timeline->play("loop", true);
                SoundUtils::playVoice(VC_STG_READY, VOICE_ID_NARRATION);
            });
            StageDirectionMusic::removeWhenEnds(versus, "out");
            timeline->play("in", false);
        }
        _root->addChild(versus, Z_VERSUS, VERSUS_NAME);
        return false;
    }
    case AwaitBannerEnd:
    default: {
        if (_controller->getSoundBlockIndex() == SoundBlock::Intro2)
            return false;
        _showLeaderSkillPopup(false);
        if (Node* versus = _root->getChildByName(VERSUS_NAME)) {
            engine::Timeline* timeline = LayoutCache::getTimelineFromNode(versus);
            if (timeline && timeline->hasAnimation("out"))
                timeline->play("out", false);
            else
                versus->removeFromParent();
        }
        if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(_uiBase))
            timeline->play("gauge_in", false);
        return true;
    }
    }
}

bool StageLayer_Game::onProductStageInterlude(ProductQueueData* step)
{
    const IngameRensenDirectionDetail* detail = _inner->getRensenDirectionInfo().getDetail(
        static_cast<int32_t>(_controller->getGameMode()), _controller->getStageID());
    const bool waitsForEncore = detail && detail->encore_bgm >= 0;
    using enum InterludeStep;
    switch (step->stepAs<InterludeStep>()) {
    case RequestEncore:
        clearBgmTransitionCallback();
        if (waitsForEncore)
            SoundUtils::changeStageBgmBlock(detail->encore_bgm);
        step->go(AwaitEncore);
        [[fallthrough]];
    case AwaitEncore:
        if (!_controller->isMultiPlayConnecting() && waitsForEncore &&
            _controller->getSoundBlockIndex() != detail->encore_bgm)
            return false;
        step->go(ShowInterlude);
        [[fallthrough]];
    case ShowInterlude: {
        if (detail && !detail->encore_se.empty())
            SoundUtils::playSe(detail->encore_se);
        SoundUtils::playVoice(VC_STG_NEXTSTG, VOICE_ID_NARRATION);
        const bool boss = _controller->isDirectionBossStart(step->value);
        if (engine::Timeline* middle = LayoutCache::getTimelineFromNode(getNode_MiddleFusuma()))
            middle->play("rensen", false);
        if (Node* cutin = _createNode_RensenCutin()) {
            if (StageDirectionMusic::playThen(cutin, "play", [cutin] { cutin->removeFromParent(); }))
                _root->addChild(cutin, Z_RENSEN_CUTIN);
        }
        step->go(Interlude);
        Node* rensen = _createNode_Rensen();
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(rensen);
        if (!timeline) {
            step->go(Done);
            return false;
        }
        _setSubFusumaNode(rensen, "");
        const char* out = boss ? "out_boss" : "out";
        timeline->setOnEnd("in", [this, timeline, boss, out] {
            _controller->updateCurrentBGMLevel(0);
            StageEvent::sendEvent_setBgmLevel(_controller->getCurrentBGMLevel(), true);
            for (LauncherParam& launcher : _launchers)
                updateSumDamageNode(launcher);
            _playSpotLightMotion("no");
            resetComboCount();
            setFeverLevel(FeverLevel::Normal);
            _setupBG(true, true);
            _setupVisualizer();
            resetAudience();
            if (boss && _enemySprite) {
                _enemySprite->setMotionEnabled(true);
                _enemySprite->setIdleMotion();
            }
            timeline->play(out, false);
            createNode_MiddleFusuma("closed", false);
            if (engine::Timeline* middle = LayoutCache::getTimelineFromNode(getNode_MiddleFusuma()))
                middle->play("open", false);
        });
        timeline->setOnEnd(out, [step, rensen] {
            rensen->removeFromParent();
            step->go(Done);
        });
        timeline->play("in", false);
        _root->addChild(rensen, Z_RENSEN);
        return false;
    }
    case Interlude: return false;
    case Done:
    default: SoundUtils::changeStageBgmBlock(SoundBlock::PRBreak); return true;
    }
}

bool StageLayer_Game::onProductStageClear(ProductQueueData* step)
{
    using enum ClearStep;
    switch (step->stepAs<ClearStep>()) {
    case RequestOutro: {
        clearBgmTransitionCallback();
        const int32_t block = _controller->getSoundBlockIndex();
        if (block != SoundBlock::Outro && block != SoundBlock::PRBreak2)
            SoundUtils::changeStageBgmBlock(SoundBlock::Outro);
        step->go(AwaitOutro);
        return false;
    }
    case AwaitOutro: {
        if (_controller->getSoundBlockIndex() != SoundBlock::Outro)
            return false;
        SoundUtils::playVoice(VC_STG_YOUWIN, VOICE_ID_NARRATION);
        createNode_FrontFusuma("opened", false);
        _root->removeChildByName(CLEAR_LAYOUT);
        Node* clear = LayoutCache::createNodeAndTimeline(CLEAR_LAYOUT);
        if (!clear)
            return true;
        clear->setName(CLEAR_LAYOUT);
        _setSubFusumaNode(clear, "opened");
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(clear);
        if (!timeline)
            return true;
        timeline->setOnEnd("in", [this, clear, timeline] {
            timeline->play("loop", true);
            namespace act = engine::act;
            engine::ActionList steps{act::delay(CLEAR_FIRST_DELAY)};
            if (const StageTeamData* team = _controller->getPlayerTeam())
                for (StageUnitData* unit : team->units) {
                    if (!checkPlayMotionReturn_PlayerExit(unit))
                        continue;
                    steps.push_back(act::delay(CLEAR_UNIT_DELAY));
                    steps.push_back(act::call([this, unit] { playMotion_PlayerExit(unit); }));
                }
            steps.push_back(act::delay(CLEAR_FIRST_DELAY));
            steps.push_back(act::call([timeline] { timeline->play("out", false); }));
            clear->runAction(act::sequence(std::move(steps)));
        });
        timeline->setOnEnd("out", [step] { step->go(Cleared); });
        timeline->play("in", false);
        _root->addChild(clear, Z_CLEAR, CLEAR_LAYOUT);
        step->go(Clearing);
        return false;
    }
    case Clearing: return false;
    case Cleared:
    default: return true;
    }
}

bool StageLayer_Game::onProductLose(ProductQueueData* step)
{
    using enum LoseStep;
    switch (step->stepAs<LoseStep>()) {
    case Pause:
        if (step->elapsed >= LOSE_SHOW_AT)
            step->go(ShowLose);
        return false;
    case ShowLose: {
        _controller->playSeInGame(SoundUtils::SE_INDEX2NAME(SE_GAME_LOSE));
        _playVoiceLose();
        if (SoundPlayer* music = SoundUtils::getBgmPlayer(BGM_STG, false))
            music->setVolume(0, true);
        Node* lose = _createNode_Lose();
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(lose);
        if (!timeline) {
            step->go(AwaitVoice);
            return false;
        }
        timeline->setOnEnd("play", [step] { step->go(AwaitVoice); });
        timeline->play("play", false);
        _root->addChild(lose, Z_LOSE, LOSE_LAYOUT);
        step->go(Losing);
        return false;
    }
    case Losing: return false;
    case AwaitVoice:
        if (step->elapsed >= LOSE_VOICE_AT) {
            _playVoice_playerLose();
            step->go(AwaitEnd);
        }
        return false;
    case AwaitEnd:
        if (step->elapsed >= LOSE_END_AT)
            step->go(Done);
        return false;
    case Done:
    default: return true;
    }
}

bool StageLayer_Game::onProductGameover(ProductQueueData* step)
{
    using enum GameoverStep;
    if (step->stepAs<GameoverStep>() == Show) {
        _root->removeChildByName(LOSE_LAYOUT);
        Node* over = _createNode_Gameover();
        if (!over) {
            step->go(Done);
            return false;
        }
        const ui::Element view(over);
        if (const TipsGameoverInfo* tips =
                ConstData::getInstance()->getGameoverTipsFromStageID(_controller->getStageID())) {
            view.optional("node/tips/title").setText(tips->title);
            StringFormatterBase formatter;
            view.optional("node/tips/tips").setText(formatter.replace(tips->message));
        }
        if (auto* button = NodeUtils::findChild<engine::Widget>(over, "node/btn")) {
            NodeUtils::addClickEventListenerCommonDesignButton(
                button,
                [step] {
                    step->go(Done);
                    return true;
                },
                SE_SYS_OK);
        }
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(over);
        if (!timeline) {
            step->go(Done);
            return false;
        }
        timeline->setOnEnd("play", [timeline] { timeline->play("out", false); });
        timeline->play("play", false);
        _root->addChild(over, Z_GAMEOVER, GAMEOVER_LAYOUT);
        step->go(AwaitTap);
        return false;
    }
    return step->stepAs<GameoverStep>() >= Done;
}

void StageLayer_Game::_playVoiceLose()
{
    SoundUtils::playVoice(VC_STG_YOULOSE, VOICE_ID_NARRATION);
}
