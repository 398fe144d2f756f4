#include "RulesTest.h"
#include "data/account/AccountData.h"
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
                  DONE)
            << command;
    // The sample runs the normal bingo and two event bingos.
    EXPECT_EQ(ask("listBingoMission"), DONE);
    EXPECT_EQ(account->getBingoMissionData().normal.size(), 1);
    EXPECT_EQ(account->getBingoMissionData().event.size(), 1);
}

}  // namespace
