/*
 * Turns a released chain of targets into blasts, lets the blasts break further targets, and pays
 * out the result. A release makes one ActionQueueData, whose id is written into its blasts, so
 * chain reactions are credited to the same action. Each frame updateExplosionTime tests the blasts
 * against the board, and updateActionQueue retires an action once its sequence is done and none of
 * its blasts is alive. Settling it gives popups, score, skill points, pending attacks and healing.
 * The remaining code draws and sounds what goes with this: sparkles, flying power, treasure and
 * chips.
 */
#include "base/app/GameApp.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/TargetKinds.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/records/ActionQueueData.h"
#include "battle/engine/records/DropListManager.h"
#include "engine/actions/Actions.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/widgets/Text.h"
#include "screens/battle/board/BomberNode.h"
#include "screens/battle/board/BurstNode.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/ShooterBurstNode.h"
#include "screens/battle/board/StageBoard.h"
#include "screens/battle/chara/ColorTables.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/hud/FeverGaugeNode.h"
#include "screens/battle/hud/UIComboCount.h"
#include "sound/Player.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"
#include "ui/nodes/CustomMotionStreak.h"

using engine::Node;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr int32_t PASSING_TAG = 10000;  // what the "skill" pause holds

// The beat-like rhythm of a released chain, and the pause before it counts as sequenced.
constexpr float BURST_INTERVAL = 0.05357143f;
constexpr float SEQUENCE_END_DELAY = 0.001f;
// Targets outside the board that still burst one by one and can set off others.
constexpr int32_t OFF_BOARD_SEQUENCED = 8;
constexpr float HIT_IMMUNITY = 0.2f;

// z orders on the battle root
constexpr int32_t Z_BURST = 2200;
constexpr int32_t Z_SHOOTER_BURST = 2350;
// Orders count among the children of the battle root. Combo power lies just under the plain
// blasts, sparkles and flying power just over them but under shooter blasts, and popups and drops
// lie above them all.
constexpr int32_t Z_COMBO_POWER = 2199;
constexpr int32_t Z_KIRAKIRA = 2201;
constexpr int32_t Z_POWER_EFFECT = 2202;
constexpr int32_t Z_POWER_STREAK = 2203;
constexpr int32_t Z_POPUP = 40031;
constexpr int32_t Z_DROP = 50050;

// Diagonal steps use 70 on each axis, about 99 from the centre, so the eight blasts form a nearly
// even ring of radius 100.
constexpr Vec2 MOTHER_BURST_OFFSETS[] = {{0, 100},  {70, 70},   {100, 0},  {70, -70},
                                         {0, -100}, {-70, -70}, {-100, 0}, {-70, 70}};

constexpr float POWER_FLY_TIME = 0.5f;
constexpr float STREAK_FADE = 0.1f;
constexpr float STREAK_SEGMENT = 10;
constexpr float STREAK_WIDTH = 24;
constexpr float STREAK_INSET = 20;
constexpr const char* STREAK_PICTURE = "stage/parts/bust_power_streak.png";
constexpr const char* HEART_EFFECT = "stage/ui_05_bust_heart.csb";
constexpr const char* POWER_EFFECT = "stage/ui_05_bust_power2.csb";

constexpr int32_t KIRAKIRA_MIN_BURSTS = 7;
constexpr float KIRAKIRA_RATE = 0.2f;
constexpr float KIRAKIRA_TIME = 0.5f;
constexpr const char* KIRAKIRA_PARTICLE = "stage/particle/pa_001.plist";

constexpr float CHAIN_POPUP_RISE = 80;
constexpr int32_t HUNDRED_PERCENT = 100;

constexpr float TREASURE_WAIT = 1.5f;
constexpr int32_t TREASURE_TIMELINE_PRIORITY = 10000;
constexpr const char* CHIP_LAYOUT = "stage/ui_05_stage_ui_drop_chip.csb";
constexpr const char* CHIP_FRAME = "stage/parts/chip_anima01.png";
constexpr int32_t CHIPS_PER_FLYING_CHIP = 30;
constexpr int32_t FEW_CHIPS = 60;
constexpr int32_t MOST_FLYING_CHIPS = 50;
// The chip panel comes up once the chips have landed and stays while its number rolls and a little after.
constexpr float CHIP_PANEL_WAIT_BEATS = 3;
constexpr float CHIP_PANEL_SHOWN_BEATS = 4;

float uniform(float low, float high)
{
    return engine::Random::shared().real(low, high);
}

}  // namespace

int32_t StageLayer_Game::countFlyingChips(int32_t chips)
{
    // Below 60 a single chip flies, from 60 on one for each full 30, and never more than 50: 59
    // gives 1, 60 gives 2, 100 gives 3, and 1500 or more gives 50.
    if (chips < FEW_CHIPS)
        return 1;
    return std::min(chips / CHIPS_PER_FLYING_CHIP, MOST_FLYING_CHIPS);
}

// Making actions

