// The passive effects of leaders and accessories, their conditions, and the lottery of chance-based effects.

#include "battle/engine/controller/StageController.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"

#include <algorithm>

namespace {

// Adds up ability values for a requested category into an SDamageWork, with percentage-style and
// flat amounts kept apart. Each total walks the chain that starts at a team's leader skill, then
// the accessories of one unit or of the whole team, and keeps the entries whose type matches and
// whose condition holds. The default totals pass _abilityConditionCheck as that condition, which
// reads the live battle state: HP, combo, turns, fever and the enemy. Totals are recomputed on
// each call, so the same query can give another result once that state changes.
enum class eAbilityJudge : int32_t { AtLeast = 1, AtMost = 2, EveryUnitEquals = 4 };

// The ef_condition number of a record is cast straight to this enum, so the order is part of the
// data format: Always is 0, Combo is 6, FlagB is 14. Inserting an entry in the middle would shift
// the meaning of existing records, and the range test in _abilityConditionCheck relies on Always
// and FlagB being the two ends.
enum class eAbilityCondition : int32_t {
    Always,
    PlayerHpPercent,
    Attribute,
    Group,
    Race,
    BaseUnit,
    Combo,
    TotalTurns,
    Fever,
    EnemyAttribute,
    EnemyGroup,
    EnemyRace,
    EnemyBaseUnit,
    FlagA,
    FlagB,
};

// Abilities stack by addition, not by compounding: rates of 10 and 5 give a rate of 15.
void addAbility(SDamageWork& total, bool isRate, double value)
{
    (isRate ? total.rate : total.base) += value;
}

int32_t attributeOf(const StageUnitData& unit)
{
    return unit.getAttribute();
}

// A unit without base data yields 0, which no equality test in
// __abilityConditionCheckFromUnitOrTeam can match, because that list ends at the first check that
// is not positive.
int32_t groupOf(const StageUnitData& unit)
{
    return unit.getUnitBase() ? unit.getUnitBase()->group_id : 0;
}

int32_t raceOf(const StageUnitData& unit)
{
    return unit.getUnitBase() ? unit.getUnitBase()->race_id : 0;
}

int32_t baseUnitOf(const StageUnitData& unit)
{
    return unit.getOriginalUBID();
}

/// Adds the unit's accessory abilities of the category that hold.
void addAccessories(SDamageWork& total, const StageUnitData& unit, int32_t category,
                    const StageController::AbilityCondition& condition)
{
    for (const AccessoryData* accessory : unit.accessories) {
        const AbilityDataBase* ability = accessory ? accessory->getAbilityBasePtr() : nullptr;
        // The wearer is handed to the condition, so a test on attribute, group or race is normally
        // judged on the unit that carries the accessory.
        if (ability && ability->ef_type == category && condition(*ability, &unit))
            addAbility(total, accessory->isAbilityRate(), accessory->getAbilityValue());
    }
}

}  // namespace

int32_t StageController::getLotteryValue()
{
    constexpr int32_t HIGHEST = 100;
    return engine::Random::shared().integer(0, HIGHEST);
}

// The three parts are added as plain numbers, so a rate of 20, a base of 5 and a fix of 0 make a
// threshold of 25.
bool StageController::checkIsLotteryWin(int32_t value, const SDamageWork& threshold)
{
    return checkIsLotteryWin(value, threshold.rate + threshold.base + threshold.fix);
}

// The leader skill comes from the unit's own team, and its conditions are judged on this unit. A
// null unit gives an empty total, while a unit whose team is not found still gets its accessory
// values.
SDamageWork StageController::getAbilityTotalValueFromUnitWithCondition(const StageUnitData* unit,
                                                                       eAbilityCategory category,
                                                                       const AbilityCondition& condition) const
{
    SDamageWork total{};
    if (!unit)
        return total;
    const auto wanted = static_cast<int32_t>(category);
    if (const StageTeamData* team = getTeamData(unit->teamIndex)) {
        const int32_t level = team->getLeaderSkillLevel();
        for (const AbilityDataBase* ability : abilityChain(team->leaderSkill)) {
            if (ability->ef_type == wanted && condition(*ability, unit))
                addAbility(total, ability->is_ef_rate != 0, ability->getValue(level));
        }
    }
    addAccessories(total, *unit, wanted, condition);
    return total;
}

