/*
 * Checks how a list turns a cell's index into a place, first by arithmetic alone and then in a
 * scroll view. The plain tests ask a ui::ListGrid directly, with no engine. The Lists fixture
 * hands grids to a ListFiller and a RecyclingList, which size a real view and place cells in it.
 * SampleCells reads the grid off a sample cell in a layout instead. Heights count up from the
 * bottom, so in a vertical list a cell's y depends on the list's whole length, which must be known
 * before cells are placed.
 */
#include "ui/lists/ListGrid.h"
#include "engine/services/Misses.h"
#include "engine/widgets/ScrollView.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/touch/Touchpad.h"

using namespace engine;

namespace {

TEST(ListGrid, PlacesCellsFromTheTopLeftRowByRow)
{
    const ui::ListGrid grid{.lines = 2, .pitch = {250, 100}, .first = {130, 60}, .extra = 20};
    struct Case {
        int32_t count;
        float length;
    };
    // Rows round up, and the extra is added once even when there are none: 3 cells make 2 rows, 2
    // * 100 + 20 = 220, while 0 cells leave 20.
    for (const Case& each : {Case{0, 20}, {1, 120}, {2, 120}, {3, 220}}) {
        EXPECT_EQ(grid.rowsFor(each.count), (each.count + 1) / 2);
        EXPECT_FLOAT_EQ(grid.lengthFor(each.count, 0), each.length) << each.count;
    }
    // Offsets are taken down from the length: 220 - 60 = 160 for the first row, one pitch less for
    // the second. The last argument, 640, does not enter into a vertical list's places.
    EXPECT_EQ(grid.position(0, 220, 640), Vec2(130, 160));
    EXPECT_EQ(grid.position(1, 220, 640), Vec2(380, 160));
    EXPECT_EQ(grid.position(2, 220, 640), Vec2(130, 60));

    ui::ListGrid filling = grid;
    filling.fillView = true;
    // The view's size is a minimum: 3 cells need 220 and get 500, while 30 cells need 15 * 100 +
    // 20 = 1520 and keep it.
    EXPECT_FLOAT_EQ(filling.lengthFor(3, 500), 500);
    EXPECT_FLOAT_EQ(filling.lengthFor(30, 500), 1520);
}

TEST(ListGrid, RowsThatTakeMoreRoomThanTheirPitchLengthenTheListButNotTheSteps)
{
    // The row length replaces the pitch in the total only. Cell 6 is the second of the second row,
    // so it stands at x 50 + 90 = 140 and y 220 - 50 - 90 = 80.
    const ui::ListGrid grid{.lines = 5, .pitch = {90, 90}, .first = {50, 50}, .rowLength = 110};
    EXPECT_FLOAT_EQ(grid.lengthFor(6, 0), 220);  // two rows
    EXPECT_EQ(grid.position(0, 220, 640), Vec2(50, 170));
    EXPECT_EQ(grid.position(6, 220, 640), Vec2(140, 80));  // one pitch lower, not one row's room
}

TEST(ListGrid, AHorizontalListRunsLeftToRightInColumns)
{
    // Here lines counts the cells of a column and the length runs along x: 5 cells make 3 columns,
    // 3 * 120 = 360. The y now comes from the last argument, 300 - 60 = 240, and cell 4 opens the
    // third column at 70 + 2 * 120 = 310.
    const ui::ListGrid grid{.lines = 2, .pitch = {120, 110}, .first = {70, 60}, .horizontal = true};
    EXPECT_FLOAT_EQ(grid.lengthFor(5, 0), 360);
    EXPECT_EQ(grid.position(0, 360, 300), Vec2(70, 240));
    EXPECT_EQ(grid.position(1, 360, 300), Vec2(70, 130));
    EXPECT_EQ(grid.position(4, 360, 300), Vec2(310, 240));
}

TEST(ListGrid, TellsTheRowsWithinAPitchOfWhatShows)
{
    // Ten rows of 100 in a length of 1000, the first row's anchor 50 below the top.
    const ui::ListGrid grid{.pitch = {0, 100}, .first = {0, 50}};
    struct Case {
        float low, high;
        std::pair<int32_t, int32_t> rows;
    };
    // The pairs are a first row and one past the last. Row i is anchored at 950 - 100 * i, and the
    // window grows by a pitch at both ends, edges included: 450 to 550 becomes 350 to 650, which
    // holds rows 3 to 6.
    for (const Case& each : {Case{700, 1000, {0, 4}}, {0, 300, {6, 10}}, {450, 550, {3, 7}}})
        EXPECT_EQ(grid.rowsNear(1000, each.low, each.high, 10), each.rows) << each.low;
    // Beyond either end, and in an empty list, nothing is near.
    for (const auto& [low, count] : {std::pair(2000.f, 10), {-900.f, 10}, {0.f, 0}}) {
        // The two ends are compared with each other, because an empty range may lie at any row.
        const auto [first, last] = grid.rowsNear(1000, low, low + 300, count);
        EXPECT_EQ(first, last) << low;
    }
}

class Lists : public support::EngineTest {
protected:
    // The base class is constructed before this member, so show() can already be used here.
    ScrollView* view = show(ScrollView::create({600, 400}));
};

TEST_F(Lists, AFillerSizesTheViewAndPlacesEachCell)
{
    Pemo::Touchpad touchpad;
    ui::ListFiller filler(view, {.pitch = {0, 120}, .first = {300, 60}, .extra = 40});
    std::vector<Vec2> placed;
    // Five rows and the extra make 5 * 120 + 40 = 640, so the cells run from 640 - 60 = 580 down
    // to 580 - 4 * 120 = 100.
    const float length =
        filler.withTouchpad(&touchpad).toStart().fill(5, [&](int32_t, Vec2 at) { placed.push_back(at); });
    EXPECT_FLOAT_EQ(length, 640);
    EXPECT_EQ(view->getInnerSize(), Size(600, 640));
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed.front(), Vec2(300, 580));
    EXPECT_EQ(placed.back(), Vec2(300, 100));
    EXPECT_FLOAT_EQ(touchpad.stepSize, 120);
    EXPECT_TRUE(touchpad.vertical);
    EXPECT_EQ(view->getInnerPosition(), Vec2(0, 400 - 640));  // the top shows
}

