// Which units a skill reaches, how it becomes a buff, how buffs add up, skill gauges, skills on the board, and the
// points that a skill earns in a cooperative battle.

#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>

namespace {

// The numbers are matched against ef_condition in the skill records, so the order here must not
// change. NoiseKind concerns nodes on the board and is read by _changeTypeNoiseToAnyFromSkill; a
// check against a unit treats it as no condition.
enum class eSkillTargetCondition : int32_t { Attribute = 1, Group, Race, BaseUnit, NoiseKind, Position };
// Matched against ef_judge1 alone when the condition is Position. The other conditions that test a
// unit compare its property with up to four judges.
enum class ePositionJudge : int32_t { Before = 1, After, Neighbours, AllButUser };

constexpr int32_t FULL_REACH = 100;

/// The skill's judges in order, up to the first that names nothing.
std::vector<int32_t> judgesOf(const SkillDataBase& skill)
{
    std::vector<int32_t> judges;
    for (const int32_t judge : {skill.ef_judge1, skill.ef_judge2, skill.ef_judge3, skill.ef_judge4}) {
        // Later judges are dropped once a gap appears: 3, 0, 5, 0 yields only 3. Zero is therefore
        // never in the list, which skillConditionCheckToUnit relies on for units without a base
        // record.
        if (judge <= 0)
            break;
        judges.push_back(judge);
    }
    return judges;
}

bool isJudged(const SkillDataBase& skill, int32_t value)
{
    const std::vector<int32_t> judges = judgesOf(skill);
    return std::ranges::find(judges, value) != judges.end();
}

bool reachesByPosition(int32_t judge, int32_t user, int32_t target)
{
    // Compares positions only and needs no bounds: for a user at position 2, Neighbours reaches 1
    // and 3, and at the edge of a team the missing neighbour simply matches no unit.
    switch (static_cast<ePositionJudge>(judge)) {
    case ePositionJudge::Before: return target == user - 1;
    case ePositionJudge::After: return target == user + 1;
    case ePositionJudge::Neighbours: return target == user - 1 || target == user + 1;
    case ePositionJudge::AllButUser: return target != user;
    default: return false;
    }
}

}  // namespace

// Reach

bool StageController::checkSkillConditionTargetToUnit(const SkillDataBase* skill)
{
    using enum eSkillCategory;
    const eSkillCategory category = categoryOf(skill);
    // These categories act on single units. applyBuffToTeam collects targets for them alone; a
    // buff of any other category is held by the team and by no unit. A new category that works on
    // units has to be added here, or its buff never gets into a unit's list.
    return isAnyOf(category, FeverDrainRate, FeverDrainFixed, AbsorbRate, AbsorbFixed, PoisonRate, PoisonFixed,
                   DefenceRate, DefenceAmount, AttackRate, AttackAmount, HealRate, HealAmount, RecoverByMaxHp,
                   RecoverFixed, DamageCut, Barrier, FillSkillGauge, Seal, MultiplyPendingAttack, AddPendingAttack,
                   RecoverByUserHeal, RecoverByTeamHeal, DamageUp);
}

// Gives the percentage at which the skill acts on the target: 100 for a unit that meets the
// condition, the skill's non_target_percent for one that does not. Sums over buffs use it as a
// weight, while applyBuffToTeam and calcAccumPowerFromActiveSkill only ask whether it is above
// zero.
int32_t StageController::skillConditionCheckToUnit(const StageUnitData* user, const SkillDataBase* skill,
                                                   const StageUnitData* target)
{
    if (!skill)
        return FULL_REACH;
    // Without pending damage there is nothing to multiply, so the unit is no target whatever the
    // condition says.
    if (categoryOf(skill) == eSkillCategory::MultiplyPendingAttack && (!target || target->pendingAttack.damage <= 0))
        return 0;
    const auto condition = static_cast<eSkillTargetCondition>(skill->ef_condition);
    const auto property = [condition](const StageUnitData& unit) {
        const UnitDataBase* base = unit.getUnitBase();
        switch (condition) {
        case eSkillTargetCondition::Attribute: return unit.getAttribute();
        // A unit without a base record yields 0, which no judge can equal, so it counts as not
        // meeting the condition.
        case eSkillTargetCondition::Group: return base ? base->group_id : 0;
        case eSkillTargetCondition::Race: return base ? base->race_id : 0;
        default: return unit.getOriginalUBID();
        }
    };
    switch (condition) {
    case eSkillTargetCondition::Attribute:
    case eSkillTargetCondition::Group:
    case eSkillTargetCondition::Race:
    case eSkillTargetCondition::BaseUnit:
        // The user is reached in full by its own skill even if it does not meet the condition.
        // Position below does the opposite and gives the user only non_target_percent.
        if (target && target == user)
            return FULL_REACH;
        return target && isJudged(*skill, property(*target)) ? FULL_REACH : skill->non_target_percent;
    case eSkillTargetCondition::Position:
        if (!user || !target || target == user)
            return skill->non_target_percent;
        return reachesByPosition(skill->ef_judge1, user->position, target->position) ? FULL_REACH
                                                                                     : skill->non_target_percent;
    default: return FULL_REACH;
    }
}

