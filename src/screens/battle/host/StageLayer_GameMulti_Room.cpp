// What the co-op battle hears from the room: the others' damage, skills, stamps and comings and goings, the ranking
// after a boss, and the loss of the connection.

#include "base/platform/NativeBridge.h"
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/actions/Actions.h"
#include "engine/graphics/Texture.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/widgets/Text.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/chara/StageCharaSprite.h"
#include "screens/battle/host/StageDirectionMusic.h"
#include "screens/battle/host/StageLayer_GameMulti.h"
#include "screens/battle/hud/DamageCountNode.h"
#include "screens/battle/hud/UIMultiHpNode.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "ui/Ui.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/stamps/UIStampIcon.h"
#include "ui/stamps/UIStampLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Node;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr int32_t Z_OTHER_DAMAGE = 40050;
// The highest stamp id that _stampDispCheck lets through for the local player.
constexpr int32_t MOST_MANUAL_STAMP = 999;
// This id and the next are handed to _stampDispCheck in place of a real stamp. Both exceed
// MOST_MANUAL_STAMP, so the local player's own skill and item stamps are turned down while the
// others' pass.
constexpr int32_t SKILL_STAMP_CHECK = 1002;
constexpr int32_t ITEM_STAMP_CHECK = 2000;
constexpr int32_t STAMP_ATTACK = 1000;
constexpr int32_t STAMP_FEVER = 1001;
constexpr float STAMP_SECONDS = 5.0f;
// Seconds for which the stamp button stays hidden after the local player's own stamp is accepted.
constexpr float OWN_STAMP_BUTTON_REST = 5.0f;
// Limits only the figure on the panel; the ranking uses the full contribution.
constexpr int32_t MOST_SHOWN_CONTRIBUTION = 99999999;
constexpr float MVP_SOUND_DELAY = 0.5f;
constexpr float MVP_VIBRATION = 0.5f;
// The whole time the ranking stays, the sound's delay included.
constexpr float MVP_STAYS = 3.0f;
/// The local team jumps a little quicker than its dancers' own beat when its player cheers the next battle on.
constexpr float JUMP_SPEED = 1.25f;

// Reads a number sent either as an int or as a byte. A missing key and a value of another type
// both give 0, so callers cannot tell these from a 0 that was sent.
int32_t intAt(const rooms::Table& table, uint8_t key)
{
    const rooms::Value* value = table.find(rooms::Value::byte(key));
    if (!value)
        return 0;
    if (const int32_t* number = value->asInt())
        return *number;
    if (const uint8_t* small = value->asByte())
        return *small;
    return 0;
}

using Figure = std::numeric_limits<int32_t>;

}  // namespace

bool StageLayer_GameMulti::isKickForLocalPlayer(const rooms::Room& room, int32_t senderNr, const rooms::Table& content,
                                                int32_t localNr)
{
    // Only the room's master may send a player away; anybody else's word is ignored.
    return senderNr == room.masterNumber && content.contains("K") && rooms::intOr(content, "K") == localNr;
}