// Leader abilities count once for the team, not once per member, and are judged with no unit.
// Under the default check, a unit property condition with an AtLeast or AtMost comparison
// therefore fails here for the leader, though it can hold for an accessory, which is judged with
// its wearer.
SDamageWork StageController::getAbilityTotalValueFromTeamWithCondition(const StageTeamData* team,
                                                                       eAbilityCategory category,
                                                                       const AbilityCondition& condition) const
{
    SDamageWork total{};
    if (!team)
        return total;
    const auto wanted = static_cast<int32_t>(category);
    const int32_t level = team->getLeaderSkillLevel();
    for (const AbilityDataBase* ability : abilityChain(team->leaderSkill)) {
        if (ability->ef_type == wanted && condition(*ability, nullptr))
            addAbility(total, ability->is_ef_rate != 0, ability->getValue(level));
    }
    for (const StageUnitData* unit : team->units) {
        if (unit)
            addAccessories(total, *unit, wanted, condition);
    }
    return total;
}

SDamageWork StageController::getAbilityTotalValueFromUnitDefault(const StageUnitData* unit,
                                                                 eAbilityCategory category) const
{
    return getAbilityTotalValueFromUnitWithCondition(unit, category,
                                                     [this](const AbilityDataBase& ability, const StageUnitData* who) {
                                                         // The two turn flags are left at their declared
                                                         // defaults, so totals don't depend on what the
                                                         // caller knows about the turn.
                                                         return _abilityConditionCheck(ability, who);
                                                     });
}

SDamageWork StageController::getAbilityTotalValueFromTeamDefault(const StageTeamData* team,
                                                                 eAbilityCategory category) const
{
    return getAbilityTotalValueFromTeamWithCondition(team, category,
                                                     [this](const AbilityDataBase& ability, const StageUnitData* who) {
                                                         return _abilityConditionCheck(ability, who);
                                                     });
}

// For an inverse category the abilities that affect a team belong to its opponent, so the other
// side is summed: asking for the enemy team reads the player's abilities. A missing opponent ends
// as an empty total.
SDamageWork StageController::_getAbilityTotalActingOn(const StageTeamData* team, eAbilityCategory category) const
{
    if (!team)
        return {};
    if (!isInverseSummaryTeamAbility(category))
        return getAbilityTotalValueFromTeamDefault(team, category);
    const int32_t opponent = team->side == TeamIndex::Enemy ? TeamIndex::Player : TeamIndex::Enemy;
    return getAbilityTotalValueFromTeamDefault(getTeamData(opponent), category);
}

// Adds to the caller's work instead of returning a total, and looks only at the player's leader
// chain, without accessories. With a sign of -1, a value of 30 takes 30 away.
void StageController::_addLeaderAbilities(SDamageWork& work, eAbilityCategory category, double sign) const
{
    const StageTeamData* team = getPlayerTeam();
    if (!team)
        return;
    const auto wanted = static_cast<int32_t>(category);
    const int32_t level = team->getLeaderSkillLevel();
    for (const AbilityDataBase* ability : abilityChain(team->leaderSkill)) {
        if (ability->ef_type != wanted || !_abilityConditionCheck(*ability, nullptr))
            continue;
        const double value = ability->getValue(level) * sign;
        if (ability->is_ef_rate)
            work.rate += value;
        else
            work.addFix(value);
    }
}

void StageController::calcSkillPointRate_FromAbilityBuff(SDamageWork& work, const StageUnitData& unit) const
{
    const SDamageWork total = getAbilityTotalValueFromUnitDefault(&unit, eAbilityCategory::SkillGain);
    work.rate += total.rate;
    // The flat part of the total is collected in base but handed on as a fixed amount, leaving the
    // base of the caller's work untouched.
    work.addFix(total.base);
}

// With judge 1, a value of 50 against a check of 30 holds; with judge 2 it does not. A judge
// number outside 0 to 4 places no restriction and holds.
bool StageController::__abilityConditionJudgeValue(int32_t judge, int32_t value, int32_t check)
{
    switch (judge) {
    case static_cast<int32_t>(eAbilityJudge::AtLeast): return value >= check;
    case static_cast<int32_t>(eAbilityJudge::AtMost): return value <= check;
    case 0:
    case 3:
    case static_cast<int32_t>(eAbilityJudge::EveryUnitEquals): return value == check;
    default: return true;
    }
}