StageController::BuffWeight StageController::_reachOf(const StageUnitData* unit)
{
    // Turns the reach into a factor for the buff sums: at a non_target_percent of 30, a buff of
    // value 20 adds 6 to a unit that misses the condition. The function keeps the plain unit
    // pointer, so it must not outlive the unit.
    return [unit](const StageSkillBuffData& buff) {
        return skillConditionCheckToUnit(buff.getSkillUseUnit(), buff.getSkillBase(), unit) / 100.0;
    };
}

// Chances against a skill

bool StageController::isInverseSummaryTeamAbility(eAbilityCategory category)
{
    return category == eAbilityCategory::ReduceOpponentHeal || category == eAbilityCategory::NullifyOpponentHeal;
}

// Prevention weakens a skill by a percentage, while the invalidation looked up in the next method
// is a chance to stop it altogether. applyBuffToTeam asks for invalidation first. None means that
// no ability guards against this category.
eAbilityCategory StageController::checkSkillPreventionCheckToTeam(const SkillDataBase* skill)
{
    switch (categoryOf(skill)) {
    case eSkillCategory::FeverDrainRate:
    case eSkillCategory::FeverDrainFixed: return eAbilityCategory::PreventFeverDrain;
    case eSkillCategory::AbsorbRate:
    case eSkillCategory::AbsorbFixed: return eAbilityCategory::PreventAbsorb;
    case eSkillCategory::PoisonRate:
    case eSkillCategory::PoisonFixed: return eAbilityCategory::PreventPoison;
    default: return eAbilityCategory::None;
    }
}

eAbilityCategory StageController::checkSkillInvalidateCheckToTeam(const SkillDataBase* skill, int32_t level) const
{
    // Attack and heal skills share one category for raising and lowering, so the sign of the value
    // decides. A skill of -20 can be invalidated by the matching ability, one of +20 cannot.
    const bool lowers = skill && _skillValue(*skill, level) < 0;
    switch (categoryOf(skill)) {
    case eSkillCategory::PoisonRate:
    case eSkillCategory::PoisonFixed: return eAbilityCategory::InvalidatePoison;
    case eSkillCategory::AttackRate:
    case eSkillCategory::AttackAmount: return lowers ? eAbilityCategory::InvalidateAttackDown : eAbilityCategory::None;
    case eSkillCategory::HealRate:
    case eSkillCategory::HealAmount: return lowers ? eAbilityCategory::InvalidateHealDown : eAbilityCategory::None;
    case eSkillCategory::Seal: return eAbilityCategory::InvalidateSeal;
    default: return eAbilityCategory::None;
    }
}

double StageController::skillPreventionCheckToTeam(const SkillDataBase* skill, const StageTeamData* team) const
{
    const eAbilityCategory category = checkSkillPreventionCheckToTeam(skill);
    if (category == eAbilityCategory::None)
        return 0;
    const SDamageWork total = _getAbilityTotalActingOn(team, category);
    // The fixed and the rate part both count as percentage points: 20 and 30 together take 50 off
    // the skill's percent.
    return total.fix + total.rate;
}

