// The points that using a skill earns in a cooperative battle, judged by how the battle stands at that moment.

#include "battle/engine/controller/StageController.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"

#include <map>

namespace {

/// What a contribution entry looks at ("judge_cond").
enum class eContributionCondition : int32_t {
    Always = 0,
    // The members without a number count on from here, up to 9 for TargetsAtMost, and again from
    // 1001 in the enemy block. calcSkillContribution hands over raw judge_cond values that are
    // cast to this enum, so inserting or reordering a member would change what existing entries
    // mean.
    AllyHpAtMost = 1,
    AllyHpAtLeast,
    AllyBuffAtLeast,
    AllyBuffAtMost,
    OthersShowStamp,
    AllyAttributeAtLeast,
    AllyAttributeAtMost,
    TargetsAtLeast,
    TargetsAtMost,
    EnemyHpAtMost = 1001,
    EnemyHpAtLeast,
    EnemyBuffAtLeast,
    EnemyBuffAtMost,
    EnemyAttribute,
    EnemyRace,
    EnemyBaseUnit,
    EnemyGroup,
};

/// The sum of the values of the team's buffs of the category, truncated as it grows.
int32_t buffValueOf(const StageTeamData& team, int32_t category)
{
    int32_t total = 0;
    for (const auto& buff : team.buffs) {
        if (buff && static_cast<int32_t>(buff->getSkillCategory()) == category)
            total = truncateToInt(total + buff->getSkillValue());
    }
    return total;
}

/// The percentage of the team's units that have the attribute.
int32_t attributeShareOf(const StageTeamData& team, int32_t attribute)
{
    int32_t units = 0;
    int32_t matching = 0;
    for (const StageUnitData* unit : team.units) {
        if (!unit)
            continue;
        // Empty slots are left out of the divisor as well, so the share is taken over the units
        // present and not over the size of the team.
        ++units;
        matching += unit->getAttribute() == attribute ? 1 : 0;
    }
    // Integer division rounds down: 2 of 3 units give 66, which misses a threshold of 67. A team
    // without units has a share of 0, which still meets an at-most condition.
    return units == 0 ? 0 : matching * 100 / units;
}

bool isTargetOfKind(const IBoardTarget& node, int32_t kind)
{
    using enum eInspirationType;
    const eInspirationType type = node.getInspirationType();
    const bool inspiration = checkTypeIsInspiration(type);
    // The color is compared only for inspirations, so a noise that happens to report the same
    // color index does not count as a colored target.
    const auto colored = [&](eColorIndex color) { return inspiration && node.getColorIndex() == color; };
    switch (kind) {
    case 0: return true;
    case 1: return colored(eColorIndex::Red);
    case 2: return colored(eColorIndex::Green);
    case 3: return colored(eColorIndex::Yellow);
    case 4: return colored(eColorIndex::Blue);
    case 5: return colored(eColorIndex::Pink);
    // Kinds 6 and 7 split the normal noises by combo count: exactly 1 here, 2 or more below. One
    // with a count of 0 falls in neither, though kind 10 can still take it.
    case 6: return type == NoiseNormal && node.getComboCount() == 1;
    case 7: return type == NoiseNormal && node.getComboCount() > 1;
    case 8: return type == NoiseMother;
    case 9: return inspiration;
    case 10: return checkTypeIsNoise(type);
    case 11: return type == NoiseBig;
    case 12: return type == NoiseRhythm;
    case 13: return type == NoisePerfect;
    // An unknown kind matches no target, so its share is 0. That fails TargetsAtLeast for a
    // positive threshold but meets TargetsAtMost.
    default: return false;
    }
}

/// How the battle stands, as the contribution entries read it: the allied teams, the enemy team and its leader.
class BattleStanding {
public:
    // Collects plain pointers to data the controller holds, so an instance must not outlive the
    // controller or be kept across changes to its teams. Missing allied teams are dropped here,
    // which lets countAllies dereference without a check.
    explicit BattleStanding(const StageController& battle) : _battle(battle)
    {
        for (const int32_t teamIndex : TeamIndex::Allies) {
            if (const StageTeamData* team = battle.getTeamData(teamIndex))
                _allies.push_back(team);
        }
        _enemies = battle.getEnemyTeam();
        _enemy = battle.getEnemyUnit();
    }

