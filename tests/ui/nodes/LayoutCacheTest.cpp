/*
 * Follows layouts through LayoutCache, from stored bytes to built, cached and recycled nodes, and
 * then through the ui::Element handles that wrap them. Several tests rewrite a file after it was
 * loaded, so the text that comes back tells whether a cache or the disk answered. Lookups that
 * fail are gathered in Misses, which the element tests read.
 */
#include "engine/services/Misses.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

class LayoutCacheTest : public support::EngineTest {
protected:
    LayoutCacheTest()
    {
        assets.write("card.csb", R"({"root": {"name": "Card", "children": [
            {"kind": "sprite", "name": "Glow@ADD", "id": 1}, {"kind": "sprite", "name": "Plain@add"},
            {"kind": "text", "name": "Price"}]},
            "timeline": {"animations": {"flip": [0, 10], "rhythm": [20, 50]},
                         "tracks": [{"node": 1, "property": "scale", "keys": [[0, [1, 1]], [10, [2, 2]]]}]}})");
        assets.write("still.csb", R"({"root": {"name": "Still"}})");
        // Names an animation, but moves nothing in it.
        assets.write("idle.csb", R"({"root": {"name": "Idle"}, "timeline": {"animations": {"play": [1, 31]}}})");
    }
    // Cached bytes and nodes would otherwise reach the next test, which writes files of the same
    // names.
    ~LayoutCacheTest() override { LayoutCache::destroyInstance(); }

    support::ScratchAssets assets;
};

TEST_F(LayoutCacheTest, BuildsLayoutsWithTheirTimelinesAndBlends)
{
    Node* card = LayoutCache::createNodeAndTimeline("card.csb", 10000);
    EXPECT_EQ(LayoutCache::getTimelineFromNode(card)->getTag(), 10000);
    EXPECT_EQ(card->find<Sprite>("Glow@ADD")->getBlend(), Blend::Additive);
    // The blend suffix is case sensitive: "@ADD" makes a sprite additive, "@add" is just part of
    // its name.
    EXPECT_EQ(card->find<Sprite>("Plain@add")->getBlend(), Blend::Normal);

    EXPECT_FALSE(LayoutCache::getTimelineFromNode(LayoutCache::createNode("card.csb")));
    // A tag of -1 leaves no timeline to be found, although this layout has one.
    EXPECT_FALSE(LayoutCache::getTimelineFromNode(LayoutCache::createNodeAndTimeline("card.csb", -1)));
    EXPECT_FALSE(LayoutCache::getTimelineFromNode(LayoutCache::createNodeAndTimeline("still.csb")));
    Node* idle = LayoutCache::createNodeAndTimeline("idle.csb", 10000);
    // The node takes the tag even though it gets no timeline, so a tag on the node does not prove
    // there is one.
    EXPECT_EQ(idle->getTag(), 10000);
    EXPECT_FALSE(LayoutCache::getTimelineFromNode(idle));
    EXPECT_FALSE(Timeline::of(idle)) << "a layout without tracks gets no timeline";
    EXPECT_FALSE(LayoutCache::createTimeline("idle.csb"));
    EXPECT_FALSE(Timeline::of(LayoutCache::createRecycleNodeAndTimeline("idle.csb")));
    EXPECT_FALSE(LayoutCache::createNode("absent.csb"));
    EXPECT_FALSE(LayoutCache::createRecycleNode("absent.csb"));
    EXPECT_EQ(LayoutCache::getRecycleNodeCount("absent.csb"), 0);
}

TEST_F(LayoutCacheTest, KeepsBytesUntilTheirHighestPriorityIsCleared)
{
    // A failed load is not remembered: once the file exists, the same call can read it.
    EXPECT_FALSE(LayoutCache::loadData("late.csb", 1));
    assets.write("late.csb", "first");
    LayoutCache::loadData("late.csb", 1);
    // A later load at a lower priority does not lower the one already held. Clearing 0 therefore
    // keeps "first", and only clearing 1 lets "second" be read.
    LayoutCache::loadData("late.csb", 0);
    assets.write("late.csb", "second");

    LayoutCache::clearDataCacheWithPriority(0);
    EXPECT_EQ(*LayoutCache::loadData("late.csb"), "first");
    LayoutCache::clearDataCacheWithPriority(1);
    EXPECT_EQ(*LayoutCache::loadData("late.csb"), "second");
}

TEST_F(LayoutCacheTest, HandsOutATemplateOnce)
{
    LayoutCache::createNodeCache("still.csb");
    // The template has to survive a frame in which no scene holds it.
    stepFrames();
    assets.write("still.csb", R"({"root": {"name": "Changed"}})");
    // Without this the loader could still answer with the layout it parsed before the file
    // changed.
    LayoutLoader::purge();

    // Building with a timeline passes the template by. The first plain createNode then uses it up,
    // and the next builds from the file again.
    EXPECT_EQ(LayoutCache::createNodeAndTimeline("still.csb")->getName(), "Changed");
    EXPECT_EQ(LayoutCache::createNode("still.csb")->getName(), "Still");
    EXPECT_EQ(LayoutCache::createNode("still.csb")->getName(), "Changed");
}

TEST_F(LayoutCacheTest, RecyclesOnlyNodesThatNothingHolds)
{
    Node* first = show(LayoutCache::createRecycleNodeAndTimeline("card.csb"));
    stepFrames();
    EXPECT_NE(show(LayoutCache::createRecycleNode("card.csb")), first);

    first->removeFromParent(false);
    EXPECT_EQ(LayoutCache::createRecycleNodeAndTimeline("card.csb"), first);
    // Reuse must leave a single timeline running, not add another to the one from the first use.
    EXPECT_EQ(first->getActions().size(), 1u);
    EXPECT_EQ(LayoutCache::getRecycleNodeCount("card.csb"), 2);
}

TEST_F(LayoutCacheTest, AnElementOutlivesItsNodeAndReportsWhatIsMissing)
{
    const ui::Element card = ui::load("card.csb", scene());
    const ui::Element price = card["Price"].setText(120);
    EXPECT_EQ(price->getShownText(), "120");
    card.optional("Absent").hide();
    EXPECT_TRUE(Misses::take().empty());

    // Five calls here have nothing to act on, yet only two misses are recorded, so a broken chain
    // does not flood the list.
    card["Absent"]["Deeper"].setText("x").hide();
    card["Glow@ADD"].setText("not a text");
    EXPECT_EQ(Misses::take().size(), 2u);

    card.remove();
    stepFrames();
    // The handle notices that its node is gone and tests false, so calls on it do nothing instead
    // of reaching a dead node.
    EXPECT_FALSE(price.setText(1).show());
}

TEST_F(LayoutCacheTest, AnElementReportsTheEndOfAnAnimationOnce)
{
    const ui::Element card = ui::load("card.csb", scene()).loopToBeat();
    stepFrames(3);
    int32_t ends = 0;
    card.play("flip", [&] { ++ends; });
    stepFrames(9);
    EXPECT_EQ(ends, 0);
    stepFrames(2);
    // Looping the same animation must not call the earlier end callback again, however many times
    // it comes round.
    card.loop("flip");
    stepFrames(30);
    EXPECT_EQ(ends, 1);

    // An unknown animation reports its end at once, without a frame, so a caller waiting for the
    // end is not left hanging.
    card.play("absent", [&] { ++ends; });
    EXPECT_EQ(ends, 2);
}

}  // namespace
