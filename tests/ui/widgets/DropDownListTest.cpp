/*
 * Checks the drop-down list at two levels. The first test drives the open and close animations
 * directly on a small timeline and looks at the frames they start from. The second opens and
 * closes a real skill filter, listens to what it reports, and then checks the number, ids and
 * positions of its entries against the master data.
 */
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "support/GameTest.h"
#include "support/ScratchAssets.h"
#include "ui/Ui.h"
#include "ui/widgets/dropdown/SkillDropDownListNode.h"

using namespace engine;

namespace {

using DropDownList = support::GameTest;

TEST_F(DropDownList, ATurnMidwayRunsTheOtherAnimationFromTheMirroredPoint)
{
    support::ScratchAssets assets;
    assets.write("pull.csb", R"({"root": {"id": 1}, "timeline": {"animations": {"open": [0, 100], "close": [200, 300]},
        "tracks": [{"node": 1, "property": "skew", "keys": [[0, [0, 0]]]}]}})");
    Timeline* timeline = ui::load("pull.csb", scene()).getTimeline();
    DropDownListNode::RateAnimation animation;
    // Opening runs over frames 0 to 100 and closing over 200 to 300. A turn at frame 30 has opened
    // 30 frames, so closing starts 30 before its end, at 270. Turning back from 270, which is 70
    // into the closing, gives 100 - 70 = 30, so the list does not jump.
    animation.setup(timeline, {{0, "open"}, {1, "close"}});

    animation.play(0);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    timeline->setCurrentFrame(30);
    animation.play(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 270);
    EXPECT_EQ(timeline->getEndFrame(), 300);
    animation.play(0);  // the closing had not moved yet
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    timeline->pauseAt(100);
    animation.play(1);  // at rest, it starts from the beginning
    EXPECT_EQ(timeline->getCurrentFrame(), 200);
}

TEST_F(DropDownList, TheSkillFilterListsEveryKindAndTellsEachOpeningAndClosing)
{
    auto* list = show(ActiveSkillDropDownListNode::create());
    std::vector<bool> told;
    // Setup itself reports nothing. Every call after it is told, including a close before any
    // opening and a second open in a row.
    list->setup([&told](bool opens) { told.push_back(opens); });
    list->close();
    list->open();
    list->open();
    EXPECT_EQ(told, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(list->isOpen());
    // The frames let the animation finish, because the pulldown is hidden at the end of the
    // closing.
    stepFrames(15);
    EXPECT_TRUE(list->find("//PulldownNode")->isVisible());
    list->toggleOpenAndClose();
    stepFrames(15);
    EXPECT_FALSE(list->find("//PulldownNode")->isVisible());

    const auto* view = list->find<ScrollView>("//PulldownNode/ScrollView");
    ASSERT_TRUE(view);
    // Two entries come ahead of the skill categories, with the ids -1 and 0 checked below.
    const auto count = static_cast<float>(ConstData::getInstance()->tables().skillCategories.size() + 2);
    // There is a margin of 8 at the top and bottom, rows of 28 and gaps of 8 between them. Three
    // entries would give 16 + 84 + 16 = 116. Positions count up from the bottom, so the first row
    // would then sit at 80 and the next one 36 lower, at 44.
    const float height = 2 * 8 + count * 28 + (count - 1) * 8;
    EXPECT_FLOAT_EQ(view->getInnerSize().height, height);
    std::vector<const DropDownListNode::ElementNode*> elements;
    for (const Node* child : view->getInnerContainer()->getChildren()) {
        if (const auto* element = dynamic_cast<const DropDownListNode::ElementNode*>(child))
            elements.push_back(element);
    }
    // Has to stop the test on a mismatch, as the lines below index into the vector.
    ASSERT_EQ(elements.size(), count);
    EXPECT_EQ(elements[0]->getId(), -1);
    EXPECT_EQ(elements[1]->getId(), 0);
    EXPECT_FLOAT_EQ(elements[0]->getPositionY(), height - 8 - 28);
    EXPECT_FLOAT_EQ(elements[1]->getPositionY(), height - 8 - 28 - 36);
    EXPECT_FLOAT_EQ(elements[0]->getPositionX(), 25);
}

}  // namespace
