// The numbers of a battle: attacks, damage, heals, score, fever and noise. The order of the steps and every rounding
// are part of the rules, since the turn records report intermediate values to the server.

#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/StageRecords.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double NOISE_TOUCH_POWER_SHARE = 0.25;
// One more than the highest turn factor: a boss beaten in 1 turn scores 10 times the rarity, and
// from turn 11 on nothing is earned before abilities.
constexpr int32_t BOSS_SCORE_TURNS = 11;
constexpr int32_t BOSS_SCORE_SCALE = 1000;
// Each further burst of an action is worth this much more than the one before it: 1, 1.1, 1.2 and
// so on.
constexpr double CHAIN_SCORE_STEP = 0.1;

bool isShooterType(eInspirationType type)
{
    return checkTypeIsShooter(type);
}

}  // namespace

// Building blocks

float StageController::__damageWorkToValue(const SDamageWork& work)
{
    // Only the percentage part is held at zero; the fixed part is added afterwards. Base 200 at
    // rate 150 with fix 10 gives 310, a rate of -50 with the same fix gives 10, and a negative fix
    // can take the result below zero.
    return static_cast<float>(std::max(0.0, work.rate * work.base / 100) + work.fix);
}

// Takes the guard off an attack. Any positive attack does at least 1, so 50 against a guard of 80
// still hits for 1, while 120.2 against 20 is rounded up to 101. An attack of zero or less stays
// at 0 and does not get that minimum.
float StageController::_calcDamageResultA(float attack, float defence)
{
    if (attack <= 0)
        return 0;
    return std::max(1.0f, std::ceil(attack - defence));
}

// Rounds the percentage part up before the fixed part is added: base 101 at rate 50 with fix 2
// gives 51 + 2 = 53. The work is a pointer because minusToZero runs on the caller's own copy, so
// the caller must not expect its earlier values afterwards.
float StageController::_calcDamageResultB(SDamageWork* work)
{
    if (!work)
        return 0;
    work->minusToZero();
    const double damage = std::ceil(work->rate * work->base / 100) + work->fix;
    return damage < 0 ? 0 : static_cast<float>(damage);
}

// The last damage step, which ignores the fixed part and does not round: base 53 at rate 90 gives
// 47.7. calcEnemyHpDamage therefore returns fractions, and only its record holds a truncated
// figure.
float StageController::_calcDamageResultC(const SDamageWork* work)
{
    if (!work || work->rate == 0)
        return 0;
    return static_cast<float>(work->rate * work->base / 100);
}

double StageController::_skillValue(const SkillDataBase& skill, int32_t level) const
{
    return skill.getValue(level, isMultiPlayConnecting());
}

// Folds a skill into a work that already holds the user's power. Fixed amounts are added, whereas
// the skill's rate multiplies the rate already there, so buffs and skill strengthen each other. If
// any argument or the team is missing, the work is left as it was. teamIndex picks the team whose
// HP the HP-based skills measure: the target for strikes, the healed team for heals.
void StageController::_addPointRate_FromActiveSkill(SDamageWork* work, const StageUnitData* unit,
                                                    const SkillDataBase* skill, int32_t level, int32_t teamIndex) const
{
    const StageTeamData* team = getTeamData(teamIndex);
    if (!work || !unit || !skill || !team)
        return;
    SDamageWork local{};
    const double value = _skillValue(*skill, level);
    const double duration = skill->getDurability(level);
    // Spreads a total over the skill's duration, so 100 over 3 is 33.3 and becomes 33 a time after
    // truncation. A duration of 0 leaves the amount whole and avoids a division by zero.
    const auto perDuration = [duration](double amount) { return duration > 0 ? amount / duration : amount; };
    switch (categoryOf(skill)) {
    case eSkillCategory::Bomb:
    case eSkillCategory::FeverDrainRate:
    case eSkillCategory::StrikeByAttack:
    case eSkillCategory::RecoverByUserHeal:
    case eSkillCategory::RecoverByTeamHeal: local.rate += value; break;
    case eSkillCategory::FeverDrainFixed:
    case eSkillCategory::AbsorbFixed:
    case eSkillCategory::PoisonFixed:
    case eSkillCategory::StrikeFixed:
    case eSkillCategory::RecoverFixed: local.fix += truncateToInt(perDuration(value)); break;
    case eSkillCategory::AbsorbRate:
    case eSkillCategory::PoisonRate:
    case eSkillCategory::StrikeByMaxHp:
    case eSkillCategory::RecoverByMaxHp: local.fix += truncateToInt(perDuration(team->maxHp * value / 100)); break;
    // Measured on the HP left at this moment and not spread over a duration, unlike the max HP
    // kinds above: 30 percent of 999 HP is 299.
    case eSkillCategory::StrikeByCurrentHp: local.fix += truncateToInt(team->hp * value / 100); break;
    default: break;
    }
    work->fix += local.fix;
    work->base += local.base;
    // This multiplies where the two lines above add, so it must run after the caller has gathered
    // its buff rates; a rate added later would not be scaled by the skill.
    work->rate *= local.rate / 100;
}

// Turns bursts and chain length into a factor for the rate. With 5 bursts, a chain of 4 and chain
// rates of 0.5 and 0.1, it is 5 + 3 * 0.5 + 3 * 2 * 0.1 = 7.1. In fever the chain adds nothing and
// the factor is 5. A chain of zero or less gives 0, which wipes out the rate it is multiplied
// into.
double StageController::calcBurstDamageBonus(int32_t burstCount, int32_t chain, eGameMode, bool inFever) const
{
    if (chain <= 0)
        return 0;
    double bonus = burstCount;
    if (!inFever && chain != 1)
        bonus += (chain - 1) * _setting.chain_rate_1 + (chain - 1) * (chain - 2) * _setting.chain_rate_2;
    return bonus;
}

