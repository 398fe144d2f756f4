/*
 * Checks how mission rewards are shown, in the bonus dialog after a result and in the reward rows
 * of a mission. The bonus fixture builds result entries that point at reward records, puts the
 * dialog under a holder node and reads back icon places, scroll height and the number of children
 * left. The row tests call setup directly, once letting the row build its own node and once
 * drawing into a node of the caller's.
 */
#include "parts/setup/DialogStageMissionBonus.h"

#include "data/master/records/MissionRecords.h"
#include "parts/setup/StageMissionReward.h"
#include "screens/result/ResultLayer_Base.h"

#include "data/master/AssetObjectData.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/icons/objects/RewardIconNode.h"

using namespace engine;

namespace {

class MissionBonusTest : public support::GameTest {
protected:
    /// Opens the dialog on result entries for the given rewards, as the mission page hands them over.
    DialogStageMissionBonus* open(const std::vector<MissionRewardInfo>& given)
    {
        // The entries point into records, and the items point into the entries. Both vectors are
        // therefore members that outlive this call, and each is filled completely before addresses
        // into it are taken, since growth could move the elements. A second open replaces both, so
        // read what you need from the earlier dialog first.
        records = given;
        entries.clear();
        for (const MissionRewardInfo& record : records)
            entries.push_back({.missionReward = &record});
        std::vector<const ResultItemData*> items;
        for (const ResultItemData& entry : entries)
            items.push_back(&entry);
        holder = show(Node::create());
        auto* bonus = engine::create<DialogStageMissionBonus>();
        holder->addChild(bonus);
        bonus->setup(items);
        return bonus;
    }

    std::vector<MissionRewardInfo> records;
    std::vector<ResultItemData> entries;

    // Gives the places in child order, and skips children of the scroll container that are not
    // reward icons.
    std::vector<Vec2> iconPlaces(DialogStageMissionBonus* bonus) const
    {
        std::vector<Vec2> places;
        for (Node* child : bonus->find<ScrollView>("//root/ScrollView")->getInnerContainer()->getChildren()) {
            if (dynamic_cast<RewardIconNode*>(child))
                places.push_back(child->getPosition());
        }
        return places;
    }

    // The dialog's parent, kept so that its child count tells whether the dialog has removed
    // itself: 1 while it is there, 0 afterwards.
    Node* holder = nullptr;
};

TEST_F(MissionBonusTest, OkAndTheBackKeyAreIgnoredForTheFirstSecond)
{
    DialogStageMissionBonus* bonus = open({{.id = 1, .object_type = ServerObjectType_Disk, .num = 5}});
    // Half a second and two frames stay within the first second. The 0.6 seconds further down
    // bring the total past it, to about 1.13.
    stepSeconds(0.5f);
    pressBack();
    tap(bonus->getOkButton());
    stepFrames(2);
    ASSERT_EQ(holder->getChildCount(), 1u);
    // The button is dimmed to about half brightness while it does not react, and turns white once
    // it does.
    EXPECT_EQ(bonus->getOkButton()->getColor(), Rgb(127, 127, 127));

    stepSeconds(0.6f);
    EXPECT_EQ(bonus->getOkButton()->getColor(), colors::white);
    tap(bonus->getOkButton());
    stepFrames(2);
    EXPECT_EQ(holder->getChildCount(), 0u);
}

TEST_F(MissionBonusTest, FourRewardsFillARowOfThreeAndStartTheNextOneStepLower)
{
    DialogStageMissionBonus* bonus = open({{.id = 1, .object_type = ServerObjectType_Disk, .num = 5},
                                           {.id = 2, .object_type = ServerObjectType_Chip, .num = 300},
                                           {.id = 3, .object_type = ServerObjectType_Item, .object_id = 21, .num = 1},
                                           {.id = 4, .object_type = ServerObjectType_Item, .object_id = 1, .num = 2}});
    const std::vector<Vec2> places = iconPlaces(bonus);
    ASSERT_EQ(places.size(), 4u);
    // The layout's first icon stands at (73, -84) and the next one (147, -134) from it: two rows need
    // |2 x -84 + 1 x -134| = 302 points, more than the view's 170.
    const float height = 302;
    EXPECT_EQ(bonus->find<ScrollView>("//root/ScrollView")->getInnerSize().height, height);
    // The layout measures down from the top, so the height is added to get container coordinates:
    // -84 + 302 = 218 for the first row. The third icon is two steps along, at x = 367.
    EXPECT_EQ(places[0], Vec2(73, -84 + height));
    EXPECT_EQ(places[2], Vec2(73 + 2 * 147, -84 + height));
    // Index 3 wraps to column 0 of the second row: x is back at 73 and y is 218 - 134 = 84.
    EXPECT_EQ(places[3], Vec2(73, -84 + height - 134));

    DialogStageMissionBonus* empty = open({});
    EXPECT_TRUE(iconPlaces(empty).empty());
    // With no rewards the content is as high as the view, 170, and not 0.
    EXPECT_EQ(empty->find<ScrollView>("//root/ScrollView")->getInnerSize().height, 170);
}

class MissionRewardRowTest : public support::GameTest {};

TEST_F(MissionRewardRowTest, ARowShowsItsFirstThreeRewardsAndDrawsIntoAGivenNode)
{
    // The vector has its final size before pointers to its elements are collected, so they stay
    // valid.
    std::vector<MissionRewardInfo> records(4);
    for (int32_t i = 0; i < 4; ++i)
        records[i] = {.id = i + 1, .object_type = ServerObjectType_Chip, .object_id = 0, .num = 100 * (i + 1)};
    std::vector<const MissionRewardInfo*> rewards;
    for (const MissionRewardInfo& record : records)
        rewards.push_back(&record);

    auto* row = show(StageMissionReward::create());
    ASSERT_TRUE(row->setup("Clear the stage", rewards, false));
    const ui::Element label = row->getLabelNode();
    EXPECT_EQ(label["pq_ContentText"].as<Text>()->getString(), "Clear the stage");
    EXPECT_EQ(label["pq_Reward_3/pq_Num"].as<Text>()->getString(), "x300");
    // Four rewards are handed over but the layout has three slots; the fourth is left out and
    // setup still succeeds.
    EXPECT_EQ(label.optional("pq_Reward_4").get(), nullptr);

    // Into a node of the caller's: the row adds nothing to itself, and hides the slots it has no reward for.
    const Ref<Node> target = LayoutCache::createNode(StageMissionReward::CSB_FILE_NAME);
    auto* drawn = show(StageMissionReward::create());
    ASSERT_TRUE(drawn->setup("Trace a chain of 3", {rewards[0]}, false, target.get()));
    // Zero children shows that the row did not also build a node of its own next to the given one.
    EXPECT_EQ(drawn->getChildCount(), 0u);
    EXPECT_TRUE(target->find("pq_Reward_1")->isVisible());
    EXPECT_FALSE(target->find("pq_Reward_2")->isVisible());
}

}  // namespace
