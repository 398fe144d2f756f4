#pragma once

#include <cstdint>
#include <limits>

class StageTeamData;
class StageUnitData;
struct SkillDataBase;

/// Rounds towards zero and stops at the ends of the range, as the phone's processor does.
constexpr int32_t truncateToInt(double value)
{
    using Limits = std::numeric_limits<int32_t>;
    if (value >= Limits::max())
        return Limits::max();
    if (value <= Limits::min())
        return Limits::min();
    return value == value ? static_cast<int32_t>(value) : 0;
}

/// A quantity while bonuses are collected on it. It is worth max(0, rate * base / 100) + fix.
struct SDamageWork {
    double base = 0;
    int32_t fix = 0;
    double rate = 0;

    /// The quantity itself, with no bonus yet.
    static constexpr SDamageWork of(double base) { return {base, 0, 100}; }

    void init(double newBase, int32_t newFix, double newRate) { *this = {newBase, newFix, newRate}; }
    void rewind(double newBase) { *this = of(newBase); }
    void clear() { *this = {}; }
    void fixToBase();
    void baseToFix();
    void minusToZero();
    /// The sum is truncated.
    void addFix(double amount) { fix = truncateToInt(fix + amount); }

    SDamageWork& operator+=(const SDamageWork& other);
    SDamageWork& operator-=(const SDamageWork& other);
    friend SDamageWork operator+(SDamageWork left, const SDamageWork& right) { return left += right; }
    friend SDamageWork operator-(SDamageWork left, const SDamageWork& right) { return left -= right; }
    bool operator==(const SDamageWork&) const = default;
};

/// An attack on its way to the enemy.
struct SDamageResult {
    StageUnitData* attacker = nullptr;
    StageTeamData* target = nullptr;
    const SkillDataBase* skill = nullptr;  ///< null for a plain chain
    float damage = 0;
    int32_t advantage = 0;  ///< percent; 0 until the attributes have been compared
    int32_t attribute = -1;
};

/// Lets several hits be forecast without using up any barrier.
struct SDamagePreCalcWork {
    double barrierTotal = 0;
};
