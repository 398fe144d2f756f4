/*
 * Checks how an advent event reads and writes its list of played dramas, groups its rewards by
 * points, and turns the answer to a finished stage into reward groups. For the last, DescentResult
 * first loads a table of four rewards into the result data; readAnswer then matches each answer
 * against that table.
 */
#include "data/events/AdventEventRecords.h"
#include "screens/advent/AdventEventLayer.h"
#include "screens/advent/DialogAdventRewardList.h"
#include "screens/result/ResultLayer_Advent.h"

#include <gmock/gmock.h>

namespace {

TEST(DescentDramas, ThePlayedListKeepsItsPositiveNumbersAndWritesThemBack)
{
    EXPECT_THAT(AdventEventLayer::parsePlayedList("12,abc,0,7"), testing::ElementsAre(12, 7));
    EXPECT_THAT(AdventEventLayer::parsePlayedList(""), testing::IsEmpty());
    // An empty entry, a negative number and a number with letters after it are each dropped whole;
    // "5x" is not read as 5.
    EXPECT_THAT(AdventEventLayer::parsePlayedList("3,,-4,5x,99"), testing::ElementsAre(3, 99));
    EXPECT_EQ(AdventEventLayer::joinPlayedList({3001, 3011, 3012}), "3001,3011,3012");
    EXPECT_EQ(AdventEventLayer::joinPlayedList({}), "");
}

TEST(DescentRewards, RewardsOfOneNumberOfPointsShareARow)
{
    const AdventAchieveRewardInfo a{.id = 1, .need_point = 100}, b{.id = 2, .need_point = 300},
        c{.id = 3, .need_point = 100};
    const auto groups = DialogAdventRewardList::groupRewards({&a, &b, &c});
    ASSERT_EQ(groups.size(), 2U);
    // The groups hold the given pointers, in the order given, so the records must outlive them.
    EXPECT_THAT(groups.at(100), testing::ElementsAre(&a, &c));
    EXPECT_THAT(groups.at(300), testing::ElementsAre(&b));
}

class DescentResult : public testing::Test {
protected:
    // The members declared below are already built when this body runs. The data gets pointers to
    // them, which stay valid as long as the fixture.
    DescentResult() { data->setRewards({&first, &second, &third, &last}); }

    AdventAchieveRewardInfo first{.id = 1, .need_point = 200, .reward_item_type = 3, .num = 30};
    // Two records share 500 points, so one group has to hold two items.
    AdventAchieveRewardInfo second{.id = 2, .need_point = 500, .reward_item_type = 4, .num = 100};
    AdventAchieveRewardInfo third{.id = 3, .need_point = 500, .reward_item_type = 5, .reward_item_id = 3, .num = 1};
    AdventAchieveRewardInfo last{.id = 4, .need_point = 1000, .reward_item_type = 3, .num = 90};
    engine::Ref<ResultPreData_Advent> data = ResultPreData_Advent::create();
};

TEST_F(DescentResult, TheAnswerGivesOneGroupForEachNumberOfPointsReachedThatTheTableHolds)
{
    const auto reward = [](int32_t points) {
        return "{\"need_point\":" + std::to_string(points) +
               ",\"receive_dest\":1,\"reward_item_type\":3,\"reward_item_id\":0,\"num\":1}";
    };
    // The answer is out of order, names 500 twice and names 333, which the table lacks.
    data->readAnswer(R"({"get_point":600,"subjugate_point":650,"subjugate_reward":[)" + reward(500) + "," +
                     reward(200) + "," + reward(500) + "," + reward(333) + "]}");
    // The total after the stage less the gain: 650 - 600 = 50.
    EXPECT_EQ(data->_pointBefore, 50);
    EXPECT_EQ(data->_pointAfter, 650);
    ASSERT_EQ(data->_pendingRewards.size(), 2U);
    EXPECT_EQ(data->_pendingRewards[0].needPoint, 200);
    EXPECT_EQ(data->_pendingRewards[1].needPoint, 500);
    EXPECT_EQ(data->_pendingRewards[1].items.size(), 2U);
    // Counts rewards, not groups: one at 200 and two at 500.
    EXPECT_EQ(data->getRewardList().size(), 3U);
    // Comes from the whole table, not from the points reached.
    EXPECT_EQ(data->lastNeedPoint(), 1000);
}

TEST_F(DescentResult, NegativeOrUnreadableAnswersGiveNoGroups)
{
    data->readAnswer(R"({"get_point":-5,"subjugate_point":-1,"subjugate_reward":[]})");
    // A negative gain or total is raised to 0.
    EXPECT_EQ(data->_pointGain, 0);
    EXPECT_EQ(data->_pointAfter, 0);
    data->readAnswer("{not json");
    EXPECT_TRUE(data->_pendingRewards.empty());
    data->readAnswer("");
    EXPECT_TRUE(data->_pendingRewards.empty());
}

}  // namespace