// Entry for the events that setupEventListener hands on; the event's data must not be null.
// Numbered keys hold the fields, and their meaning depends on the event's code. A sender without a
// user data set in this battle is ignored, except for a kick.
void StageLayer_GameMulti::onRoomEvent(const PhotonCustomEventData& event)
{
    const rooms::Table& table = *event.data;
    NetworkLogic* session = NetworkLogic::getInstance();
    // Handled before the sender is looked up, so a kick from the master works even if the master
    // has no user data set here.
    if (event.code == PHOTON_EVENT_CODE_KICK) {
        const rooms::Room* room = session ? session->getCurrentRoomPtr() : nullptr;
        if (room && isKickForLocalPlayer(*room, event.playerNr, table, session->getLocalPlayerNr()))
            session->disconnect();
        return;
    }
    StageUserDataSet* sender = _controller->getUserDataSetFromPlayerNr(event.playerNr);
    if (!sender)
        return;
    // Also false without a session, so an event whose origin cannot be told is not treated as
    // another player's.
    const bool fromOther = session && event.playerNr != session->getLocalPlayerNr();
    switch (event.code) {
    case PHOTON_EVENT_CODE_ENEMY_HP: {
        const int32_t delta = intAt(table, 1);
        // Damage is negative. This also drops the 0 that a flush with nothing held sends.
        if (delta >= 0)
            return;
        // The player's own hits were counted as they went out (`_sendEnemyHPEvent`), so that the figure that the
        // boss's fall reports holds every hit sent before it, whether or not its echo has come back yet.
        if (sender->teamIndex == TeamIndex::Player)
            return;
        // A hit is at most the largest damage that the battle counts in: the lowest change has no opposite there.
        const auto damage = static_cast<int32_t>(std::min<int64_t>(-int64_t{delta}, Figure::max()));
        // A hit on another part, such as one that arrives after the battle has moved on, is not
        // shown on the present boss. It is still credited to its sender below.
        if (intAt(table, 3) == _controller->getStagePart())
            _showOtherPlayerDamage(event.playerNr, damage, static_cast<eColorIndex>(intAt(table, 2)));
        sender->creditBossHpChange(delta);
        return;
    }
    case PHOTON_EVENT_CODE_STAMP:
        // A missing id reads as 0 and is dropped here with the negative ones.
        if (const int32_t id = intAt(table, 1); id >= 1)
            _showStamp(event.playerNr, id, intAt(table, 2) != 0);
        return;
    case PHOTON_EVENT_CODE_SKILL: {
        const int32_t level = intAt(table, 1);
        const int32_t position = intAt(table, 2);
        const StageUnitData* unit = sender->getUnitData(position);
        const SkillDataBase* skill = unit ? unit->getSkillBase() : nullptr;
        if (!skill)
            return;
        // The local player's echo must not queue the skill a second time: it was queued when it
        // was used.
        if (fromOther) {
            // The figure is the sender's running total, so it is assigned, not added. 0 means that
            // the sender had nothing new to report.
            if (const int32_t rate = intAt(table, 3); rate > 0)
                sender->contributionRate = rate;
            pushSkillQueue_UseOtherPlayer(event.playerNr, position, level);
        }
        _showStampSkill(event.playerNr, skill->skill_id, level, unit->getAttribute());
        return;
    }
    case PHOTON_EVENT_CODE_FEVER: return _showStamp(event.playerNr, STAMP_FEVER, false);
    case PHOTON_EVENT_CODE_ATTACK: return _showStamp(event.playerNr, STAMP_ATTACK, false);
    case PHOTON_EVENT_CODE_ENEMY_BREAK:
        // The part must match, or a late report about the last boss would bring down the present
        // one. The two totals below are taken whatever the part.
        if (intAt(table, 1) == _controller->getStagePart()) {
            if (StageTeamData* enemies = _controller->getEnemyTeam())
                enemies->hp = 0;
        }
        // Both are sums of what the sender's hits and skills earned, so neither is ever below 0: such a figure is
        // not the sender's and leaves what was counted.
        if (const int32_t base = intAt(table, 2); base >= 0)
            sender->contributionBase = base;
        if (const int32_t rate = intAt(table, 3); rate >= 0)
            sender->contributionRate = rate;
        return;
    case PHOTON_EVENT_CODE_END_STAGE: sender->hasFinished = true; return;
    case PHOTON_EVENT_CODE_PLAYER_PROPERTIES:
        if (fromOther && table.contains("H")) {
            // With a maxHp of 5000, a reported 6200 becomes 5000 and -10 becomes 0. The inner max
            // keeps the upper bound from falling below 0, since std::clamp is undefined when its
            // bounds are reversed.
            if (StageTeamData* team = sender->getTeamData())
                team->hp = std::clamp(rooms::intOr(table, "H"), 0, std::max(team->maxHp, 0));
        }
        return;
    default: return;
    }
}

// Acts on the disconnected state alone. The game is paused before the menu comes up, and the skill
// and team parameters are then recalculated, as they are when another player leaves.
void StageLayer_GameMulti::_onConnectionState(int32_t state)
{
    if (state != PHOTON_STATE_DISCONNECTED)
        return;
    _gamePause(true);
    _isPauseMenu = true;
    showMenu(eStageMenuType::Disconnect);
    recalcSkillParameter();
    updatePlayerTeamParameter();
    _callServerAPI_multiComeBackNotification({}, true);
}

