/*
 * Shows blows and heals as numbers, gauge motions, sounds and effects, and books their hit points
 * in two steps. A player's attack flies as a number to the enemy and becomes a blow on landing;
 * the blow's action adds to the team's pendingDamage, and heals subtract from it. updateDamage
 * later takes that sum off the hit points, and for the enemy goes on to the smoke and explosions
 * at its booth. The booths' running totals and the damage forecast read the launchers' pending
 * attacks and leave the hit points alone.
 */
#include "base/app/GameApp.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/DamageRecords.h"
#include "battle/engine/records/StageTeamData.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/Random.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/crowd/AudienceDrawLayer.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/hud/DamageCountNode.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "screens/battle/hud/HitEffectNode.h"
#include "screens/battle/view/EffectManager.h"
#include "sound/Player.h"
#include "ui/Ui.h"
#include "ui/actions/ShakeAction.h"

#include <cmath>
#include <numbers>

using engine::Node;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr int32_t PASSING_TAG = 10000;
// Marks the smokes that still wait on the enemy's sprite, so that _resetEnemyDamageEffect can stop
// them.
constexpr int32_t SMOKE_ACTION_TAG = 1000;

// z orders on the battle root
constexpr int32_t Z_NUMBER = 40050;
// Lies under Z_NUMBER, so flying numbers pass in front of the running totals; the plates lie
// behind both.
constexpr int32_t Z_SUM_NUMBER = 40030;
constexpr int32_t Z_NUMBER_PLATE = 2000;
constexpr int32_t Z_HIT_EFFECT = 1520;
constexpr int32_t Z_SPEAKER_EXPLOSION = 1000;
constexpr int32_t Z_HEAL_EFFECT = 30;

// The keys of the damage position table.
constexpr int32_t POSITIONS_ENEMY_FIXED = 5;
constexpr int32_t POSITIONS_PLAYER_FIXED = 6;
constexpr int32_t POSITIONS_NETWORK_PLAYER = 7;
// The kinds 1 to 4 are themselves keys of the position table, so they must not run into the keys 5
// to 7 above.
constexpr int32_t ATTACK_KINDS = 4;
constexpr int32_t ATTACK_SLOTS = 4;
constexpr float NETWORK_HIT_SPACING = 50;
constexpr float NETWORK_HIT_PUSH = 100;

// The rate at which a blow is neither strong nor weak. Above it a blow counts as effective, and at
// exactly this rate it gets no plate behind its number.
constexpr int32_t NEUTRAL_RATE = 100;
constexpr int32_t HEAL_COLOR = 5;
constexpr float PINCH_SHARE = 0.25f;

constexpr float SHAKE_TIME = 0.5f;
constexpr float ENEMY_SHAKE_TIME = 1;
constexpr float ENEMY_SHAKE = 5;
constexpr float HEAL_STACK_STEP = 50;
constexpr float HEAL_DROP = 10;
constexpr float COUNT_NODE_KEY_SCALE = 0.125f;
constexpr const char* HEAL_EFFECT = "effect/ef007.csb";
constexpr const char* SPEAKER_EXPLOSION = "stage/ui_05_edead02.csb";
constexpr int32_t ENEMY_DAMAGE_CONTROL = 5;  // the share of the enemy's health that one blow takes

constexpr float SUM_RISE = 180;
constexpr uint8_t SUM_OPACITY = 192;
constexpr float BOOTH_SHARE_OF_GAP = 0.85f;

// One stage of damage at the enemy's booth: its bit in _enemyDamageEffectFlag, the percentage of
// health it starts below, the anchor on the enemy's sprite, and the particle shown there. Each
// stage needs a bit of its own.
struct Smoke {
    int32_t bit;
    int32_t belowPercent;
    const char* node;
    const char* particle;
};
// Must stay ordered from the highest threshold down, because _updateEnemyDamageEffect walks it in
// this order to space out the delays and treats the first entry specially.
constexpr Smoke SMOKES[] = {
    {1, 50, "//pq_pos_smoke/1", "stage/particle/ef_smoke_l.plist"},
    {2, 30, "//pq_pos_smoke/2", "stage/particle/ef_smoke_r.plist"},
    {4, 10, "//pq_pos_smoke/3", "stage/particle/ef_smoke_c.plist"},
};