double StageController::calcComboDamageBonus(int32_t combo, int32_t /*feverCombo*/) const
{
    // The fever combo would count through a tuning member that no table sets, so it never adds anything.
    double bonus = 1;
    const double noises = getTurnNoiseCount();
    // The bonus grows with the share of the turn's noises that the combo covers. A combo of 5
    // among 10 noises with a coefficient of 1.5 gives 1 + 0.5 * 0.5 = 1.25. A combo of 1, or a
    // turn without noises, keeps the factor at 1.
    if (combo > 1 && noises > 0 && _setting.combo_coefficient > 0)
        bonus = 1 + combo / noises * (_setting.combo_coefficient - 1);
    // The limit is applied first and the result is then rounded up to two decimals, so 1.234
    // becomes 1.24.
    return std::ceil(std::min(bonus, _setting.combo_bonus_limit) * 100) / 100;
}

// Scales the damage in place and also returns the factor, which can be had alone by passing no
// result. Nothing marks the result as boosted, so a second call would multiply it again.
double StageController::addComboBonus(SDamageResult* result, int32_t combo, int32_t feverCombo) const
{
    const double bonus = calcComboDamageBonus(combo, feverCombo);
    if (result)
        result->damage = static_cast<float>(result->damage * bonus);
    return bonus;
}

int32_t StageController::checkCriticalDamage(int32_t attackAttribute, int32_t defenceAttribute) const
{
    const auto isAttribute = [](int32_t attribute) { return attribute >= 1 && attribute <= 4; };
    // Outside 1 to 4 the match-up is neutral. The check also keeps other values from being used as
    // indexes into the bonus table.
    if (!isAttribute(attackAttribute) || !isAttribute(defenceAttribute))
        return 100;
    // The attacker comes first: swapping the two indexes would read the bonus of the opposite
    // match-up.
    return _inner.attributeBonus[attackAttribute][defenceAttribute];
}

void StageController::addAttributeAdvantage(SDamageResult* result) const
{
    // A nonzero advantage means the damage has already been scaled, so passing the same result
    // through calcEnemyHpDamage again does not apply it twice. Results that carry a skill are left
    // alone.
    if (!result || result->skill || !result->attacker || !result->target || result->advantage != 0)
        return;
    // The table value is a percentage: an advantage of 150 turns 200 damage into 300.
    result->advantage = checkCriticalDamage(result->attribute, result->target->getDefenceAttribute());
    result->damage = result->damage * static_cast<float>(result->advantage) / 100;
}

// Attacks

float StageController::_calcPowerRateA(const StageUnitData* unit) const
{
    if (!unit)
        return 0;
    SDamageWork work = SDamageWork::of(unit->getAttack());
    // Percentage buffs go to the rate and flat ones to the base, so the flat amounts are scaled
    // too: 1000 attack plus 200, at a rate of 150, makes 1800 and not 1700.
    work.rate += getSkillBuffTotalValueFromUnitWithCondition(unit, eSkillCategory::AttackRate);
    work.base += getSkillBuffTotalValueFromUnitWithCondition(unit, eSkillCategory::AttackAmount);
    work += getAbilityTotalValueFromUnitDefault(unit, eAbilityCategory::Attack);
    return __damageWorkToValue(work);
}

// Works out one unit's strike from one action before any defence. The unit that strikes and
// action->unit, who used the attached skill, can differ: power and attribute come from the first,
// the skill level from the second. The target is filled in later by calcEnemyHpDamage, which also
// applies the attribute advantage.
float StageController::calcPlayerAttackPointFromOneAction(SDamageResult* result, StageUnitData* unit,
                                                          const ActionQueueData* action) const
{
    if (!result)
        return 0;
    *result = {};
    result->attacker = unit;
    const bool skillColor = action && action->skill && action->skill->ef_color >= 1;
    // A skill color of 1 or more overrides the unit's attribute. Color 0 falls back to the unit
    // here, while calcPlayerAttackPointFromActiveSkill accepts 0 as a color.
    result->attribute = skillColor ? action->skill->ef_color : (unit ? unit->getAttribute() : 0);

    SDamageWork work = SDamageWork::of(_calcPowerRateA(unit));
    double coefficient = 0;
    int32_t rainbowShare = 0;
    if (action) {
        if (action->skill) {
            result->skill = action->skill;
            const int32_t level = action->unit ? action->unit->getSkillLevel() : 1;
            _addPointRate_FromActiveSkill(&work, action->unit, action->skill, level, TeamIndex::Player);
        }
        const auto color = static_cast<eColorIndex>(unit ? unit->getAttribute() : 0);
        const int32_t bursts = action->getBurstCount_Inspiration(color, true);
        const int32_t rainbows = action->getBurstCount_Inspiration(eColorIndex::Rainbow, false);
        // A turn that promised no inspirations still lets its chains hit.
        const double inspirations = getTurnInspirationCount() > 0 ? getTurnInspirationCount() : 1;
        if (bursts == 0) {
            // Without bursts in its color the unit's own power counts for nothing. The fixed part
            // of a skill still hits, and as the coefficient stays 0 it is not divided among the
            // inspirations.
            work.rate = 0;
        } else {
            const bool inFever = checkIsFever();
            if (inFever) {
                // Dividing by the turn's inspirations makes each burst worth a share of the turn:
                // a coefficient of 2 over 40 inspirations is 0.05 a burst, so 5 bursts at chain 1
                // deal a quarter of the power. The rainbow share stays 0 in fever.
                coefficient = _setting.damage_coefficient_fever / inspirations;
            } else {
                coefficient = _setting.damage_coefficient / inspirations;
                rainbowShare = rainbows / bursts;  // 1 only when every burst was a rainbow
            }
            work.rate *= calcBurstDamageBonus(bursts, action->getChainCount(), getGameMode(), inFever);
        }
    }

    float damage = __damageWorkToValue(work);
    // A share of 1 leaves just the factor rainbow_rate. Zero, here and for the coefficient below,
    // means "does not apply", so the damage must not be multiplied by it.
    if (rainbowShare != 0)
        damage = static_cast<float>(damage * (1 - rainbowShare + rainbowShare * _setting.rainbow_rate));
    if (coefficient != 0)
        damage = static_cast<float>(damage * coefficient);
    // Rounded up once, after all factors. Rounding between them could raise the figure more than
    // once.
    result->damage = std::ceil(damage);
    return result->damage;
}

