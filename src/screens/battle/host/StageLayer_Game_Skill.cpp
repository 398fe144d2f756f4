/*
 * Runs the skills of a battle from request to end. Uses wait in _skillQueue until updateSkillQueue
 * lets them through; _onSkillAction then starts the cool time and walks the skill's chain, where
 * applyBuffToTeam settles the target team before the category decides the effect. Running buffs
 * sit in the lists of their team and its units, and updateSkillTime ages them, plays their ticks
 * and removes the spent ones. Removal raises the buffsChanged flags, which updateBuffIcon reads
 * and clears while it rebuilds icons, looping effects and the table of icons for inspirations.
 */
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/ActionQueueData.h"
#include "data/master/records/SkillRecords.h"
#include "screens/battle/board/BomberNode.h"
#include "screens/battle/board/BuffIcon.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/StageBoard.h"
#include "screens/battle/chara/StageCharaSpriteBase.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/hud/FeverGaugeNode.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "ui/nodes/LayoutCache.h"

#include <cmath>

using engine::Node;
using engine::Ref;
using engine::Vec2;

namespace {

constexpr int32_t EFFECT_CACHE_PRIORITY = 10000;
constexpr const char* BUFF_ICON_LAYOUT = "stage/ui_05_stage_ui_buff_icon.csb";
constexpr const char* GUARD_NULLIFIED = "skill/csd/guard01.csb";
constexpr const char* GUARD_WEAKENED = "skill/csd/guard02.csb";
constexpr int32_t Z_BUFF_ICONS = 40002;
constexpr int32_t Z_SCREEN_EFFECTS = 750;
constexpr int32_t Z_PLAYER_UNIT_EFFECT = 40020;
constexpr int32_t Z_ENEMY_UNIT_EFFECT = 1500;
// The guards sit just above the unit effects, 40021 over 40020 and 1510 over 1500, so a guard is
// drawn over the effect that it answers.
constexpr int32_t Z_PLAYER_GUARD = 40021;
constexpr int32_t Z_ENEMY_GUARD = 1510;
constexpr Vec2 DEFAULT_ICON_SPACING{50, 0};
constexpr int32_t FIELD_ICONS_PER_ROW = 4;
// The floor for the cool time that _onSkillAction sets: a skill whose own value is 0.4 still gets
// 1.0.
constexpr double SHORTEST_COOL_TIME = 1.0;
constexpr uint8_t LEADER_ICON_LIT = 255;
constexpr uint8_t LEADER_ICON_DIM = 64;
// A bit of ef_durability_bit, not a number of turns: updateSkillTurn counts turns for the skills
// that carry it.
constexpr int32_t DURATION_TURNS = 2;
constexpr int32_t FULL_EFFECT = 100;
/// A dancer's bomb goes off over its head.
constexpr Vec2 BOMB_RISE{0, 200};

/// A layout that plays "play" once and goes.
Node* makeOneShotEffect(const std::string& file)
{
    LayoutCache::loadData(file, EFFECT_CACHE_PRIORITY);
    Node* effect = LayoutCache::createNodeAndTimeline(file);
    if (!effect)
        return nullptr;
    if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(effect)) {
        // The effect takes itself out of its parent when "play" ends, so a caller just adds it and
        // keeps no pointer to it.
        timeline->setOnEnd("play", engine::guarded(effect, [effect] { effect->removeFromParent(); }));
        timeline->play("play");
    }
    return effect;
}

// A layout can carry a node named "ofs" whose position is not a place but the step from one icon
// to the next. Without that node the icons stand 50 apart in a line.
Vec2 iconSpacingOf(const Node* root)
{
    const Node* offset = root->getChildByName("ofs");
    return offset ? offset->getPosition() : DEFAULT_ICON_SPACING;
}

// Takes the icons off the screen as well as out of the list; clearing the list alone would leave
// them under their parent.
void removeIcons(std::vector<Ref<BuffIcon>>& icons)
{
    for (const Ref<BuffIcon>& icon : icons)
        icon->removeFromParent();
    icons.clear();
}

// Tells which side the skill acts on, not which side casts it: a strike with ef_target 0 hurts the
// player's team.
bool actsOnPlayerSide(const SkillDataBase& skill)
{
    return skill.ef_target == 0;
}

}  // namespace

// The queue of skill uses

bool StageLayer_Game::pushSkillQueue(StageUnitData* unit, const SkillDataBase* skill, int32_t level)
{
    if (!unit || !skill)
        return false;
    auto* entry = engine::make<StageSkillEntryData>();
    entry->init(unit, skill, level);
    _skillQueue.emplace_back(entry);
    // The reservation marks the unit until the use is played, when _onSkillAction executes it, or
    // until updateSkillQueue cancels it because the team has fallen. Code that takes an entry out
    // in another way has to settle the reservation too.
    unit->setSkillReservation();
    return true;
}