void StageLayer_Game::createActionQueue_FromTouchParam(TouchParam* touch, bool inFever, bool immediate)
{
    if (!touch || touch->selectedCount < 1)
        return;
    const engine::Rect board({}, _designRect.size);

    // The action is counted by reference because the queue and the delayed steps below both hold
    // it, and either may let go first.
    engine::Ref<ActionQueueData> action = engine::make<ActionQueueData>();
    action->id = static_cast<uint32_t>(genObjectID());
    action->inFever = inFever;
    action->controlId = touch->controlId;
    action->color = static_cast<eColorIndex>(touch->chainColor);

    struct Burst {
        engine::Ref<InspirationNode> node;
        bool onBoard = false;
    };
    std::vector<Burst> bursts;
    int32_t missing = 0;
    int32_t offBoard = 0;
    // Worked on as a copy, so the loop keeps its list whatever finishing a node does to the touch.
    const std::vector<uint32_t> ids = touch->selectedIds;
    for (const uint32_t id : ids) {
        InspirationNode* node = getInspirationNodeFromID(id);
        if (!node) {
            // A target may have left the board between being traced and being released. It cannot
            // burst, but it is counted here and credited below.
            ++missing;
            continue;
        }
        node->setActionID(static_cast<int32_t>(action->id));
        if (node->isAliveStatus())
            node->setStatus(InspirationNode::Status::Taken);
        const bool onBoard = board.contains(node->getPosition());
        // The counter moves only for targets off the board, since the test stops early for the
        // others. The first eight of them join the sequence and the ninth bursts at once.
        if (onBoard || offBoard++ < OFF_BOARD_SEQUENCED) {
            bursts.push_back({node, onBoard});
            continue;
        }
        // Far off the board it goes at once, and sets nothing else off.
        actionAddBurstCount(action.get(), node->getPosition(), node->getInspirationType(), node->getComboCount(),
                            node->getColorIndex());
        _playBurstSe(eBurstLevel::Chain1, action->getBurstCount());
        onInspirationBreaked(action.get(), node);
        node->setStatusFinished(InspirationDataNotification::BrokenByChain, static_cast<int32_t>(action->controlId));
    }

    // The last sequenced target marks where the action took place. When everything was missing or
    // far away, the player's HP position stands in.
    action->actionPosition = bursts.empty() ? getDamagePositionPlayerHpFixed() : bursts.back().node->getPosition();
    action->touchPosition = touch->position;
    action->lastInspirationPosition = touch->position;
    // Vanished targets still count as bursts of the chain's colour. With 6 traced and 2 gone, that
    // colour starts at 2 before the first blast. A chain colour outside the table adds nothing.
    const auto color = static_cast<int32_t>(action->color);
    if (missing > 0 && color >= 0 && color < COLOR_INDEX_COUNT)
        action->inspirationBursts[static_cast<size_t>(color)] += missing;
    action->selectedCount = touch->selectedCount;
    // Queued before any step runs, because _hitTargets looks the action up by id when one of its
    // blasts breaks another target.
    _actionQueue.push_back(action);

    engine::ActionList steps;
    for (size_t k = 0; k < bursts.size(); ++k) {
        // The first burst has no wait. Five targets thus spread over four intervals, about 0.21
        // seconds, and an immediate release has no waits at all.
        if (k > 0 && !immediate)
            steps.push_back(act::delay(BURST_INTERVAL));
        // The step holds counted references to the action and the node, so both are still there
        // when it runs, even if the board has dropped the node meanwhile.
        steps.push_back(act::call([this, action, burst = bursts[k]] {
            InspirationNode* node = burst.node.get();
            actionAddBurstCount(action.get(), node->getPosition(), node->getInspirationType(), node->getComboCount(),
                                node->getColorIndex());
            // Taken after this burst has been counted, so the level already includes it and rises
            // along the chain.
            const eBurstLevel level =
                StageController::calcBurstLevel(action->getBurstCount(), node->getInspirationType());
            // Targets off the board are counted and heard but make no blast, so they hit nothing.
            if (burst.onBoard)
                _createBurstNode(action.get(), node, level, false);
            _playBurstSe(level, action->getBurstCount());
            onInspirationBreaked(action.get(), node);
            node->setStatusFinished(InspirationDataNotification::BrokenByChain,
                                    static_cast<int32_t>(action->controlId));
        }));
    }
    if (action->selectedCount != 0) {
        // updateActionQueue passes over the action until this flag is set. Without it, an action
        // could be settled between two bursts, at a moment when none of its blasts is alive.
        steps.push_back(act::delay(SEQUENCE_END_DELAY));
        steps.push_back(act::call([action] { action->isSequenceDone = true; }));
    }
    // Spread out only while targets are being traced; in any other phase the rest bursts at once.
    runAction(CustomSequence::create(std::move(steps), [this] {
        const eStageTurn turn = _controller->getCurrentTurn();
        return turn != eStageTurn::Player && turn != eStageTurn::Fever;
    }));
}