void StageLayer_GameMulti::leaveRoomEventAction(int32_t playerNr, bool)
{
    const NetworkLogic* session = NetworkLogic::getInstance();
    if (!session || playerNr == session->getLocalPlayerNr())
        return;
    // Only the master reports, so the server gets one list for a departure rather than one from
    // each player who stays.
    if (NetworkLogic::getIsMasterClient())
        _callServerAPI_multiSetExistUser({});
    // The id is that of the item in the leaver's data; _showItemStamp drops an id of 0 or less.
    if (const StageUserDataSet* set = _controller->getUserDataSetFromPlayerNr(playerNr))
        _showItemStamp(playerNr, set->useItemId);
    recalcSkillParameter();
    updatePlayerTeamParameter();
}

// Other players' skills and damage

void StageLayer_GameMulti::pushSkillQueue_UseOtherPlayer(int32_t playerNr, int32_t position, int32_t level)
{
    const StageUserDataSet* set = _controller->getUserDataSetFromPlayerNr(playerNr);
    // Restricts the room's events to guests, so that no message can queue a skill for the local
    // player's own units.
    if (!set || !set->isGuest())
        return;
    StageUnitData* unit = set->getUnitData(position);
    // A dancer's use waits in the queue once at most, as in its own game, where it cannot be used again before the
    // first has run: however many a peer sends, the queue holds one for each of its dancers.
    if (unit && unit->getSkillBase() && !unit->isSkillReserved())
        pushSkillQueue(unit, unit->getSkillBase(), level);
}

Vec2 StageLayer_GameMulti::getOtherPlayerSkillCutinPosition(int32_t teamIndex) const
{
    // The first guest's team index gives panel 0 and the next two give 1 and 2. The player and the
    // enemy fall outside the table and get a default position.
    const int32_t panel = teamIndex - TeamIndex::FirstGuest;
    static constexpr const char* PATHS[] = {".*/1/pq_skill_move", ".*/2/pq_skill_move", ".*/3/pq_skill_move"};
    if (panel < 0 || panel >= static_cast<int32_t>(std::size(PATHS)))
        return {};
    // Finds the nodes under the paths that _setupNodePtrs registered for _hpNode.
    const Node* node = _getNodePtr(_hpNode, PATHS[panel]);
    return node ? _placeInRoot(node) : Vec2();
}

// Sends the number from the sender's HP panel to the enemy's HP. Without a panel for that player
// nothing is shown, and as the number itself delivers the hit on arrival, the enemy does not react
// either.
void StageLayer_GameMulti::_showOtherPlayerDamage(int32_t playerNr, int32_t damage, eColorIndex color)
{
    const NetworkLogic* session = NetworkLogic::getInstance();
    if (!session || playerNr == session->getLocalPlayerNr() || !_hpNode)
        return;
    const Node* panel = _hpNode->getRootNodeFromPlayerNr(playerNr);
    if (!panel)
        return;
    _showOtherPlayerDamageCount(damage, _placeInRoot(panel), getDamagePositionEnemyHpFromNetworkPlayer(), 1.0f, color);
}

void StageLayer_GameMulti::_showOtherPlayerDamageCount(int32_t damage, Vec2 from, Vec2 to, float duration,
                                                       eColorIndex color)
{
    DamageCountNode* number = DamageCountNode::create();
    number->setFormat(false, true, false, false);
    number->setCount(damage, 0);
    number->setColorIndex(color);
    number->setPosition(from);
    _root->addChild(number, Z_OTHER_DAMAGE);
    const Vec2 way = to - from;
    const float length = std::hypot(way.x, way.y);
    // The direction as a unit vector, for the hops after the landing: from (0, 0) to (300, 400)
    // the length is 500 and the unit (0.6, 0.8), so the hops go on by (12, 16) and (6, 8). Equal
    // points would divide by zero, hence the default vector.
    const Vec2 unit = length > 0 ? Vec2(way.x / length, way.y / length) : Vec2();
    // With a duration of 1 the steps take 0.2, 0.2, 0.1, 0.5 and 0.2 seconds, 1.2 in all, after
    // which the number removes itself. Only the flight and the hops scale with the duration.
    number->runAction(act::sequence({
        act::moveTo(0.2f * duration, to),
        act::call([this, damage] {
            // Looked up on arrival rather than at the start, because the enemy may have changed or
            // gone during the flight.
            if (EnemyCharaSprite* enemy = getEnemySprite())
                enemy->setDamageMotion(damage);
            // The hit is added to the pending damage, not taken from hp here. A boss already at 0
            // takes no more.
            if (StageTeamData* enemies = _controller->getEnemyTeam(); enemies && enemies->hp > 0)
                enemies->pendingDamage += damage;
        }),
        act::jumpBy(0.2f * duration, Vec2(unit.x * 20, unit.y * 20), 50, 1),
        act::jumpBy(0.1f * duration, Vec2(unit.x * 10, unit.y * 10), 20, 1),
        act::delay(0.5f),
        act::fadeOut(0.2f),
        act::removeSelf(),
    }));
}