bool StageLayer_Game::pushSkillQueue_UsePlayer(StageUnitData* unit)
{
    return unit && pushSkillQueue(unit, unit->getSkillBase(), unit->getSkillLevel());
}

// Goes through the queued uses from the front. An entry that has to wait keeps its place, and
// later ones may pass it. The local player's use turns into a direction and a record here, with no
// effect applied yet; a partner's use shows its cut-in and takes effect at once.
void StageLayer_Game::updateSkillQueue()
{
    // No use leaves the queue while the beat clock is off.
    if ((getUpdateFlags() & UpdateFlags::BeatClock) == 0)
        return;
    for (auto entry = _skillQueue.begin(); entry != _skillQueue.end();) {
        StageUnitData* unit = (*entry)->unit;
        const SkillDataBase* skill = (*entry)->skill;
        const StageTeamData* team = _controller->getPlayerTeam();
        // The hp is read again for each entry. Once the player's team has none left, the uses are
        // taken out and their reservations cancelled, so that no unit stays reserved for a skill
        // that will not come.
        if (team && team->hp > 0) {
            if (_controller->checkIsSkillWait(skill)) {
                ++entry;
                continue;
            }
            if (unit->teamIndex != TeamIndex::Player) {
                // Nobody uses a skill again before its cool time is over: a partner's next use waits for it here too.
                if (unit->coolTime > 0) {
                    ++entry;
                    continue;
                }
                showOtherPlayerSkillCutin(skill, unit->getSkillLevel(), unit);
                _onSkillAction(skill, unit->getSkillLevel(), unit);
            } else {
                pushDirectionPlayerSkill(unit, skill);
                _controller->addRecord_Skill(skill);
            }
        } else {
            unit->cancelSkillReservation();
        }
        // erase returns the entry that follows, so the loop goes on without an increment; the
        // waiting branches above step forward themselves.
        entry = _skillQueue.erase(entry);
    }
}

// What a skill does

void StageLayer_Game::onSkillAction_UsePlayer(StageUnitData* unit)
{
    if (unit)
        _onSkillAction(unit->getSkillBase(), unit->getSkillLevel(), unit);
}

// The enemy's skills carry no level here and run at level 1.
void StageLayer_Game::onSkillAction_UseEnemy(const SkillDataBase* skill)
{
    _onSkillAction(skill, 1, _controller->getEnemyUnit());
}

// The cool time is set once for the whole chain, from the skill that was used, and before the
// effects. After that each linked skill takes effect on its own.
void StageLayer_Game::_onSkillAction(const SkillDataBase* skill, int32_t level, StageUnitData* unit)
{
    if (unit && skill)
        unit->executeSkillReservation(std::max(skill->getCoolTime(level), SHORTEST_COOL_TIME));
    for (const SkillDataBase* link : skillChain(skill))
        _onSkillActionSub(link, level, unit);
}

// Applies one link of a chain. applyBuffToTeam comes first because it also yields the target team,
// the share that reaches each target and the buff, which the show and the bomb need. Without a
// target team the link ends there, with neither show nor effect.
void StageLayer_Game::_onSkillActionSub(const SkillDataBase* skill, int32_t level, StageUnitData* unit)
{
    if (!skill)
        return;
    const ApplyBuffResult aim = _controller->applyBuffToTeam(unit, skill, level, true);
    if (!aim.team)
        return;

    _showSkillTargets(skill, aim);

    const bool ownSide = actsOnPlayerSide(*skill);
    // The fever drain, the skill gauge and the pending attacks go by the unit's own skill level,
    // and by the given level when there is no unit. The bomb takes the given level in either case.
    const int32_t unitLevel = unit ? unit->getSkillLevel() : level;
    using enum eSkillCategory;
    switch (categoryOf(skill)) {
    case Bomb: _launchBomb(skill, level, unit, aim); break;
    case ChangeColor:
    case RandomColor: _recolourInspirations(skill); break;
    case CallNoise:
    case CallPattern:
        // The call is made for the caster's team, so without a unit it is left out.
        if (unit)
            _controller->getTurnDataManager().callBossSkillByName(skill->ext_string.c_str(), unit->teamIndex);
        break;
    case Monochrome:
        for (const Ref<InspirationNode>& node : _board->inspirations)
            if (node && node->isAliveStatus())
                node->setForceMonoFlag(true);
        break;
    case KnockOut:
        if (ownSide) {
            // The damage is the team's full hp, which covers whatever is left: with 300 of 5000
            // the hit is still 5000. Without a team it is 0.
            const int32_t damage = _controller->getPlayerTeam() ? _controller->getPlayerTeam()->maxHp : 0;
            _hurtPlayerTeam(damage);
        }
        break;
    case FeverDrainRate:
    case FeverDrainFixed:
        if (ownSide)
            _drainFever(skill, unit, unitLevel);
        break;
    case StrikeByAttack:
    case StrikeByCurrentHp:
    case StrikeByMaxHp:
    case StrikeFixed: _strikeBySkill(skill, unit, ownSide); break;
    case RecoverByMaxHp:
    case RecoverFixed:
    case RecoverByUserHeal:
    case RecoverByTeamHeal: _recoverBySkill(skill, unit, ownSide); break;
    case NoiseToSoul:
    case NoiseToInspiration:
        // Living inspirations that the player holds are changed here as well, whereas
        // _recolourInspirations leaves the held ones out.
        for (const Ref<InspirationNode>& node : _board->inspirations)
            if (node && node->isAliveStatus())
                _controller->applySkillToInspiration(skill, node.get());
        break;
    case FillSkillGauge:
        if (ownSide)
            for (const LauncherParam& launcher : _launchers)
                _controller->addSkillPointFromActiveSkill(unit, skill, unitLevel, launcher.unit);
        break;
    case MultiplyPendingAttack:
    case AddPendingAttack:
        if (ownSide)
            _chargePendingAttacks(skill, unit, unitLevel);
        break;
    default: break;
    }
}