double StageController::skillInvalidateCheckToTeam(const SkillDataBase* skill, int32_t level,
                                                   const StageTeamData* team) const
{
    const eAbilityCategory category = checkSkillInvalidateCheckToTeam(skill, level);
    if (category == eAbilityCategory::None)
        return 0;
    const SDamageWork total = _getAbilityTotalActingOn(team, category);
    return total.base + total.fix + total.rate;
}

// Buffs

StageSkillBuffData* StageController::_makeBuff(StageUnitData* user, const SkillDataBase* skill, int32_t level) const
{
    StageSkillData* use = engine::create<StageSkillData>(user, skill, level, isMultiPlayConnecting());
    return use ? StageSkillBuffData::create(use, isMultiPlayConnecting()) : nullptr;
}

void StageController::_attachBuff(StageTeamData& team, const ApplyBuffResult& aim, StageSkillBuffData* buff)
{
    // The same buff object goes into the team's list and into the list of each target, so a
    // counter changed through one list shows in the others. A null buff adds nothing and only
    // marks the lists as changed, which _chargeExistingBuff uses after altering a buff in place.
    if (buff)
        team.buffs.emplace_back(buff);
    team.buffsChanged = true;
    for (const ApplyBuffResult::Target& target : aim.targets) {
        if (buff)
            target.unit->buffs.emplace_back(buff);
        target.unit->buffsChanged = true;
    }
}

// Returns true if the team already holds a buff with this charge id, whether or not the charge
// changed it. The caller then creates no second one; false means that this is the first use.
bool StageController::_chargeExistingBuff(const ApplyBuffResult& aim, StageSkillData* use) const
{
    StageSkillBuffData* charged = getBuffFromTeamAndChargeID(aim.team, aim.skill->charge_id);
    if (!charged)
        return false;
    // A result of 0 ends the call without marking any list as changed.
    if (charged->chargeBuffSkill(use, isMultiPlayConnecting()) == 0)
        return true;
    // A charge that has come down to 0 leaves the team. The pointer is not used after this, since
    // the list may have held the last reference.
    if (charged->chargeValue == 0)
        aim.team->removeBuffFromChargeID(aim.skill->charge_id);
    _attachBuff(*aim.team, aim, nullptr);
    return true;
}

// Works out team, units and percentages first, and attaches a buff only if the skill lasts, is not
// blocked and apply is set. The result is filled in either way, so a skill without duration gets
// its targets from here too. With apply false no buff is created, charged or removed, but the
// lottery is still drawn.
ApplyBuffResult StageController::applyBuffToTeam(StageUnitData* user, const SkillDataBase* skill, int32_t level,
                                                 bool apply)
{
    ApplyBuffResult aim;
    if (!skill)
        return aim;
    aim.skill = skill;
    aim.isPerUnit = checkSkillConditionTargetToUnit(skill);
    // The side follows from ef_target alone; the user's own team plays no part.
    aim.team = skill->ef_target != 0 ? getEnemyTeam() : getPlayerTeam();
    if (!aim.team)
        return aim;
    if (aim.isPerUnit) {
        for (StageUnitData* unit : aim.team->units) {
            // Any reach from 1 percent up makes the unit a target. The percent of 1 entered here
            // is only a start value, as both branches below overwrite it.
            if (unit && skillConditionCheckToUnit(user, skill, unit) >= 1)
                aim.targets.push_back({unit, 1});
        }
    }

    bool blocked = false;
    if (checkIsLotteryWin(getLotteryValue(), skillInvalidateCheckToTeam(skill, level, aim.team))) {
        blocked = true;
        for (ApplyBuffResult::Target& target : aim.targets)
            target.percent = 0;
    } else {
        const double prevention = skillPreventionCheckToTeam(skill, aim.team);
        // A prevention of 30 leaves each target 70 percent and does not block. The lasting buff is
        // then still attached, and the lower figure appears only in the result. From 100 on,
        // nothing is attached.
        blocked = prevention >= 100;
        for (ApplyBuffResult::Target& target : aim.targets)
            target.percent = truncateToInt(100 - prevention);
    }

    const bool lasts = skill->ef_durability_bit != 0;
    // A skill for single units that found none attaches nothing to the team either, while a team
    // skill goes on with an empty target list.
    if (!lasts || blocked || !apply || (aim.isPerUnit && aim.targets.empty()))
        return aim;
    engine::Ref<StageSkillData> use = engine::create<StageSkillData>(user, skill, level, isMultiPlayConnecting());
    if (!use)
        return aim;
    // A charge id takes precedence: the overlay id is looked at only for skills that do not
    // charge. If no charge is running yet, the code falls through and creates the first buff of
    // the stack.
    if (skill->charge_id != 0) {
        if (_chargeExistingBuff(aim, use.get()))
            return aim;
    } else if (skill->overlay_id != 0) {
        // Has to happen before the new buff is attached, because that one carries the same overlay
        // id and would be removed along with the old.
        aim.team->removeBuffFromOverlayID(skill->overlay_id);
    }
    aim.buff = StageSkillBuffData::create(use.get(), isMultiPlayConnecting());
    _attachBuff(*aim.team, aim, aim.buff.get());
    return aim;
}

