#pragma once

#include <cstdint>
#include <vector>

struct AchievementInfo;

/// Unlocks the platform's achievements whose conditions the player meets. An achievement is sent again whenever its
/// condition is checked and found met; the platform ignores the repeats.
class AchievementManager {
public:
    enum eAchievementType : int32_t {
        ACHIEVEMENT_PLAYER_RANK = 1,
        ACHIEVEMENT_STAGE_CLEAR = 2,
        ACHIEVEMENT_MULTI_PLAYS = 3,
        ACHIEVEMENT_RANKED_PLAYS = 4,
    };

    /// The player's level has reached the threshold.
    static void sendPlayerRank();
    /// The threshold is a stage that was cleared now or before.
    static void sendStageClear(int32_t clearedStageId);
    /// Counts plays on this device: cooperative ones, and single ones of the ranked battle.
    static void sendPlayCount(int32_t gameMode, int32_t connectType, int32_t playsToAdd);

    static std::vector<const AchievementInfo*> getAchievementParam(int32_t type);
};