void StageLayer_Game::createActionQueue_BurstSelectTarget(bool inFever)
{
    // The touch is read before it is reset, since the reset below clears the selection the action
    // is built from. An idle touch makes no action but is reset all the same.
    if (_touch.state != TouchParam::Idle)
        createActionQueue_FromTouchParam(&_touch, inFever, true);
    touchParamInit(&_touch);
}

ActionQueueData* StageLayer_Game::getActionQueueFromID(uint32_t id) const
{
    // Gives null once the action has retired, and for id 0, which blasts without an action carry
    // unless a queued action has it. Callers have to check.
    for (const engine::Ref<ActionQueueData>& action : _actionQueue)
        if (action->id == id)
            return action.get();
    return nullptr;
}

BurstNodeBase* StageLayer_Game::getExplosionNodeFromID(uint32_t id) const
{
    // A blast that no longer runs is treated as absent, which lets updateActionQueue take an
    // unknown id for a finished blast.
    for (const engine::Ref<BurstNodeBase>& burst : _board->bursts)
        if (burst && burst->isRunning() && burst->getObjectID() == id)
            return burst.get();
    return nullptr;
}

void StageLayer_Game::actionAddBurstCount(ActionQueueData* action, const Vec2& position, eInspirationType type,
                                          int32_t combo, eColorIndex color)
{
    // The combo goes both to the controller's count and to the action's own. The position is kept
    // because the combo popup appears there when the action is settled.
    if (combo >= 1) {
        _controller->addComboCount(combo, action->inFever);
        action->addComboCount(combo);
        action->lastComboPosition = position;
    }
    if (checkTypeIsInspiration(type)) {
        const auto index = static_cast<int32_t>(color);
        // Only the five colours and the rainbow count; poison does not.
        if (index >= 0 && index <= static_cast<int32_t>(eColorIndex::Pink))
            ++action->inspirationBursts[static_cast<size_t>(index)];
        action->lastInspirationPosition = position;
        return;
    }
    // Whatever is not an inspiration lands in one of two noise counters, with both kinds of mother
    // sharing one.
    const bool mother = type == eInspirationType::NoiseMother || type == eInspirationType::SoulMother;
    ++action->noiseBursts[mother ? ActionQueueData::Mother : ActionQueueData::Plain];
}

void StageLayer_Game::onInspirationBreaked(ActionQueueData*, InspirationNode* node)
{
    if (!node || !checkTypeIsTreasure(node->getInspirationType()))
        return;
    // The drop list decides what a broken treasure target yields. When it has nothing for this id,
    // the target breaks like any other.
    const TreasureDropData* drop =
        _controller->getDropListManager().setTreasureNoiseResult(node->getTreasureID(), true);
    if (!drop)
        return;
    addTreasureProduction(node->getPosition(), drop->mSrcData.is_rare ? 1 : 0, false,
                          drop->mDropKind == TreasureDropData::Kind::Noise);
}

void StageLayer_Game::onBurstCountAction(ActionQueueData* action)
{
    // The burst is recorded even when it adds nothing to the fever gauge. Only a real gain moves
    // the gauge and plays its effect.
    _controller->addRecord_Burst(action);
    const float gain = _controller->calcFeverGaugeGainFromOneAction(action->unit, action);
    if (gain == 0)
        return;
    _controller->addFeverPoint(gain);
    if (_feverGauge)
        _feverGauge->playEffect(true);
}

// Burst nodes

void StageLayer_Game::_createBurstNode(ActionQueueData* action, const InspirationNode* node, eBurstLevel level,
                                       bool chained)
{
    if (action && node) {
        _createAccumulatePowerEffect(node, action->inFever);
        _createComboPowerEffect(action, node);
    }
    // Sparkles are left out for bombers and during fever.
    if (level != eBurstLevel::Bomber && action && node && !action->inFever)
        _createKirakiraNode(action, node);
    // Plain blasts get 0 when they belong to an action and are not bombers, and -1 otherwise.
    // Shooter blasts are handed the value too but do not use it.
    const float start = action && level != eBurstLevel::Bomber ? 0.0f : -1.0f;
    if (!node)
        return;
    const Vec2 position = node->getPosition();
    const eInspirationType type = node->getInspirationType();
    if (type == eInspirationType::NoiseMother || type == eInspirationType::SoulMother) {
        // A mother goes off in a ring, one blast each quarter beat, round the clock from the top.
        float delay = 0;
        for (const Vec2 offset : MOTHER_BURST_OFFSETS) {
            // Each blast of the ring is a Chain4, whatever level was asked for. With a quarter
            // beat of 0.125 seconds, the first goes off at once and the eighth after 0.875
            // seconds.
            __createBurstNodeSub(action, position + offset, eBurstLevel::Chain4, false, start, delay);
            delay += static_cast<float>(_controller->getSecPerQuarterBeat());
        }
        return;
    }
    if (checkTypeIsShooter(type))
        return _createShooterBurstNode(action, position, type, start, 0);
    __createBurstNodeSub(action, position, level, chained, start, 0);
}