// The four checks are alternatives, and one match is enough. The list ends at the first value that
// is not positive, so checks of 3, 0, 5, 0 test only 3, and a list starting with 0 never holds.
// With EveryUnitEquals the given unit is ignored and a single matching member of the player's team
// suffices.
bool StageController::__abilityConditionCheckFromUnitOrTeam(const AbilityDataBase& ability, const StageUnitData* unit,
                                                            int32_t (*property)(const StageUnitData&)) const
{
    const int32_t checks[] = {ability.check_value1, ability.check_value2, ability.check_value3, ability.check_value4};
    const bool everyUnit = ability.ef_judge == static_cast<int32_t>(eAbilityJudge::EveryUnitEquals);
    const StageTeamData* team = getPlayerTeam();
    if (!everyUnit && !unit)
        return false;
    for (const int32_t check : checks) {
        if (check <= 0)
            break;
        if (!everyUnit && __abilityConditionJudgeValue(ability.ef_judge, property(*unit), check))
            return true;
        if (everyUnit && team && std::ranges::any_of(team->units, [&](const StageUnitData* member) {
                return member && property(*member) == check;
            }))
            return true;
    }
    return false;
}

bool StageController::_abilityConditionCheck(const AbilityDataBase& ability, const StageUnitData* unit,
                                             bool onPlayerTurn, bool onFeverTurn) const
{
    const auto condition = static_cast<eAbilityCondition>(ability.ef_condition);
    switch (condition) {
    case eAbilityCondition::Always: return true;
    case eAbilityCondition::Fever: return checkIsFever();
    case eAbilityCondition::FlagA: return onPlayerTurn;
    case eAbilityCondition::FlagB: return onFeverTurn;
    default: break;
    }
    // This must come before the shortcut for a missing comparison, or an unknown condition number
    // with judge 0 would hold instead of failing.
    if (condition > eAbilityCondition::FlagB || condition < eAbilityCondition::Always)
        return false;
    // The remaining conditions compare a number, and one without a comparison holds whatever the number.
    if (ability.ef_judge == 0)
        return true;
    // Only the first check value counts for single numbers: at 40 percent HP, AtMost with a check
    // of 50 holds.
    const auto judged = [&ability](int32_t value) {
        return __abilityConditionJudgeValue(ability.ef_judge, value, ability.check_value1);
    };
    const StageUnitData* enemy = getEnemyUnit();
    switch (condition) {
    case eAbilityCondition::PlayerHpPercent: return getPlayerTeam() && judged(getPlayerTeam()->getHPPercent());
    case eAbilityCondition::Attribute: return __abilityConditionCheckFromUnitOrTeam(ability, unit, attributeOf);
    case eAbilityCondition::Group: return __abilityConditionCheckFromUnitOrTeam(ability, unit, groupOf);
    case eAbilityCondition::Race: return __abilityConditionCheckFromUnitOrTeam(ability, unit, raceOf);
    case eAbilityCondition::BaseUnit: return __abilityConditionCheckFromUnitOrTeam(ability, unit, baseUnitOf);
    case eAbilityCondition::Combo: return judged(getComboCount(true));
    case eAbilityCondition::TotalTurns: return judged(getTotalTurnCount());
    // The attribute is taken from the enemy team's defence, not from the enemy unit as in the
    // three cases below, so it needs a team but no unit.
    case eAbilityCondition::EnemyAttribute: return getEnemyTeam() && judged(getEnemyTeam()->getDefenceAttribute());
    case eAbilityCondition::EnemyGroup: return enemy && judged(groupOf(*enemy));
    case eAbilityCondition::EnemyRace: return enemy && judged(raceOf(*enemy));
    case eAbilityCondition::EnemyBaseUnit: return enemy && judged(baseUnitOf(*enemy));
    default: return false;
    }
}

// Tests only the first ability of the leader skill, not the rest of its chain, as if on the
// player's turn and with the current fever state. One member meeting it is enough, and a team
// without units gives false even for an Always condition.
bool StageController::checkLeaderSkillActive() const
{
    const StageTeamData* team = getPlayerTeam();
    if (!team || !team->leaderSkill)
        return false;
    return std::ranges::any_of(team->units, [this, team](const StageUnitData* unit) {
        return unit && _abilityConditionCheck(*team->leaderSkill, unit, true, checkIsFever());
    });
}