// Every living inspiration that is not held takes the skill's colour; the held colour is counted again.
void StageLayer_Game::_recolourInspirations(const SkillDataBase* skill)
{
    for (const Ref<InspirationNode>& node : _board->inspirations)
        if (node && node->isAliveStatus() && !_touch.isSelected(node->getID()))
            _controller->applySkillToInspiration(skill, node.get());
    touchParamCalcSelectColor(&_touch);
}

void StageLayer_Game::_drainFever(const SkillDataBase* skill, StageUnitData* unit, int32_t unitLevel)
{
    // The drain is taken off by adding its negative. The gauge may be absent, and its effect plays
    // when addFeverPoint returns true.
    const float drain = _controller->calcFeverGaugeDamageFromActiveSkill(unit, skill, unitLevel);
    if (_controller->addFeverPoint(-drain) && _feverGauge)
        _feverGauge->playEffect(false);
}

// A strike hurts the enemy when the player's side casts it, and the player's team otherwise. A partner's strike,
// played here for its show, lands here as the hit that the partner's own game sends to the room: striking again would
// hit the boss twice, and send the partner's hit under the local player's name.
void StageLayer_Game::_strikeBySkill(const SkillDataBase* skill, StageUnitData* unit, bool ownSide)
{
    if (!ownSide) {
        if (unit && unit->isGuestUnit())
            return;
        SDamageResult result;
        _controller->calcPlayerAttackPointFromActiveSkill(&result, unit, skill);
        createAction_EnemyHpDamageFromPlayerSkill(&result, getDamagePositionEnemyHpFixed(), 0);
    } else {
        // A strike counts as one tick; onSkillAction_durationTiming passes the number of seconds
        // gone by to the same calculation.
        const int32_t damage = _controller->calcPlayerHpDamageFromActiveSkill(unit, skill, 1);
        _hurtPlayerTeam(damage);
    }
}

// The sum of each launcher is redrawn right after its power was worked out, so that the number
// shown follows the new charge.
void StageLayer_Game::_chargePendingAttacks(const SkillDataBase* skill, StageUnitData* unit, int32_t unitLevel)
{
    for (LauncherParam& launcher : _launchers) {
        _controller->calcAccumPowerFromActiveSkill(unit, skill, unitLevel, launcher.unit);
        updateSumDamageNode(launcher);
    }
}

// Shows for each target how much of the skill came through. At 100 percent the unit gets the
// skill's effect alone, at 60 the effect and the weakened guard, at 0 or less the nullified guard
// alone. A skill without csb_unit shows nothing, not even a guard.
void StageLayer_Game::_showSkillTargets(const SkillDataBase* skill, const ApplyBuffResult& aim)
{
    for (const ApplyBuffResult::Target& target : aim.targets) {
        if (!target.unit || skill->csb_unit.empty())
            continue;
        // The high layers belong to the local player's team; units of partners share the lower
        // ones with the enemy.
        const bool local = target.unit->teamIndex == TeamIndex::Player;
        const Vec2 position = _getUnitEffectRootPosition(target.unit);
        if (target.percent > 0)
            if (Node* effect = makeOneShotEffect(getCSBName_SkillBase(skill->csb_unit))) {
                effect->setPosition(position);
                _root->addChild(effect, local ? Z_PLAYER_UNIT_EFFECT : Z_ENEMY_UNIT_EFFECT);
            }
        if (target.percent >= FULL_EFFECT)
            continue;
        if (Node* guard = makeOneShotEffect(target.percent <= 0 ? GUARD_NULLIFIED : GUARD_WEAKENED)) {
            guard->setPosition(position);
            _root->addChild(guard, local ? Z_PLAYER_GUARD : Z_ENEMY_GUARD);
        }
    }
}

