#pragma once

#include <cstdint>

struct StageMissionInfo;

/// What a cleared battle did, as far as a stage's missions ask. The server reads it from the battle's report and the
/// result screen from the battle itself; both judge it here, so that they come to the same stars.
struct StageMissionFacts {
    int64_t score = 0;
    int64_t turns = 0;  ///< over every part that was reached
    int32_t skillUses = 0;
    int32_t continues = 0;
    int32_t longestChain = 0;
    int32_t largestBurst = 0;
    int32_t targetBursts = 0;
    int32_t noiseBursts = 0;
    int32_t noiseDamage = 0;
    int32_t hpPercent = 0;
    int32_t teamAttribute = 0;  ///< 0 unless the team is full and of one attribute
};

/// Whether a cleared battle meets the mission. A type that no stage uses is never met.
bool isStageMissionMet(const StageMissionInfo& mission, const StageMissionFacts& facts);
