/*
 * Judges one stage mission against the facts of a cleared battle. The mission's type picks the
 * fact to look at, and its value is the threshold or exact match, which the types that ask for a
 * zero count or just a clear ignore.
 */
#include "data/master/StageMissionGoals.h"

#include "data/master/records/StageRecords.h"

namespace {

/// The types of "m_stage_mission".
enum class Goal : int32_t {
    Clear = 1,
    Score = 2,
    SkillUses = 3,
    NoContinue = 4,
    Chain = 6,
    WithinTurns = 7,
    OneAttribute = 8,
    Burst = 9,
    HpLeft = 10,
    NoSkill = 11,
    NoNoiseDamage = 13,
    TargetBursts = 14,
    NoiseBursts = 15,
};

}  // namespace

bool isStageMissionMet(const StageMissionInfo& mission, const StageMissionFacts& facts)
{
    const int32_t goal = mission.value;
    switch (static_cast<Goal>(mission.type)) {
    case Goal::Clear: return true;
    case Goal::Score: return facts.score >= goal;
    case Goal::SkillUses: return facts.skillUses >= goal;
    case Goal::NoContinue: return facts.continues == 0;
    case Goal::Chain: return facts.longestChain >= goal;
    // The one upper limit, inclusive: a goal of 10 passes at 10 turns and fails at 11.
    case Goal::WithinTurns: return facts.turns <= goal;
    case Goal::OneAttribute: return facts.teamAttribute == goal;
    case Goal::Burst: return facts.largestBurst >= goal;
    case Goal::HpLeft: return facts.hpPercent >= goal;
    case Goal::NoSkill: return facts.skillUses == 0;
    case Goal::NoNoiseDamage: return facts.noiseDamage == 0;
    case Goal::TargetBursts: return facts.targetBursts >= goal;
    case Goal::NoiseBursts: return facts.noiseBursts >= goal;
    }
    // Reached by numbers that Goal does not name, such as 5 or 12.
    return false;
}