float StageController::calcPlayerAttackPointFromActiveSkill(SDamageResult* result, StageUnitData* unit,
                                                            const SkillDataBase* skill) const
{
    if (!result || !unit || !skill)
        return 0;
    *result = {};
    result->attacker = unit;
    result->target = getEnemyTeam();
    result->skill = skill;
    const eSkillCategory category = categoryOf(skill);
    // Relies on the strike categories standing next to each other in the enum; a category inserted
    // between them would be treated as one of them.
    const bool ignoresAttributes =
        category >= eSkillCategory::StrikeByAttack && category <= eSkillCategory::StrikeFixed;
    // Either value is nonzero and the result carries a skill, so addAttributeAdvantage leaves the
    // damage alone. The number still reaches the attack record, as 1.01 or 1.0.
    result->advantage = ignoresAttributes ? 101 : 100;
    result->attribute = skill->ef_color >= 0 ? skill->ef_color : unit->getAttribute();

    SDamageWork work = SDamageWork::of(_calcPowerRateA(unit));
    // The enemy team is passed so that strikes by max or current HP measure the side being hit.
    _addPointRate_FromActiveSkill(&work, unit, skill, unit->getSkillLevel(), TeamIndex::Enemy);
    const StageTeamData* enemies = getEnemyTeam();
    const StageUnitData* enemy = enemies && !enemies->units.empty() ? enemies->units.front() : nullptr;
    // The condition check returns a percentage, measured against the first enemy unit or none. It
    // scales the rate alone, so a fixed strike amount is not reduced by it.
    work.rate *= skillConditionCheckToUnit(unit, skill, enemy) / 100.0;
    result->damage = __damageWorkToValue(work);
    // Not rounded here, unlike the strike from one action; _calcDamageResultA rounds up once the
    // guard is off.
    return result->damage;
}

float StageController::_calcAttackRateA(float damage, const StageUnitData* attacker) const
{
    SDamageWork work = SDamageWork::of(damage);
    if (attacker) {
        const StageTeamData* team = getTeamData(attacker->teamIndex);
        // Ignores the unit it is offered and asks the whole team instead: the ability counts if
        // any member has pending attack damage and meets the ability's condition. Without a team
        // it never holds.
        const auto someonePending = [this, team](const AbilityDataBase& ability, const StageUnitData*) {
            if (!team)
                return false;
            return std::ranges::any_of(team->units, [&](const StageUnitData* unit) {
                return unit && unit->pendingAttack.damage > 0 && _abilityConditionCheck(ability, unit);
            });
        };
        work +=
            getAbilityTotalValueFromUnitWithCondition(attacker, eAbilityCategory::AttackWhilePending, someonePending);
    }
    return __damageWorkToValue(work);
}

// Adds up the guard of the whole team. Each unit is converted to a value separately, so a
// percentage part driven below zero counts as 0 and does not eat into the guard of the others.
float StageController::_calcDefenceRateA(const StageTeamData* team, bool ignoreGuard)
{
    if (!team)
        return 0;
    float guard = 0;
    for (const StageUnitData* unit : team->units) {
        if (!unit)
            continue;
        // Ignoring guard removes the unit's own defence only. Flat defence buffs are still added
        // to the base, so the result need not be 0.
        SDamageWork work = SDamageWork::of(ignoreGuard ? 0 : unit->getDefence());
        work.rate += getSkillBuffTotalValueFromUnitWithCondition(unit, eSkillCategory::DefenceRate);
        work.base += getSkillBuffTotalValueFromUnitWithCondition(unit, eSkillCategory::DefenceAmount);
        work.minusToZero();
        guard += __damageWorkToValue(work);
    }
    return guard;
}

// An evasion buff dodges the attack unless the attacker's hit abilities win the lottery. The draw
// is the value stored on the attacker, not a new one, so asking again with the same state gives
// the same answer. An unknown attacker cannot beat the evasion.
bool StageController::_isEvaded(const StageUnitData* attacker, const StageTeamData* defenders) const
{
    if (countSkillBuffFromTeam(defenders, eSkillCategory::Evasion, 1) == 0)
        return false;
    if (!attacker)
        return true;
    return !checkIsLotteryWin(attacker->lotteryValue,
                              getAbilityTotalValueFromUnitDefault(attacker, eAbilityCategory::Hit));
}

