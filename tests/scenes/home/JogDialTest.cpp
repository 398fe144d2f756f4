/*
 * Drives a JogDial by calling its touch functions and updateState directly, and checks where it
 * comes to rest. The fixture builds a wheel of stage entries, plays a drag as a series of updates
 * and moves, and then updates until the dial reports STATE_REST. Index and position are final only
 * after that last step, whereas the speed is read straight after the release. Entries lie 80
 * pixels apart, so a wheel at rest stands at 80 times its index.
 */
#include "screens/home/jog/JogDial.h"
#include "support/GameTest.h"
#include "ui/nodes/LayoutCache.h"

#include <cmath>

using namespace engine;

namespace {

class JogDialTest : public support::GameTest {
protected:
    // Points `dial` at the new wheel, so drag() and settle() act on the wheel made last.
    JogDial& wheel(int32_t count, int32_t start = 0)
    {
        dial = show(JogDial::create());
        std::vector<Node*> entries;
        for (int32_t n = 0; n < count; ++n)
            entries.push_back(LayoutCache::createNode(JogDial::CSB_FILE_NAME_STAGE));
        dial->setupEntries(entries, true, start);
        return *dial;
    }

    /// Drags from the middle of the wheel by dy pixels over the given frames, and releases.
    void drag(float dy, int32_t frames)
    {
        const Vec2 from{300, 308};
        dial->touchBeganFunc(from);
        for (int32_t frame = 1; frame <= frames; ++frame) {
            // Time passes before each move, so a drag of n frames lasts n updates by the release.
            dial->updateState(frameTime);
            dial->touchMovedFunc(from + Vec2(0, dy * static_cast<float>(frame) / static_cast<float>(frames)));
        }
        dial->touchEndedFunc(from + Vec2(0, dy));
    }

    void settle()
    {
        // The bound of 600 updates lets a dial that never rests reach the expectations instead of
        // hanging the test.
        for (int32_t frame = 0; frame < 600 && dial->getState() != JogDial::STATE_REST; ++frame)
            dial->updateState(frameTime);
    }

    JogDial* dial = nullptr;
};

TEST_F(JogDialTest, AShortDragSnapsAndAQuickLongOneTurnsOnAndRestsOnAnEntry)
{
    JogDial& jog = wheel(8, 2);
    settle();
    EXPECT_EQ(jog.getSelectedIndex(), 2);
    EXPECT_FLOAT_EQ(jog.getPosition(), 160);

    drag(90, 3);  // under 100 pixels: no speed
    EXPECT_EQ(jog.getState(), JogDial::STATE_INERTIA);
    EXPECT_EQ(jog.getSpeed(), 0);
    // 160 + 90 = 250, and the nearest entry is 3, at 240.
    settle();
    EXPECT_EQ(jog.getSelectedIndex(), 3);
    EXPECT_FLOAT_EQ(jog.getPosition(), 240);

    drag(250, 6);
    // Two whole hundreds in 0.1 s would give 2 * 0.5 / 0.1 = 10, so the cap applies.
    EXPECT_FLOAT_EQ(jog.getSpeed(), JogDial::INERTIA_FASTEST);
    settle();
    // The drag alone reaches 240 + 250 = 490, nearest to entry 6; going beyond it takes the
    // inertia.
    EXPECT_GT(jog.getSelectedIndex(), 6);
    EXPECT_FLOAT_EQ(jog.getPosition(), 80.f * static_cast<float>(jog.getSelectedIndex()));
    const Node* lit = jog.getEntries()[jog.getSelectedIndex()];
    EXPECT_FLOAT_EQ(lit->getScaleX(), JogDial::SCALE_SELECTED);
    EXPECT_TRUE(lit->find("textNode/consumption")->isVisible());
    EXPECT_FALSE(jog.getEntries()[0]->find("textNode/difficulty")->isVisible());
}

TEST_F(JogDialTest, ADragPastAnEndStopsAFifthOfAnEntryBeyondAndComesBack)
{
    JogDial& jog = wheel(3, 2);
    settle();
    const Vec2 from{300, 308};
    jog.touchBeganFunc(from);
    jog.touchMovedFunc(from + Vec2(0, 900));
    jog.updateState(1);
    jog.touchEndedFunc(from + Vec2(0, 900));
    // The drag would lead to 160 + 900 = 1060, but the position is held at 2.2 * 80 = 176.
    EXPECT_FLOAT_EQ(jog.getPosition(), (2 + JogDial::MARGIN) * JogDial::STEP);
    settle();
    EXPECT_EQ(jog.getSelectedIndex(), 2);
    EXPECT_FLOAT_EQ(jog.getPosition(), 160);

    jog.setForce(0);
    settle();
    EXPECT_FLOAT_EQ(jog.getPosition(), 0);
    EXPECT_EQ(jog.getSelectedIndex(), 0);
}

TEST_F(JogDialTest, AQuickFlickThatEndsPastAnEndKeepsItsSpeedOnRelease)
{
    // 150 pixels in 0.4 s: one whole hundred, so 1 * 0.5 / 0.4 = 1.25, under the 1.8 cap.
    for (const auto& [start, dy, end] : {std::tuple(2, 150.f, 2.2f), {0, -150.f, -0.2f}}) {
        JogDial& jog = wheel(3, start);
        settle();
        drag(dy, 24);
        EXPECT_EQ(jog.getState(), JogDial::STATE_INERTIA) << dy;
        EXPECT_FLOAT_EQ(jog.getPosition(), end * JogDial::STEP) << dy;
        EXPECT_NEAR(jog.getSpeed(), 1.25f, 1e-4f) << dy;
        settle();
        EXPECT_EQ(jog.getSelectedIndex(), start) << dy;
        dial->removeFromParent();
    }
}

TEST_F(JogDialTest, AReleaseInTheFrameOfTheTouchAndAWheelWithoutEntriesStaySound)
{
    // No update runs between touch and release, so the elapsed time is zero. A plain division
    // would be 0 / 0 for 60 pixels and 0.5 / 0 for 150; the results wanted are no speed and the
    // cap.
    for (const auto& [dy, speed] : {std::pair(60.f, 0.f), {150.f, JogDial::INERTIA_FASTEST}}) {
        JogDial& jog = wheel(8, 4);
        settle();
        jog.touchBeganFunc({300, 308});
        jog.touchEndedFunc({300, 308 + dy});
        EXPECT_EQ(jog.getSpeed(), speed) << dy;
        settle();
        EXPECT_FALSE(std::isnan(jog.getPosition()));
        EXPECT_EQ(jog.getPosition(), 80.f * static_cast<float>(jog.getSelectedIndex()));
        dial->removeFromParent();
    }

    JogDial& one = wheel(1);
    drag(-400, 4);
    settle();
    EXPECT_EQ(one.getSelectedIndex(), 0);
    EXPECT_EQ(one.getPosition(), 0);

    JogDial& none = wheel(0);
    drag(-400, 4);
    // Entry 3 does not exist here, and the index and position still have to stay at 0.
    none.setForce(3);
    settle();
    EXPECT_EQ(none.getSelectedIndex(), 0);
    EXPECT_EQ(none.getPosition(), 0);

    EXPECT_TRUE(JogDial::judgementTouchPossible({640, 472}));
    EXPECT_FALSE(JogDial::judgementTouchPossible({0, 308}));
    EXPECT_FALSE(JogDial::judgementTouchPossible({320, 473}));
}

}  // namespace