    /// Whether the entry's condition holds, on as many allies as it asks for where it counts them.
    bool scores(const SkillContributionInfo& entry) const
    {
        // The same columns serve different conditions: the threshold is a percentage, a buff
        // total, a stamp id or the id to match, while judge_attribute is an attribute for the ally
        // shares and a target kind for the board shares.
        const int32_t threshold = entry.judge_cond_param;
        const int32_t key = entry.judge_effect_param;
        const int32_t parameter = entry.judge_attribute;
        int32_t count = -1;  // stays so for the conditions that are met or not, rather than counted
        bool met = false;
        using enum eContributionCondition;
        switch (static_cast<eContributionCondition>(entry.judge_cond)) {
        case Always: met = true; break;
        case AllyHpAtMost:
            count = countAllies([&](const StageTeamData& team) { return team.getHPPercent() <= threshold; });
            break;
        case AllyHpAtLeast:
            count = countAllies([&](const StageTeamData& team) { return team.getHPPercent() >= threshold; });
            break;
        case AllyBuffAtLeast:
            count = countAllies([&](const StageTeamData& team) { return buffValueOf(team, key) >= threshold; });
            break;
        case AllyBuffAtMost:
            count = countAllies([&](const StageTeamData& team) { return buffValueOf(team, key) <= threshold; });
            break;
        case OthersShowStamp: count = othersShowing(threshold); break;
        case AllyAttributeAtLeast:
            count =
                countAllies([&](const StageTeamData& team) { return attributeShareOf(team, parameter) >= threshold; });
            break;
        case AllyAttributeAtMost:
            count =
                countAllies([&](const StageTeamData& team) { return attributeShareOf(team, parameter) <= threshold; });
            break;
        case TargetsAtLeast: met = targetShare(parameter) >= threshold; break;
        case TargetsAtMost: met = targetShare(parameter) <= threshold; break;
        // Without an enemy team or leader the enemy conditions fail, the at-most ones included,
        // instead of treating the missing side as having 0.
        case EnemyHpAtMost: met = _enemies && _enemies->getHPPercent() <= threshold; break;
        case EnemyHpAtLeast: met = _enemies && _enemies->getHPPercent() >= threshold; break;
        case EnemyBuffAtLeast: met = _enemies && buffValueOf(*_enemies, key) >= threshold; break;
        case EnemyBuffAtMost: met = _enemies && buffValueOf(*_enemies, key) <= threshold; break;
        case EnemyAttribute: met = _enemies && _enemies->getDefenceAttribute() == threshold; break;
        case EnemyRace: met = _enemy && _enemy->getUnitBase() && _enemy->getUnitBase()->race_id == threshold; break;
        case EnemyBaseUnit: met = _enemy && _enemy->getOriginalUBID() == threshold; break;
        case EnemyGroup: met = _enemy && _enemy->getUnitBase() && _enemy->getUnitBase()->group_id == threshold; break;
        // An unknown condition leaves count at -1 and met false, so the entry does not score.
        default: break;
        }
        // Counted conditions need judge_number allies or players and at least one even if it is 0:
        // with a judge_number of 2, one match fails and two succeed. The other conditions count as
        // a single match, so a judge_number of 2 or more can never be reached.
        return count >= 0 ? count >= 1 && count >= entry.judge_number : met && entry.judge_number <= 1;
    }

private:
    template <class Holds>
    int32_t countAllies(Holds&& holds) const
    {
        return static_cast<int32_t>(
            std::ranges::count_if(_allies, [&](const StageTeamData* team) { return holds(*team); }));
    }

    /// The percentage of the live targets on the board that are of the kind.
    int32_t targetShare(int32_t kind) const
    {
        int32_t active = 0;
        int32_t matching = 0;
        if (const IBoard* board = _battle.getBoard())
            board->forEachTarget([&](const IBoardTarget& node) {
                // Finished targets leave both sides of the fraction, so the share moves as the
                // board is cleared: 3 matching of 12 live targets is 25, and 3 of 6 is 50.
                if (node.isActionFinished())
                    return;
                ++active;
                matching += isTargetOfKind(node, kind) ? 1 : 0;
            });
        return active == 0 ? 0 : matching * 100 / active;
    }

    /// How many of the other players show the stamp.
    int32_t othersShowing(int32_t stampId) const
    {
        int32_t players = 0;
        for (const auto& set : _battle.getUserDataSets()) {
            const auto shown = set->stampTimes.find(stampId);
            // Only guests are counted, and a stamp entry whose time is zero or less does not count
            // as shown.
            if (set->isGuest() && shown != set->stampTimes.end() && shown->second > 0)
                ++players;
        }
        return players;
    }

    const StageController& _battle;
    std::vector<const StageTeamData*> _allies;
    const StageTeamData* _enemies = nullptr;
    const StageUnitData* _enemy = nullptr;
};

}  // namespace

// Scores at most one entry for each condition type, then returns the larger of the unconditional
// points and the sum of the conditional ones. With 10 unconditional points, conditions worth 5 and
// 8 give 13, while the 5 alone would leave 10. A missing skill, master or entry list gives 0.
int32_t StageController::calcSkillContribution(const SkillDataBase* skill) const
{
    const ConstData* master = ConstData::getInstance();
    if (!skill || !master)
        return 0;
    const std::vector<SkillContributionInfo>* entries =
        master->getSkillContributionInfoFromContributionId(skill->contribution_id);
    if (!entries)
        return 0;

    const BattleStanding standing(*this);
    std::map<int32_t, int32_t> scored;  // points by condition type
    for (const SkillContributionInfo& entry : *entries) {
        // The first entry that holds takes its condition type and later ones of that type are
        // skipped, so the order of the list matters. If "HP at most 25" for 30 points precedes "at
        // most 50" for 10, a team at 20 percent earns 30, not 40. The reverse order would earn 10.
        if (!scored.contains(entry.judge_cond) && standing.scores(entry))
            scored[entry.judge_cond] = entry.point;
    }

    int32_t always = 0;
    int32_t others = 0;
    for (const auto& [condition, points] : scored)
        (condition == static_cast<int32_t>(eContributionCondition::Always) ? always : others) += points;
    return std::max(always, others);
}