// Works in two modes. With preCalc it is a rehearsal: the amount taken is noted there and no buff
// is touched. Without it the barrier buffs are really charged. With a barrier of 500 of which the
// rehearsal has used 450, a hit of 120 has 50 absorbed and the next one nothing.
double StageController::_takeBarrier(double damage, const StageUnitData* attacker, StageTeamData* defenders,
                                     SDamagePreCalcWork* preCalc)
{
    double barrier =
        getSkillBuffTotalValueFromTeamWithCondition(defenders, eSkillCategory::Barrier, _reachOf(attacker));
    if (preCalc)
        barrier -= preCalc->barrierTotal;
    if (barrier <= 0)
        return 0;
    const double taken = std::min(barrier, damage);
    if (preCalc)
        preCalc->barrierTotal += taken;
    else
        addBuffEnduranceBarrierCountToTeam(defenders, taken);
    return taken;
}

// Takes prevention, cuts and barriers off a hit that the guard has already reduced. Absorb and
// poison skills answer to their prevention ability alone and skip evasion, cuts and barriers;
// other hits go through all of them. Without defenders such a hit passes unreduced. Without
// preCalc a call uses up barrier, so it must run once per real hit.
SDamageWork StageController::_calcDamageRateB(float damage, const StageUnitData* attacker, const SkillDataBase* skill,
                                              StageTeamData* defenders, SDamagePreCalcWork* preCalc,
                                              SDamageWork* cutOut)
{
    SDamageWork result = SDamageWork::of(damage);
    SDamageWork cut{};
    const eSkillCategory category = categoryOf(skill);
    if (isAnyOf(category, eSkillCategory::AbsorbRate, eSkillCategory::AbsorbFixed, eSkillCategory::PoisonRate,
                eSkillCategory::PoisonFixed)) {
        const eAbilityCategory prevention = checkSkillPreventionCheckToTeam(skill);
        if (prevention != eAbilityCategory::None)
            cut += getAbilityTotalValueFromTeamDefault(defenders, prevention);
        result -= cut;
    } else if (defenders) {
        // Returns before the barrier is charged, so an evaded hit costs the defenders none of it.
        // cutOut is not written either, and the caller keeps the value it started with.
        if (_isEvaded(attacker, defenders))
            return SDamageWork::of(0);
        const double cutRate =
            getSkillBuffTotalValueFromTeamWithCondition(defenders, eSkillCategory::DamageCut, _reachOf(attacker));
        const double up = getSkillBuffTotalValueFromUnitWithCondition(attacker, eSkillCategory::DamageUp);
        const SDamageWork reductions =
            getAbilityTotalValueFromTeamDefault(defenders, eAbilityCategory::DamageReduction);
        cut.base += reductions.base;
        cut.fix += reductions.fix;
        // The barrier is measured against the full incoming base, since the flat reductions are
        // not subtracted until the next line. It can thus be charged for damage that those
        // reductions would have removed.
        cut.base += _takeBarrier(result.base, attacker, defenders, preCalc);
        result -= cut;
        // The three percentages multiply instead of adding up: a cut of 20, a boost of 50 and a
        // reduction of 10 give 0.8 * 1.5 * 0.9 = 1.08.
        const double factor = (100 - cutRate) / 100 * (up + 100) / 100 * (100 - reductions.rate) / 100;
        result.rate *= factor;
        // Set only after cut has been subtracted, so the percentage is not taken off twice. It is
        // a figure for the record and turns negative when the boost outweighs the cuts: a factor
        // of 1.08 is about -8.
        cut.rate = (1 - factor) * 100;
    }
    result.minusToZero();
    if (cutOut)
        *cutOut = cut;
    return result;
}

void StageController::_addDefenceRateC_FromSkillBuff(SDamageWork& work, int32_t attribute, const StageTeamData* team)
{
    if (!team)
        return;
    for (const auto& buff : team->buffs) {
        const SkillDataBase* skill = buff ? buff->getSkillBase() : nullptr;
        // Resistances to the hit's own attribute add up, so buffs of 10 and 20 lower the rate by
        // 30 points. Those for other colors are ignored.
        if (skill && categoryOf(skill) == eSkillCategory::ResistColor && skill->ef_color == attribute)
            work.rate -= buff->getSkillValue();
    }
}

float StageController::adjustSkillDamage(float damage, const StageTeamData* team, const SkillDataBase* skill)
{
    if (!skill || !skill->not_kill || !team)
        return damage;
    // Damage already pending counts as dealt. With 500 HP and 200 pending, a hit of 400 that must
    // not kill is lowered to 299, leaving 1 HP once both have landed. If 1 HP or less would be
    // left already, the hit does 0.
    const double left = team->hp - team->pendingDamage;
    if (damage >= left)
        damage = static_cast<float>(std::max(0.0, left - 1));
    return damage;
}