// Looks through the direct children alone, not deeper, and returns the first of the wanted type,
// or null.
template <class T>
T* findRootChild(const Node* root)
{
    if (!root)
        return nullptr;
    for (Node* child : root->getChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

/// Takes what is pending off the team's hit points: below 1 it heals up to the most, else it hurts down to 0.
void applyPending(StageTeamData& team)
{
    // The sums are done in 64 bits so that a large heal cannot overflow before it is capped. With
    // 900 of 1000 hit points and -300 pending, 1200 is cut to 1000; with 200 left and 500 pending,
    // -300 becomes 0. Clearing the pending sum makes sure it is applied once.
    const auto pending = static_cast<int64_t>(team.pendingDamage);
    team.pendingDamage = 0;
    const int64_t hp = team.hp;
    team.hp = static_cast<int32_t>(pending < 1 ? std::min(hp - pending, static_cast<int64_t>(team.maxHp))
                                               : std::max(hp - pending, int64_t{0}));
}

/// The hop of a number that grows for a moment, in place.
engine::Action* punch(float height)
{
    // The growing and shrinking take 0.15 seconds each and so fill the 0.3 seconds of the jump.
    // The number ends where it began, at scale 1, so this suits numbers whose resting scale is 1.
    return act::spawn(act::jumpBy(0.3f, {}, height, 1),
                      act::sequence(act::easeOut(act::scaleTo(0.15f, 2), 2), act::easeIn(act::scaleTo(0.15f, 1), 2)));
}

}  // namespace

// Damage positions

int32_t StageLayer_Game::InnerData::pushCountNodeMap(Node* node, const Vec2& spot)
{
    // Numbers that have left the stage free their places. This has to come before the new node
    // goes in: the caller adds it to the root afterwards, so it is not running yet and would be
    // thrown out at once.
    for (auto& [key, nodes] : countNodes)
        std::erase_if(nodes, [](const engine::Ref<Node>& held) { return !held->isRunning(); });
    // Folds the spot into one number, row by row, so heals at the same spot share a list. On a
    // design 1000 wide, the spot (80, 20) gives (80 + 20000) * 0.125 = 2510.
    const float key = (spot.x + spot.y * GameApp::getDesignRect().size.width) * COUNT_NODE_KEY_SCALE;
    std::vector<engine::Ref<Node>>& nodes = countNodes[key];
    nodes.emplace_back(node);
    // The number of nodes that already stood on the spot: 0 for the first, 1 for the second.
    return static_cast<int32_t>(nodes.size()) - 1;
}

// Turns shares of the design size into a point: on a 1000 by 600 design, (0.5, 0.3) is (500, 180).
// The origin of the rectangle is not added.
Vec2 StageLayer_Game::_boardPoint(float x, float y) const
{
    return {_designRect.size.width * x, _designRect.size.height * y};
}

Vec2 StageLayer_Game::getDamagePositionPlayerHpFixed() const
{
    const std::span<const DamagePosition> rows = _inner->getDamagePositions(POSITIONS_PLAYER_FIXED);
    return rows.empty() ? _boardPoint(0.5f, 0.3f) : rows.front().calcVec2();
}

Vec2 StageLayer_Game::getDamagePositionEnemyHpFixed() const
{
    const std::span<const DamagePosition> rows = _inner->getDamagePositions(POSITIONS_ENEMY_FIXED);
    return rows.empty() ? _boardPoint(0.5f, 0.3f) : rows.front().calcVec2();
}

Vec2 StageLayer_Game::getDamagePositionEnemyHpFromPlayerAttack(int32_t slot, int32_t kind) const
{
    // Values out of range fall back to kind 1 and slot 0 instead of failing. The skill attack
    // relies on this: it passes 0 for both and gets the first row of key 1.
    const int32_t key = kind >= 1 && kind <= ATTACK_KINDS ? kind : 1;
    const auto index = static_cast<size_t>(slot >= 0 && slot < ATTACK_SLOTS ? slot : 0);
    const std::span<const DamagePosition> rows = _inner->getDamagePositions(key);
    return index < rows.size() ? rows[index].calcVec2() : _boardPoint(0.5f, 0.7f);
}

Vec2 StageLayer_Game::getDamagePositionEnemyHpFromNetworkPlayer()
{
    const std::span<const DamagePosition> rows = _inner->getDamagePositions(POSITIONS_NETWORK_PLAYER);
    if (rows.empty())
        return _boardPoint(0.5f, 0.3f);
    // The row is picked at random, which needs at least one row; hence the check for an empty
    // table first.
    Vec2 point = rows[engine::Random::shared().below(static_cast<uint32_t>(rows.size()))].calcVec2();
    if (const std::optional<Vec2> last = _inner->lastNetworkHit) {
        // Hits of the others never pile up on one spot; one that falls on the very spot moves up.
        const Vec2 away = point - *last;
        // With the last hit at (500, 300) and (530, 300) drawn, the gap of 30 is under 50, so the
        // point moves on in the same direction to (600, 300). A gap of zero has no direction to
        // normalize, so it needs one of its own.
        if (away.length() < NETWORK_HIT_SPACING)
            point = *last + (away.lengthSquared() > 0 ? away.normalized() : Vec2{0, 1}) * NETWORK_HIT_PUSH;
    }
    // Keeps the point after the push, so the next hit is measured from where this one was really
    // shown.
    _inner->lastNetworkHit = point;
    return point;
}

// The gauges

engine::Action* StageLayer_Game::_gaugeAction(int32_t key, eColorIndex color, bool heal) const
{
    // A team without a gauge gets an empty delay, so callers can put the result among their
    // actions without checking for null.
    HPGaugeNodeAccessor* gauge = getHPGaugeNodeAccessor(key);
    if (!gauge)
        return act::delay(0);
    // A heal is decided first, so the color matters for damage alone.
    if (heal)
        return gauge->createActionHeal();
    return color == eColorIndex::Poison ? gauge->createActionPoison() : gauge->createActionDamage();
}

// Numbers

DamageCountNode* StageLayer_Game::createDamageCountNode(bool player, int32_t value, bool damage, bool effective) const
{
    // Once the stage is cleared or lost no more numbers appear. Callers must expect null here, and
    // since the pending hit points are booked by the number's action, a blow or heal without a
    // number books none.
    const StageProgress progress = getStageProgress();
    if (progress == StageProgress::StageClear || progress == StageProgress::Lost)
        return nullptr;
    DamageCountNode* number = DamageCountNode::create();
    if (!number)
        return nullptr;
    number->setFormat(player, damage, effective, false);
    // The count is shown without its sign; whether it is damage or a heal is told by the format.
    number->setCount(std::abs(value), 0);
    return number;
}

// The plate behind a blow's number, or null for a neutral rate or a layout that cannot be used.
// The caller places it and adds it to the root.
Node* StageLayer_Game::createDamageCountBgNode(int32_t damage, int32_t rate, float seconds) const
{
    if (rate == NEUTRAL_RATE)
        return nullptr;
    const bool effective = rate > NEUTRAL_RATE;
    Node* plate = LayoutCache::createNodeAndTimeline(effective ? "stage/ui_05_damage_count_bg01.csb"
                                                               : "stage/ui_05_damage_count_bg02.csb");
    if (!plate)
        return nullptr;
    engine::Timeline* timeline = LayoutCache::getTimelineFromNode(plate);
    if (!timeline) {
        plate->cleanup();
        return nullptr;
    }
    plate->setTag(PASSING_TAG);
    // The plate is scaled by the number of digits: a damage of 1234 looks up the row for 4.
    // Without a row the layout keeps its own size.
    const auto digits = static_cast<int32_t>(std::to_string(std::abs(damage)).size());
    if (const IngameDamageBg* row = _inner->getDamageBg(digits)) {
        const double x = effective ? row->high_scl_x : row->low_scl_x;
        const double y = effective ? row->high_scl_y : row->low_scl_y;
        plate->setScale(static_cast<float>(x), static_cast<float>(y));
    }
    // The actions run long after this method has returned, so they share a reference that keeps
    // the timeline alive until the closing part has been started.
    engine::Ref<engine::Timeline> held(timeline);
    plate->runAction(act::sequence([held] { held->play("in", false); }, act::delay(seconds),
                                   [held, plate] { held->playThen("out", [plate] { plate->removeFromParent(); }); }));
    return plate;
}

// Blows and heals

void StageLayer_Game::createAction_EnemyHpDamage(int32_t damage, int32_t rate, const Vec2& position, eColorIndex color)
{
    // A negative damage is a heal of the same size, so the code below can count on zero or more.
    if (damage < 0)
        return createAction_EnemyHpRecover(-damage, position);
    _controller->addRecord_AttackDamage(damage);
    // The event carries the change in hit points, so a blow is sent as a negative amount and a
    // heal as a positive one.
    _sendEnemyHPEvent(-damage, color, false);
    DamageCountNode* number = createDamageCountNode(false, damage, true, rate > NEUTRAL_RATE);
    if (!number)
        return;
    number->setTag(PASSING_TAG);
    number->setColorIndex(color);
    number->setScale(1.0f);
    number->setPosition(position);
    _root->addChild(number, Z_NUMBER);

    // These run at the same time on the number: the gauge, the number's own landing, the hit
    // effect and the booking of the damage.
    engine::ActionList together;
    together.push_back(_gaugeAction(TeamIndex::Enemy, color, false));
    // The two steps of zero length set the starting state, large and half faded, from which the
    // number shrinks to 1.2 and becomes solid in 0.3 seconds.
    together.push_back(act::sequence(act::scaleTo(0, 2.4f), act::fadeTo(0, 127),
                                     act::spawn(act::scaleTo(0.3f, 1.2f), act::fadeTo(0.3f, 255))));
    // Decided when the blow is made, not when its actions run.
    if (getStageProgress() == StageProgress::Playing) {
        together.push_back(act::call([this, position, color, rate, damage] {
            if (HitEffectNode* hit = HitEffectNode::create(static_cast<int32_t>(color), rate > NEUTRAL_RATE)) {
                hit->setTag(PASSING_TAG);
                hit->setPosition(position);
                hit->showEffect();
                _root->addChild(hit, Z_HIT_EFFECT);
            }
            // Poison takes health without making the enemy flinch.
            if (color != eColorIndex::Poison && _enemySprite)
                _enemySprite->setDamageMotion(damage);
        }));
    }
    together.push_back(act::call([this, damage] {
        StageTeamData* enemies = _controller->getEnemyTeam();
        const char* cue = SoundUtils::SE_INDEX2NAME(SE_GAME_EDMG);
        if (SoundPlayer* player = cue ? SoundUtils::getSePlayer(cue, true) : nullptr)
            if (sound::Player* handle = player->getHandle()) {
                // The share is worked out in floating point: 200 of 1000 gives 0.2, where whole
                // numbers would give 0. The 1 stands in for a missing team or an empty maximum and
                // avoids dividing by zero.
                const double most = enemies && enemies->maxHp > 0 ? enemies->maxHp : 1;
                // Set before the cue is played below, so that this very blow sounds according to
                // its size.
                handle->setControl(ENEMY_DAMAGE_CONTROL, static_cast<float>(damage / most));
                handle->apply();
            }
        if (cue)
            _playSeInGame(cue);
        // The hit points themselves are left for updateDamage, so blows landing together are
        // summed and applied in one go.
        if (enemies)
            enemies->pendingDamage += damage;
    }));
    number->runAction(
        act::sequence(act::spawn(std::move(together)), act::delay(1), act::fadeOut(0.5f), act::removeSelf()));

    if (Node* plate = createDamageCountBgNode(damage, rate, 1.5f)) {
        plate->setPosition(position);
        _root->addChild(plate, Z_NUMBER_PLATE);
    }
}

void StageLayer_Game::createAction_EnemyHpRecover(int32_t amount, const Vec2& position)
{
    StageTeamData* enemies = _controller->getEnemyTeam();
    if (amount <= 0 || !enemies)
        return;
    _sendEnemyHPEvent(amount, static_cast<eColorIndex>(HEAL_COLOR), false);
    // An enemy that is already down is not brought back: nothing is added to the pending sum.
    if (enemies->hp <= 0)
        return;
    DamageCountNode* number = createDamageCountNode(false, amount, false, false);
    if (!number)
        return;
    number->setTag(PASSING_TAG);
    number->setColorIndex(eColorIndex::Pink);
    number->setPosition(position);
    // Hidden until its action begins, which shows it and sets the large, half faded starting state
    // together, so it is not seen at its plain size first.
    number->setVisible(false);
    _root->addChild(number, Z_NUMBER);
    // The number stays for one beat and fades over the next, in time with the song: at half a
    // second a beat, both take half a second.
    const auto beat = static_cast<float>(_controller->getSecPerBeat());
    number->runAction(act::sequence(act::show(),
                                    act::spawn(
                                        _gaugeAction(TeamIndex::Enemy, eColorIndex::Pink, true),
                                        [this, amount] {
                                            // A heal is pending damage below zero: 300 healed
                                            // after a blow of 500 leaves 200 to take off.
                                            if (StageTeamData* team = _controller->getEnemyTeam())
                                                team->pendingDamage -= amount;
                                        },
                                        act::sequence(act::scaleTo(0, 2), act::fadeTo(0, 127),
                                                      act::spawn(act::scaleTo(0.3f, 1), act::fadeTo(0.3f, 255)))),
                                    act::delay(beat), act::fadeOut(beat), act::removeSelf()));
}

void StageLayer_Game::createAction_PlayerHpDamage(int32_t damage, const Vec2& position, eColorIndex color, bool rise)
{
    if (damage < 0)
        return createAction_PlayerHpRecover(-damage, position, false, true);
    _controller->addRecord_HarmDamage(damage);
    DamageCountNode* number = createDamageCountNode(true, damage, true, false);
    if (!number)
        return;
    number->setTag(PASSING_TAG);
    number->setPosition(position);
    _root->addChild(number, Z_NUMBER);

    const IngameSetting& setting = _controller->getSetting();
    const StageTeamData* players = _controller->getPlayerTeam();
    // Poison has its own strength, whatever the damage. For the rest the border is a percentage of
    // the most hit points: with 1000 and a border of 30, a blow of 300 or more shakes with the
    // stronger range.
    double shake = setting.damage_shake_range;
    if (color == eColorIndex::Poison)
        shake = setting.damage_shake_range_dot;
    else if (players && damage >= players->maxHp * setting.player_damage_border / 100)
        shake = setting.damage_shake_range2;

    engine::ActionList together;
    if (shake > 0) {
        const auto strength = static_cast<float>(shake);
        // The shake is aimed at the whole layer, while the other actions of this list move the
        // number that runs them.
        together.push_back(act::on(this, ShakeAction::create(SHAKE_TIME, {strength, strength})));
    }
    together.push_back(_gaugeAction(TeamIndex::Player, color, false));
    together.push_back(act::call([this, damage] {
        _playSeInGame(SE_GAME_PDMG);
        if (StageTeamData* team = _controller->getPlayerTeam())
            team->pendingDamage += damage;
    }));
    together.push_back(act::sequence(act::scaleTo(0, 4), act::scaleTo(0.5f, 2)));
    // The fade ends after 1.5 + 0.5 = 2 seconds, the same time the rise below takes, so the number
    // is still climbing as it vanishes.
    together.push_back(act::sequence(act::delay(1.5f), act::fadeOut(0.5f)));
    if (rise)
        together.push_back(act::moveBy(2, {0, 80}));
    number->runAction(act::sequence(act::spawn(std::move(together)), act::removeSelf()));
}

// A team that is down is healed only with evenIfDown. With stack, heals on the same spot are shown
// above each other.
void StageLayer_Game::createAction_PlayerHpRecover(int32_t amount, const Vec2& position, bool evenIfDown, bool stack)
{
    const StageTeamData* players = _controller->getPlayerTeam();
    if (amount <= 0 || !players || (!evenIfDown && players->hp <= 0))
        return;
    DamageCountNode* number = createDamageCountNode(true, amount, false, false);
    if (number) {
        Vec2 spot = position;
        // The first heal on a spot stays there, the second stands 50 higher, the third 100. The
        // list is keyed by the position asked for and not by the raised one, otherwise each heal
        // would open a list of its own.
        if (stack)
            spot.y += HEAL_STACK_STEP * static_cast<float>(_inner->pushCountNodeMap(number, position));
        number->setTag(PASSING_TAG);
        number->setColorIndex(eColorIndex::Pink);
        // Starts 10 below its place, and the action lifts it by the same amount, so it comes to
        // rest exactly on the spot.
        number->setPosition(spot - Vec2{0, HEAL_DROP});
        _root->addChild(number, Z_NUMBER);
        number->runAction(
            act::sequence(act::spawn(
                              _gaugeAction(TeamIndex::Player, eColorIndex::Pink, true),
                              [this, amount] {
                                  if (StageTeamData* team = _controller->getPlayerTeam())
                                      team->pendingDamage -= amount;
                              },
                              act::moveBy(0.5f, {0, HEAL_DROP}), act::sequence(act::delay(0.5f), act::fadeOut(0.5f))),
                          act::removeSelf()));
    }
    // The glow over the dancers does not depend on the number and is played even when none could
    // be made.
    if (!_layerPlayer)
        return;
    for (const LauncherParam& launcher : _launchers)
        if (Node* effect = EffectManager::playDisposable(HEAL_EFFECT, "play", _layerPlayer, Z_HEAL_EFFECT)) {
            effect->setTag(PASSING_TAG);
            effect->setPosition(launcher.charaPosition);
        }
}

// The flying numbers of an attack

engine::Action* StageLayer_Game::createAction_EnemyHpDamageFromPlayerTurn(SDamageResult* result, const Vec2& from,
                                                                          float flyTime, int32_t slot, int32_t kind)
{
    if (!result)
        return nullptr;
    StageController& controller = *_controller;
    const int32_t combo = controller.getComboCount(true);
    // Has to be read before the combo bonus is added, since addComboBonus works on the caller's
    // own result. The number starts with this value and counts up to the one read afterwards.
    const float before = result->damage;
    double bonus = 1.0;
    if (combo >= 1)
        bonus = controller.addComboBonus(result, controller.getComboCount(false), controller.getComboCountInFever());
    const float after = result->damage;
    const Vec2 target = getDamagePositionEnemyHpFromPlayerAttack(slot, kind);

    DamageCountNode* number = createDamageCountNode(false, static_cast<int32_t>(std::ceil(before)), true, false);
    if (!number)
        return nullptr;
    number->setTag(PASSING_TAG);
    number->setColorIndex(static_cast<eColorIndex>(result->attribute));
    number->setScale(1.0f);
    number->setPosition(from);
    number->setVisible(true);
    // The four dancers' numbers start side by side over their booths and swell as the combo is added.
    number->setFitWidth(boothNumberWidth(from.x));
    _root->addChild(number, Z_NUMBER);

    engine::ActionList steps;
    // With a combo the number waits 0.5 seconds, counts up for 0.6 and hops twice for 0.3 each, so
    // it sets off after 1.7 seconds. Without one it flies at once.
    if (combo >= 1) {
        steps.push_back(act::delay(0.5f));
        steps.push_back(act::call([this, number, after] {
            _playSeInGame(SE_GAME_CHAIN_MOV);
            number->setCount(static_cast<int32_t>(std::ceil(after)), 0.6f);
        }));
        steps.push_back(act::delay(0.6f));
        for (int32_t n = 0; n < 2; ++n)
            steps.push_back(act::spawn([] { SoundUtils::playSe(SE_GAME_CHAIN_ADD); }, punch(100)));
    }
    steps.push_back(act::moveTo(flyTime, target));
    // The blow is worked out on landing, by which time the caller's result may have changed or
    // gone, so the action carries its own copy. The calculation takes that copy by a plain
    // pointer, hence the mutable lambda.
    steps.push_back(act::call([this, copy = *result, bonus, target]() mutable {
        AttackRecordData record;
        record.chain = bonus;
        record.attribute = 1.0;
        const float damage = _controller->calcEnemyHpDamage(&copy, nullptr, &record);
        // The advantage is read from the copy after the calculation has run on it.
        createAction_EnemyHpDamage(static_cast<int32_t>(damage), copy.advantage, target,
                                   static_cast<eColorIndex>(copy.attribute));
    }));
    steps.push_back(act::removeSelf());
    return number->runAction(act::sequence(std::move(steps)));
}

void StageLayer_Game::createAction_EnemyHpDamageFromPlayerSkill(SDamageResult* result, const Vec2& from, float flyTime)
{
    if (!result)
        return;
    SDamageResult copy = *result;
    // Unlike a dancer's attack, a skill's damage is settled before the number flies. The work is
    // done on a copy, so the caller's result stays as it was and the flying number still shows its
    // damage.
    const float damage = _controller->calcEnemyHpDamage(&copy, nullptr, nullptr);
    const Vec2 target = getDamagePositionEnemyHpFromPlayerAttack(0, 0);
    const auto color = static_cast<eColorIndex>(result->attribute);
    DamageCountNode* number = createDamageCountNode(false, static_cast<int32_t>(result->damage), true, false);
    if (!number)
        return;
    number->setTag(PASSING_TAG);
    number->setColorIndex(color);
    number->setScale(1.0f);
    number->setVisible(true);
    // Without a flight time the number starts on the target, and the move below takes no time.
    number->setPosition(flyTime > 0 ? from : target);
    _root->addChild(number, Z_NUMBER);
    number->runAction(act::sequence(
        act::moveTo(std::max(flyTime, 0.0f), target),
        [this, damage, rate = copy.advantage, target, color] {
            createAction_EnemyHpDamage(static_cast<int32_t>(damage), rate, target, color);
        },
        act::removeSelf()));
}

// Applying what is pending

void StageLayer_Game::updateEffect()
{
    pinchProduct(isPlayerInPinch() ? 0 : 1);
}

// True while the stage is being played and the team is below a quarter of its hit points: of 1000,
// 249 is a pinch and 250 is not.
bool StageLayer_Game::isPlayerInPinch() const
{
    const StageTeamData* players = _controller->getPlayerTeam();
    return getStageProgress() == StageProgress::Playing && players &&
           static_cast<float>(players->hp) < PINCH_SHARE * static_cast<float>(players->maxHp);
}

// Moves the pending sums into the hit points, and does so only during play; at other times they
// are left standing. Blows and heals that cancel out to zero cause no update at all.
void StageLayer_Game::updateDamage()
{
    if (getStageProgress() != StageProgress::Playing)
        return;
    if (StageTeamData* players = _controller->getPlayerTeam(); players && players->pendingDamage != 0) {
        applyPending(*players);
        _sendPlayerHPEvent(players->hp);
    }
    if (StageTeamData* enemies = _controller->getEnemyTeam(); enemies && enemies->pendingDamage != 0) {
        applyPending(*enemies);
        // Reads the percentage of health, so it has to follow applyPending.
        _updateEnemyDamageEffect(false);
        if (enemies->hp <= 0)
            if (auto* audience = findRootChild<AudienceDrawLayer>(_root))
                audience->setAction(AudienceDrawLayer::EnemyDown);
    }
}

int32_t StageLayer_Game::calcPendingAttackDamage() const
{
    StageController& controller = *_controller;
    // A forecast on copies: one shared work keeps the barriers as they are, and no attack is recorded.
    SDamagePreCalcWork preCalc;
    int32_t total = 0;
    for (const LauncherParam& launcher : _launchers) {
        if (!launcher.unit || launcher.unit->pendingAttack.damage <= 0)
            continue;
        // The bonus goes onto a copy. Added to the pending attack itself, it would grow with each
        // forecast.
        SDamageResult copy = launcher.unit->pendingAttack;
        controller.addComboBonus(&copy, controller.getComboCount(false), controller.getComboCountInFever());
        // Each attack is cut to a whole number before it is added, as the blows are when they
        // land: 10.7 and 10.7 make 20, not 21.
        total += static_cast<int32_t>(controller.calcEnemyHpDamage(&copy, &preCalc, nullptr));
    }
    return total;
}

// The running total over a booth

void StageLayer_Game::updateSumDamageNode(LauncherParam& launcher)
{
    engine::Ref<DamageCountNode>& held = _sumDamageNodes[launcher.index];
    const Vec2 spot = launcher.charaPosition + Vec2{0, SUM_RISE};
    if (!held) {
        DamageCountNode* number = DamageCountNode::create();
        if (!number)
            return;
        number->setFormat(false, true, false, false);
        if (launcher.unit)
            number->setColorIndex(static_cast<eColorIndex>(launcher.unit->getAttribute()));
        number->setOpacity(SUM_OPACITY);
        number->setPosition(spot);
        number->setTag(PASSING_TAG);
        number->setFitWidth(boothNumberWidth(launcher.charaPosition.x));
        _root->addChild(number, Z_SUM_NUMBER);
        held = number;
    }
    DamageCountNode* number = held.get();
    const float power = launcher.unit ? launcher.unit->pendingAttack.damage : 0;
    // With nothing gathered the number is hidden, not removed, and the next power brings it back.
    if (power <= 0) {
        number->setVisible(false);
        return;
    }
    number->setVisible(true);
    number->setCount(static_cast<int32_t>(std::ceil(power)), 0.3f);
    // A hop cut short leaves the number in midair and swollen. Without putting back the spot here
    // and the scale below, quick updates would let it drift upward.
    if (!number->getActions().empty()) {
        number->stopAllActions();
        number->setPosition(spot);
    }
    number->setScale(1.0f);
    number->runAction(punch(50));
}

// Side by side over the booths, a number may take no more than its booth's share of the row, and the outer booths'
// numbers must keep within the screen's edges however many digits they have.
float StageLayer_Game::boothNumberWidth(float x) const
{
    // Twice the distance to the nearer edge is what fits around x. On a design 1000 wide, x = 100
    // has room for 200; with the nearest booth 150 away that falls to 150, and the result is
    // 127.5.
    float room = 2 * std::min(x, GameApp::getDesignSize().width - x);
    for (const LauncherParam& other : _launchers)
        if (const float apart = std::abs(other.charaPosition.x - x); apart > 0)
            room = std::min(room, apart);
    // A booth outside the screen would have a negative room, which becomes 0.
    return std::max(room, 0.f) * BOOTH_SHARE_OF_GAP;
}

void StageLayer_Game::hideSumCountNode()
{
    for (auto& [index, number] : _sumDamageNodes)
        if (number)
            number->setVisible(false);
}

// The enemy's booth as it takes damage

void StageLayer_Game::_updateEnemyDamageEffect(bool quiet)
{
    const StageTeamData* enemies = _controller->getEnemyTeam();
    if (!enemies)
        return;
    const int32_t percent = enemies->getHPPercent();
    float delay = 0.5f;
    bool started = false;
    for (const Smoke& smoke : SMOKES) {
        // A stage starts once and its bit stays set until the reset, so healing and falling again
        // does not repeat it. At exactly 50 percent the first has not started yet.
        if ((_enemyDamageEffectFlag & smoke.bit) || percent >= smoke.belowPercent)
            continue;
        // The first waits a second, and each further one half a second more.
        delay = smoke.bit == SMOKES[0].bit ? 1.0f : delay + 0.5f;
        if (Node* anchor = _enemySprite ? _enemySprite->tryFind(smoke.node) : nullptr)
            _createNode_EnemyBoothDamageEffect(anchor, !quiet, smoke.particle, delay, smoke.bit);
        // Set even when the sprite or the anchor is missing, so such a stage is not tried again.
        _enemyDamageEffectFlag |= smoke.bit;
        started = true;
    }
    if (!started || !_enemySprite)
        return;
    _enemySprite->setDamageEffectFlag(_enemyDamageEffectFlag);
    if (!quiet)
        _enemySprite->runAction(ShakeAction::create(ENEMY_SHAKE_TIME, {ENEMY_SHAKE, ENEMY_SHAKE}));
}

void StageLayer_Game::_resetEnemyDamageEffect()
{
    // With the bits cleared, all stages can start anew.
    _enemyDamageEffectFlag = 0;
    if (_enemySprite) {
        _enemySprite->stopActionByTag(SMOKE_ACTION_TAG);
        _enemySprite->setDamageEffectFlag(0);
    }
    // Takes away the smoke that already rises. Everything under the anchors goes, so nothing that
    // should outlive a reset may be hung there.
    for (const Smoke& smoke : SMOKES)
        if (Node* anchor = _enemySprite ? _enemySprite->tryFind(smoke.node) : nullptr)
            anchor->removeAllChildren(true);
}

void StageLayer_Game::_createNode_EnemyBoothDamageEffect(Node* node, bool explode, const std::string& particle,
                                                         float delay, int32_t bit)
{
    if (!node || !_enemySprite)
        return;
    engine::ActionList steps;
    if (delay > 0)
        steps.push_back(act::delay(delay));
    // The particle's name is copied into the action, because the reference passed in may be gone
    // when the delay is over. The anchor is held as a plain pointer and has to live as long as the
    // sprite.
    steps.push_back(act::call([this, node, explode, particle, bit] {
        _enemySprite->setDamageEffectFlag(_enemySprite->getDamageEffectFlag() | bit);
        // Turns the anchor's place in the world into one on the root, where the explosions are
        // added.
        const Vec2 at = node->getWorldPosition() - _designRect.origin;
        if (explode)
            _createNode_SpeakerExplotion(_root, Z_SPEAKER_EXPLOSION, at, 4, 0.5f, 100, 0.04f);
        if (Node* smoke = _createParticle_SpeakerSmoke(particle))
            node->addChild(smoke);
    }));
    // On the enemy's sprite, which the anchors belong to, so that a reset stops every smoke that waits.
    _enemySprite->runAction(act::tagged(SMOKE_ACTION_TAG, act::sequence(std::move(steps))));
}

// Makes the smoke without a parent; the caller has to add it to a node. Null if the particle
// cannot be created.
Node* StageLayer_Game::_createParticle_SpeakerSmoke(const std::string& particle) const
{
    engine::ParticleSystem* smoke = engine::ParticleSystem::create(particle);
    if (!smoke)
        return nullptr;
    smoke->setPosition({});
    smoke->setBlend(engine::Blend::Normal);  // which is premultiplied-alpha blending
    smoke->setRemovesWhenFinished(true);
    return smoke;
}

// Sets off a row of explosions that runs from the start in a straight line, in a direction drawn
// at random.
void StageLayer_Game::_createNode_SpeakerExplotion(Node* parent, int32_t z, const Vec2& start, int32_t count,
                                                   float scale, float distance, float interval)
{
    if (!parent)
        return;
    const float angle = engine::Random::shared().real(0, 2 * std::numbers::pi_v<float>);
    const Vec2 step{std::sin(angle) * distance, std::cos(angle) * distance};
    // An empty node that carries the current position and the timing. As a child of the parent it
    // stops along with it, so the plain pointer to the parent stays good for its steps.
    Node* marcher = engine::make<Node>();
    marcher->setPosition(start);
    parent->addChild(marcher);
    // The explosions are added to the parent and not to the marching node, so they play on after
    // it has removed itself.
    const auto blast = [parent, z](Vec2 at, float size) {
        if (Node* effect = EffectManager::playDisposable(SPEAKER_EXPLOSION, "play", parent, z)) {
            effect->setTag(PASSING_TAG);
            effect->setPosition(at);
            effect->setScale(size);
        }
    };
    engine::ActionList steps;
    steps.push_back(act::call([blast, start] { blast(start, 1); }));
    // Runs count + 1 times. With a count of 4, a distance of 100 and an interval of 0.04, five
    // smaller blasts follow the first full-sized one, the last 500 away after 0.2 seconds.
    for (int32_t n = 0; n <= count; ++n) {
        steps.push_back(act::delay(interval));
        steps.push_back(act::call([blast, marcher, step, scale] {
            marcher->setPosition(marcher->getPosition() + step);
            blast(marcher->getPosition(), scale);
        }));
    }
    steps.push_back(act::removeSelf());
    marcher->runAction(act::sequence(std::move(steps)));
}