void StageLayer_Game::__createBurstNodeSub(ActionQueueData* action, const Vec2& position, eBurstLevel level,
                                           bool chained, float start, float delay)
{
    BurstNode* burst = BurstNode::create();
    if (!burst)
        return;
    burst->setLocalZOrder(Z_BURST);
    const auto objectId = static_cast<uint32_t>(genObjectID());
    burst->setCommonParameter(_controller.get(), objectId, action ? action->id : 0);
    // The action keeps the id of each blast it causes. updateActionQueue waits on this list, so a
    // blast left out of it would not hold back the settlement.
    if (action)
        action->burstIds.push_back(objectId);
    burst->setup(_root, position, level, chained, start, delay);
    // The board's list keeps the blast alive and is what updateExplosionTime walks through to
    // advance it.
    _board->bursts.emplace_back(burst);
}

void StageLayer_Game::_createShooterBurstNode(ActionQueueData* action, const Vec2& position, eInspirationType type,
                                              float, float)
{
    ShooterBurstNode* burst = ShooterBurstNode::create();
    if (!burst)
        return;
    // Set up like a plain blast, but in its own layer and without a level, start or delay: the
    // type alone decides what it does.
    burst->setLocalZOrder(Z_SHOOTER_BURST);
    const auto objectId = static_cast<uint32_t>(genObjectID());
    burst->setCommonParameter(_controller.get(), objectId, action ? action->id : 0);
    if (action)
        action->burstIds.push_back(objectId);
    burst->setup(_root, position, type);
    _board->bursts.emplace_back(burst);
}

// The explosion pass and the retirement

void StageLayer_Game::updateExplosionTime()
{
    StageController& controller = *_controller;
    const auto dt = static_cast<float>(controller.getDeltaTime());
    // A hit can add new blasts to the board's list, which would upset a loop running over the list
    // itself. The copy also means that blasts born in this pass are first tested and advanced on
    // the next frame.
    const std::vector<engine::Ref<BurstNodeBase>> bursts = _board->bursts;
    for (const engine::Ref<BurstNodeBase>& burst : bursts) {
        if (!burst || !burst->isRunning())
            continue;
        // Hits are tested before the blast is advanced, so one that ends with this update still
        // strikes in its last state.
        if (burst->canHitTest())
            _hitTargets(*burst);
        burst->update(dt);
    }
    // Finished blasts leave only after the loop, and the flag below is set from what remains,
    // including the blasts just added.
    std::erase_if(_board->bursts,
                  [](const engine::Ref<BurstNodeBase>& burst) { return !burst || !burst->isRunning(); });
    controller.updateExplosionFlag(!_board->bursts.empty());
}

void StageLayer_Game::_hitTargets(BurstNodeBase& burst)
{
    StageController& controller = *_controller;
    const auto actionId = static_cast<int32_t>(burst.getExplosionID());
    const eBurstLevel level = burst.getBurstLevel();
    // Copied for the same reason as the blasts: breaking a target may change the board's list
    // while it is being walked.
    const std::vector<engine::Ref<InspirationNode>> targets = _board->inspirations;
    for (const engine::Ref<InspirationNode>& target : targets) {
        InspirationNode* node = target.get();
        // Targets are matched by action and not by blast, so one already marked by this action is
        // passed over by its other blasts as well.
        if (!node || node->haveExplosionID(actionId) || !node->canExplosionTest(actionId))
            continue;
        if (!burst.checkHitTestCircle(node->getPosition(), node->getCollisionRadius()))
            continue;
        if (level == eBurstLevel::None || level == static_cast<eBurstLevel>(5))
            continue;
        const eInspirationType type = node->getInspirationType();
        // A hit works both ways: the first value is what the blast does to the target, the second
        // what the target does to the blast.
        const int32_t damage = controller.calcNoiseHpDamageFromBurstHit(level, type);
        const int32_t stops = StageController::calcBurstHpDamageFromInspirationHit(level, type);
        if (damage > 0) {
            // What it was before the blow: the blow can change a noise's combo count.
            const Vec2 position = node->getPosition();
            const int32_t combo = node->getComboCount();
            const eColorIndex color = node->getColorIndex();
            if (node->setHPOffset(-damage) > 0) {
                // A survivor remembers the action for a short while. Otherwise a blast that
                // overlaps it for several frames would strike on each of them.
                node->addExplosionID(actionId, HIT_IMMUNITY);
                _playInspirationDamageSe(type, false);
            } else {
                _playInspirationDamageSe(type, true);
                // The action can be gone by now, or the blast may never have had one. The count
                // and the chain reaction below need it.
                ActionQueueData* action = getActionQueueFromID(burst.getExplosionID());
                onInspirationBreaked(action, node);
                if (action) {
                    node->setStatusFinished(InspirationDataNotification::BrokenByExplosion,
                                            static_cast<int32_t>(action->controlId));
                    actionAddBurstCount(action, position, type, combo, color);
                    // The new blast carries the same action's id and joins its list, so the whole
                    // chain reaction grows one burst count and is settled together.
                    const eBurstLevel chained = StageController::calcBurstLevel(action->getBurstCount(), type);
                    _createBurstNode(action, node, chained, true);
                    _playBurstSe(chained, action->getBurstCount());
                }
            }
        }
        // Asked apart from the damage, since a target may cut a blast short without being hurt by
        // it.
        if (stops != 0)
            burst.eraseRemainTime();
    }
}