// Runs a computed strike through the enemy's defences in a fixed order: attribute, pending-attack
// abilities, guard, cuts and barrier, color resistance, and last the rule against killing. A hit
// of 1000 against a guard of 200 leaves 800, a factor of 0.9 makes it 720, and a resistance rate
// of 75 makes it 540. With preCalc the barrier is only rehearsed.
float StageController::calcEnemyHpDamage(SDamageResult* result, SDamagePreCalcWork* preCalc, AttackRecordData* record)
{
    if (!result)
        return 0;
    StageTeamData* enemies = getEnemyTeam();
    // The target has to be set before the next call, which gives up without one and takes the
    // defending attribute from it.
    result->target = enemies;
    addAttributeAdvantage(result);

    const float power = _calcAttackRateA(result->damage, result->attacker);
    const bool ignoresGuard = result->skill && result->skill->ignore_guard;
    const float guard = _calcDefenceRateA(enemies, ignoresGuard);
    const float struck = _calcDamageResultA(power, guard);

    SDamageWork cut{};
    SDamageWork afterCut = _calcDamageRateB(struck, result->attacker, result->skill, enemies, preCalc, &cut);
    float damage = _calcDamageResultB(&afterCut);

    SDamageWork resisted = SDamageWork::of(damage);
    _addDefenceRateC_FromSkillBuff(resisted, result->attribute, enemies);
    damage = _calcDamageResultC(&resisted);

    // The record keeps the figures between the steps and the damage before adjustSkillDamage, so
    // it can exceed the damage returned for a skill that may not kill. A caller that only wants an
    // estimate must pass no record, as each call with one appends to the attack list.
    if (record) {
        record->power = truncateToInt(power);
        record->attribute = result->advantage / 100.0;
        record->enemyGuard = guard;
        record->cut = cut.base;
        record->reduction = cut.rate / 100;
        record->antiAttribute = resisted.rate / 100;
        record->damage = truncateToInt(damage);
        _record.attacks.push_back(*record);
    }
    result->damage = adjustSkillDamage(damage, enemies, result->skill);
    return result->damage;
}

void StageController::_addNoiseDamageRate_FromAbilityBuff(SDamageWork& work) const
{
    _addLeaderAbilities(work, eAbilityCategory::NoiseTouchReduction, -1);
}

int32_t StageController::calcPlayerHpDamageFromNoiseTouch() const
{
    const StageUnitData* enemy = getEnemyUnit();
    if (!enemy)
        return 0;
    SDamageWork work = SDamageWork::of(_calcPowerRateA(enemy) * NOISE_TOUCH_POWER_SHARE);
    _addNoiseDamageRate_FromAbilityBuff(work);
    // A defence of 0 leaves just the rounding up and the minimum of 1: a power of 410 gives 102.5
    // and so 103 damage. If the reduction brings the value to zero, the touch does no damage at
    // all.
    return truncateToInt(_calcDamageResultA(__damageWorkToValue(work), 0));
}

// Computes an enemy skill's damage to the players. It charges their barrier for real, because no
// preCalc is passed, so calling it merely to preview a hit would use the barrier up.
int32_t StageController::calcPlayerHpDamageFromActiveSkill(const StageUnitData* unit, const SkillDataBase* skill,
                                                           int32_t hits)
{
    if (!unit || !skill)
        return 0;
    StageTeamData* players = getPlayerTeam();
    SDamageWork work = SDamageWork::of(_calcPowerRateA(unit));
    _addPointRate_FromActiveSkill(&work, unit, skill, unit->getSkillLevel(), TeamIndex::Player);
    const float struck = _calcDamageResultA(__damageWorkToValue(work), _calcDefenceRateA(players, skill->ignore_guard));
    SDamageWork afterCut = _calcDamageRateB(struck, unit, skill, players, nullptr, nullptr);
    // The defences are worked out for one hit and the outcome is multiplied. With 300 a hit, a
    // barrier of 50 and 3 hits the damage is 750, while the barrier is charged 50 once.
    // adjustSkillDamage comes after this so that the hits together cannot kill.
    const float damage = _calcDamageResultB(&afterCut) * static_cast<float>(hits);
    return truncateToInt(adjustSkillDamage(damage, players, skill));
}

// Heals

void StageController::_addHeartRate_FromSkillBuff(SDamageWork& work, const StageUnitData* unit,
                                                  const StageTeamData* team)
{
    if (!team)
        return;
    for (const auto& buff : team->buffs) {
        if (!buff)
            continue;
        const eSkillCategory category = buff->getSkillCategory();
        if (category != eSkillCategory::HealRate && category != eSkillCategory::HealAmount)
            continue;
        // The buff's own condition decides how much of it reaches this unit: a buff of 40 at 50
        // percent adds 20. That is why the buffs are walked one by one here and not summed for the
        // team.
        const double reach = skillConditionCheckToUnit(buff->getSkillUseUnit(), buff->getSkillBase(), unit) / 100.0;
        (category == eSkillCategory::HealRate ? work.rate : work.base) += buff->getSkillValue() * reach;
    }
}

void StageController::_addHeartRate_FromAbilityBuff(SDamageWork& work, const StageUnitData* unit) const
{
    work += getAbilityTotalValueFromUnitDefault(unit, eAbilityCategory::Heal);
}

float StageController::_calcHeartPower(const StageUnitData* unit, const StageTeamData* team) const
{
    if (!unit)
        return 0;
    SDamageWork work = SDamageWork::of(unit->getHeal());
    _addHeartRate_FromSkillBuff(work, unit, team);
    _addHeartRate_FromAbilityBuff(work, unit);
    return __damageWorkToValue(work);
}