// Adds the saved buffs to whatever the team holds, so it should run once per team: a second call
// would double them. Without a snapshot or master data the team is left as it is.
void StageController::deserializeBuffDataToTeam(StageTeamData* team)
{
    const SuspendDataManager* storage = SuspendDataManager::getInstance();
    const StageSaveData* snapshot = storage ? storage->getData() : nullptr;
    const ConstData* master = ConstData::getInstance();
    if (!team || !snapshot || !master)
        return;
    // The side serves as index unless a user data set owns this team, in which case that set's own
    // index is used to find the saved entry.
    int32_t teamIndex = team->side;
    for (const auto& set : getUserDataSets()) {
        if (set->getTeamData() == team)
            teamIndex = set->teamIndex;
    }
    const suspend::_UserDataSet* saved = snapshot->getUserDataSetFromTeamIndex(teamIndex);
    if (!saved)
        return;
    for (const suspend::_BuffData& savedBuff : saved->mBuff) {
        // An id of 0, or one that the master data does not resolve, skips this buff and goes on
        // with the next.
        const SkillDataBase* skill = savedBuff.mSkillBID > 0 ? master->getSkillBase(savedBuff.mSkillBID) : nullptr;
        if (!skill)
            continue;
        // The user is found by its saved team and position, so the units have to be in place
        // before buffs are restored.
        StageUnitData* user = getUnitData(savedBuff.mUseTeamIndex, savedBuff.mUseUnitIndex);
        engine::Ref<StageSkillBuffData> buff = _makeBuff(user, skill, savedBuff.mSkillLevel);
        if (!buff)
            continue;
        // Must be set before updateEffectValue is called below, which would otherwise work from
        // the charge of a fresh buff.
        buff->chargeValue = savedBuff.mChargeLevel;
        buff->barrierUsed = truncateToInt(savedBuff.mCount);
        buff->elapsedSeconds = savedBuff.mTime;
        buff->elapsedTurns = truncateToInt(savedBuff.mTurn);
        // A charge acts with the value of its saved stack, not with that of one use.
        if (buff->isChargeSkill())
            buff->updateEffectValue(isMultiPlayConnecting());
        team->buffs.push_back(buff);
        team->buffsChanged = true;
        // Used only to find the units again. The percentages in the result are ignored, so a
        // prevention or a won lottery at this point does not keep a restored buff away from its
        // units.
        const ApplyBuffResult aim = applyBuffToTeam(user, skill, savedBuff.mSkillLevel, false);
        for (const ApplyBuffResult::Target& target : aim.targets) {
            target.unit->buffs.push_back(buff);
            target.unit->buffsChanged = true;
        }
    }
}

// Only categories listed in waitingSkills ever wait. They wait whenever the player is not tracing,
// that is outside Playing or in a turn other than Player and Fever, and during tracing for as long
// as the Presenting flag is set.
bool StageController::checkIsSkillWait(const SkillDataBase* skill) const
{
    if (!skill || std::ranges::find(_inner.waitingSkills, categoryOf(skill)) == _inner.waitingSkills.end())
        return false;
    const eStageTurn turn = getCurrentTurn();
    const bool tracing =
        progress.current == StageProgress::Playing && (turn == eStageTurn::Player || turn == eStageTurn::Fever);
    if (!tracing)
        return true;
    return (progress.updateFlags & UpdateFlags::Presenting) != 0;
}

