/*
 * Checks three parts of the live event's map: which reward comes next, when a stage opens and
 * under which keys its played scenes are kept, and the balloon that tells what a closed stage
 * waits for. The first two are plain calls with fixed input. The balloon is given a condition and
 * then renewed, and its texts and visibility are read from the layout.
 */
#include "engine/widgets/Text.h"
#include "screens/localmap/LiveLocalMapLayer.h"
#include "screens/localmap/live/LiveTermsNode.h"
#include "screens/localmap/live/LiveTopNode.h"
#include "support/GameTest.h"

namespace {

using LiveBalloon = support::GameTest;

}  // namespace

TEST(LiveTop, TheNextRewardIsTheOneAfterTheLastReceivedId)
{
    const std::vector<int32_t> ids = {9021, 9022, 9023, 9024};
    // The furthest received reward decides, not the last in the list: 9022 before 9021 still gives
    // 2. With 9024 the result is 4, the size of the list, so a caller must check it before using
    // it as an index.
    const struct {
        std::vector<int32_t> received;
        int32_t next;
    } cases[] = {
        {{}, 0},  {{9021}, 1}, {{9022, 9021}, 2}, {{9024}, 4},  // past the end: every reward is received
        {{3}, 0},                                               // an id that the event does not hold
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiveTopNode::nextRewardIndex(ids, c.received), c.next) << testing::PrintToString(c.received);
}

TEST(LiveMap, AStageOpensItsMinutesAfterTheEventStartsInLocalTime)
{
    const std::tm start{.tm_min = 50, .tm_hour = 23, .tm_mday = 31, .tm_mon = 11, .tm_year = 125};
    // 23:50 on 31 December 2025 plus 30 minutes is 00:20 on 1 January 2026, so the sum carries
    // through hour, day, month and year. Months count from 0 and years from 1900.
    const std::tm opens = LiveLocalMapLayer::stageStartTime(start, 30);
    EXPECT_EQ(opens.tm_year, 126);
    EXPECT_EQ(opens.tm_mon, 0);
    EXPECT_EQ(opens.tm_mday, 1);
    EXPECT_EQ(opens.tm_hour, 0);
    EXPECT_EQ(opens.tm_min, 20);
    EXPECT_EQ(LiveLocalMapLayer::liveFlagsKey(901, true), "live_901_stg_start_chara_geki_played");
    EXPECT_EQ(LiveLocalMapLayer::liveFlagsKey(901, false), "live_901_stg_end_chara_geki_played");
}

TEST_F(LiveBalloon, ShowsTheOpeningTimeOrTheStageToClearAndHidesWithoutEither)
{
    auto* balloon = engine::create<LiveTermsNode>();
    ASSERT_TRUE(balloon->setup());
    // With neither condition set, renew returns false and hides the balloon.
    EXPECT_FALSE(balloon->renew());
    EXPECT_FALSE(balloon->isVisible());

    balloon->setStartTime({.tm_min = 5, .tm_hour = 9, .tm_mday = 1, .tm_mon = 2, .tm_year = 126});
    EXPECT_TRUE(balloon->renew());
    EXPECT_TRUE(balloon->isVisible());
    const ui::Element terms = balloon->find("//pq_Terms");
    // The month is tm_mon plus one and has no leading zero; day, hour and minute are filled to two
    // digits.
    EXPECT_EQ(terms.find<engine::Text>("pq_MonthNum")->getString(), "3");
    EXPECT_EQ(terms.find<engine::Text>("pq_DayNum")->getString(), "01");
    EXPECT_EQ(terms.find<engine::Text>("pq_HourNum")->getString(), "09");
    EXPECT_EQ(terms.find<engine::Text>("pq_MinuteNum")->getString(), "05");
    EXPECT_FALSE(ui::Element(balloon->find("//pq_Terms_0")).isVisible());

    // A stage to clear takes the place of the opening time, although that time was never reset.
    balloon->setStageRequirement(2);
    balloon->renew();
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->find<engine::Text>("//pq_Terms_0/pq_StageNum")->getString(), "2");
    EXPECT_FALSE(terms.isVisible());

    // 0 takes the stage condition away, and the earlier time does not come back.
    balloon->setStageRequirement(0);
    balloon->renew();
    EXPECT_FALSE(balloon->isVisible());
}