// Sums what each unit heals for one action. The skill is worked out once, on a base of 0, and then
// folded into every unit, so a fixed heal of 100 adds 500 for a team of five. Anything but a
// missing action or team heals at least 1.
int32_t StageController::calcPlayerHpRecoverFromOneAction(const ActionQueueData* action) const
{
    const StageTeamData* team = getPlayerTeam();
    if (!action || !team)
        return 0;
    SDamageWork skillWork = SDamageWork::of(0);
    if (action->skill && action->unit)
        _addPointRate_FromActiveSkill(&skillWork, action->unit, action->skill, action->unit->getSkillLevel(),
                                      action->unit->teamIndex);
    const int32_t hearts = action->getBurstCount_Inspiration(eColorIndex::Pink, false);
    float total = 0;
    for (const StageUnitData* unit : team->units) {
        if (!unit)
            continue;
        SDamageWork work = SDamageWork::of(_calcHeartPower(unit, team));
        if (action->skill) {
            work.fix += skillWork.fix;
            work.base += skillWork.base;
            work.rate *= skillWork.rate / 100;
        }
        // Without hearts the rate stays as it is. Multiplying by the burst bonus of 0 would leave
        // only fixed amounts, so a skill that heals from unit power would heal nothing.
        if (hearts > 0) {
            const auto bonus = static_cast<float>(
                calcBurstDamageBonus(hearts, action->getChainCount(), getGameMode(), checkIsFever()));
            work.rate *= bonus;
        }
        total += __damageWorkToValue(work);
    }
    return std::max(1, truncateToInt(std::ceil(total)));
}

void StageController::_addHealSkillRate_FromAbilityBuff(SDamageWork& work, const StageTeamData* team) const
{
    const SDamageWork nullify = _getAbilityTotalActingOn(team, eAbilityCategory::NullifyOpponentHeal);
    // Nullifying is tried first and empties the work, fixed part included. Only if that lottery is
    // lost is the heal reduced instead.
    if (checkIsLotteryWin(getLotteryValue(), nullify)) {
        work.clear();
        return;
    }
    work -= _getAbilityTotalActingOn(team, eAbilityCategory::ReduceOpponentHeal);
    work.minusToZero();
}

int32_t StageController::_calcHpRecoverFromActiveSkill(const StageTeamData* team, const StageUnitData* unit,
                                                       const SkillDataBase* skill) const
{
    if (!skill || !team)
        return 0;
    // Stays 0 for heals by a fixed amount or by max HP, which come entirely from the fixed part
    // that _addPointRate_FromActiveSkill adds.
    double heal = 0;
    switch (categoryOf(skill)) {
    case eSkillCategory::RecoverByUserHeal: heal = _calcHeartPower(unit, team); break;
    case eSkillCategory::RecoverByTeamHeal:
        for (const StageUnitData* member : team->units)
            heal += _calcHeartPower(member, team);
        break;
    default: break;
    }
    SDamageWork work = SDamageWork::of(heal);
    // The healed team's side is passed, so heals by max HP use its HP whichever side the skill's
    // user is on.
    _addPointRate_FromActiveSkill(&work, unit, skill, unit ? unit->getSkillLevel() : 1, team->side);
    // Folds base, rate and fix into one amount before the opponents' reductions, so a percentage
    // reduction also cuts the fixed part. Without this step fixed heals would escape it.
    work = SDamageWork::of(__damageWorkToValue(work));
    _addHealSkillRate_FromAbilityBuff(work, team);
    return std::max(0, truncateToInt(__damageWorkToValue(work)));
}

int32_t StageController::calcPlayerHpRecoverFromActiveSkill(const StageUnitData* unit, const SkillDataBase* skill) const
{
    return _calcHpRecoverFromActiveSkill(getPlayerTeam(), unit, skill);
}

int32_t StageController::calcEnemyHpRecoverFromActiveSkill(const StageUnitData* unit, const SkillDataBase* skill) const
{
    return _calcHpRecoverFromActiveSkill(getEnemyTeam(), unit, skill);
}

void StageController::_addTurnHpRecover_FromAbilityBuff(SDamageWork& work, bool isFeverTurn) const
{
    const auto holds = [this, isFeverTurn](const AbilityDataBase& ability, const StageUnitData* unit) {
        // Passes the kind of turn as two opposite flags, one for a normal turn and one for a fever
        // turn.
        return _abilityConditionCheck(ability, unit, !isFeverTurn, isFeverTurn);
    };
    work += getAbilityTotalValueFromTeamWithCondition(getPlayerTeam(), eAbilityCategory::TurnHeal, holds);
}

int32_t StageController::calcPlayerHpRecoverFromTurnChange(bool isFeverTurn) const
{
    const StageTeamData* team = getPlayerTeam();
    if (!team)
        return 0;
    // The rate starts at 0, not at 100, with max HP as the base, so the team heals only what its
    // abilities add: 5 percent of 2000 HP is 100, and no ability means no heal.
    SDamageWork work{static_cast<double>(team->maxHp), 0, 0};
    _addTurnHpRecover_FromAbilityBuff(work, isFeverTurn);
    return truncateToInt(__damageWorkToValue(work));
}

// Score and chips

float StageController::_withTeamAbilities(double amount, eAbilityCategory category) const
{
    SDamageWork work = SDamageWork::of(amount);
    work += getAbilityTotalValueFromTeamDefault(getPlayerTeam(), category);
    return __damageWorkToValue(work);
}

int32_t StageController::calcScoreFromOneAction(const ActionQueueData* action) const
{
    const StageUserDataSet* set = getUserDataSet(TeamIndex::Player);
    if (!set || !action)
        return 0;
    const int32_t bursts = action->getBurstCount();
    // The bursts add up as a rising series: 4 bursts are worth 1 + 1.1 + 1.2 + 1.3 = 4.6. With a
    // total rarity of 20 that makes 92 points before abilities and the boss rate.
    const double chained = bursts + CHAIN_SCORE_STEP * (static_cast<double>(bursts) * (bursts - 1) / 2);
    const float score = _addScore_FromAbilityBuff(chained * set->getTotalRarity());
    // Uses the rate of the part being played, where calcScoreFromBoss takes the part from its
    // caller. Without a chart the score is left at 100 percent.
    const auto rate = static_cast<float>(_chart ? _chart->getBossScoreRate(_part) : 100);
    return truncateToInt(std::ceil(score * rate / 100.0f));
}

