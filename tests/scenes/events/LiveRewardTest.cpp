/*
 * Checks the rules behind the live event's reward and ranking dialogs, and the row that shows one
 * reward. The band, scroll and title checks are plain calls with fixed input. The row tests fill a
 * LiveRewardLabel by a setup call and, for score and ranking rows, refill it by a renew call, as
 * happens when a row is used again for another reward. Those two kinds need the current event set
 * first, because their records name only a reward group and not the items.
 */
#include "base/text/FormatText.h"
#include "data/events/AdventEventRecords.h"
#include "data/events/LiveEventData.h"
#include "engine/widgets/Text.h"
#include "parts/live/LiveRewardLabel.h"
#include "screens/localmap/live/DialogLiveRanking.h"
#include "screens/localmap/live/DialogLiveReward.h"
#include "support/GameTest.h"
#include "ui/icons/objects/RewardIconNode.h"

namespace {

using LiveRewardRows = support::GameTest;

// The one number serves as both id and reward group. The record holds no items itself; the icons
// follow from the group.
LiveScoreAchieveRewardInfo scoreReward(int32_t group, int32_t total)
{
    return {.id = group, .event_id = 901, .high_score_total = total, .reward_group = group};
}

// Counts the icons in a slot. A slot that the layout lacks gives 0, just like an empty one.
size_t iconsIn(engine::Node* label, int32_t slot)
{
    engine::Node* node = label->tryFind(formatText("//pq_IconNode_%d", slot));
    return node ? node->getChildren().size() : 0;
}

}  // namespace

