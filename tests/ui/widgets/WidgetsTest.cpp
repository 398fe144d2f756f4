/*
 * Checks two widgets, a pager whose row of pages loops and a fader that picks a count between a
 * base and a limit. The pager tests move a manual clock together with the frames, since scrolling
 * depends on both. The fader tests build the parts by hand under one host, set the range, and then
 * compare gauges, buttons and the number of change callbacks.
 */
#include "engine/services/Clock.h"
#include "support/EngineTest.h"
#include "ui/touch/TouchManager.h"
#include "ui/widgets/FaderParts.h"
#include "ui/widgets/HolizontalLoopPageController.h"

using namespace engine;

namespace {

constexpr float PAGE_WIDTH = 100;

class LoopPagerTest : public support::EngineTest {
protected:
    LoopPagerTest()
    {
        pager->setup({PAGE_WIDTH, 50});
        // Index and tag differ on purpose: pages 0, 1 and 2 have the tags 10, 11 and 12, so mixing
        // the two up shows in the results.
        for (int32_t tag : {10, 11, 12})
            pager->addPage(tag, nullptr, fmt::format("page{}", tag));
        show(pager.get());
    }

    /// The pager reads the clock, so the clock moves with the frames.
    void run(float seconds)
    {
        // A remainder shorter than a frame still gets a whole one, so the run is never shorter
        // than asked in frames.
        for (float left = seconds; left > 0; left -= HeadlessEngine::frameTime) {
            time.advance(std::chrono::milliseconds(17));
            stepFrames(1);
        }
    }

    ManualClock time{1'700'000'000};
    const Ref<HolizontalLoopPageController> pager = HolizontalLoopPageController::create();
};

TEST_F(LoopPagerTest, AnIndexWrapsRoundTheRow)
{
    // Indexes wrap instead of being clamped. With three pages -1 is the last page, 3 is the first
    // and 4 is page 1.
    for (const auto& [index, shown] : {std::pair(-1, 2), {4, 1}, {3, 0}, {2, 2}}) {
        pager->setPage(index, false);
        EXPECT_EQ(pager->getCurrentPageIndex(), shown) << index;
    }
    EXPECT_EQ(pager->getPageTag(1, -1), 11);
    // Looking up a tag does not wrap, unlike setPage. Index 3 is past the row, so the fallback
    // given as second argument comes back.
    EXPECT_EQ(pager->getPageTag(3, -1), -1);
    EXPECT_EQ(pager->getPageNameByTag(12), "page12");
}

TEST_F(LoopPagerTest, AnAnimatedJumpArrivesAtItsPage)
{
    // The last jump goes from page 2 to page 0, across the end of the row.
    for (const int32_t target : {1, 2, 0}) {
        pager->setPage(target, true);
        EXPECT_TRUE(pager->isAutoScrolling());
        run(2);
        EXPECT_FALSE(pager->isAutoScrolling());
        EXPECT_EQ(pager->getCurrentPageIndex(), target);
    }
}

TEST_F(LoopPagerTest, TheNextPageAfterTheLastIsTheFirst)
{
    pager->setPage(2, false);
    EXPECT_TRUE(pager->scrollPage(HolizontalLoopPageController::eDirection::Next));
    // A scroll in progress refuses another one. Had the second call been accepted, the pager would
    // end on page 1 and not on page 0.
    EXPECT_FALSE(pager->scrollPage(HolizontalLoopPageController::eDirection::Next));
    run(0.5f);
    EXPECT_EQ(pager->getCurrentPageIndex(), 0);
}

class FaderTest : public support::EngineTest {
protected:
    FaderTest()
    {
        host->add<Node>()->setName("MinusButton");
        minus = host->getChildByName("MinusButton")->add<Button>();
        minus->setName("pq_MinusButton");
        host->add<Node>()->setName("PlusButton");
        plus = host->getChildByName("PlusButton")->add<Button>();
        plus->setName("pq_PlusButton");
        baseGauge = host->add<LoadingBar>();
        baseGauge->setName("pq_Slider_base");
        chosenGauge = host->add<LoadingBar>();
        chosenGauge->setName("pq_SliderTrans_a");
        slider = host->add<Slider>();
        slider->setName("pq_SliderHandle_a");
        fullMark = host->add<Node>();
        fullMark->setName("pq_MaxImage");
        show(host.get());
        // The setup receives nothing but the host, so the parts must already be in the tree under
        // their names when it runs.
        fader->initSetup(host);
        fader->setChangeCallback([this] { ++changes; });
    }

    const Ref<Node> host = Node::create();
    const Ref<FaderParts> fader = FaderParts::create();
    Button* minus = nullptr;
    Button* plus = nullptr;
    LoadingBar* baseGauge = nullptr;
    LoadingBar* chosenGauge = nullptr;
    Slider* slider = nullptr;
    Node* fullMark = nullptr;
    int changes = 0;
};

TEST_F(FaderTest, AFaderWithoutRoomIsFull)
{
    // The base equals the limit of 5, so nothing can be chosen: both gauges are full, the handle
    // is hidden and both buttons are off. Setting the value to 5 again changes nothing and calls
    // nobody.
    fader->setParameter(5, 5, 5, -1);
    EXPECT_FLOAT_EQ(baseGauge->getPercent(), 100);
    EXPECT_FLOAT_EQ(chosenGauge->getPercent(), 100);
    EXPECT_TRUE(fullMark->isVisible());
    EXPECT_FALSE(slider->isVisible());
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_FALSE(minus->isEnabled());
    fader->setNowSliderValue(5);
    EXPECT_FLOAT_EQ(chosenGauge->getPercent(), 100);
    EXPECT_EQ(changes, 0);
}

TEST_F(FaderTest, TheChosenCountStaysBetweenBaseAndLimit)
{
    // A base of 2 out of 10 fills the base gauge to 20 percent. The choice starts at the base, so
    // it can go up but not down.
    fader->setParameter(0, 2, 10, -1);
    EXPECT_FLOAT_EQ(baseGauge->getPercent(), 20);
    EXPECT_FALSE(fullMark->isVisible());
    EXPECT_TRUE(plus->isEnabled());
    EXPECT_FALSE(minus->isEnabled());

    fader->setNowSliderValue(5);
    // Repeating the same value must not call the callback again, hence one change for two calls.
    fader->setNowSliderValue(5);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(chosenGauge->getPercent(), 50);
    EXPECT_EQ(fader->getNowSliderValue(), 5);
    EXPECT_TRUE(minus->isEnabled());

    // The fourth argument equals the base of 3 and leaves no room to choose, although the limit is
    // 10. With -1 in that place, as above, the choice was free to rise.
    fader->setParameter(0, 3, 10, 3);
    EXPECT_FALSE(slider->isTouchEnabled());
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_FALSE(minus->isEnabled());
}

TEST_F(FaderTest, ItsButtonsWorkOnlyUnderALock)
{
    // The button needs a size, and the host a place on the screen, for the taps to hit it.
    plus->setContentSize({40, 40});
    host->setPosition({200, 200});
    fader->setParameter(0, 2, 10, -1);
    // Without a lock the tap has no effect and the count stays at the base of 2. After the lock is
    // set, the same tap raises it by one and reports a single change.
    tap(plus);
    EXPECT_EQ(fader->getNowSliderValue(), 2);

    TouchManager lock;
    fader->setTouchManager(&lock);
    tap(plus);
    EXPECT_EQ(fader->getNowSliderValue(), 3);
    EXPECT_EQ(changes, 1);
}

}  // namespace
