#include "base/platform/AchievementController.h"
#include "base/platform/AchievementManager.h"

#include "support/LoadedAccount.h"

#include <gmock/gmock.h>

namespace {

/// Hears what is unlocked on the Java side.
class UnlockRecorder : public host::Java {
public:
    std::optional<host::JavaValue> invoke(const host::Method& method, const host::Arguments& arguments) override
    {
        if (method.name == "unlockAchievement")
            unlocked.push_back(std::get<std::string>(arguments.at(0)));
        return host::JavaValue();
    }

    std::vector<std::string> unlocked;
};

class Achievements : public testing::Test, public support::LoadedAccount {
protected:
    Achievements()
    {
        master.write("achievement", R"([{"type":1,"value":5,"id_android":"rank5"},
                                         {"type":1,"value":10,"id_android":"rank10"},
                                         {"type":2,"value":101,"id_android":"clear101"},
                                         {"type":2,"value":102,"id_android":"clear102"},
                                         {"type":3,"value":2,"id_android":"multi2"},
                                         {"type":4,"value":1,"id_ios":"ranked1"}])");
        EXPECT_TRUE(master.load());
        host::Java::install(java);
        platform.emplace();
    }

    ~Achievements() override { host::Java::install(nullptr); }

    std::vector<std::string> heard() { return std::exchange(java->unlocked, {}); }

    std::shared_ptr<UnlockRecorder> java = std::make_shared<UnlockRecorder>();
    SingletonSlot<AchievementController> platform;
};

}  // namespace

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Achievements, RankAndStagesUnlockWhateverWasAlreadyReached)
{
    UserData user = account->getUserData();
    user.level = 7;
    account->setUserData(user, true);
    AchievementManager::sendPlayerRank();
    EXPECT_THAT(heard(), ElementsAre("rank5"));

    account->setResponseStageInfo({{.m_stage_id = 101, .clear_count = 1}});
    AchievementManager::sendStageClear(102);
    EXPECT_THAT(heard(), ElementsAre("clear101", "clear102"));
    AchievementManager::sendStageClear(1);
    EXPECT_THAT(heard(), ElementsAre("clear101"));
}

TEST_F(Achievements, PlaysAreCountedOnTheDevice)
{
    AchievementManager::sendPlayCount(6, 1, 1);  // a cooperative play counts only as one
    EXPECT_THAT(heard(), IsEmpty());
    AchievementManager::sendPlayCount(1, 1, 1);
    EXPECT_THAT(heard(), ElementsAre("multi2"));
    EXPECT_EQ(UserPreferences::getInstance()->getIntegerForKey("play_count_multi"), 2);

    AchievementManager::sendPlayCount(1, 0, 5);  // neither cooperative nor ranked
    EXPECT_THAT(heard(), IsEmpty());
    AchievementManager::sendPlayCount(6, 0, 0);
    EXPECT_THAT(heard(), IsEmpty());
    AchievementManager::sendPlayCount(6, 0, 1);
    EXPECT_THAT(heard(), ElementsAre(""));  // that record has no id for this platform
    AchievementManager::sendPlayCount(6, 0, 0);
    EXPECT_THAT(heard(), ElementsAre(""));
    EXPECT_EQ(UserPreferences::getInstance()->getIntegerForKey("play_count_battle"), 1);
}