// A bomb is an action in the queue and a BomberNode on its layer, tied both ways: the node is
// given the action's id, and the action lists the node's id in burstIds. The action is made first,
// so that its id exists when the node is set up.
void StageLayer_Game::_launchBomb(const SkillDataBase* skill, int32_t level, StageUnitData* unit,
                                  const ApplyBuffResult& aim)
{
    const Ref<ActionQueueData> action = engine::make<ActionQueueData>();
    // id and controlId share one number, while the node further down draws a separate one from
    // genObjectID.
    action->id = action->controlId = static_cast<uint32_t>(genObjectID());
    action->skill = skill;
    action->unit = unit;
    action->inFever = _controller->checkIsFever();
    action->isSequenceDone = true;
    if (unit) {
        action->lastInspirationPosition = action->actionPosition = _getUnitRootPosition(unit) + BOMB_RISE;
    } else {
        // With no caster the bomb has no unit to rise from. It takes the middle of the width and
        // 0.4 of the height instead, so a design area of 1280 by 720 gives (640, 288), and it acts
        // at the damage position of the player's hp.
        action->lastInspirationPosition = {_designRect.size.width * 0.5f, _designRect.size.height * 0.4f};
        action->actionPosition = getDamagePositionPlayerHpFixed();
    }
    _actionQueue.push_back(action);
    BomberNode* bomber = BomberNode::create();
    if (!bomber || !_layerBomb)
        return;
    const auto bomberId = static_cast<uint32_t>(genObjectID());
    bomber->setCommonParameter(_controller.get(), bomberId, action->id);
    bomber->setup(getCSBName_SkillBase(skill->ext_string), static_cast<float>(skill->getDurability(level)));
    _layerBomb->addChild(bomber);
    _board->bursts.emplace_back(bomber);
    // While the buff lasts the bombs go on; once the action alone holds it, they end.
    action->attached = aim.buff;
    action->burstIds.push_back(bomberId);
}

// The full reaction to a sudden hit: hp, motion and voice. The ticks of poison and absorption
// create their damage action directly, and so come without motion and voice.
void StageLayer_Game::_hurtPlayerTeam(int32_t damage)
{
    createAction_PlayerHpDamage(damage, getDamagePositionPlayerHpFixed(), eColorIndex::None, true);
    playMotion_PlayerDamage(damage, false);
    _playVoice_playerDamage();
}

void StageLayer_Game::_recoverBySkill(const SkillDataBase* skill, StageUnitData* unit, bool ownSide)
{
    if (ownSide)
        createAction_PlayerHpRecover(_controller->calcPlayerHpRecoverFromActiveSkill(unit, skill),
                                     getDamagePositionPlayerHpFixed(), false, true);
    else
        createAction_EnemyHpRecover(_controller->calcEnemyHpRecoverFromActiveSkill(unit, skill),
                                    getDamagePositionEnemyHpFixed());
}

// Cool times and buff clocks

void StageLayer_Game::updateSkillTime(float dt)
{
    // Both clocks have to run. When either is off, cool times and buffs stand still together.
    constexpr uint32_t BOTH_CLOCKS = UpdateFlags::BeatClock | UpdateFlags::SkillClock;
    if ((getUpdateFlags() & BOTH_CLOCKS) != BOTH_CLOCKS)
        return;
    // The partners' dancers cool down too, so that their uses played here keep the pace of their own games.
    for (const int32_t side : TeamIndex::Allies)
        if (const StageTeamData* team = _controller->getTeamData(side))
            for (StageUnitData* unit : team->units)
                if (unit)
                    unit->updateCoolTime(dt);
    for (const auto& set : _controller->getUserDataSets())
        if (set)
            _updateSkillDuration(dt, set->teamIndex);
}