// Both ends of a band belong to it: 4 to 10 takes in 4 and 10 but not 11. A lower end of 0 means
// that no best rank is set, so 0 to 3 matches rank 3 alone and not 2.
TEST(LiveRewardBands, ABandWithoutABestRankHoldsOnlyItsWorst)
{
    const struct {
        int32_t lower, upper, rank;
        bool inBand;
    } cases[] = {
        {0, 3, 3, true}, {0, 3, 2, false}, {4, 10, 4, true}, {4, 10, 10, true}, {4, 10, 11, false}, {4, 10, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogLiveReward::isInBand({.required_rank_lower = c.lower, .required_rank_upper = c.upper}, c.rank),
                  c.inBand)
            << c.lower << "-" << c.upper << " at " << c.rank;
}

// The offset starts at view height less list height, 520 - 2092 = -1572, and rises to 0 at the end
// of the list. At -1052 it has moved by 520, which gives row 5. At the end the result stops at 20
// - 7 = 13, so that seven rows can still be filled.
TEST(LiveRewardBands, TheFirstRowShownFollowsTheScrollAndStaysWithinTheList)
{
    EXPECT_EQ(DialogLiveReward::firstShownRow(0, 300, 500, 3), 0);        // shorter than the view
    EXPECT_EQ(DialogLiveReward::firstShownRow(-1572, 2092, 520, 20), 0);  // at the top
    EXPECT_EQ(DialogLiveReward::firstShownRow(-1052, 2092, 520, 20), 5);  // 520 points down
    EXPECT_EQ(DialogLiveReward::firstShownRow(0, 2092, 520, 20), 13);     // at the end: the last seven
}

TEST(LiveRankingTitles, StagePagesCountInFullWidthDigits)
{
    // Page 0 is the ranking of the whole event; the stage pages count from 1.
    EXPECT_EQ(DialogLiveRanking::pageTitle(0), "ライブイベントランキング");
    EXPECT_EQ(DialogLiveRanking::pageTitle(1), "ステージ１ ランキング");
    // Each digit is changed by itself, so numbers of two digits work as well.
    EXPECT_EQ(DialogLiveRanking::pageTitle(10), "ステージ１０ ランキング");
    EXPECT_EQ(DialogLiveRanking::pageTitle(12), "ステージ１２ ランキング");
}

TEST_F(LiveRewardRows, ALabelRefilledForAnotherRewardKeepsNoneOfTheEarlierIcons)
{
    LiveEventData::getInstance()->currentEventId = 901;
    const LiveScoreAchieveRewardInfo three = scoreReward(9024, 400000);  // 300 disks, ten keys and chips
    const LiveScoreAchieveRewardInfo two = scoreReward(9021, 1000);      // 50 disks and 30 bronze medals
    auto* label = LiveRewardLabel::create();
    ASSERT_TRUE(label->setupHighScore(&three));
    EXPECT_EQ(iconsIn(label, 0), 1u);
    EXPECT_EQ(iconsIn(label, 2), 1u);

    auto* disks = dynamic_cast<RewardIconNode*>(label->tryFind("//pq_IconNode_0/reward_highscore"));
    // The icon is used through this pointer below, so the test must stop here if it is missing.
    ASSERT_NE(disks, nullptr);
    // Goes from three items to two: the first slot keeps its kind, the second changes it, and the
    // third has to be emptied.
    label->renewHighScore(&two, nullptr);
    EXPECT_EQ(label->tryFind("//pq_IconNode_0/reward_highscore"), disks);  // the same kind only changes its count
    EXPECT_EQ(disks->getNum(), 50);
    EXPECT_EQ(iconsIn(label, 1), 1u);  // the medals in place of the keys
    EXPECT_EQ(iconsIn(label, 2), 0u);
    // The points are written with a comma between thousands.
    EXPECT_EQ(label->find<engine::Text>("//TextNode/pq_num")->getString(), "1,000");
}

TEST_F(LiveRewardRows, ARankingRowShowsAMedalForTheTopThreeAndBothEndsOfABand)
{
    LiveEventData::getInstance()->currentEventId = 901;
    auto* label = LiveRewardLabel::create();
    // No best rank, so the row stands for rank 2 alone: a medal is shown and the text for a second
    // end stays hidden.
    const LiveRankingAchieveRewardInfo second{.required_rank_lower = 0, .required_rank_upper = 2, .reward_group = 9032};
    ASSERT_TRUE(label->setupRanking(&second));
    EXPECT_TRUE(label->find("//pq_Rank")->isVisible());
    EXPECT_FALSE(label->find("//TextNode/pq_num_0")->isVisible());

    const LiveRankingAchieveRewardInfo band{.required_rank_lower = 4, .required_rank_upper = 10, .reward_group = 9034};
    // The same label changes from one rank to a band, so the medal of the earlier reward must go.
    label->renewRanking(&band);
    EXPECT_FALSE(label->find("//pq_Rank")->isVisible());
    EXPECT_EQ(label->find<engine::Text>("//TextNode/pq_num")->getString(), "4");
    EXPECT_EQ(label->find<engine::Text>("//TextNode/pq_num_0")->getString(), "10");
}

TEST_F(LiveRewardRows, APointRowNumbersItsSlotsFromOneAndShowsTheFirstRecordsPoints)
{
    // Two records of 300 points share one row, each with its own slot; the points are shown once.
    const AdventAchieveRewardInfo keys{
        .id = 1, .need_point = 300, .reward_item_type = 5, .reward_item_id = 3, .num = 3};
    const AdventAchieveRewardInfo chips{.id = 2, .need_point = 300, .reward_item_type = 4, .num = 20000};
    auto* label = LiveRewardLabel::create();
    ASSERT_TRUE(label->setupAdventReward({&keys, &chips}));
    EXPECT_EQ(label->find<engine::Text>("//TextNode/pq_num")->getString(), "300");
    EXPECT_EQ(iconsIn(label, 0), 0u);  // no slot 0 in a point row
    // These slot names have two digits, unlike those that iconsIn builds, so they are looked up
    // directly.
    EXPECT_EQ(label->tryFind("//pq_IconNode_01")->getChildren().size(), 1u);
    EXPECT_EQ(label->tryFind("//pq_IconNode_02")->getChildren().size(), 1u);
    // Two records fill two slots, and the third stays empty.
    EXPECT_EQ(label->tryFind("//pq_IconNode_03")->getChildren().size(), 0u);
}