int32_t StageController::calcScoreFromBoss(int32_t part, int32_t turns) const
{
    const StageUserDataSet* set = getUserDataSet(TeamIndex::Player);
    if (!set)
        return 0;
    // Turns below 1 count as 1. Winning in 3 turns with a total rarity of 20 earns 8 * 20 = 160,
    // which the scale turns into 160000 at a rate of 100. The next line raises negative amounts
    // from long fights to 0.
    const int32_t earned = (BOSS_SCORE_TURNS - std::max(1, turns)) * set->getTotalRarity();
    // Abilities act before the scale of 1000, so a flat bonus of 1 is worth 1000 points at a rate
    // of 100.
    const float score = _addScore_FromAbilityBuff(std::max(0, earned));
    const auto rate = static_cast<float>(_chart ? _chart->getBossScoreRate(part) : 100);
    return truncateToInt(std::ceil(score * static_cast<float>(BOSS_SCORE_SCALE) * rate / 100.0f));
}

int32_t StageController::calcChipFromBoss(int32_t part) const
{
    // Checks the range before the element, so an unknown part or one without a drop group gives no
    // chips instead of a bad read.
    const bool known = part >= 0 && static_cast<size_t>(part) < _dropGroups.size() && _dropGroups[part];
    if (!known)
        return 0;
    return truncateToInt(_addChip_FromAbilityBuff(_dropGroups[part]->clear_chip));
}

// Fever

double StageController::getFeverPointPercent() const
{
    if (_feverPointMax <= 0)
        return 0;
    // A fraction from 0 to 1 and not a number out of 100. The cap is needed because setFeverPoint
    // does not limit the points to the gauge's maximum.
    return std::min(1.0, _feverPoint / _feverPointMax);
}

bool StageController::setFeverPoint(double points)
{
    // Raised to 0 before the comparison, so draining an already empty gauge reports no change.
    points = std::max(0.0, points);
    const bool changed = points != _feverPoint;
    _feverPoint = points;
    return changed;
}

// Gives the bursts their part of an amount meant for the whole turn: 5 bursts of 20 targets with
// an amount of 100 give 25, and bursting all 20 gives the full 100. A turn without targets of the
// kind gives 0 and avoids the division.
double StageController::_shareOfTurn(int32_t burstCount, double amount, double targetsInTurn)
{
    if (burstCount <= 0 || amount <= 0 || targetsInTurn <= 0)
        return 0;
    return burstCount * amount / targetsInTurn;
}

float StageController::_calcFeverGaugeGain_FromAbilityBuff(double gain) const
{
    return _withTeamAbilities(gain, eAbilityCategory::FeverGain);
}

float StageController::calcFeverGaugeGainFromOneAction(const StageUnitData*, const ActionQueueData* action) const
{
    // The action's own flag is checked as well as the current state, so an action marked as made
    // in fever does not fill the gauge even if the fever has ended since.
    if (checkIsFever() || !action || action->inFever)
        return 0;
    // Inspirations and noises are each measured against their own number in the turn, so a turn
    // with few noises gives more for each of them. Abilities then act on the sum.
    const double gain =
        _shareOfTurn(action->getBurstCount_Inspiration(), _setting.fever_gauge_per_insp, getTurnInspirationCount()) +
        _shareOfTurn(action->getBurstCount_Noise(), _setting.fever_gauge_per_noise, getTurnNoiseCount());
    return _calcFeverGaugeGain_FromAbilityBuff(gain);
}

float StageController::_calcFeverGaugeDamage_FromAbilityBuff(double drain) const
{
    SDamageWork work = SDamageWork::of(drain);
    work -= getAbilityTotalValueFromTeamDefault(getPlayerTeam(), eAbilityCategory::FeverDrainReduction);
    return __damageWorkToValue(work);
}

float StageController::calcFeverGaugeDamageFromActiveSkill(const StageUnitData*, const SkillDataBase* skill,
                                                           int32_t level) const
{
    constexpr double POINTS_PER_VALUE = 10;
    double drain = 0;
    // A percentage of the full gauge, not of the points in it: 10 percent of a maximum of 2000
    // drains 200 even if fewer are left. The fixed kind multiplies its value by 10, so 15 drains
    // 150. Other skills drain nothing.
    if (categoryOf(skill) == eSkillCategory::FeverDrainRate)
        drain = _feverPointMax * _skillValue(*skill, level) / 100;
    else if (categoryOf(skill) == eSkillCategory::FeverDrainFixed)
        drain = _skillValue(*skill, level) * POINTS_PER_VALUE;
    return _calcFeverGaugeDamage_FromAbilityBuff(drain);
}

// Noise and bursts

eBurstLevel StageController::calcBurstLevel(int32_t burstCount, eInspirationType type)
{
    // Tested first, so a shooter keeps its level however many targets burst. The others go by
    // count: up to 8 is Chain1, 9 to 16 Chain2, 17 to 32 Chain3, and 33 or more Chain4.
    if (isShooterType(type))
        return eBurstLevel::Shooter;
    if (burstCount > 32)
        return eBurstLevel::Chain4;
    if (burstCount > 16)
        return eBurstLevel::Chain3;
    if (burstCount < 9)
        return eBurstLevel::Chain1;
    return eBurstLevel::Chain2;
}

