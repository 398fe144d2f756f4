#include "data/events/LiveEventData.h"
#include "screens/result/ResultLayer_Live.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace {

using LiveResult = support::GameTest;

/// A bonus that shows which part and turns it was asked for.
int32_t bonusOf(int32_t part, int32_t turns)
{
    return (part + 1) * 1000 + turns;
}

}  // namespace

TEST(LiveScore, PlayedPartsCountAtLeastATurnAndATotalAboveTheOldBestIsNew)
{
    const engine::Ref<ResultPreData_Live> data = ResultPreData_Live::create();
    data->compute(50000, {5, 0, 7}, 3, 3, 10000, bonusOf);
    EXPECT_EQ(data->parts[0].turns, 5);
    EXPECT_EQ(data->parts[1].turns, 1);  // a part played in no turn counts one
    EXPECT_EQ(data->parts[2].turns, 7);
    EXPECT_EQ(data->parts[3].turns, 0);
    EXPECT_EQ(data->parts[1].bonus, 2001);
    EXPECT_EQ(data->totalScore, 50000 + 1005 + 2001 + 3007);
    EXPECT_TRUE(data->isNewHighScore);
    EXPECT_TRUE(data->isAllCrushed);

    // Given up in the second part: only the first was played, and the old best stands.
    data->compute(1000, {3, 2}, 1, 3, 100000, bonusOf);
    EXPECT_EQ(data->parts[1].turns, 0);
    EXPECT_EQ(data->totalScore, 1000 + 1003);
    EXPECT_FALSE(data->isNewHighScore);
    EXPECT_FALSE(data->isAllCrushed);
}

TEST_F(LiveResult, AnAnswerWithoutARankingKeepsThePlaceHeldBeforeWithNoChangeAndNoReward)
{
    LiveEventData& live = *LiveEventData::getInstance();
    live.currentEventId = 901;
    const engine::Ref<ResultPreData_LiveHighScore> data = ResultPreData_LiveHighScore::create();
    data->scoreRewards = live.getScoreRewardInfoListFromEventID(901);
    data->rankingBefore = 7;
    data->eventScoreBefore = 900;
    data->totalScore = 70000;

    for (const char* unreadable : {"", "{\"high_score_bonus\": [{\"m_live_event_achieve_reward_id\": 9021}]}", "[1]"}) {
        EXPECT_FALSE(data->analysisJson(unreadable)) << unreadable;
        EXPECT_EQ(data->ranking, 7) << unreadable;
        EXPECT_EQ(data->rankChange, 0) << unreadable;
        EXPECT_THAT(data->reached, testing::IsEmpty()) << unreadable;
    }

    // Ids come sorted and once; one that the event does not hold is passed over.
    ASSERT_TRUE(data->analysisJson(R"({"ranking": 4, "high_score_bonus": [{"m_live_event_achieve_reward_id": 9022},
        {"m_live_event_achieve_reward_id": 9021}, {"m_live_event_achieve_reward_id": 9022},
        {"m_live_event_achieve_reward_id": 5}]})"));
    EXPECT_EQ(data->ranking, 4);
    EXPECT_EQ(data->rankChange, 3);
    ASSERT_EQ(data->reached.size(), 2u);
    EXPECT_EQ(data->reached[0].reward->id, 9021);
    EXPECT_EQ(data->reached[1].reward->id, 9022);
    EXPECT_EQ(data->reached[1].items.size(), 2u);  // three golden keys and 20,000 chips

    // Without a place before there is no change to count from.
    data->rankingBefore = 0;
    ASSERT_TRUE(data->analysisJson(R"({"ranking": 4, "high_score_bonus": []})"));
    EXPECT_EQ(data->ranking, 4);
    EXPECT_EQ(data->rankChange, 0);
}