void StageController::calcAccumPowerFromActiveSkill(const StageUnitData* user, const SkillDataBase* skill,
                                                    int32_t level, StageUnitData* target) const
{
    // Reach is a yes or no here: a unit reached at 30 percent gets the full value.
    if (!skill || !target || skillConditionCheckToUnit(user, skill, target) <= 0)
        return;
    const double value = _skillValue(*skill, level);
    SDamageResult& pending = target->pendingAttack;
    switch (categoryOf(skill)) {
    case eSkillCategory::MultiplyPendingAttack:
        // Pending damage of 200 and a value of 50 give 300, whereas AddPendingAttack would give
        // 250.
        pending.damage = static_cast<float>(pending.damage * (value + 100) / 100);
        break;
    case eSkillCategory::AddPendingAttack:
        // Damage may be added to a unit that had none pending, so the attribute is set to the
        // unit's own along with it.
        pending.attribute = target->getAttribute();
        pending.damage = static_cast<float>(pending.damage + value);
        break;
    // Leaves before the rounding, so a skill of another category does not touch the pending
    // damage.
    default: return;
    }
    pending.damage = std::ceil(pending.damage);
}

// Buff totals

namespace {

double sumOfBuffs(const BuffList& buffs, eSkillCategory category, const StageController::BuffWeight& weight)
{
    double total = 0;
    for (const auto& buff : buffs) {
        // An empty weight function counts each buff in full. Values of 20 and 10 with weights 1
        // and 0.3 add up to 23.
        if (buff && buff->getSkillCategory() == category)
            total += (weight ? weight(*buff) : 1.0) * buff->getSkillValue();
    }
    return total;
}

int32_t countOfBuffs(const BuffList& buffs, eSkillCategory category, int32_t limit)
{
    const auto count = std::ranges::count_if(
        buffs, [category](const auto& buff) { return buff && buff->getSkillCategory() == category; });
    return std::min(static_cast<int32_t>(count), limit);
}

}  // namespace

double StageController::getSkillBuffTotalValueFromUnitWithCondition(const StageUnitData* unit, eSkillCategory category,
                                                                    const BuffWeight& weight)
{
    return unit ? sumOfBuffs(unit->buffs, category, weight) : 0;
}

double StageController::getSkillBuffTotalValueFromTeamWithCondition(const StageTeamData* team, eSkillCategory category,
                                                                    const BuffWeight& weight)
{
    return team ? sumOfBuffs(team->buffs, category, weight) : 0;
}

double StageController::getSkillBuffTotalValueFromUnitDefault(const StageUnitData* unit, eSkillCategory category)
{
    // Each buff in the unit's list counts by its reach on this unit. The team totals have no such
    // default, so there the caller passes the weight.
    return getSkillBuffTotalValueFromUnitWithCondition(unit, category, _reachOf(unit));
}

int32_t StageController::countSkillBuffFromUnit(const StageUnitData* unit, eSkillCategory category, int32_t limit)
{
    return unit ? countOfBuffs(unit->buffs, category, limit) : 0;
}

int32_t StageController::countSkillBuffFromTeam(const StageTeamData* team, eSkillCategory category, int32_t limit)
{
    return team ? countOfBuffs(team->buffs, category, limit) : 0;
}

StageSkillBuffData* StageController::getBuffFromTeamAndChargeID(const StageTeamData* team, int32_t chargeId)
{
    if (!team)
        return nullptr;
    for (const auto& buff : team->buffs) {
        // The first match wins and still belongs to the list. Ask only for ids other than 0, as 0
        // would match the first buff that does not charge.
        if (buff && buff->getSkillBase() && buff->getSkillBase()->charge_id == chargeId)
            return buff.get();
    }
    return nullptr;
}

