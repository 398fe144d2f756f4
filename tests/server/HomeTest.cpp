#include "RulesTest.h"
#include "data/account/records/ResponseBingo.h"

namespace {

using Home = RulesTest;

TEST_F(Home, AnswersEveryRequestThatTheHomeSendsBeforeItShows)
{
    logIn("veteran");
    for (const char* command :
         {"setTutorialProgress", "getNewsList", "listBingoMission", "listMasterMission", "listEventMasterMission",
          "listEventDailyMission", "listDailyMission", "getFreqUsedUserData", "getHomeInfo"})
        EXPECT_EQ(ask(command,
                      command == std::string("setTutorialProgress") ? PostPairs{{"tutorial_data", ""}} : PostPairs{}),
                  kDone)
            << command;
    // The sample game runs no bingo: both lists are there, and empty.
    EXPECT_EQ(ask("listBingoMission"), kDone);
    EXPECT_TRUE(account->getBingoMissionData().normal.empty());
    EXPECT_TRUE(account->getBingoMissionData().event.empty());
}

}  // namespace
