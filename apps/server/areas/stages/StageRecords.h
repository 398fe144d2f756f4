#pragma once

#include "server/frame/Call.h"

struct StageInfo;

/// What a player has achieved on each stage.
namespace server::stages {

/// How a battle went.
struct Report {
    std::vector<int32_t> turns;  ///< For each part that was reached.
    int64_t score = 0;
    int32_t fevers = 0;
    int32_t skillUses = 0;
    int32_t continues = 0;
    int32_t longestChain = 0;
    int32_t largestBurst = 0;
    int32_t targetBursts = 0;
    int32_t noiseBursts = 0;
    int32_t noiseDamage = 0;
    int32_t hpPercent = 0;
    int32_t teamAttribute = 0;  ///< 0 unless the team is full and of one attribute.
};

bool isCleared(Context& context, int32_t stageId);
bool isOpen(Context& context, const StageInfo& stage);
/// The stages with all three stars.
int32_t countCompleted(Context& context);

void notePlay(Context& context, int32_t stageId);
/// Counts the clear, and grants the bonuses of the stars that it earns.
void noteClear(Context& context, const StageInfo& stage, const Report& report);

/// The "stage_info_list" of an answer.
Array recordsJson(Context& context);

}  // namespace server::stages