void StageLayer_Game::updateActionQueue()
{
    // The pitch count starts over only when no action is left, so overlapping chains keep climbing
    // instead of dropping back.
    if (_actionQueue.empty())
        _burstSeCount = 0;
    for (auto it = _actionQueue.begin(); it != _actionQueue.end(); ++it) {
        ActionQueueData* action = it->get();
        if (!action->isSequenceDone)
            continue;
        // A reference count of 1 means that only this action still holds the attached object. Its
        // bombers are then told to end early, while its other blasts play out.
        if (action->skill && action->attached && action->attached->getReferenceCount() <= 1) {
            for (const uint32_t id : action->burstIds)
                if (auto* bomber = dynamic_cast<BomberNode*>(getExplosionNodeFromID(id)))
                    bomber->eraseRemainTime();
            action->attached = nullptr;
        }
        // Ids whose blast is already gone do not hold the action back, so only blasts that are
        // still alive delay the settlement.
        const bool waits = std::ranges::any_of(action->burstIds, [this](uint32_t id) {
            const BurstNodeBase* burst = getExplosionNodeFromID(id);
            return burst && burst->isAlive();
        });
        if (waits)
            continue;
        if (!action->skipsSettlement)
            _settleAction(*action);
        // The action is settled first, as the queue may hold the last reference to it. Erasing
        // spoils the iterator, so the loop cannot go on; three ready actions take three frames.
        _actionQueue.erase(it);
        return;  // one a frame
    }
}

void StageLayer_Game::_settleAction(ActionQueueData& action)
{
    StageController& controller = *_controller;
    // An action without bursts leaves no record and adds nothing to the fever gauge, but still
    // goes through the steps below.
    if (action.getBurstCount() != 0)
        onBurstCountAction(&action);
    showChainPopup(&action);
    showComboPopup(&action);
    addScore(controller.calcScoreFromOneAction(&action), false);
    // A partner's firework bursts this board too, but the blows that it makes are the partner's, whose own game lands
    // them and sends them to the room: the local dancers take no attack from it.
    const bool partners = action.unit && action.unit->isGuestUnit();
    for (LauncherParam& launcher : _launchers) {
        StageUnitData* unit = launcher.unit;
        if (!unit)
            continue;
        // Skill points come before the partner check, so a partner's action charges the local
        // dancers although it gives them no attack.
        controller.addSkillPointFromOneAction(unit, &action);
        if (partners)
            continue;
        SDamageResult result;
        controller.calcPlayerAttackPointFromOneAction(&result, unit, &action);
        if (result.damage > 0) {
            // The fever bonus applies to the new damage only, and what was already waiting is
            // added after it. With 300 pending, a new 100 and a bonus of 1.5, the unit ends at
            // 450. The other fields are taken from the newest result.
            result.damage =
                static_cast<float>(result.damage * controller.calcFeverDamageBonus(controller.getFeverLevel()));
            result.damage += unit->pendingAttack.damage;
            unit->pendingAttack = result;
        }
        // Refreshed after the pending attack has changed, so it sees the new sum. This and the
        // jump happen even when the action gave no damage.
        updateSumDamageNode(launcher);
        playMotion_PlayerJump(unit, 0);
    }
    // Only pink bursts heal, and the healing appears where the action took place.
    if (action.getBurstCount_Inspiration(eColorIndex::Pink, false) != 0)
        createAction_PlayerHpRecover(controller.calcPlayerHpRecoverFromOneAction(&action), action.actionPosition, false,
                                     false);
}

// Sounds

void StageLayer_Game::_playBurstSe(eBurstLevel level, int32_t)
{
    // The shooter's sound has a fixed pitch and leaves the run's count alone.
    if (level == eBurstLevel::Shooter) {
        SoundUtils::playSe(SE_GAME_SHOOT);
        return;
    }
    const char* cue = SoundUtils::SE_INDEX2NAME(SE_GAME_BURST);
    // A cue that counts as already played is dropped before the counter, so the pitch rises only
    // with sounds that are really asked for.
    if (!cue || _controller->isPlayedSe(cue))
        return;
    // Each burst of a run sounds a little higher than the one before.
    if (SoundPlayer* player = SoundUtils::getSePlayer(cue, true)) {
        player->setSelector("Stg", "STG_01", false);
        if (sound::Player* handle = player->getHandle()) {
            // Set before the cue is played below, so it applies to this very sound. The first
            // burst of a run sends 0, the second 0.01 and the eleventh 0.1.
            handle->setVariable("BurstNum", static_cast<float>(_burstSeCount) * 0.01f);
            handle->apply();
        }
    }
    ++_burstSeCount;
    _playSeInGame(cue);
}