// Stamps

bool StageLayer_GameMulti::_stampDispCheck(int32_t playerNr, int32_t stampId)
{
    // More than a test: for the local player a yes also hides the stamp button for a while. Call
    // it last, when the stamp is otherwise certain to be shown.
    const StageUserDataSet* set = _controller->getUserDataSetFromPlayerNr(playerNr);
    if (!set)
        return false;
    if (set->teamIndex != TeamIndex::Player)
        return true;
    // The local player's echoes of automatic stamps, such as 1004 for a pinch, end here before the
    // button is touched.
    if (stampId > MOST_MANUAL_STAMP)
        return false;
    if (_stampButton) {
        _stampButton->setVisible(false);
        _stampButton->runAction(act::sequence({act::delay(OWN_STAMP_BUTTON_REST), act::show()}));
    }
    return true;
}

void StageLayer_GameMulti::_showStamp(int32_t playerNr, int32_t stampId, bool manual)
{
    // Receivers drop the automatic stamps but one (1000, 1001, 1004 to 1008), and 1002 and 2000 only stand for skill
    // and item stamps. The room forwards whatever a peer sends, and each id shown leaves a time behind while it shows.
    if (!UIStampIcon::isShownStamp(stampId))
        return;
    // The order matters: _stampDispCheck may hide the button, so it is asked only once the
    // connection and the layer are known to be there.
    if (_isConnecting() && _stampLayer && _stampDispCheck(playerNr, stampId))
        _stampLayer->showStamp(playerNr, stampId, manual);
    // A guest's stamp time is kept even when the layer did not show the stamp.
    if (StageUserDataSet* set = _controller->getUserDataSetFromPlayerNr(playerNr); set && set->isGuest())
        set->setStampTime(stampId, STAMP_SECONDS);
}

void StageLayer_GameMulti::_showStampSkill(int32_t playerNr, int32_t skillId, int32_t level, int32_t /*colour*/)
{
    // With the id 1002 the check turns down the local player, so only the others' skills appear as
    // stamps.
    if (_isConnecting() && _stampLayer && _stampDispCheck(playerNr, SKILL_STAMP_CHECK))
        _stampLayer->showSkillStamp(playerNr, skillId, level);
}

void StageLayer_GameMulti::_showItemStamp(int32_t playerNr, int32_t itemId)
{
    // Unlike the other stamps this does not ask for a live connection. An id of 0 or less means
    // that there is no item to show.
    if (itemId <= 0 || !_stampLayer)
        return;
    if (_stampDispCheck(playerNr, ITEM_STAMP_CHECK))
        _stampLayer->showItemStamp(playerNr, itemId);
}

// The local player's anchor lies in the base UI, the others' in their HP panels. Null is an
// ordinary answer: not connected, a player no longer in the room, or a layout without the node;
// setupGraphicsData skips such players.
Node* StageLayer_GameMulti::_getStampRootNode(int32_t playerNr) const
{
    const NetworkLogic* session = NetworkLogic::getInstance();
    if (!_isConnecting() || !session || !session->getPlayerPtr(playerNr))
        return nullptr;
    if (playerNr == session->getLocalPlayerNr())
        return _uiBase ? _uiBase->tryFind("root/pq_stamp") : nullptr;
    Node* panel = _hpNode ? _hpNode->getRootNodeFromPlayerNr(playerNr) : nullptr;
    return panel ? panel->tryFind("pq_stamp") : nullptr;
}

// Follows the same rule as _getStampRootNode, but for the place of the ranking panel.
Node* StageLayer_GameMulti::_getMvpRootNode(int32_t playerNr) const
{
    const NetworkLogic* session = NetworkLogic::getInstance();
    if (!_isConnecting() || !session || !session->getPlayerPtr(playerNr))
        return nullptr;
    if (playerNr == session->getLocalPlayerNr())
        return _uiBase ? _uiBase->tryFind("root/pq_mvp") : nullptr;
    Node* panel = _hpNode ? _hpNode->getRootNodeFromPlayerNr(playerNr) : nullptr;
    return panel ? panel->tryFind("pq_mvp") : nullptr;
}