TEST_F(Lists, AShortListThatFillsTheViewHangsFromItsTop)
{
    // Sized only, as a loop that places its own rows does: the places are those of the view's full height.
    ui::ListFiller filler(view, {.pitch = {0, 120}, .first = {300, 60}, .extra = 10, .fillView = true});
    // position() works from the length that size() settled, so size() has to come first. Two rows
    // need only 250, but the view's 400 counts: 400 - 60 = 340.
    EXPECT_FLOAT_EQ(filler.size(2), 400);
    EXPECT_EQ(view->getInnerSize(), Size(600, 400));
    EXPECT_EQ(filler.position(0), Vec2(300, 340));
    EXPECT_EQ(filler.position(1), Vec2(300, 220));
    // A long one is as long as its rows and what follows them.
    EXPECT_FLOAT_EQ(filler.size(4), 490);
    EXPECT_EQ(filler.position(3), Vec2(300, 70));
}

TEST_F(Lists, ARecyclingListBuildsOnlyWhatIsNearTheViewAndHandsNodesOn)
{
    std::map<Node*, int32_t> shown;
    int32_t made = 0;
    ui::RecyclingList list;
    list.setup(
        view, {.pitch = {0, 100}, .first = {300, 50}},
        [&] {
            ++made;
            return Node::create();
        },
        [&](Node* cell, int32_t index) { shown[cell] = index; });
    // Setting the count also builds the first cells, with no update() in between.
    list.setCount(1000);
    EXPECT_EQ(view->getInnerSize().height, 100000);
    EXPECT_EQ(list.cellsMade(), 5u);  // four rows show, and one more below
    ASSERT_TRUE(list.cellFor(0));
    EXPECT_EQ(list.cellFor(0)->getPosition(), Vec2(300, 99950));
    EXPECT_FALSE(list.cellFor(10));

    // The view now shows heights 50000 to 50400. Cell 500 stands at 99950 - 500 * 100 = 49950,
    // just below that but within a pitch of it, so update() must still give it a node.
    view->setInnerPosition({0, -50000});
    list.update();
    EXPECT_LE(list.cellsMade(), 7u);
    Node* middle = list.cellFor(500);
    ASSERT_TRUE(middle);
    EXPECT_EQ(shown[middle], 500);
    EXPECT_EQ(middle->getPosition(), Vec2(300, 49950));
    EXPECT_FALSE(list.cellFor(0));

    list.setCount(3);
    EXPECT_EQ(view->getInnerSize().height, 400);  // never smaller than the view
    // Surplus cells remain children of the view and are only hidden, so the visible ones are
    // counted rather than all children.
    int32_t visible = 0;
    for (Node* child : view->getInnerContainer()->getChildren())
        visible += child->isVisible();
    EXPECT_EQ(visible, 3);
    EXPECT_EQ(made, static_cast<int32_t>(list.cellsMade()));
}

