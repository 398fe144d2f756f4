#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

/// The ranges into which numbers from answers, peers and saved files are read where they enter, so that the game's
/// arithmetic on them stays within 32 bits: the four parameters of five characters add up to less than 2^31, and so
/// do two counts.
namespace bounds {

constexpr int32_t COUNT_MAX = 999'999'999;     ///< anything held, counted or gained
constexpr int32_t PARAMETER_MAX = 99'999'999;  ///< a character's hp, attack, heal or luck, and each of its bonuses
constexpr int32_t LEVEL_MAX = 9'999;           ///< levels, steps and percentages

constexpr int32_t clamp(int64_t value, int32_t low, int32_t high)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

/// A NaN counts as 0.
inline int32_t clamp(double value, int32_t low, int32_t high)
{
    return std::isnan(value) ? std::clamp(0, low, high) : static_cast<int32_t>(std::clamp<double>(value, low, high));
}

constexpr int32_t count(int64_t value)
{
    return clamp(value, 0, COUNT_MAX);
}

constexpr int32_t parameter(int64_t value)
{
    return clamp(value, 0, PARAMETER_MAX);
}

inline int32_t parameter(double value)
{
    return clamp(value, 0, PARAMETER_MAX);
}

constexpr int32_t level(int64_t value)
{
    return clamp(value, 0, LEVEL_MAX);
}

template <class... Values>
void countAll(Values&... values)
{
    ((values = count(values)), ...);
}

template <class... Values>
void parameterAll(Values&... values)
{
    ((values = parameter(int64_t{values})), ...);
}

template <class... Values>
void levelAll(Values&... values)
{
    ((values = level(values)), ...);
}

}  // namespace bounds