// The ranking after a boss

void StageLayer_GameMulti::pushMVPWork()
{
    auto work = std::make_unique<MVPDirectionWork>();
    // Pointers into the work's own array, which stays put on the heap. Sorting them gives the
    // order while the blocks keep their places by team, which lets two rankings be compared place
    // by place.
    std::vector<MVPDirectionWork::Block*> present;
    for (size_t i = 0; i < std::size(TeamIndex::Allies); ++i) {
        const StageUserDataSet* set = _controller->getUserDataSet(TeamIndex::Allies[i]);
        // An absent player's block keeps its defaults, and so rank 0.
        if (!set)
            continue;
        MVPDirectionWork::Block& block = work->blocks[i];
        block.roomIndex = set->roomIndex;
        block.contribution = set->getContribution();
        present.push_back(&block);
    }
    // The most first; of two alike, the one who came into the room first.
    std::ranges::stable_sort(present, [](const auto* a, const auto* b) {
        return a->contribution != b->contribution ? a->contribution > b->contribution : a->roomIndex < b->roomIndex;
    });
    // Contributions of 500, 800 and 500 with room indices 2, 0 and 1 get the ranks 3, 1 and 2.
    for (size_t rank = 0; rank < present.size(); ++rank)
        present[rank]->rank = static_cast<int32_t>(rank + 1);
    _mvpWorks.push_back(std::move(work));
}

// Either argument may be null when it is not wanted. The rankings stay owned by _mvpWorks; each is
// held by its own pointer, so a result remains valid when later rankings are added.
void StageLayer_GameMulti::getMVPWork(const MVPDirectionWork** latest, const MVPDirectionWork** previous) const
{
    const size_t count = _mvpWorks.size();
    if (latest)
        *latest = count >= 1 ? _mvpWorks[count - 1].get() : nullptr;
    if (previous)
        *previous = count >= 2 ? _mvpWorks[count - 2].get() : nullptr;
}

Node* StageLayer_GameMulti::_createNode_MVP()
{
    if (!_isConnecting())
        return nullptr;
    // Each call adds a ranking, so this must run once per boss: a second call would make the same
    // boss count as the previous one and lose the change of rank.
    pushMVPWork();
    const MVPDirectionWork* latest = nullptr;
    const MVPDirectionWork* previous = nullptr;
    // The push above guarantees a latest ranking, which is why it is used below without a test.
    // The previous one is null after the first boss.
    getMVPWork(&latest, &previous);
    Node* holder = Node::create();
    for (size_t i = 0; i < std::size(TeamIndex::Allies); ++i) {
        const StageUserDataSet* set = _controller->getUserDataSet(TeamIndex::Allies[i]);
        const Node* anchor = set ? _getMvpRootNode(set->playerNr) : nullptr;
        // A player without an anchor gets no panel but still holds a rank, so the panels shown may
        // skip a number.
        if (!anchor)
            continue;
        Node* panel = LayoutCache::createNodeAndTimeline("stage/ui_05_stage_ui_totaldamage.csb");
        if (!panel)
            continue;
        panel->setPosition(_placeInRoot(anchor));
        if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(panel))
            timeline->play("play");
        const MVPDirectionWork::Block& now = latest->blocks[i];
        ui::Element(panel->find("root/total")).setText(std::min(now.contribution, MOST_SHOWN_CONTRIBUTION));
        Node* rank = panel->find("root/rank");
        const auto picture = [](int32_t place) { return formatText("stage/parts/05_054_%02d.png", place); };
        if (auto* after = rank ? rank->find<engine::Sprite>("root/after") : nullptr)
            Pemo::setPngToSpriteSafely(after, picture(now.rank));
        const char* motion = "normal";
        // After the first boss there is nothing to compare with: the layout's earlier picture
        // stays and the motion is "normal".
        if (previous) {
            const int32_t before = previous->blocks[i].rank;
            if (auto* sprite = rank ? rank->find<engine::Sprite>("root/before") : nullptr)
                Pemo::setPngToSpriteSafely(sprite, picture(before));
            // A smaller rank is better, so going from 3 to 1 plays "up" and from 1 to 2 plays
            // "down".
            motion = now.rank < before ? "up" : now.rank > before ? "down" : "normal";
        }
        if (engine::Timeline* ranks = rank ? LayoutCache::getTimelineFromNode(rank) : nullptr)
            ranks->play(motion);
        holder->addChild(panel);
    }
    engine::ActionList steps;
    // Place 0 is the local player's, so the cheer and the vibration come only to the player who
    // ranks first.
    if (latest->blocks[0].rank == 1) {
        steps.push_back(act::delay(MVP_SOUND_DELAY));
        steps.push_back(act::call([] {
            SoundUtils::playSe(SE_GAME_CHEER_M);
            NativeBridge::vibrate(MVP_VIBRATION);
        }));
        // The rest of the stay: 0.5 and 2.5 seconds make the same 3 seconds as in the other
        // branch, so the ranking goes at the same time whoever won.
        steps.push_back(act::delay(MVP_STAYS - MVP_SOUND_DELAY));
    } else {
        steps.push_back(act::delay(MVP_STAYS));
    }
    steps.push_back(act::removeSelf());
    holder->runAction(act::sequence(std::move(steps)));
    return holder;
}