void StageLayer_Game::_playInspirationDamageSe(eInspirationType type, bool broken)
{
    const auto index = static_cast<int32_t>(type);
    // This depends on the enum order from NoiseNormal to ShooterLeftUp. Types outside that range
    // make no damage sound.
    if (index < static_cast<int32_t>(eInspirationType::NoiseNormal) ||
        index > static_cast<int32_t>(eInspirationType::ShooterLeftUp))
        return;
    const bool mother = type == eInspirationType::NoiseMother || type == eInspirationType::SoulMother;
    // A broken mother has a sound of its own. Among survivors it is the treasure that differs, and
    // a surviving mother sounds like the rest.
    if (broken)
        return _playSeInGame(mother ? SE_GAME_NBURST_M : SE_GAME_NBURST);
    _playSeInGame(type == eInspirationType::NoiseTreasure ? SE_GAME_NBURST_P : SE_GAME_NCANSEL);
}

void StageLayer_Game::_playSeInGame(const std::string& cue)
{
    _controller->playSeInGame(cue);
}

void StageLayer_Game::_playSeInGame(eSE_INDEX se)
{
    if (const char* cue = SoundUtils::SE_INDEX2NAME(se))
        _playSeInGame(std::string(cue));
}

// Popups over the board

int32_t StageLayer_Game::calcFeverChainPercent(int32_t burstInFever, double inspirationsInTurn)
{
    // A turn that promises no targets would divide by zero; it counts against one.
    const double percent =
        std::trunc(burstInFever * static_cast<double>(HUNDRED_PERCENT) / std::max(inspirationsInTurn, 1.0));
    // The fraction is cut off and the result capped: 7 bursts of 9 give 77, and 12 of 9 give 100,
    // not 133.
    return static_cast<int32_t>(std::min(percent, static_cast<double>(HUNDRED_PERCENT)));
}

int32_t StageLayer_Game::calcChainPopupNumber(const ActionQueueData& action) const
{
    // Outside fever the popup shows this action's own chain. In fever it shows how much of the
    // turn's targets have burst so far, so the number grows from action to action.
    if (!action.inFever)
        return action.getChainCount();
    return calcFeverChainPercent(_controller->getRecord().turn.inspirationBurstsFever,
                                 _controller->getTurnInspirationCount());
}

void StageLayer_Game::showChainPopup(const ActionQueueData* action)
{
    if (!action)
        return;
    const int32_t number = calcChainPopupNumber(*action);
    // Below 1 there is no popup, and the music level and the cheer are left alone too.
    if (number < 1)
        return;
    // In fever the popup stands 80 above the touch, and otherwise on the last inspiration that
    // burst.
    const Vec2 position =
        action->inFever ? action->touchPosition + Vec2{0, CHAIN_POPUP_RISE} : action->lastInspirationPosition;
    UIComboCount::showChainPopup(position, number, action->inFever, _root, Z_POPUP);
    // The controller's level is brought up to date first, because the event sends whatever level
    // it holds at that moment.
    _controller->updateCurrentBGMLevelNoiseTouch(false);
    StageEvent::sendEvent_setBgmLevel(_controller->getCurrentBGMLevel(), true);
    // A number of 1 gets the first cheer, 2 to 5 the second, 6 and up the third. In fever the
    // number is a percentage, so 6 percent already earns the third.
    SoundUtils::playSe(number == 1 ? SE_GAME_CHAIN_BRAVO : number <= 5 ? SE_GAME_CHAIN_BRAVO2 : SE_GAME_CHAIN_BRAVO7);
}

void StageLayer_Game::showComboPopup(const ActionQueueData* action)
{
    // A single step of combo is too little for a popup; it takes an increment of at least 2.
    if (action && action->getMaxComboIncrementCount() >= 2)
        UIComboCount::showComboBonusPopup(action->lastComboPosition, _root, Z_POPUP);
}

void StageLayer_Game::resetComboCount()
{
    if (_comboCount)
        _comboCount->resetComboCount();
}

void StageLayer_Game::addScore(int32_t score, bool isBossScore)
{
    if (_controller->checkScoreIsEnabledMode())
        _controller->addRecord_Score(score, isBossScore);
}

// What flies from a burst

