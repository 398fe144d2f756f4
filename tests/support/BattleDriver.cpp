/*
 * Runs a battle without its scene: frame() moves the stage and the chart on, and the chart's
 * callback and the stage's turn events call back into the driver. Targets enter _board when they
 * appear, _traceChain takes them off again as a chain, and _settle turns that chain into score and
 * into damage kept in a unit's pendingAttack. The damage waits there until the Attack phase, when
 * _attack spends it on the enemy team; in the Enemy phase _enemyActs answers. Either of these two
 * can set _isOver, after which frame() does nothing more.
 */
#include "support/BattleDriver.h"

#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/controller/StageSettingData.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cmath>

namespace support {

namespace {

/// The blocks that the stage music plays in turn, as the sound kit reports them.
constexpr int32_t PLAY_BLOCKS[] = {SoundBlock::Game0, SoundBlock::Game1, SoundBlock::Game2};

bool isChainable(eInspirationType type)
{
    return checkTypeIsInspiration(type);
}

// These cannot be part of the traced colour, but a chain takes them along when it bursts.
bool isBreakable(eInspirationType type)
{
    return checkTypeIsNoise(type) || checkTypeIsSoul(type);
}

}  // namespace

void giveSampleTeam(AccountData& account)
{
    std::vector<UnitData> units;
    for (int32_t id : {1, 2, 3, 4, 5}) {
        UnitData unit;
        unit.m_unit_id = id;
        unit.unit_level = 10;
        unit.skill_level = 1;
        unit.leader_skill_level = 1;
        units.push_back(unit);
    }
    account.setUnitData(units);
    TeamData team;
    team.team_no = 1;
    team.unit_no = {1, 2, 3, 4};
    account.setTeamData({team});
    account.setCurrentTeam(1);
}

engine::Ref<StageController> startSampleBattle(int32_t stageId, eGameMode mode, int32_t luckItemId)
{
    engine::Ref<StageSettingData> setting = StageSettingData::create();
    setting->mStageID = stageId;
    setting->mGameMode = mode;
    setting->mLuckItemID = luckItemId;
    setting->mBeginNonce = 77;
    // On success this has filled mController, which is what the caller gets.
    if (!setting->genStageController())
        return nullptr;
    return setting->mController;
}

BattleDriver::BattleDriver(engine::Ref<StageController> stage, Options options)
    : _stage(std::move(stage)), _options(options)
{
    _stage->progress.current = StageProgress::Playing;
    _stage->progress.updateFlags = UpdateFlags::Playing;
    _stage->setBgmParam(128);
    // The callback holds a bare pointer to this driver, so the destructor has to remove it.
    _stage->getTurnDataManager().setEventCallback([this](InspirationDataEvent event, void* payload) {
        return _onChartEvent(event, static_cast<TurnDataAccessor*>(payload));
    });
    _stageEvents = engine::events().subscribe(
        StageEvent::EVENT_NAME,
        [this](engine::CustomEvent& event) {
            const auto* data = event.get<StageEventData>();
            if (data && data->kind == StageEventData::Kind::ChangeTurn)
                _onTurnChanged(data->current);
        },
        0);
    SoundUtils::getBgmBlockTransitionData()->init();
    // The song opens with its intro, whose end is the first change that the sound kit reports.
    _block = SoundBlock::Intro2;
    // Beats times seconds per beat: at 0.5 seconds per beat, a block of 16 beats would end after 8
    // seconds.
    _nextBlockAt = StageController::soundBlockIndexToBeatCount(_block) * _stage->getSecPerBeat();
}

BattleDriver::~BattleDriver()
{
    // Others may hold the stage too, so it can outlive the driver and must not call into it
    // afterwards.
    _stage->getTurnDataManager().setEventCallback({});
}

// The limit counts from the start of the battle and not from this call, since _played is never
// reset: after 50 seconds, play(60) adds about 10. If the limit ends it, the answer is whatever
// result the stage holds so far.
eStageResult BattleDriver::play(float limitSeconds)
{
    while (_played < limitSeconds && frame()) {
    }
    return _stage->progress.result;
}

bool BattleDriver::frame(float dt)
{
    if (_isOver)
        return false;
    // Comes before the clock moves, which is why the check in there looks one frame ahead.
    _reportMusicBlock();
    _stage->updateDeltaTime(dt);
    _played += dt;
    const eStageTurn phase = _stage->getCurrentTurn();
    const bool isPlaying = phase == eStageTurn::Player || phase == eStageTurn::Fever;
    if (isPlaying)
        _stage->_updateTurnTime(dt);
    TurnDataManager& chart = _stage->getTurnDataManager();
    chart.setTime(static_cast<float>(_stage->getElapsedTime()), static_cast<float>(_stage->getCurrentQuarterBeat()),
                  false);
    // The time between chains grows only while the player may act, because the sum stands behind
    // isPlaying. It restarts from 0, so with the default 0.5 seconds a chain comes about every 30
    // frames.
    if (isPlaying && (_sinceChain += dt) >= _options.secondsBetweenChains) {
        _sinceChain = 0;
        _traceChain();
    }
    _countBuffTime(dt, false);
    if (_stage->_stepNextTurn())
        _stage->_changeTurn();
    // Asked again, because a turn change during this frame may have decided the battle.
    return !_isOver;
}

void BattleDriver::_reportMusicBlock()
{
    if (_stage->getElapsedTime() + FRAME < _nextBlockAt)
        return;
    const int32_t previous = _block;
    // In fever the blocks Fever and FeverEnd alternate. Otherwise the next play block follows:
    // Game2 has index 2, and (2 + 1) % 3 leads back to Game0. A block outside the list is found at
    // index 3, and (3 + 1) % 3 leads to Game1.
    if (_stage->checkIsFever())
        _block = _block == SoundBlock::Fever ? SoundBlock::FeverEnd : SoundBlock::Fever;
    else
        _block = PLAY_BLOCKS[(std::ranges::find(PLAY_BLOCKS, _block) - std::begin(PLAY_BLOCKS) + 1) %
                             std::size(PLAY_BLOCKS)];
    // Added to the time the last change was due, not to the time now, so the lateness of single
    // frames does not pile up.
    _nextBlockAt += StageController::soundBlockIndexToBeatCount(_block) * _stage->getSecPerBeat();
    BgmBlockTransitionData& notice = *SoundUtils::getBgmBlockTransitionData();
    notice.prevBlockIndex = previous;
    notice.blockIndex = _block;
    notice.flags = BgmBlockTransitionData::FLAG_TRANSITION | BgmBlockTransitionData::FLAG_BLOCK_CHANGED;
}

bool BattleDriver::_onChartEvent(InspirationDataEvent event, TurnDataAccessor* target)
{
    TurnDataManager& chart = _stage->getTurnDataManager();
    if (event == InspirationDataEvent::Appear) {
        const eColorIndex color = chart.onColorFix(target, target->choiceColorIndexFromFlgs());
        target->setCurrentColorFlgsFromColorIndex(color);
        _board.push_back({target, color});
    } else if (event == InspirationDataEvent::DisappearStart || event == InspirationDataEvent::DisappearEnd) {
        // A target that a chain has already taken, or whose first disappear event has been
        // handled, is no longer on the board and gets no second farewell.
        if (std::erase_if(_board, [target](const Target& onBoard) { return onBoard.accessor == target; }) > 0)
            target->setNotification(InspirationDataNotification::Gone, nullptr);
    }
    return true;
}

void BattleDriver::_traceChain()
{
    // The colour that the most targets on the board have; rainbow ones join any chain.
    std::map<eColorIndex, int32_t> counts;
    // Rainbow targets are not counted, so a board with nothing else chainable starts no chain.
    for (const Target& target : _board)
        if (isChainable(target.accessor->getInspirationType()) && target.color > eColorIndex::Rainbow)
            ++counts[target.color];
    if (counts.empty())
        return;
    // On a tie the lowest colour index wins, as the map is sorted by colour and max_element keeps
    // the first maximum.
    const eColorIndex color =
        std::ranges::max_element(counts, {}, &std::pair<const eColorIndex, int32_t>::second)->first;

    engine::Ref<ActionQueueData> action = engine::make<ActionQueueData>();
    action->inFever = _stage->checkIsFever();
    action->color = color;
    std::vector<Target> chain;
    int32_t combo = 0;
    for (const Target& target : _board) {
        const eInspirationType type = target.accessor->getInspirationType();
        // The size includes noises and souls already taken along, so after two of them a limit of
        // 6 leaves room for four more.
        const bool joins = isChainable(type) && (target.color == color || target.color == eColorIndex::Rainbow) &&
                           static_cast<int32_t>(chain.size()) < _options.longestChain;
        // The explosions of a chain reach the noises and souls around it.
        if (!joins && !isBreakable(type))
            continue;
        chain.push_back(target);
        if (joins) {
            ++action->inspirationBursts[static_cast<int32_t>(target.color)];
        } else {
            const bool isMother = type == eInspirationType::NoiseMother || type == eInspirationType::SoulMother;
            ++action->noiseBursts[isMother ? ActionQueueData::Mother : ActionQueueData::Plain];
            combo += target.accessor->getCombo();
        }
    }
    // Built only now, as the chain count is final once the loop above has ended.
    const un_inspiration_data_notification_parameter parameter{action->getChainCount()};
    for (const Target& target : chain) {
        // Leaves the board before it is notified, so a disappear event raised by the notification
        // finds nothing to remove.
        std::erase_if(_board, [&](const Target& onBoard) { return onBoard.accessor == target.accessor; });
        target.accessor->setNotification(InspirationDataNotification::Selected, nullptr);
        target.accessor->setNotification(InspirationDataNotification::BrokenByChain, &parameter);
    }
    // Has to happen before _settle, which reads the stage's combo count for the damage bonus.
    if (combo > 0) {
        action->addComboCount(combo);
        _stage->addComboCount(combo, action->inFever);
    }
    _settle(*action, _unitOfColor(color));
}

// Books one finished chain. Without a unit it still counts in the tally, the burst record and the
// score, but brings no damage, fever, skill points or healing.
void BattleDriver::_settle(ActionQueueData& action, StageUnitData* unit)
{
    ++_tally.chains;
    _tally.bursts += action.getBurstCount();
    _stage->addRecord_Burst(&action);
    _stage->addRecord_Score(_stage->calcScoreFromOneAction(&action), false);
    if (!unit)
        return;
    SDamageResult result;
    _stage->calcPlayerAttackPointFromOneAction(&result, unit, &action);
    _stage->addComboBonus(&result, _stage->getComboCount(false), _stage->getComboCountInFever());
    unit->pendingAttack.attacker = unit;
    unit->pendingAttack.attribute = result.attribute;
    // Adds up over all chains until _attack clears it, while the attribute is that of the latest
    // chain. The fever bonus is multiplied in here, at the level in force when the chain was
    // traced.
    unit->pendingAttack.damage +=
        static_cast<float>(result.damage * _stage->calcFeverDamageBonus(_stage->getFeverLevel()));
    if (!_stage->checkIsFever())
        _stage->addFeverPoint(_stage->calcFeverGaugeGainFromOneAction(unit, &action));
    _stage->addSkillPointFromOneAction(unit, &action);
    // Only chains with pink bursts heal, and never above the maximum: 90 of 100 HP plus 30 gives
    // 100.
    if (action.getBurstCount_Inspiration(eColorIndex::Pink, false) > 0) {
        StageTeamData& team = *_stage->getPlayerTeam();
        team.hp = std::min(team.maxHp, team.hp + _stage->calcPlayerHpRecoverFromOneAction(&action));
    }
}

// Takes the first unit whose attribute number equals the colour index, or else the first of the
// team, so the result is null only without a team or units.
StageUnitData* BattleDriver::_unitOfColor(eColorIndex color) const
{
    const StageTeamData* team = _stage->getPlayerTeam();
    if (!team || team->units.empty())
        return nullptr;
    for (StageUnitData* unit : team->units)
        if (unit->getAttribute() == static_cast<int32_t>(color))
            return unit;
    return team->units.front();
}

void BattleDriver::_onTurnChanged(eStageTurn current)
{
    _tally.phases.push_back(current);
    switch (current) {
    case eStageTurn::Fever:
        _stage->setFeverLevel(FeverLevel::Fever);
        _stage->updateTurnRemainTime(true, true);
        ++_tally.fevers;
        break;
    case eStageTurn::Attack:
        // The level may drop before the attack, because the pending damage already contains its
        // fever bonus.
        _stage->setFeverLevel(FeverLevel::Normal);
        _attack();
        break;
    case eStageTurn::Enemy: _enemyActs(); break;
    // With no seconds passed, only the buffs that count turns move on.
    case eStageTurn::End: _countBuffTime(0, true); break;
    default: break;
    }
}

void BattleDriver::_attack()
{
    StageTeamData& enemy = *_stage->getEnemyTeam();
    for (StageUnitData* unit : _stage->getPlayerTeam()->units) {
        if (unit->pendingAttack.damage <= 0)
            continue;
        SDamageResult hit = unit->pendingAttack;
        hit.target = &enemy;
        AttackRecordData record;
        // Rounded up, so 12.1 costs 13 HP. Units still strike after the enemy has reached 0, and
        // the tally counts their full damage.
        const auto damage = static_cast<int32_t>(std::ceil(_stage->calcEnemyHpDamage(&hit, nullptr, &record)));
        enemy.hp = std::max(0, enemy.hp - damage);
        _stage->addRecord_AttackDamage(damage);
        _tally.damageDealt += damage;
        ++_tally.attacks;
        unit->pendingAttack = {};
    }
    if (enemy.hp > 0)
        return;
    ++_tally.partsWon;
    // Winning a part ends the battle only if no other part follows.
    if (_stage->checkTransitionNextPart()) {
        _stage->stepStagePart();
        return;
    }
    _stage->progress.result = eStageResult::Cleared;
    _stage->progress.current = StageProgress::StageClear;
    _isOver = true;
}

void BattleDriver::_enemyActs()
{
    // An enemy phase that comes after the winning attack must not turn the victory into a loss.
    if (_isOver)
        return;
    TurnDataManager& chart = _stage->getTurnDataManager();
    const ConstData* tables = ConstData::getInstance();
    StageTeamData& player = *_stage->getPlayerTeam();
    for (int32_t n = 0; n < chart.getCurrentEnemyActionCount(); ++n) {
        const st_enemy_action* action = chart.getCurrentEnemyAction(n);
        // Stays null if the action or the tables are missing; the damage is calculated all the
        // same.
        const SkillDataBase* skill = action && tables ? tables->getSkillBase(action->id) : nullptr;
        const int32_t damage = _stage->calcPlayerHpDamageFromActiveSkill(_stage->getEnemyUnit(), skill, 1);
        player.hp = std::max(0, player.hp - damage);
        _stage->addRecord_HarmDamage(damage);
        _tally.damageTaken += damage;
    }
    if (player.hp > 0)
        return;
    _stage->progress.result = eStageResult::Failed;
    _stage->progress.current = StageProgress::Lost;
    _isOver = true;
}

// Called with the seconds of each frame, and once more with turnEnded at the end of a turn. A buff
// uses only one of the two counts, depending on its skill.
void BattleDriver::_countBuffTime(float dt, bool turnEnded)
{
    for (StageTeamData* team : {_stage->getPlayerTeam(), _stage->getEnemyTeam()}) {
        if (!team)
            continue;
        for (const auto& buff : team->buffs) {
            if (isTurnSkill(buff->getSkillBase()))
                buff->elapsedTurns += turnEnded ? 1 : 0;
            else
                buff->elapsedSeconds += dt;
        }
        const int32_t before = static_cast<int32_t>(team->buffs.size());
        team->removeBuffIf([](const StageSkillBuffData& buff) {
            const double elapsed = isTurnSkill(buff.getSkillBase()) ? buff.elapsedTurns : buff.elapsedSeconds;
            // A duration of 0 or less never runs out here. A buff of two turns goes at the second
            // turn end.
            return buff.getSkillDuration() > 0 && elapsed >= buff.getSkillDuration();
        });
        _tally.buffsExpired += before - static_cast<int32_t>(team->buffs.size());
    }
}

}  // namespace support