// In a live room the cut-in shows the leader of the best player of the newest ranking. It depends
// on _createNode_MVP having pushed one; without a ranking, a first place or a unit record it gives
// null.
Node* StageLayer_GameMulti::_createNode_RensenCutin()
{
    if (!_isConnecting())
        return StageLayer_Game::_createNode_RensenCutin();
    const MVPDirectionWork* latest = nullptr;
    getMVPWork(&latest, nullptr);
    if (!latest)
        return nullptr;
    const auto best = std::ranges::find(latest->blocks, 1, &MVPDirectionWork::Block::rank);
    if (best == latest->blocks.end())
        return nullptr;
    // The blocks lie in the order of Allies, so the position found is the index there: position 1
    // is team index 2.
    const int32_t teamIndex = TeamIndex::Allies[static_cast<size_t>(best - latest->blocks.begin())];
    const StageUserDataSet* set = _controller->getUserDataSet(teamIndex);
    const StageUnitData* leader = set ? set->getUnitData(0) : nullptr;
    const UnitDataBase* base = leader ? leader->getUnitBase() : nullptr;
    if (!base)
        return nullptr;
    Node* cutin = LayoutCache::createNodeAndTimeline("stage/ui_05_rensen_cutin.csb");
    if (!cutin)
        return nullptr;
    const ConstData* tables = ConstData::getInstance();
    if (auto* number = cutin->find<engine::Sprite>("cutin/number")) {
        engine::Texture* picture =
            engine::textures().load(formatText("stage/parts/05_cutin_number%02d.png", set->roomIndex + 1));
        // Without its picture the number is hidden, so that the layout's placeholder does not show
        // a wrong player.
        number->setVisible(picture != nullptr);
        if (picture)
            number->setTexture(picture);
    }
    // Replaces the unit with the one named by its base_m_unit_id, if that has a record. This has
    // to come before the speeches and the picture, which both go by the replaced unit.
    if (base->base_m_unit_id != 0)
        if (const UnitDataBase* root = tables->getUnitBase(base->base_m_unit_id))
            base = root;
    const auto speeches = tables->getRensenSpeech(base->unit_id, _controller->getStageID(), base->is_collabo == 0);
    StageDirectionMusic::setCharaFrames(cutin, "cutin/Panel_clipping/chara_root/pq_chara", base->unit_id, "catch_00");
    const ui::Element view(cutin);
    const bool speaks = !speeches.empty();
    view.optional("cutin/text_bg").setVisible(speaks);
    view.optional("cutin/pq_text").setVisible(speaks);
    if (speaks) {
        // One of the lines at random. The index is in range because an empty list does not get
        // here.
        const auto* speech = speeches[engine::Random::shared().below(static_cast<uint32_t>(speeches.size()))];
        view.optional("cutin/pq_text").setText(speech->message);
    }
    // The dancers jump only when the local player is the best, since only that team stands on this
    // player's stage.
    if (teamIndex == TeamIndex::Player) {
        if (const StageTeamData* team = _controller->getPlayerTeam()) {
            for (StageUnitData* unit : team->units) {
                // Units that are off the stage, or whose sprite is missing or of another type,
                // come out as null and are passed over.
                auto* dancer =
                    unit && unit->isOnStage ? dynamic_cast<StageCharaSprite*>(getCharaSprite(unit)) : nullptr;
                if (dancer)
                    dancer->playMotionToIdle(unit->position == 0 ? "jump_1" : "jump_2", JUMP_SPEED);
            }
        }
    }
    return cutin;
}