// Spends the damage on the barriers in list order. With 30 and 50 left, an amount of 40 takes 30
// from the first and 10 from the second.
void StageController::addBuffEnduranceBarrierCountToTeam(StageTeamData* team, double amount)
{
    if (!team)
        return;
    for (const auto& buff : team->buffs) {
        if (amount <= 0)
            return;
        if (!buff || buff->getSkillCategory() != eSkillCategory::Barrier)
            continue;
        const double left = buff->getSkillValue();
        if (left <= 0)
            continue;
        const double taken = std::min(left, amount);
        buff->barrierUsed += truncateToInt(taken);
        amount -= taken;
    }
}

// Skill gauges

bool StageController::checkCanSkillGaugeGain(const StageUnitData* unit)
{
    // A unit without a skill, or one still in its cool time, collects no points.
    return unit && unit->skill && unit->coolTime <= 0;
}

double StageController::addSkillPoint(StageUnitData* unit, double points) const
{
    if (!checkCanSkillGaugeGain(unit))
        return 0;
    SDamageWork work = SDamageWork::of(points);
    calcSkillPointRate_FromAbilityBuff(work, *unit);
    // A base of 10 at rate 150 with fix 2 gains 17 points.
    const double gained = work.base * work.rate / 100 + work.fix;
    // The cap applies to the stored points, not to the returned gain: with 90 of 100 points, a
    // gain of 20 stores 100 and returns 20.
    unit->skillPoint = std::min(unit->skillPoint + gained, unit->getSkillPointMax());
    return gained;
}

double StageController::addSkillPointFromOneAction(StageUnitData* unit, const ActionQueueData* action) const
{
    if (!unit || !action)
        return 0;
    const auto color = static_cast<eColorIndex>(unit->getAttribute());
    // Only the noise total changes in fever. Inspirations are measured against the turn's count in
    // both cases, and just those of the unit's own attribute are counted.
    const double noises = action->inFever ? getFeverNoiseCount() : getTurnNoiseCount();
    const double points = _shareOfTurn(action->getBurstCount_Inspiration(color, true), _setting.skill_gauge_per_insp,
                                       getTurnInspirationCount()) +
                          _shareOfTurn(action->getBurstCount_Noise(), _setting.skill_gauge_per_noise, noises);
    return addSkillPoint(unit, points);
}

double StageController::addSkillPointFromActiveSkill(const StageUnitData* user, const SkillDataBase* skill,
                                                     int32_t level, StageUnitData* target) const
{
    if (categoryOf(skill) != eSkillCategory::FillSkillGauge || !checkCanSkillGaugeGain(target))
        return 0;
    // The value is scaled by reach before abilities and buffs act on it: 40 at a reach of 50
    // enters addSkillPoint as 20.
    return addSkillPoint(target, _skillValue(*skill, level) * skillConditionCheckToUnit(user, skill, target) / 100);
}

// Overwrites the gauge directly, past the cool time check and the gain bonuses of addSkillPoint.
// It works on the player's team only.
void StageController::setSkillPointAsPercent(int32_t position, double percent) const
{
    StageUnitData* unit = getUnitData(TeamIndex::Player, position);
    if (!unit || !unit->skill)
        return;
    const double most = unit->getSkillPointMax();
    unit->skillPoint = percent >= 100 ? most : most * percent / 100;
}

// Skills on the board

bool StageController::_changeTypeNoiseToAnyFromSkill(const SkillDataBase* skill, eInspirationType type, int32_t size)
{
    using enum eInspirationType;
    // A skill without a noise condition accepts each type, so the conversion that follows decides
    // alone.
    if (!skill || skill->ef_condition != static_cast<int32_t>(eSkillTargetCondition::NoiseKind))
        return true;
    switch (skill->ef_judge1) {
    // Plain noise is split by size: this judge takes nodes whose size is above 1, and the default
    // takes those of exactly 1.
    case 7: return type == NoiseNormal && size > 1;
    case 8: return type == NoiseMother;
    case 10: return checkTypeIsNoise(type);
    case 11: return type == NoiseBig;
    case 12: return type == NoiseRhythm;
    case 13: return type == NoisePerfect;
    default: return type == NoiseNormal && size == 1;
    }
}