class SampleCells : public support::EngineTest {
protected:
    SampleCells()
    {
        // A list of three to a row whose first cell stands 60 in and 80 down, the next 150 across and 130 down.
        assets.write("rewards.csb", R"({"root": {"name": "Rewards", "children": [
            {"kind": "scroll", "name": "List", "size": [450, 200]},
            {"name": "icon", "children": [
                {"name": "01", "position": [60, -80], "children": [{"name": "ofs", "position": [150, -130]}]}]}]}})");
        // A row that hangs from its top left corner, and one whose root gives no size.
        assets.write("row.csb", R"({"root": {"name": "Row", "anchor": [0, 0], "size": [572, 136], "children": [
            {"name": "Base", "position": [286, -68]}]}})");
        assets.write("loose.csb",
                     R"({"root": {"name": "Loose", "children": [{"name": "Base", "position": [290, -78]}]}})");
    }
    // The cache outlives a fixture unless it is destroyed, and would carry layouts from one test
    // into the next.
    ~SampleCells() override { LayoutCache::destroyInstance(); }

    support::ScratchAssets assets;
};

TEST_F(SampleCells, AListTakesItsGridFromTheLayoutsSampleCell)
{
    const ui::Element layout = ui::load("rewards.csb", scene());
    // The sample cell gives the first place and its child "ofs" the step to the next. Both hang
    // downwards with a negative y, which the grid keeps as a positive distance.
    const ui::ListGrid grid = ui::sampleGrid(layout, "icon/01", 3);
    EXPECT_EQ(grid.lines, 3);
    EXPECT_EQ(grid.pitch, Vec2(150, 130));
    EXPECT_EQ(grid.first, Vec2(60, 80));
    EXPECT_TRUE(grid.fillView);

    // As much room below the last row as above the first, and never shorter than the view.
    struct Case {
        int32_t count;
        float length;
    };
    // Equal margins make the extra 2 * 80 - 130 = 30. Four cells take 2 * 130 + 30 = 290, while
    // three need only 160 and are raised to the view's 200.
    for (const Case& each : {Case{0, 200}, {3, 200}, {4, 290}, {7, 420}})
        EXPECT_FLOAT_EQ(grid.lengthFor(each.count, 200), each.length) << each.count;

    std::vector<Vec2> placed;
    ui::ListFiller(layout.find<ScrollView>("List"), grid).fill(5, [&](int32_t, Vec2 at) { placed.push_back(at); });
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[0], Vec2(60, 210));
    EXPECT_EQ(placed[2], Vec2(360, 210));
    EXPECT_EQ(placed[4], Vec2(210, 80));
    EXPECT_TRUE(Misses::take().empty());
}

TEST_F(SampleCells, AGridCanKeepARowsRoomForAnEmptyList)
{
    const ui::Element layout = ui::load("rewards.csb", scene());
    ui::ListGrid grid = ui::sampleGrid(layout, "icon/01", 3);
    EXPECT_FLOAT_EQ(grid.lengthFor(0, 0), 30) << "the margins alone";

    // The sample's own numbers make the same grid.
    const ui::ListGrid same = ui::sampleGrid(Vec2(60, -80), Vec2(150, -130), 3);
    EXPECT_EQ(same.pitch, grid.pitch);
    EXPECT_EQ(same.first, grid.first);
    EXPECT_FLOAT_EQ(same.extra, grid.extra);

    // The least number of rows counts towards the length alone: no cells now take 130 + 30 = 160,
    // the same as one row.
    grid.leastRows = 1;
    struct Case {
        int32_t count;
        float length;
    };
    for (const Case& each : {Case{0, 160}, {1, 160}, {3, 160}, {4, 290}})
        EXPECT_FLOAT_EQ(grid.lengthFor(each.count, 0), each.length) << each.count;
    EXPECT_EQ(grid.rowsFor(0), 0) << "only the length keeps the room; no cell stands in it";
    EXPECT_TRUE(Misses::take().empty());
}

TEST_F(SampleCells, ARowsStepIsTheSizeOfItsOwnLayout)
{
    EXPECT_EQ(ui::layoutSize("row.csb"), Size(572, 136));
    // A root without a size is a valid layout with an empty size, not a miss. Misses are checked
    // before the absent file is asked for, so that check covers these two layouts only.
    EXPECT_EQ(ui::layoutSize("loose.csb"), Size());
    EXPECT_TRUE(Misses::take().empty());
    EXPECT_EQ(ui::layoutSize("gone.csb"), Size());
}

TEST_F(SampleCells, AMissingSampleIsAMissAndPlacesNothingApart)
{
    const ui::Element layout = ui::load("rewards.csb", scene());
    const ui::ListGrid grid = ui::sampleGrid(layout, "icon/02", 3);
    // A zero pitch puts all cells on one spot, so the recorded miss is what points to the wrong
    // name.
    EXPECT_EQ(grid.pitch, Vec2());
    EXPECT_EQ(Misses::take().size(), 1u);
}

}  // namespace