// Ages the buffs of one team and removes the spent ones: time skills by seconds, the others by the
// turns that updateSkillTurn has counted, and barriers also by use. Returns true when at least one
// buff ended.
bool StageLayer_Game::_updateSkillDuration(float dt, int32_t teamIndex)
{
    StageTeamData* team = _controller->getTeamData(teamIndex);
    if (!team)
        return false;
    bool anyEnded = false;
    for (size_t index = 0; index < team->buffs.size();) {
        // Held through a Ref of its own, so the buff stays alive while it is taken out of the
        // lists below.
        const Ref<StageSkillBuffData> buff = team->buffs[index];
        const SkillDataBase* skill = buff->getSkillBase();
        const double duration = buff->getSkillDuration();
        bool ended = false;
        if (skill && skill->isTimeSkill()) {
            const float previous = buff->elapsedSeconds;
            buff->elapsedSeconds += dt;
            // Cut to the duration before the ticks are counted, so that a long frame cannot tick
            // past the end: from 9.9 to 11.2 with a duration of 10 gives one tick, not two.
            if (buff->elapsedSeconds >= duration) {
                buff->elapsedSeconds = static_cast<float>(duration);
                ended = true;
            }
            // One tick for each whole second crossed: from 2.9 to 3.1 gives one, from 3.1 to 3.3
            // none, and a slow frame from 2.9 to 5.1 three at once. This comes before the removal,
            // so a tick that falls on the very end is still played.
            const auto ticks = static_cast<int32_t>(std::trunc(buff->elapsedSeconds) - std::trunc(previous));
            onSkillAction_durationTiming(buff.get(), ticks, teamIndex);
        } else if (buff->elapsedTurns >= duration) {
            buff->elapsedTurns = static_cast<int32_t>(duration);
            ended = true;
        }
        // A barrier can be used up before its time or its turns are over. barrierUsed is cut to
        // the effect value, as the elapsed counts are cut to the duration.
        if (!ended && buff->getSkillCategory() == eSkillCategory::Barrier &&
            buff->barrierUsed >= buff->getEffectValue()) {
            buff->barrierUsed = static_cast<int32_t>(buff->getEffectValue());
            ended = true;
        }
        // The index moves on for a buff that stays. After a removal the next buff has slid into
        // the same place, and an increment would skip it.
        if (!ended) {
            ++index;
            continue;
        }
        anyEnded = true;
        // The flags make updateBuffIcon rebuild the icons and effects. The buff has to leave the
        // units' lists too, or they would still hold one that has ended.
        team->buffsChanged = true;
        for (StageUnitData* unit : team->units) {
            if (!unit)
                continue;
            unit->buffsChanged = true;
            std::erase(unit->buffs, buff);
        }
        team->buffs.erase(team->buffs.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return anyEnded;
}

// Plays the ticks of poison and absorption on the team that carries the buff; on a partner's team
// they do nothing here. Several ticks land as one hit: for the player's team their number goes
// into the calculation, for the enemy the damage is multiplied, so 120 with 2 ticks lands as 240.
// Absorption also gives the dealt amount to the other side as hp.
void StageLayer_Game::onSkillAction_durationTiming(StageSkillBuffData* buff, int32_t ticks, int32_t teamIndex)
{
    if (!buff || ticks < 1 || (teamIndex != TeamIndex::Player && teamIndex != TeamIndex::Enemy))
        return;
    using enum eSkillCategory;
    const eSkillCategory category = buff->getSkillCategory();
    if (!isAnyOf(category, AbsorbRate, AbsorbFixed, PoisonRate, PoisonFixed))
        return;
    const bool absorbs = isAnyOf(category, AbsorbRate, AbsorbFixed);
    StageUnitData* user = buff->getSkillUseUnit();
    const SkillDataBase* skill = buff->getSkillBase();
    if (teamIndex == TeamIndex::Player) {
        const int32_t damage = _controller->calcPlayerHpDamageFromActiveSkill(user, skill, ticks);
        createAction_PlayerHpDamage(damage, getDamagePositionPlayerHpFixed(), eColorIndex::Poison, true);
        if (absorbs)
            createAction_EnemyHpRecover(damage, getDamagePositionEnemyHpFixed());
        return;
    }
    SDamageResult result;
    _controller->calcPlayerAttackPointFromActiveSkill(&result, user, skill);
    // Set after the calculation, so the poison colour marks the hit without entering into its
    // amount.
    result.attribute = static_cast<int32_t>(eColorIndex::Poison);
    result.damage *= static_cast<float>(ticks);
    createAction_EnemyHpDamageFromPlayerSkill(&result, getDamagePositionEnemyHpFixed(), 0);
    if (absorbs)
        createAction_PlayerHpRecover(static_cast<int32_t>(result.damage), getDamagePositionPlayerHpFixed(), false,
                                     true);
}

// Counts turns and removes nothing: a buff whose turns are used up goes at the next
// _updateSkillDuration. Counted from 0, a duration of 3 is reached on the third call.
void StageLayer_Game::updateSkillTurn(int32_t)
{
    for (int32_t side : {TeamIndex::Player, TeamIndex::Enemy})
        if (const StageTeamData* team = _controller->getTeamData(side))
            for (const Ref<StageSkillBuffData>& buff : team->buffs)
                if (const SkillDataBase* skill = buff->getSkillBase();
                    skill && (skill->ef_durability_bit & DURATION_TURNS))
                    ++buff->elapsedTurns;
}

void StageLayer_Game::_clearSkillCoolTime()
{
    if (const StageTeamData* team = _controller->getPlayerTeam())
        for (StageUnitData* unit : team->units)
            if (unit)
                unit->clearCoolTime();
}

// When removeBuffAll returns false the method stops, and the cool times stay as they are. They are
// cleared along with the player's buffs, and not with the enemy's.
void StageLayer_Game::_clearSkillDuration(bool playerSide)
{
    StageTeamData* team = playerSide ? _controller->getPlayerTeam() : _controller->getEnemyTeam();
    if (!team || !team->removeBuffAll())
        return;
    if (playerSide)
        _clearSkillCoolTime();
    updateBuffIcon();
}

// Takes the bomb buffs off the player's team. An action still holds its own buff in attached, and
// once it is the last holder its bombs end.
void StageLayer_Game::removeBombBuffs()
{
    if (StageTeamData* team = _controller->getPlayerTeam())
        team->removeBuffFromCategories(eSkillCategory::Bomb);
}

// Works out the effect values of running buffs with the connection state of this moment, so a
// change of that state has to be followed by another call.
void StageLayer_Game::recalcSkillParameter()
{
    const bool multi = _controller->isMultiPlayConnecting();
    for (int32_t side : {TeamIndex::Player, TeamIndex::Enemy})
        if (const StageTeamData* team = _controller->getTeamData(side))
            for (const Ref<StageSkillBuffData>& buff : team->buffs)
                buff->updateEffectValue(multi);
}

// A heal of 0 creates no action, so a turn change that heals nothing shows nothing.
void StageLayer_Game::onAbilityActionFromTurn(bool feverTurn)
{
    const int32_t heal = _controller->calcPlayerHpRecoverFromTurnChange(feverTurn);
    if (heal != 0)
        createAction_PlayerHpRecover(heal, getDamagePositionPlayerHpFixed(), false, true);
}

// The leader skill

void StageLayer_Game::updateLeaderSkillIcon()
{
    // An inactive leader skill dims the icon to 64 of 255, about a quarter, and does not hide it.
    if (Node* icon = _getNodePtr(_playerGauge, "//leader_icon"))
        icon->setOpacity(_controller->checkLeaderSkillActive() ? LEADER_ICON_LIT : LEADER_ICON_DIM);
}

void StageLayer_Game::_showLeaderSkillPopup(bool shows)
{
    if (HPGaugeNodeAccessor* accessor = getHPGaugeNodeAccessor(TeamIndex::Player))
        accessor->showLeaderSkillPopup(shows);
}

// Buff icons

void StageLayer_Game::updateBuffIcon()
{
    // The layout is made on demand and then kept. The player's icon root is picked at that moment
    // by isMultiPlayMode, so the mode has to be settled before this runs.
    if (!_buffIconLayout) {
        _buffIconLayout = LayoutCache::createNode(BUFF_ICON_LAYOUT);
        if (_buffIconLayout) {
            _root->addChild(_buffIconLayout, Z_BUFF_ICONS);
            const char* playerRoot = _controller->isMultiPlayMode() ? "player_multi_root/01" : "player_root/01";
            _buffIconRootPlayer = _buffIconLayout->find(playerRoot);
            _buffIconRootEnemy = _buffIconLayout->find("enemy_root/01");
            _buffIconRootField = _buffIconLayout->find("field_root/01");
        }
    }

    bool refreshed = false;
    for (auto [side, root, icons] : {std::tuple{TeamIndex::Player, _buffIconRootPlayer, &_buffIconsPlayer},
                                     std::tuple{TeamIndex::Enemy, _buffIconRootEnemy, &_buffIconsEnemy}}) {
        StageTeamData* team = _controller->getTeamData(side);
        // A team without changes keeps its icons and effects. Code that changes buffs must raise
        // the flag on the team as well as on the unit, because units are looked at here within a
        // changed team alone.
        if (!team || !team->buffsChanged)
            continue;
        refreshed = true;
        team->buffsChanged = false;
        _updateBuffIconTeam(root, *icons, team->buffs);
        _updateTeamBuffEffect(team);
        for (StageUnitData* unit : team->units) {
            if (!unit || !unit->buffsChanged)
                continue;
            unit->buffsChanged = false;
            _updateUnitBuffEffect(unit);
            _updateUnitCommonBuffEffect(unit);
        }
    }
    // The field icons of both teams share one root, so a change on either side lays all of them
    // out again.
    if (refreshed)
        _updateBuffIconField(_buffIconRootField);
    // Runs on each call, since the icons follow the clock even when no buff has come or gone.
    _updateBuffIconDuration();
    if (refreshed) {
        // The order matters: nodes are handed the addresses of lists in the table, and rebuilding
        // it clears those lists. The nodes therefore have to get theirs anew right after the
        // rebuild.
        updateInspirationBuffTable();
        updateInspirationBuffIcon();
    }
}

void StageLayer_Game::_updateBuffIconTeam(Node* root, std::vector<Ref<BuffIcon>>& icons,
                                          std::vector<Ref<StageSkillBuffData>>& buffs)
{
    if (!root)
        return;
    const Vec2 spacing = iconSpacingOf(root);
    removeIcons(icons);
    for (const Ref<StageSkillBuffData>& buff : buffs) {
        // Field skills are left to _updateBuffIconField, which shows them at a root of their own.
        if (!buff || buff->isFieldSkill())
            continue;
        BuffIcon* icon = BuffIcon::create(buff.get(), _inner->getBuffIconNo(buff->getSkillBase(), buff->chargeValue));
        if (!icon)
            continue;
        // Placed by the number of icons made so far and not by the buff's index, so a buff without
        // an icon here leaves no gap. With a step of (50, 0) the third icon stands at (100, 0).
        icon->setPosition(spacing * static_cast<float>(icons.size()));
        icons.emplace_back(icon);
        root->addChild(icon);
    }
}

void StageLayer_Game::_updateBuffIconField(Node* root)
{
    if (!root)
        return;
    const Vec2 spacing = iconSpacingOf(root);
    removeIcons(_buffIconsField);
    for (int32_t side : {TeamIndex::Player, TeamIndex::Enemy}) {
        const StageTeamData* team = _controller->getTeamData(side);
        if (!team)
            continue;
        for (const Ref<StageSkillBuffData>& buff : team->buffs) {
            if (!buff || !buff->isFieldSkill())
                continue;
            BuffIcon* icon =
                BuffIcon::create(buff.get(), _inner->getBuffIconNo(buff->getSkillBase(), buff->chargeValue));
            if (!icon)
                continue;
            const auto n = static_cast<int32_t>(_buffIconsField.size());
            // Fills rows of four across both teams: the sixth icon, n = 5, takes column 1 of row
            // 1, one step along in x and one in y.
            icon->setPosition({spacing.x * static_cast<float>(n % FIELD_ICONS_PER_ROW),
                               spacing.y * static_cast<float>(n / FIELD_ICONS_PER_ROW)});
            _buffIconsField.emplace_back(icon);
            root->addChild(icon);
        }
    }
}

void StageLayer_Game::_updateBuffIconDuration()
{
    // The icons get the battle's total elapsed time, not the time since the last frame.
    const auto seconds = static_cast<float>(_controller->getElapsedTime());
    for (auto* icons : {&_buffIconsField, &_buffIconsPlayer, &_buffIconsEnemy})
        for (const Ref<BuffIcon>& icon : *icons)
            icon->update(seconds);
}

// Gathers by colour the icons of the attack buffs on the player's units. An icon goes under its
// unit's attribute and also under Rainbow, so a rainbow inspiration finds the icons of all the
// units.
void StageLayer_Game::updateInspirationBuffTable()
{
    _inspirationBuffIcons.clear();
    const StageTeamData* team = _controller->getPlayerTeam();
    if (!team)
        return;
    using enum eSkillCategory;
    for (const StageUnitData* unit : team->units) {
        if (!unit)
            continue;
        for (const Ref<StageSkillBuffData>& buff : unit->buffs) {
            if (!buff || !isAnyOf(buff->getSkillCategory(), AttackAmount, AttackRate))
                continue;
            const int32_t icon = buff->getSkillBase()->skill_icon;
            _inspirationBuffIcons[unit->getAttribute()].push_back(icon);
            _inspirationBuffIcons[static_cast<int32_t>(eColorIndex::Rainbow)].push_back(icon);
        }
    }
    for (auto& [color, icons] : _inspirationBuffIcons) {
        // unique drops equal neighbours only, so the list is sorted first: 7, 3, 7 becomes 3, 7.
        std::ranges::sort(icons);
        icons.erase(std::ranges::unique(icons).begin(), icons.end());
    }
}

// Serves Normal and Big inspirations and leaves other types alone. The node is given the address
// of a list that stays in _inspirationBuffIcons, valid until the table is next rebuilt, or null
// when its colour has no icons, so that an earlier list is not left in place.
void StageLayer_Game::apllyBuffIconToInspiration(InspirationNode* node)
{
    if (!node || !isAnyOf(node->getInspirationType(), eInspirationType::Normal, eInspirationType::Big))
        return;
    const auto found = _inspirationBuffIcons.find(static_cast<int32_t>(node->getColorIndex()));
    node->setSkillIconBuff(found != _inspirationBuffIcons.end() && !found->second.empty() ? &found->second : nullptr);
}

void StageLayer_Game::updateInspirationBuffIcon()
{
    for (const Ref<InspirationNode>& node : _board->inspirations)
        apllyBuffIconToInspiration(node.get());
}

// Looping buff effects

namespace {

/// One node for each buff with a looping effect: those that are already shown stay, the others come, and a node of
/// each buff that went is removed.
void reconcileLoopingEffects(Node* root, const std::vector<std::pair<std::string, bool>>& effects)
{
    std::vector<std::string> shown;
    // Whatever hangs under the root counts as an effect. The root must therefore hold nothing
    // else, since a child with a name that no looping buff claims is removed at the end.
    for (const Node* child : root->getChildren())
        shown.push_back(child->getName());
    for (const auto& [name, loops] : effects) {
        if (name.empty() || !loops)
            continue;
        // A match uses up one entry, so two buffs with the same effect need two nodes. With a, a
        // and b shown and buffs for a and c, one a stays, c is added, and the other a and b go.
        if (const auto kept = std::ranges::find(shown, name); kept != shown.end()) {
            shown.erase(kept);
            continue;
        }
        const std::string file = getCSBName_SkillBase(name);
        LayoutCache::loadData(file, EFFECT_CACHE_PRIORITY);
        Node* effect = LayoutCache::createNodeAndTimeline(file);
        if (!effect)
            continue;
        if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(effect)) {
            timeline->setOnEnd("loop", [timeline] { timeline->play("loop"); });
            timeline->play("loop");
        }
        // The name is how the next pass knows this node again; without it the effect would be
        // removed and made anew each time.
        effect->setName(name);
        root->addChild(effect);
    }
    for (const std::string& name : shown)
        root->removeChildByName(name);
}

}  // namespace

// The team's effects come from csb_screen, where _updateUnitBuffEffect takes csb_unit. An effect
// that does not loop is sorted out by reconcileLoopingEffects.
void StageLayer_Game::_updateTeamBuffEffect(StageTeamData* team)
{
    Node* root = _getTeamBuffEffectRootNode(team);
    if (!root)
        return;
    std::vector<std::pair<std::string, bool>> effects;
    for (const Ref<StageSkillBuffData>& buff : team->buffs)
        if (const SkillDataBase* skill = buff ? buff->getSkillBase() : nullptr)
            effects.emplace_back(skill->csb_screen, skill->is_csb_screen_loop != 0);
    reconcileLoopingEffects(root, effects);
}

// The lasting counterpart of _showSkillTargets, which plays the same csb_unit once when the skill
// is used.
void StageLayer_Game::_updateUnitBuffEffect(StageUnitData* unit)
{
    Node* root = _getUnitBuffEffectRootNode(unit);
    if (!root)
        return;
    std::vector<std::pair<std::string, bool>> effects;
    for (const Ref<StageSkillBuffData>& buff : unit->buffs)
        if (const SkillDataBase* skill = buff ? buff->getSkillBase() : nullptr)
            effects.emplace_back(skill->csb_unit, skill->is_csb_unit_loop != 0);
    reconcileLoopingEffects(root, effects);
}

Node* StageLayer_Game::_getTeamBuffEffectRootNode(StageTeamData* team)
{
    if (!team || (team->side != TeamIndex::Player && team->side != TeamIndex::Enemy))
        return nullptr;
    // A reference into the table, so that the node made here is found again on later calls.
    // reconcileLoopingEffects needs the same root each time, because its children are the record
    // of what is shown.
    Node*& root = _teamBuffEffectRoots[team->side];
    if (!root) {
        root = engine::make<Node>();
        _root->addChild(root, Z_SCREEN_EFFECTS);
    }
    return root;
}

Node* StageLayer_Game::_getUnitBuffEffectRootNode(StageUnitData* unit)
{
    if (!unit || (unit->teamIndex != TeamIndex::Player && unit->teamIndex != TeamIndex::Enemy))
        return nullptr;
    // Keyed by team and position and not by unit: a unit that takes over a place finds the effects
    // already there, and the next reconciliation removes those that it does not share. The root's
    // own position is set once, when it is made.
    Node*& root = _unitBuffEffectRoots[{unit->teamIndex, unit->position}];
    if (!root) {
        root = engine::make<Node>();
        root->setPosition(_getUnitEffectRootPosition(unit));
        _root->addChild(root, unit->teamIndex == TeamIndex::Player ? Z_PLAYER_UNIT_EFFECT : Z_ENEMY_UNIT_EFFECT);
    }
    return root;
}

// Sums up the unit's buffs as two marks on its sprite, the outline for helpful ones and the debuff
// effect for harmful ones. Both can show at the same time.
void StageLayer_Game::_updateUnitCommonBuffEffect(StageUnitData* unit)
{
    StageCharaSpriteBase* sprite = getCharaSprite(unit);
    if (!sprite)
        return;
    using enum eSkillCategory;
    bool up = false, down = false;
    for (const Ref<StageSkillBuffData>& buff : unit->buffs) {
        if (!buff)
            continue;
        const eSkillCategory category = buff->getSkillCategory();
        // For these categories the sign of the value decides: 20 counts as up, -20 and also 0 as
        // down. Poison counts as down whatever its value.
        if (isAnyOf(category, ResistColor, DefenceRate, DefenceAmount, AttackRate, AttackAmount, HealRate, HealAmount,
                    RecoverByMaxHp, RecoverFixed, DamageCut, Barrier)) {
            (buff->getSkillValue() > 0 ? up : down) = true;
        } else if (isAnyOf(category, PoisonRate, PoisonFixed)) {
            down = true;
        } else if (isAnyOf(category, AbsorbRate, AbsorbFixed)) {
            up = true;
        }
    }
    // Both marks are written on each pass, on or off, so a mark goes out when the last buff behind
    // it has ended.
    for (auto [shows, bit] :
         {std::pair{up, StageCharaSpriteBase::EFFECT_OUTLINE}, std::pair{down, StageCharaSpriteBase::EFFECT_DEBUFF}}) {
        if (shows)
            sprite->enableEffect(bit);
        else
            sprite->disableEffect(bit);
    }
}
