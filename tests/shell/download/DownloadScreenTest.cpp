/*
 * Checks the parts of the download screen: the carousel of pages with its dots, the crowd that
 * gathers as the download proceeds, and the layer that moves on to the next scene. Animations are
 * mostly driven by calling update with chosen times, which makes positions and states exact, while
 * the swipe and the scene change go through stepped frames. The carousel helper builds a scroll
 * view and a pager, and keeps both so that innerX and litDots can read what the page turns did to
 * them.
 */
#include "engine/widgets/ScrollView.h"
#include "parts/download/DownloadCharaInfo.h"
#include "parts/download/DownloadLayerParam.h"
#include "screens/download/DownloadEffect.h"
#include "screens/download/ResourceDownloadLayer.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace {

using State = DownloadEffectAudience::State;

class DownloadScreen : public support::GameTest {
protected:
    /// A page is 456 wide, as on the screen.
    DownloadCharaInfo* carousel()
    {
        auto* scroll = show(engine::ScrollView::create());
        // View and content start at the size of one page; the setup widens the content.
        scroll->setContentSize({456, 420});
        scroll->setInnerSize({456, 420});
        auto* pager = show(engine::Node::create());
        auto* info = show(engine::create<DownloadCharaInfo>());
        info->setup(scroll, pager);
        _scroll = scroll;
        _pager = pager;
        return info;
    }

    float innerX() const { return _scroll->getInnerPosition().x; }
    int32_t litDots() const
    {
        int32_t lit = 0;
        // The carousel puts its own pager node into the one it was given, so the dots are the
        // children of that first child. A dot is lit when its "ON" part is visible.
        for (engine::Node* dot : _pager->getChildren().front()->getChildren())
            lit += dot->getChildByName("ON")->isVisible() ? 1 : 0;
        return lit;
    }

    engine::ScrollView* _scroll = nullptr;
    engine::Node* _pager = nullptr;
};

}  // namespace

TEST_F(DownloadScreen, PagesTurnTheShorterWayRoundTheRing)
{
    // On a ring of 8, going from 0 to 7 is one step back. Pages exactly opposite, 4 apart, are
    // reached backwards from either side, so 0 to 4 and 2 to 6 both give -4.
    const struct {
        int32_t from, to, distance;
    } cases[] = {{0, 1, 1}, {0, 7, -1}, {0, 4, -4}, {0, 3, 3}, {3, 0, -3}, {2, 6, -4}, {7, 0, 1}};
    for (const auto& [from, to, distance] : cases)
        EXPECT_EQ(DownloadCharaInfo::ringDistance(from, to, 8), distance) << from << " to " << to;
}

TEST_F(DownloadScreen, APageSlidesForThreeTenthsOfASecondAndIgnoresTurnsMeanwhile)
{
    DownloadCharaInfo* info = carousel();
    // The content is four pages wide and rests centred: -(1824 - 456) / 2 = -684.
    const float base = -(456.f * 4 - 456) / 2;
    EXPECT_FLOAT_EQ(innerX(), base);
    EXPECT_EQ(litDots(), 1);

    info->switchPreviousPage();  // to page 7, one page to the left
    EXPECT_EQ(info->getCurrentPage(), 7);
    // Half of the 0.3 seconds moves the content by half a page, from -684 to -456.
    info->update(0.15f);
    EXPECT_FLOAT_EQ(innerX(), base + 456 * 0.5f);
    // The page number changed when the slide began, and both calls during the slide are dropped,
    // not queued.
    info->switchNextPage();
    info->setPage(3);
    EXPECT_EQ(info->getCurrentPage(), 7);

    // The steps add up to 0.35 seconds, past the end of the slide. The content is then back at its
    // resting place with page 7 in view, so the next turn has room on either side.
    info->update(0.1f);
    info->update(0.1f);
    EXPECT_FALSE(info->isAnimating());
    EXPECT_FLOAT_EQ(innerX(), base);
    info->setPage(7);  // shown already
    EXPECT_FALSE(info->isAnimating());
    info->setPage(8);  // no such page
    EXPECT_FALSE(info->isAnimating());
    EXPECT_EQ(litDots(), 1);
}

TEST_F(DownloadScreen, TheDotsLightTheCurrentPageAndOnePageHasNone)
{
    auto* pager = show(engine::create<DownloadCharaInfoPager>());
    // Eight dots 16 apart span 7 * 16 = 112, which centred gives -56 to 56.
    pager->setup(8, false);
    ASSERT_EQ(pager->getChildCount(), 8u);
    EXPECT_FLOAT_EQ(pager->getChildren().front()->getPositionX(), -56);
    EXPECT_FLOAT_EQ(pager->getChildren().back()->getPositionX(), 56);
    pager->renew(3);
    // There is no dot 9, so the one lit before stays lit.
    pager->renew(9);
    EXPECT_EQ(pager->getLitIndex(), 3);
    // A second setup replaces the dots of the first, and a single page needs none.
    pager->setup(1, false);
    EXPECT_EQ(pager->getChildCount(), 0u);
}