void StageLayer_Game::_createKirakiraNode(const ActionQueueData* action, const InspirationNode* node)
{
    // The limit itself is still excluded, so the eighth burst of an action is the first one to
    // sparkle.
    if (!checkOptionShowEffect() || !action || !node || action->getBurstCount() <= KIRAKIRA_MIN_BURSTS ||
        !checkTypeIsInspiration(node->getInspirationType()))
        return;
    engine::ParticleSystem* sparkles = engine::ParticleSystem::create(KIRAKIRA_PARTICLE);
    if (!sparkles)
        return;
    engine::ParticleSettings& settings = sparkles->settings();
    settings.emissionRate *= KIRAKIRA_RATE;
    const engine::Rgb tint = colorIndexToCommonColor(node->getColorIndex());
    for (engine::Varied<engine::ColorF>* color : {&settings.startColor, &settings.endColor}) {
        // Only the hue is replaced. Each colour keeps the alpha from the particle file, so the
        // sparkles fade as they were designed to.
        const float alpha = color->value.a;
        color->value = engine::ColorF::from(engine::Rgba(tint));
        color->value.a = alpha;
    }
    sparkles->setTag(PASSING_TAG);
    sparkles->setRemovesWhenFinished(true);
    sparkles->setPosition(node->getPosition());
    _root->addChild(sparkles, Z_KIRAKIRA);
    // Stopping ends the emission after half a second; the node then removes itself once it has
    // finished. The action runs on the sparkles themselves, so the plain pointer it captures is
    // valid whenever it fires.
    sparkles->runAction(act::after(KIRAKIRA_TIME, [sparkles] { sparkles->stop(); }));
}

void StageLayer_Game::_createComboPowerEffect(const ActionQueueData*, const InspirationNode* node)
{
    if (!node || node->getComboCount() < 1)
        return;
    if (_comboCount)
        _comboCount->registComboEffect(_root, Z_COMBO_POWER, node->getPosition(), node->getComboCount());
}

void StageLayer_Game::_createAccumulatePowerEffect(const InspirationNode* node, bool inFever)
{
    if (!node || !checkTypeIsInspiration(node->getInspirationType()))
        return;
    const eColorIndex color = node->getColorIndex();
    // Pink heals, so its power flies to the player's HP and not to a dancer.
    if (color == eColorIndex::Pink)
        return __createAccumulatePowerEffectSub(node->getPosition(), _playerHpAnchor, eColorIndex::Pink);
    for (const LauncherParam& launcher : _launchers) {
        if (!launcher.unit)
            continue;
        const auto attribute = static_cast<eColorIndex>(launcher.unit->getAttribute());
        // Rainbow suits each dancer, whatever the attribute, but during fever it flies only to
        // those that had damage pending when the fever began.
        if (color == eColorIndex::Rainbow) {
            if (inFever && launcher.unit->pendingDamageAtFeverStart <= 0)
                continue;
        } else if (attribute != color) {
            continue;
        }
        __createAccumulatePowerEffectSub(node->getPosition(), launcher.charaPosition, attribute);
    }
}

void StageLayer_Game::__createAccumulatePowerEffectSub(const Vec2& from, const Vec2& to, eColorIndex color)
{
    if (!_root)
        return;
    const bool heart = color == eColorIndex::Pink;
    Node* effect = LayoutCache::createRecycleNodeAndTimeline(heart ? HEART_EFFECT : POWER_EFFECT);
    if (!effect)
        return;
    const engine::Rgb tint = colorIndexToBurstPowerColor(color);
    if (!heart)
        if (Node* normal = effect->tryFind("//normal"))
            normal->setColor(tint);
    // The animation loops for as long as the flight lasts, since the node's removal is what ends
    // it.
    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(effect))
        timeline->play("play", true);
    effect->setPosition(from);
    _root->addChild(effect, Z_POWER_EFFECT);
    effect->runAction(act::sequence(act::moveTo(POWER_FLY_TIME, to), act::removeSelf()));
    if (heart)
        return;

    // The streak trails the power by 20 along the line of flight. From (0, 0) to (0, 300) it runs
    // from (0, -20) to (0, 280) in the same time, so the gap stays constant.
    const Vec2 way = (to - from).normalized();
    CustomMotionStreak* streak =
        CustomMotionStreak::create(STREAK_FADE, STREAK_SEGMENT, STREAK_WIDTH, tint, STREAK_PICTURE);
    if (!streak)
        return;
    streak->scheduleUpdate(1);
    streak->setPosition(from - way * STREAK_INSET);
    _root->addChild(streak, Z_POWER_STREAK);
    streak->runAction(act::sequence(act::moveTo(POWER_FLY_TIME, to - way * STREAK_INSET), act::removeSelf()));
}

// Drops

