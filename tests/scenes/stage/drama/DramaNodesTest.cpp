/*
 * Tests the drama's shade, speech balloon and mascot directly, without a script to drive them. The
 * shade tests tap at points around the middle of the screen and see from the shade's own callback
 * whether it took the touch, letting time pass where the hole opens or closes. The balloon tests
 * look parts up by name and read their visibility and opacity while the balloon comes in, changes
 * its look or goes.
 */
#include "engine/layout/Timeline.h"
#include "engine/widgets/Panel.h"
#include "parts/drama/Fukidashi.h"
#include "parts/drama/GekiNode.h"
#include "parts/drama/InputBlocker.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

using namespace engine;
using namespace nsCharaGeki;

namespace {

class DramaShade : public support::GameTest {
protected:
    DramaShade()
    {
        blocker->setPosition(visibleSize().center());
        blocker->setTapCallback([this] { ++taps; });
    }

    /// Whether a tap at a point from the middle of the screen reaches the shade.
    bool takes(Vec2 point)
    {
        // The callback only ever counts up, so a tap that went through the hole shows as an
        // unchanged count.
        const int32_t before = taps;
        tap(visibleSize().center() + point);
        return taps > before;
    }

    InputBlocker* blocker = show(InputBlocker::create());
    int32_t taps = 0;
};

TEST_F(DramaShade, AHoleLetsTouchesThroughAndItsCoversDoNot)
{
    EXPECT_TRUE(takes({0, 0}));
    blocker->animateOpacity(0, 153);
    blocker->setHolePosition(0, -100);
    blocker->setHoleSize(200, 100);
    EXPECT_TRUE(blocker->isHoleOpen());
    stepSeconds(0.2f);

    // The hole reaches from -100 to 100 across and from -150 to -50 in height. (90, -60) is
    // therefore just inside, while four of the points below lie 10 beyond one of its edges.
    EXPECT_FALSE(takes({0, -100}));
    EXPECT_FALSE(takes({90, -60}));
    for (const Vec2 outside : {Vec2(0, -160), Vec2(0, -40), Vec2(-110, -100), Vec2(110, -100), Vec2(0, 300)})
        EXPECT_TRUE(takes(outside)) << outside.x << " " << outside.y;

    // The cover takes x from 30 to 70 out of the hole, so the point at -50 stays open until
    // touches are blocked for the whole hole.
    blocker->addHoleCover(50, -100, 40, 40);
    EXPECT_TRUE(takes({50, -100}));
    EXPECT_FALSE(takes({-50, -100}));
    blocker->setHoleTouchBlcok(true);
    EXPECT_TRUE(takes({-50, -100}));
}

TEST_F(DramaShade, TheHoleOpensFromItsMiddleLinesAgainWhenItMoves)
{
    blocker->setHolePosition(0, 0);
    blocker->setHoleSize(200, 100);
    stepSeconds(0.2f);
    blocker->setHolePosition(100, 0);
    stepFrames();
    // The hole's panel is looked up by its index, which rests on the order in which the shade adds
    // its children. If that order changes, the cast or the sizes below fail.
    const auto* hole = dynamic_cast<Panel*>(blocker->getChildren()[4]);
    ASSERT_TRUE(hole);
    EXPECT_LT(hole->getContentSize().width, 100);  // it starts again from nothing
    stepSeconds(0.2f);
    EXPECT_EQ(hole->getContentSize(), Size(200, 100));
    EXPECT_EQ(hole->getPosition(), Vec2(100, 0));
}

TEST_F(DramaShade, ClosingKeepsNothingOpenAndAClosedHoleStaysAsItIs)
{
    blocker->setHolePosition(0, 0);
    blocker->setHoleSize(200, 100);
    blocker->addHoleCover(0, 0, 20, 20);
    stepSeconds(0.2f);
    // A width of 0 is enough to close the hole, whatever the height.
    blocker->setHoleSize(0, 100);
    EXPECT_FALSE(blocker->isHoleOpen());
    stepSeconds(0.2f);
    // This point lies under both the former hole and its cover, and the shade takes the tap there
    // again.
    EXPECT_TRUE(takes({0, 0}));
    EXPECT_TRUE(takes({0, 400}));

    // Counted after the hole has closed, so that the new cover alone makes the difference of one.
    const size_t children = blocker->getChildCount();
    blocker->closeHole();
    blocker->addHoleCover(0, 0, 20, 20);
    blocker->closeHole();  // not open: the cover stays
    EXPECT_EQ(blocker->getChildCount(), children + 1);
}

class DramaBalloon : public support::GameTest {
protected:
    Node* nextPage() const { return balloon->find("//pq_NextPage"); }