int32_t StageController::calcBurstHpDamageFromInspirationHit(eBurstLevel level, eInspirationType type)
{
    // Only a shooter loses a hit point, and only on a noise or a soul; it passes through
    // inspirations, and chain bursts lose none.
    const bool stops = level == eBurstLevel::Shooter && (checkTypeIsNoise(type) || checkTypeIsSoul(type));
    return stops ? 1 : 0;
}

int32_t StageController::calcNoiseHpDamageFromBurstHit(eBurstLevel level, eInspirationType type) const
{
    int32_t damage = 1;
    if (level == eBurstLevel::Bomber || level == eBurstLevel::Shooter) {
        // A perfect noise resists shooters and, in the branch below, chain bursts, which leaves
        // the bomber as the level that does it base damage.
        if (type == eInspirationType::NoisePerfect && level == eBurstLevel::Shooter)
            damage = 0;
    } else if (checkTypeIsInspiration(type)) {
        // Returns before the ability step, so no lottery win can make a chain burst damage an
        // inspiration.
        return 0;
    } else if (type == eInspirationType::NoisePerfect) {
        damage = 0;
    }
    // Runs for a damage of 0 too, so a won lottery can still hurt a perfect noise.
    return _addNoiseHpDamage_FromAbilityBuff(damage, type);
}

namespace {

/// Noise abilities name their kind by their first check value, counted from the first noise kind.
bool isForNoise(const AbilityDataBase& ability, eInspirationType type)
{
    return ability.check_value1 + static_cast<int32_t>(eInspirationType::NoiseNormal) == static_cast<int32_t>(type);
}

}  // namespace

int32_t StageController::_addNoiseHpDamage_FromAbilityBuff(int32_t damage, eInspirationType type) const
{
    const auto forKind = [type](const AbilityDataBase& ability, const StageUnitData*) {
        return isForNoise(ability, type);
    };
    const SDamageWork threshold =
        getAbilityTotalValueFromTeamWithCondition(getPlayerTeam(), eAbilityCategory::NoiseDamage, forKind);
    // The abilities' total is the chance to win, not extra damage: more of them make the bonus
    // likelier, while its size stays ability_vs_noise_damage.
    if (checkIsLotteryWin(getLotteryValue(), threshold))
        return truncateToInt(damage + _setting.ability_vs_noise_damage);
    return damage;
}

double StageController::_calcNoiseActionMitigationRate_FromAbilityBuff(const AbilityDataBase& ability, double value,
                                                                       eInspirationType type)
{
    return isForNoise(ability, type) ? value : 0;
}

int32_t StageController::calcNoiseActionMitigationRate(eInspirationType type) const
{
    const StageTeamData* team = getPlayerTeam();
    // The range check depends on the noise kinds from NoiseNormal to NoiseRhythm being consecutive
    // in the enum. A kind placed outside them gets no mitigation.
    if (!team || type < eInspirationType::NoiseNormal || type > eInspirationType::NoiseRhythm)
        return 0;
    constexpr auto category = static_cast<int32_t>(eAbilityCategory::NoiseActionMitigation);
    int32_t rate = 0;
    const double level = team->getLeaderSkillLevel();
    for (const AbilityDataBase* ability : abilityChain(team->leaderSkill)) {
        // Every contribution is truncated before it is added, here and for the accessories below:
        // two of 2.6 make 4, not 5.
        if (ability->ef_type == category)
            rate += truncateToInt(_calcNoiseActionMitigationRate_FromAbilityBuff(
                *ability, ability->getValue(truncateToInt(level)), type));
    }
    for (const StageUnitData* unit : team->units) {
        if (!unit)
            continue;
        // Accessories count on every unit of the team, whereas skills count for the leader alone.
        for (const AccessoryData* accessory : unit->accessories) {
            const AbilityDataBase* ability = accessory ? accessory->getAbilityBasePtr() : nullptr;
            if (ability && ability->ef_type == category)
                rate += truncateToInt(
                    _calcNoiseActionMitigationRate_FromAbilityBuff(*ability, accessory->getAbilityValue(), type));
        }
    }
    return rate;
}

void StageController::calcBurstRadiusRate_FromAbilityBuff(SDamageWork* work) const
{
    if (work)
        _addLeaderAbilities(*work, eAbilityCategory::BurstRadius, 1);
}

IBoardHost::RadiusBonus StageController::getBurstRadiusBonus() const
{
    // Starts from a base of 0 and hands rate and fix back separately, leaving it to the board to
    // apply them to its own radius. Anything gathered in the base is not passed on.
    SDamageWork work = SDamageWork::of(0);
    calcBurstRadiusRate_FromAbilityBuff(&work);
    return {static_cast<float>(work.rate), static_cast<float>(work.fix)};
}

int32_t StageController::calcPraiseLevel(int32_t combo, std::string* path) const
{
    const double noises = getTurnNoiseCount();
    if (noises <= 0)
        return 0;
    // The combo as a percentage of the turn's noises, rounded down: 15 of 20 is 75. With steps at
    // 50, 70 and 90 that reaches the second one.
    const int32_t percent = truncateToInt(combo * 100 / noises);
    int32_t level = 0;
    for (const IngameComboPraise& praise : _inner.comboPraise) {
        // Stops at the first step not reached, so the praise list must be sorted by rising cnt; a
        // lower step placed after a higher one would be missed.
        if (percent < praise.cnt)
            break;
        level = praise.lv;
        // A reached step without a path keeps the one from an earlier step. If no reached step has
        // a path, the caller's string is not touched, so it should hold a sensible value
        // beforehand.
        if (path && !praise.path.empty())
            *path = praise.path;
    }
    return level;
}