eInspirationType StageController::changeTypeNoiseToSoulFromSkill(const SkillDataBase* skill, eInspirationType type,
                                                                 int32_t size)
{
    return _changeTypeNoiseToAnyFromSkill(skill, type, size) ? changeTypeNoiseToSoul(type) : type;
}

eInspirationType StageController::changeTypeNoiseToInspirationFromSkill(const SkillDataBase* skill,
                                                                        eInspirationType type, int32_t size)
{
    return _changeTypeNoiseToAnyFromSkill(skill, type, size) ? changeTypeNoiseToInspiration(type) : type;
}

// Works out the wanted type and color first and then writes only what differs. The result tells
// whether type or color changed; setting or lifting the mono flag alone returns false.
bool StageController::applySkillToInspiration(const SkillDataBase* skill, IBoardTarget* node) const
{
    if (!skill || !node)
        return false;
    const eInspirationType oldType = node->getInspirationType();
    const eColorIndex oldColor = node->getColorIndex();
    eInspirationType type = oldType;
    eColorIndex color = oldColor;
    const auto skillColor = static_cast<eColorIndex>(skill->ef_color);
    switch (categoryOf(skill)) {
    case eSkillCategory::ChangeColor:
        // During fever the color stays as it is, but the mono flag is still lifted.
        if (!checkIsFever()) {
            const bool onlySome = skill->ef_condition == static_cast<int32_t>(eSkillTargetCondition::Attribute);
            // With an attribute condition the judges hold color numbers: with judges 1 and 3, a
            // node of color 2 keeps its color.
            if (!onlySome || isJudged(*skill, static_cast<int32_t>(color)))
                color = skillColor;
        }
        node->setForceMonoFlag(false);
        break;
    case eSkillCategory::RandomColor:
        // Rainbow nodes are left out of the draw. The draw can hit the color a node already has,
        // which then counts as no change.
        if (!checkIsFever() && color != eColorIndex::Rainbow)
            color = static_cast<eColorIndex>(engine::Random::shared().integer(1, 4));
        node->setForceMonoFlag(false);
        break;
    case eSkillCategory::Monochrome: node->setForceMonoFlag(true); break;
    case eSkillCategory::NoiseToSoul: type = changeTypeNoiseToSoulFromSkill(skill, type, node->getComboCount()); break;
    case eSkillCategory::NoiseToInspiration:
        type = changeTypeNoiseToInspirationFromSkill(skill, type, node->getComboCount());
        // Only a node that is really converted takes the skill's color; one of the wrong noise
        // kind keeps both type and color.
        if (type != oldType)
            color = skillColor;
        break;
    default: return false;
    }
    bool changed = false;
    if (type != oldType) {
        node->setInspirationType(type, true);
        node->setSkillIconChange(skill->skill_icon);
        changed = true;
    }
    // The type is read from the node again, after the change above, so a noise just turned into an
    // inspiration can take its color in the same call. A node that is still no inspiration keeps
    // its old color.
    if (color != oldColor && checkTypeIsInspiration(node->getInspirationType())) {
        node->setColorIndex(color, true);
        node->setSkillIconChange(skill->skill_icon);
        node->setForceMonoFlag(false);
        changed = true;
    }
    return changed;
}

const SkillDataBase* StageController::getActiveBuffColorIndexChange() const
{
    const StageTeamData* team = getPlayerTeam();
    if (!team)
        return nullptr;
    // The first match in list order counts, and since new buffs are appended, that is the one
    // attached earliest. Type changes are looked up separately below, so one of each kind can be
    // active together.
    for (const auto& buff : team->buffs) {
        if (buff && isAnyOf(buff->getSkillCategory(), eSkillCategory::ChangeColor, eSkillCategory::RandomColor,
                            eSkillCategory::Monochrome))
            return buff->getSkillBase();
    }
    return nullptr;
}

const SkillDataBase* StageController::getActiveBuffInspirationTypeChange() const
{
    const StageTeamData* team = getPlayerTeam();
    if (!team)
        return nullptr;
    for (const auto& buff : team->buffs) {
        if (buff && isAnyOf(buff->getSkillCategory(), eSkillCategory::NoiseToSoul, eSkillCategory::NoiseToInspiration))
            return buff->getSkillBase();
    }
    return nullptr;
}