    Fukidashi* balloon = show(Fukidashi::create());
};

TEST_F(DramaBalloon, TheNarratorsTextFadesInWithoutTheBalloon)
{
    balloon->setMode(FukidashiMode::Narration);
    // The name is passed on purpose: in narration the name frame stays hidden even with a speaker
    // given.
    balloon->showMessage("Far off, a drum.", "Mina");
    EXPECT_FALSE(balloon->isMessageWindowAppearing());
    EXPECT_FALSE(balloon->find("//BalloonSprite_Normal")->isVisible());
    EXPECT_FALSE(balloon->find("//CharaNameframe")->isVisible());
    stepSeconds(0.12f);
    EXPECT_GT(balloon->getMessageText()->getOpacity(), 60);
    EXPECT_LT(balloon->getMessageText()->getOpacity(), 200);
    stepSeconds(0.2f);
    EXPECT_EQ(balloon->getMessageText()->getOpacity(), 255);

    balloon->showTapIndicator(true);
    stepSeconds(0.5f);
    // The tap mark was asked for, but narration never shows it.
    EXPECT_EQ(nextPage()->getOpacity(), 0);
}

TEST_F(DramaBalloon, ATapMarkAskedForWhileTheBalloonComesInShowsOnceItIsIn)
{
    balloon->showMessage("Hello!", "Mina");
    EXPECT_TRUE(balloon->isMessageWindowAppearing());
    EXPECT_TRUE(balloon->find("//CharaNameframe")->isVisible());
    // Asked for too early, the mark is remembered: it stays at 0 while the balloon comes in and
    // appears later without a second call.
    balloon->showTapIndicator(true);
    stepFrames(2);
    EXPECT_EQ(nextPage()->getOpacity(), 0);
    stepSeconds(0.5f);
    EXPECT_FALSE(balloon->isMessageWindowAppearing());
    EXPECT_GT(nextPage()->getOpacity(), 0);

    balloon->showTsunoPosition(FukidashiTsunoPosition::Right);
    EXPECT_TRUE(balloon->find("//pq_WhitePointSprite_R")->isVisible());
    EXPECT_FALSE(balloon->find("//pq_WhitePointSprite_L")->isVisible());
    balloon->setTsunoVisible(false);
    EXPECT_FALSE(balloon->find("//pq_BlackPointSprite_R")->isVisible());

    balloon->setFrameType(FukidashiFrameType::Exclaim);
    EXPECT_TRUE(balloon->find("//BalloonSprite_Thorn")->isVisible());
    EXPECT_FALSE(balloon->find("//BalloonSprite_Normal")->isVisible());
    // A time of 0 hides the balloon at once, since no frame is run before the check.
    balloon->hideMessage(0);
    EXPECT_FALSE(balloon->getChildren()[0]->isVisible());
}

TEST(DramaMascot, KnowsHerExpressionsByName)
{
    EXPECT_EQ(GekiMascot::statusOfPattern("困B"), 7);
    // 0 is a real expression, so a caller has to test for -1 to find an unknown name.
    EXPECT_EQ(GekiMascot::statusOfPattern("怒"), 0);
    EXPECT_EQ(GekiMascot::statusOfPattern("背面"), 10);
    EXPECT_EQ(GekiMascot::statusOfPattern("目つぶり"), -1);
}

}  // namespace
