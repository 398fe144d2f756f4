/*
 * Compares the player's rank, cleared stages and play counts with the achievement table and
 * unlocks each entry whose condition holds. The send methods differ only in type and condition;
 * unlockWhere does the rest. Play counts live in the device's preferences.
 */
#include "base/platform/AchievementManager.h"

#include "base/platform/AchievementController.h"
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"

namespace {

// Stored counts are found by these keys, so renaming one restarts its count.
constexpr const char* MULTI_PLAYS_KEY = "play_count_multi";
constexpr const char* RANKED_PLAYS_KEY = "play_count_battle";
constexpr int32_t CONNECT_MULTI = 1;
constexpr int32_t GAME_MODE_RANKED = 6;

// Without a platform controller nothing is checked or sent.
template <class Condition>
void unlockWhere(int32_t type, Condition isMet)
{
    AchievementController* platform = AchievementController::getInstance();
    if (!platform)
        return;
    for (const AchievementInfo* achievement : AchievementManager::getAchievementParam(type)) {
        if (isMet(*achievement))
            platform->unlockAchievement(achievement->getId());
    }
}

}  // namespace

// The pointers refer to the master tables and are valid only as long as those entries stay in
// place.
std::vector<const AchievementInfo*> AchievementManager::getAchievementParam(int32_t type)
{
    std::vector<const AchievementInfo*> found;
    const ConstData* master = ConstData::getInstance();
    if (!master)
        return found;
    for (const AchievementInfo& achievement : master->tables().achievements) {
        if (achievement.type == type)
            found.push_back(&achievement);
    }
    return found;
}

void AchievementManager::sendPlayerRank()
{
    const int64_t level = AccountData::getInstance()->getUserData().level;
    unlockWhere(ACHIEVEMENT_PLAYER_RANK, [level](const AchievementInfo& a) { return a.value <= level; });
}

void AchievementManager::sendStageClear(int32_t clearedStageId)
{
    const AccountData& account = *AccountData::getInstance();
    unlockWhere(ACHIEVEMENT_STAGE_CLEAR, [&](const AchievementInfo& a) {
        // The stage just cleared counts at once, even if the account's record does not show it
        // yet.
        if (a.value == clearedStageId)
            return true;
        const auto* record = account.getResponseStageInfoFromStageID(a.value);
        return record && record->clear_count > 0;
    });
}

void AchievementManager::sendPlayCount(int32_t gameMode, int32_t connectType, int32_t playsToAdd)
{
    int32_t type = 0;
    const char* key = nullptr;
    // Tested first, so a cooperative ranked play counts as cooperative only.
    if (connectType == CONNECT_MULTI) {
        type = ACHIEVEMENT_MULTI_PLAYS;
        key = MULTI_PLAYS_KEY;
    } else if (gameMode == GAME_MODE_RANKED) {
        type = ACHIEVEMENT_RANKED_PLAYS;
        key = RANKED_PLAYS_KEY;
    } else {
        return;
    }

    UserPreferences& preferences = *UserPreferences::getInstance();
    const int32_t total = preferences.getIntegerForKey(key) + playsToAdd;
    // Adding 0 plays checks the thresholds again without writing to the preferences.
    if (playsToAdd != 0) {
        preferences.setIntegerForKey(key, total);
        preferences.flush();
    }
    unlockWhere(type, [total](const AchievementInfo& a) { return a.value <= total; });
}