void StageLayer_Game::addTreasureProduction(const Vec2& position, int32_t kind, bool scatter, bool inTurn)
{
    // In modes without treasure the drop is neither shown nor recorded.
    if (!_controller->checkDropTreasureIsEnabledMode())
        return;
    const bool rare = kind == 1;
    Node* icon = _getNodePtr(_dropNode, rare ? "drop2/icon" : "drop/icon");
    SoundUtils::playSe(rare ? SE_GAME_DROP_R : SE_GAME_DROP_N);
    SoundUtils::playSe(SE_GAME_CHEER_M);

    Node* effect = nullptr;
    if (icon) {
        // The counter's icon lies in another part of the tree, so its world position is brought
        // into the battle root's space by taking off the design origin.
        const Vec2 target = icon->getWorldPosition() - _designRect.origin;
        effect = LayoutCache::createNodeAndTimeline(fmt::format("stage/treasure_ef_get_{:02d}.csb", rare ? 2 : 1),
                                                    TREASURE_TIMELINE_PRIORITY);
        if (effect) {
            effect->setVisible(false);
            Vec2 start = position;
            float wait = 0;
            // Scattered drops start up to 100 to the side and 50 up or down, and wait up to a
            // second, so that several from one spot can be told apart.
            if (scatter) {
                start += Vec2{uniform(-100, 100), uniform(-50, 50)};
                wait = uniform(0, 1);
            }
            effect->setPosition(start);
            const auto beat = static_cast<float>(_controller->getSecPerBeat());
            // The counter is marked only on arrival: after the wait, the 1.5 seconds on show and
            // one beat of flight.
            effect->runAction(act::sequence(
                act::delay(wait), act::show(),
                [effect] {
                    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(effect))
                        timeline->play("play", false);
                },
                act::delay(TREASURE_WAIT), act::moveTo(beat, target), [this, rare] { _markDropChanged(rare); },
                act::removeSelf()));
            _root->addChild(effect, Z_DROP);
        }
    }
    // The record is made at once and does not depend on the animation. Without an effect nothing
    // would arrive later, so the counter is marked straight away below.
    _controller->addRecord_TreasureDrop(inTurn, rare, 1);
    if (!effect)
        _markDropChanged(rare);
}

void StageLayer_Game::_markDropChanged(bool rare)
{
    (rare ? _dropsChanged.rare : _dropsChanged.normal) = true;
}

bool StageLayer_Game::takeDropCounterChange(int32_t kind)
{
    bool& changed = kind == 1 ? _dropsChanged.rare : _dropsChanged.normal;
    // Reading clears the mark, so a change is reported once. Two drops of a kind that land between
    // two reads give a single true.
    return std::exchange(changed, false);
}

void StageLayer_Game::addChipProductFromBoss(int32_t chips)
{
    if (chips <= 0)
        return;
    // Taken before the chips are added, because the number on the panel rolls from the old total
    // to the new one.
    const int32_t before = _controller->getChip();
    _controller->addChip(chips);
    Node* layout = LayoutCache::createNodeAndTimeline(CHIP_LAYOUT);
    if (!layout)
        return;
    Node* panel = layout->tryFind("//pq_chip");
    auto* number = layout->tryFind<engine::Text>("//pq_chip/pq_num");
    if (number)
        number->setString(NodeCounter::format(before, true));
    if (!panel)
        return;  // neither chips nor number without their panel; the total has grown all the same

    const auto beat = static_cast<float>(_controller->getSecPerBeat());
    const auto quarter = static_cast<float>(_controller->getSecPerQuarterBeat());
    const int32_t count = countFlyingChips(chips);
    const Vec2 from = _getUnitRootPosition(_controller->getEnemyUnit());
    layout->setTag(PASSING_TAG);
    _root->addChild(layout, Z_DROP);
    // Measured only after the layout has joined the root, since a world position depends on the
    // parents above it.
    const Vec2 target = panel->getWorldPosition() - _designRect.origin;
    for (int32_t i = 0; i < count; ++i) {
        engine::SpriteFrame* frame = engine::spriteFrames().resolve(CHIP_FRAME);
        // Without the picture the loop ends, but the panel still comes up and its number still
        // rolls.
        engine::Sprite* chip = frame ? engine::Sprite::create(frame) : nullptr;
        if (!chip)
            break;
        chip->setTag(PASSING_TAG);
        chip->setOpacity(0);
        chip->setPosition(from);
        _root->addChild(chip, Z_DROP);
        const Vec2 hop{uniform(-200, 200), uniform(-20, 20)};
        // The starts are spread over one beat: with 10 chips, each sets off a tenth of a beat
        // after the last. The turn takes three beats and outlasts the hop, so a chip heads for the
        // panel three beats after its own start and lands one beat later.
        chip->runAction(act::sequence(
            act::delay(static_cast<float>(i) * beat / static_cast<float>(count)), act::fadeOut(0),
            [] { SoundUtils::playSe(SE_GAME_TIP); },
            act::spawn(act::jumpBy(uniform(beat, beat * 2), hop, uniform(100, 200), 1),
                       act::rotateBy(beat * 3, engine::Vec3{0, 1080, 0}), act::fadeIn(quarter)),
            act::moveTo(beat, target), act::removeSelf()));
    }
    panel->setVisible(false);
    // Counted in beats, the panel appears at 3, its number rolls until 4, and it goes at 7. The
    // panel and number belong to the layout that runs these steps, so the captured pointers live
    // as long as the steps do.
    layout->runAction(act::sequence(
        act::delay(beat * CHIP_PANEL_WAIT_BEATS),
        [this, panel, number, before, chips, beat] {
            panel->setVisible(true);
            addCounter(number, before, before + chips, beat, true);
        },
        act::delay(beat * CHIP_PANEL_SHOWN_BEATS), [panel] { panel->setVisible(false); }, act::removeSelf()));
}
