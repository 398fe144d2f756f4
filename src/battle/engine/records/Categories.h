#pragma once

#include <cstdint>

struct AbilityDataBase;
struct SkillDataBase;

/// What a skill does: its record's "ef_type". A rate is a percentage.
enum class eSkillCategory : int32_t {
    None = 0,
    Bomb = 10000,
    ChangeColor = 10002,
    RandomColor = 10007,
    CallNoise = 10008,  ///< this and the next start a group of the boss-skill chart
    CallPattern = 10009,
    Monochrome = 10010,
    ResistColor = 10011,
    KnockOut = 10012,
    FeverDrainRate = 10013,
    FeverDrainFixed = 10014,
    AbsorbRate = 10015,  ///< damage over time that heals the user's side
    AbsorbFixed = 10016,
    PoisonRate = 10018,
    PoisonFixed = 10019,
    StrikeByAttack = 10020,
    StrikeByCurrentHp = 10021,
    StrikeByMaxHp = 10022,
    StrikeFixed = 10023,
    DefenceRate = 10024,
    DefenceAmount = 10025,
    AttackRate = 10026,
    AttackAmount = 10027,
    HealRate = 10028,
    HealAmount = 10029,
    RecoverByMaxHp = 10030,
    RecoverFixed = 10031,
    NoiseToSoul = 10032,
    NoiseToInspiration = 10033,
    DamageCut = 10035,
    Barrier = 10036,
    FillSkillGauge = 10037,
    Seal = 10039,
    MultiplyPendingAttack = 10045,
    AddPendingAttack = 10046,
    RecoverByUserHeal = 10047,
    RecoverByTeamHeal = 10048,
    DamageUp = 10049,
    Evasion = 10050,
};

/// What a leader skill or an accessory does: its record's "ef_type".
enum class eAbilityCategory : int32_t {
    Hit = 1,  ///< the chance to hit through evasion
    NoiseDamage = 2,
    Attack = 4,
    MaxHp = 6,
    Heal = 8,
    Chip = 12,
    Score = 14,
    SkillGain = 15,
    BurstRadius = 17,
    DamageReduction = 19,
    NoiseTouchReduction = 21,
    PreventFeverDrain = 23,
    SkillCost = 28,
    InitialSkillPoint = 29,
    TurnHeal = 30,
    FeverGain = 33,
    AttackWhilePending = 35,
    InvalidateAttackDown = 36,
    InvalidateHealDown = 37,
    InvalidateSeal = 38,
    ReduceOpponentHeal = 39,
    PreventPoison = 42,
    PreventAbsorb = 43,
    FeverDrainReduction = 44,
    NoiseActionMitigation = 48,
    InvalidatePoison = 49,
    NullifyOpponentHeal = 50,
    None = 51,
};

/// `None` for null.
eSkillCategory categoryOf(const SkillDataBase* skill);

/// Whether a buff of this skill lasts for turns.
bool isTurnSkill(const SkillDataBase* skill);

template <class T, class... Others>
constexpr bool isAnyOf(T value, Others... others)
{
    return ((value == others) || ...);
}