TEST_F(DownloadScreen, TheCrowdStandsOnAnArcAndComesUpOneFigureForEachTwentiethOfTheProgress)
{
    // At the ends of the arc a place lies level with the booth, up to 270 away; in the middle straight below, up to
    // 110.
    for (int32_t row = 0; row < 5; ++row) {
        // Each row has a band 45 wide and the place may lie anywhere in it: row 0 between 45 and
        // 90, row 4 between 225 and 270.
        const engine::Vec2 left = DownloadEffect::calculateGoalPosition(0, row);
        EXPECT_GE(left.x, 45 * (row + 1));
        EXPECT_LT(left.x, 45 * (row + 2));
        EXPECT_NEAR(left.y, 0, 1e-3);
        const engine::Vec2 right = DownloadEffect::calculateGoalPosition(16, row);
        EXPECT_LE(right.x, -45 * (row + 1));
        EXPECT_NEAR(right.y, 0, 1e-3);
        const engine::Vec2 middle = DownloadEffect::calculateGoalPosition(8, row);
        EXPECT_NEAR(middle.x, 0, 1e-3);
        // The bounds are divided as whole numbers, so row 1 gives -220 / 6 = -36 and the place
        // lies between -36 and -54.
        EXPECT_LE(middle.y, -110 * (row + 1) / 6);
        EXPECT_GT(middle.y, -110 * (row + 1) / 6 - 18);
    }

    auto* crowd = show(engine::create<DownloadEffect>());
    crowd->setup();
    ASSERT_EQ(crowd->getCrowd().size(), 17u);
    const auto walking = [crowd] {
        return std::ranges::count_if(crowd->getCrowd(), [](auto* figure) { return !figure->isBackground(); });
    };
    // 0.099 * 20 is 1.98, which makes one figure, and 0.84 * 20 is 16.8, which makes 16. Full
    // progress would call for 20 but ends at the 17 there are.
    crowd->setProgress(0.099f);
    // The progress is merely stored by the setter; an update, even one of no time, sends the
    // figures off.
    crowd->update(0);
    EXPECT_EQ(walking(), 1);
    EXPECT_FALSE(crowd->getCrowd()[0]->isBackground());
    crowd->setProgress(0.84f);
    crowd->update(0);
    EXPECT_EQ(walking(), 16);
    crowd->setProgress(1);
    crowd->update(0);
    EXPECT_EQ(walking(), 17);
}

TEST_F(DownloadScreen, AFigureWalksToItsPlaceInThreeSecondsAndStaysThere)
{
    auto* figure = show(engine::create<DownloadEffectAudience>());
    figure->setup({0, -500}, {0, -100});
    figure->update(1);
    EXPECT_EQ(figure->getState(), State::Background);
    EXPECT_FALSE(figure->isVisible());

    figure->beginWalk();
    // The walk begins with the next update, and one of zero length changes the state without
    // moving the figure.
    figure->update(0);
    EXPECT_EQ(figure->getState(), State::Walk);
    // Half of the three seconds covers half of the way from -500 to -100, which is -300.
    figure->update(1.5f);
    EXPECT_FLOAT_EQ(figure->getPositionY(), -300);
    // The order is 1000 minus the height, so a figure lower on the screen is drawn in front of
    // those above it.
    EXPECT_EQ(figure->getLocalZOrder(), 1300);
    // At 3.1 seconds in total the walk is over, and the surplus must not carry the figure beyond
    // its goal.
    figure->update(1.6f);
    EXPECT_FLOAT_EQ(figure->getPositionY(), -100);
    EXPECT_EQ(figure->getState(), State::StartStand);
    // About 33 seconds of frames take the figure through its standing states, none of which may
    // move it.
    for (int frame = 0; frame < 2000; ++frame)
        figure->update(1.f / 60);
    EXPECT_FLOAT_EQ(figure->getPositionY(), -100);
}

TEST_F(DownloadScreen, ADownloadWithNothingToFetchShowsAllDoneAndMovesOn)
{
    auto* param = engine::make<DownloadLayerParam>();
    param->level = DOWNLOAD_NOTHING;
    param->nextScene = SCENE_OPTION;
    // The test holds a reference of its own, because it still asks the layer after the scenes have
    // changed.
    engine::Ref<ResourceDownloadLayer> layer = engine::create<ResourceDownloadLayer>();
    ASSERT_TRUE(layer->initWithIntent(nullptr, param));
    EXPECT_FLOAT_EQ(layer->getProgress(), 0);
    EXPECT_EQ(layer->getDLType(), DOWNLOAD_NOTHING);

    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
    scenes.toReplaceSceneDirect(SCENE_RESOURCE_DOWNLOAD, scenes.genScene(SCENE_RESOURCE_DOWNLOAD, layer));
    EXPECT_TRUE(stepUntil([&] { return layer->isStepFinish(); }));
    stepFrames(2);
    EXPECT_FLOAT_EQ(layer->getProgress(), 1);
    // The next screen is prepared by a worker, which the frames of a busy machine can outrun.
    EXPECT_TRUE(stepUntil([&] { return scenes.getCurrentSceneID() == SCENE_OPTION; }, 600));
}

TEST_F(DownloadScreen, ASwipeOfMoreThanSixtyPointsTurnsThePage)
{
    DownloadCharaInfo* info = carousel();
    // The swipes follow one another on the same carousel, so each page depends on the one before:
    // 60 points are not enough either way, 61 to the left turn to page 1, and two swipes to the
    // right lead back to 0 and round to 7.
    const struct {
        float travel;
        int32_t page;
    } cases[] = {{-60, 0}, {-61, 1}, {60, 1}, {90, 0}, {90, 7}};
    for (const auto& [travel, page] : cases) {
        // The swipe is centred on 228, the middle of the page, so it stays inside the view both
        // ways.
        drag({228 - travel / 2, 210}, {228 + travel / 2, 210}, 6);
        stepSeconds(0.5f);
        // Half a second outlasts the slide of 0.3; a swipe during a slide would be ignored and
        // upset the later cases.
        info->update(0.5f);
        EXPECT_EQ(info->getCurrentPage(), page) << travel;
    }
}
