#pragma once

#include "server/frame/Call.h"

namespace server {

/// What missions ask for. The numbers are the conditions of the mission tables.
enum class Deed : int32_t {
    ClearStage = 1,  ///< The subject is the stage.
    LogIn = 2,       ///< Once a day.
    EarnStar = 3,
    ReachLevel = 4,  ///< Never noted: it is the player's level.
    StartFever = 5,
    UseSkill = 6,
    Draw = 7,
    StrengthenUnit = 8,
    AwakenUnit = 9,
    StrengthenAccessory = 10,
    PlayRankedBattle = 11,
    ClearEventStage = 12,  ///< The subject is the event.
    ClearTogether = 13,
};

/// Tallies, day by day, what a player has done.
namespace deeds {

void note(Context& context, Deed deed, int32_t times = 1, int32_t subject = 0);
/// From that game day on. Subject 0 stands for any.
int32_t count(Context& context, Deed deed, int64_t sinceDay = 0, int32_t subject = 0);

}  // namespace deeds

}  // namespace server
