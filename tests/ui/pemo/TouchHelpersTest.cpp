/*
 * Checks the helpers that turn raw touches into scrolling, long presses and taps. A Touchpad
 * steers a scroll view and is updated once a frame by the scene's scheduler, so the tests send
 * touches, let frames pass and then read its scroll and selected values. The remaining tests drive
 * a HoldingDownWatcher by hand and stack a Touchproof over a TouchableScreenFace.
 */
#include "support/EngineTest.h"
#include "ui/Ui.h"
#include "ui/pemo/touch/HoldingDownWatcher.h"
#include "ui/pemo/touch/TouchCovers.h"
#include "ui/pemo/touch/Touchpad.h"

using namespace engine;

namespace {

/// A view 400 long on a row of steps of 100.
class TouchpadTest : public support::EngineTest {
protected:
    TouchpadTest()
    {
        view->setDirection(ScrollView::Direction::Horizontal);
        view->setInnerSize({3200, 200});
        left->setFixedSize({80, 80});
        // Well clear of the drags, which stay between y 20 and 180.
        left->setPosition(100, 600);
        pad.setUiParts(view, left);
        pad.stepSize = 100;
        pad.tapRadius = 10;
        // The pad moves only in update, so stepping frames is what lets it glide and settle.
        scene()->schedule("pad", [this] { pad.update(); });
    }

    ScrollView* view = show(ScrollView::create({400, 200}));
    Button* left = show(Button::create());
    Pemo::Touchpad pad;
};

TEST_F(TouchpadTest, AFlickGlidesOnAndRestsOnAStep)
{
    drag({350, 100}, {120, 100}, 10);
    EXPECT_FALSE(pad.wasStilling());
    stepFrames(2);
    EXPECT_TRUE(pad.isScrolling());
    stepSeconds(3);
    EXPECT_FALSE(pad.isScrolling());
    // The finger travels 230, or 2.3 steps. Coming to rest beyond 4 takes the glide after the
    // release.
    EXPECT_GT(pad.getSelectedValue(), 4);
    EXPECT_FLOAT_EQ(pad.getScrollValue(), 100.f * static_cast<float>(pad.getSelectedValue()));
}

TEST_F(TouchpadTest, AFingerThatRestsDoesNotFling)
{
    touchDown({350, 100});
    touchMove({300, 100});
    touchMove({120, 100});
    // Two frames without movement use up the finger's speed. The view stands at 230 then and
    // settles on the nearest step, 200.
    stepFrames(2);
    touchUp({120, 100});
    stepSeconds(2);
    EXPECT_FLOAT_EQ(pad.getScrollValue(), 200);
}

TEST_F(TouchpadTest, AVerticalListCountsFromItsTopWhenReversed)
{
    view->setDirection(ScrollView::Direction::Vertical);
    view->setInnerSize({400, 3000});
    pad.vertical = pad.reversed = true;
    stepFrames();
    EXPECT_EQ(pad.getSelectedValue(), 0);
    // The drag covers 160, so passing step 3 again needs the glide.
    drag({200, 20}, {200, 180}, 8);
    stepSeconds(3);
    EXPECT_GT(pad.getSelectedValue(), 3);

    pad.setConvergeBySelectedValue(1, 9);
    stepFrames(4);
    // With true the pad answers with the step it is heading for, without it the step it is at.
    // After four frames these still differ; after ten it has arrived at 1 times 100.
    EXPECT_EQ(pad.getSelectedValue(true), 1);
    EXPECT_GT(pad.getSelectedValue(), 1);
    stepFrames(6);
    EXPECT_NEAR(pad.getScrollValue(), 100, 0.01f);
}

TEST_F(TouchpadTest, ALoopWrapsTheShortWayRound)
{
    pad.loop = true;
    float shift = 0;
    // A full turn is 20 steps of 100. 399 is moved on by one turn to 2399, and the shift reports
    // the 2000 with the opposite sign.
    EXPECT_FLOAT_EQ(pad.getAdjustedScrollValue(399, &shift), 2399);
    EXPECT_FLOAT_EQ(shift, -2000);

    pad.setSelectedValue(0);
    stepSeconds(1);
    tap(left);
    for (int32_t frame = 0; frame < 90; ++frame) {
        stepFrames();
        // One step left of 0 is 19. Going the long way round would pass the steps between them and
        // fail here.
        ASSERT_TRUE(pad.getSelectedValue() == 0 || pad.getSelectedValue() == 19) << pad.getScrollValue();
    }
    EXPECT_FLOAT_EQ(pad.getScrollValue(), 2350);
}

TEST_F(TouchpadTest, PagingTurnsOnePageUnlessBlocked)
{
    int32_t flicks = 0;
    pad.paging = true;
    pad.pagingThreshold = 2;
    pad.onFlick = [&](Vec2) { ++flicks; };
    stepFrames(2);
    // 40 is less than half a step, but with paging it turns one whole page.
    drag({300, 100}, {260, 100}, 4);
    stepSeconds(1);
    EXPECT_FLOAT_EQ(pad.getScrollValue(), 100);

    pad.blocked = [] { return true; };
    stepFrames();
    drag({300, 100}, {260, 100}, 4);
    stepSeconds(1);
    EXPECT_FLOAT_EQ(pad.getScrollValue(), 100);
    // The one flick is from the first drag; the blocked one neither scrolls nor reports.
    EXPECT_EQ(flicks, 1);
}

using TouchHelpers = support::EngineTest;

TEST_F(TouchHelpers, ALongPressNeedsAStillFinger)
{
    Pemo::HoldingDownWatcher watcher;
    watcher.stillRadius = 10;
    watcher.setEventListner(nullptr);
    touchDown({100, 100});
    watcher.update(Pemo::getHoldingDownTouchTime());
    // The hold time alone is not quite enough; it takes the frame after it. The move of 5 in
    // between stays within the radius of 10.
    EXPECT_FALSE(watcher.wasKeptStilling());
    touchMove({105, 100});
    watcher.update(frameTime);
    EXPECT_TRUE(watcher.wasKeptStilling());
    touchMove({120, 100});
    // The move to 120 was 20 away and ended the hold. Coming back to the start does not revive it.
    touchMove({100, 100});
    EXPECT_FALSE(watcher.wasKeptStilling());
}

TEST_F(TouchHelpers, AFaceSeesTheTapsThatATouchproofLetsThrough)
{
    auto* face = scene()->add<Pemo::TouchableScreenFace>();
    auto* proof = scene()->add<Pemo::Touchproof>();
    face->setup();
    proof->setup();
    int32_t taps = 0;
    // The face is asked once a frame and the answers are summed, so a tap reported for two frames
    // would count twice.
    scheduler().scheduleUpdate(scene(), 0, [&] { taps += face->isTouched(); });

    tap({300, 300});
    // The proof was added later and lies above the face, so it swallowed the first tap.
    proof->deactivate();
    tap({300, 300});
    stepFrames(3);
    EXPECT_EQ(taps, 1);
}

}  // namespace
