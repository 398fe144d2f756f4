#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/ScrollView.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "parts/icons/UnitIconOrder.h"
#include "support/GameTest.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <numeric>

using namespace engine;

namespace {

constexpr float STRIP_WIDTH = 560;
constexpr float STRIP_HEIGHT = 128;

class UnitIconStrip : public support::GameTest {
protected:
    /// Owned units with the master ids 1 to count.
    static void own(int32_t count)
    {
        std::vector<UnitData> units;
        for (int32_t id = 1; id <= count; ++id) {
            UnitData unit;
            unit.m_unit_id = id;
            unit.unit_level = 1;
            unit.get_unixtime = id;
            units.push_back(unit);
        }
        AccountData::getInstance()->setUnitData(std::move(units));
    }

    UnitIconHorizontalScrollParts& build()
    {
        Node* root = show(Node::create());
        auto* view = ScrollView::create();
        view->setName("pq_ScrollView");
        view->setContentSize({STRIP_WIDTH, STRIP_HEIGHT});
        view->setPosition(40, 400);
        root->addChild(view);
        strip = make<UnitIconHorizontalScrollParts>();
        EXPECT_TRUE(strip->initSetup(root, EffectiveIconEnable_None));
        return *strip;
    }

    /// The units that the shown icons hold, in the order of the display list.
    std::vector<int32_t> shownIds() const
    {
        std::vector<std::pair<float, int32_t>> shown;
        for (const stIconParts& part : strip->getIconParts()) {
            if (part.charaIconNode->isVisible())
                shown.emplace_back(part.charaIconNode->getPositionX(), part.ubid);
        }
        std::ranges::sort(shown);
        std::vector<int32_t> ids;
        for (const auto& [x, id] : shown)
            ids.push_back(id);
        return ids;
    }

    Ref<UnitIconHorizontalScrollParts> strip;
};

TEST_F(UnitIconStrip, NarrowingAScrolledListToTenStartsTheWindowAgain)
{
    own(24);
    UnitIconHorizontalScrollParts& parts = build();
    ScrollView* view = parts.getScrollView();
    // 25 pitches of 112 less the strip: as far as the strip goes, with the window 14 units on.
    view->getInnerContainer()->setPositionX(-(25 * 112 - STRIP_WIDTH));
    parts.updateIconScrollLoadReduction(0);
    ASSERT_EQ(parts.getScrollStep(), 14);

    own(10);
    parts.initUnitIcon(0);
    EXPECT_EQ(parts.getScrollStep(), 0);
    EXPECT_EQ(parts.getFirstDrawIndex(), 0);
    EXPECT_EQ(parts.getLastDrawIndex(), 9);
    stepFrames(3);  // the recycling runs every frame with the strip back at its start
    std::vector<int32_t> all(10);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(shownIds().size(), 10u);
    std::vector<int32_t> sorted = shownIds();
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, all);
}

TEST_F(UnitIconStrip, AHiddenIconWithAStaleUnitIsNeverHit)
{
    own(8);
    UnitIconHorizontalScrollParts& parts = build();
    CharaIconNode* last = parts.getIconParts()[7].charaIconNode;
    ASSERT_TRUE(last->isVisible());
    const Vec2 where = last->getParent()->toWorld(last->getPosition());
    int32_t hit = 0;
    ASSERT_TRUE(parts.isUnitIconInBoundingBox(where, &hit));
    EXPECT_EQ(hit, parts.getIconParts()[7].ubid);

    own(3);  // the eighth icon keeps its old unit but is hidden, where it was
    parts.initUnitIcon(0);
    ASSERT_FALSE(last->isVisible());
    hit = 0;
    EXPECT_FALSE(parts.isUnitIconInBoundingBox(where, &hit));
    EXPECT_EQ(hit, 0);
}

TEST_F(UnitIconStrip, FiveAreCentredWithoutArrowsAndSixStartAtThePitch)
{
    own(5);
    UnitIconHorizontalScrollParts& parts = build();
    // Half the strip, less half of five pitches, less half a pitch: 280 - 280 - 56 moves each icon left by 56.
    EXPECT_FLOAT_EQ(parts.getIconParts()[0].charaIconNode->getPositionX(), 112 - 56);
    EXPECT_FLOAT_EQ(parts.getIconParts()[4].charaIconNode->getPositionX(), 560 - 56);
    own(6);
    parts.initUnitIcon(0);
    EXPECT_FLOAT_EQ(parts.getIconParts()[0].charaIconNode->getPositionX(), 112);
    EXPECT_FLOAT_EQ(parts.getIconParts()[5].charaIconNode->getPositionX(), 672);
    EXPECT_FLOAT_EQ(parts.getScrollView()->getInnerSize().width, 7 * 112);
}

TEST_F(UnitIconStrip, NeighbouringIconsAtThePitchLeaveAGapBetweenTheirFrames)
{
    own(6);
    UnitIconHorizontalScrollParts& parts = build();
    const auto frameOf = [&parts](size_t index) {
        const Node* frame = parts.getIconParts()[index].charaIconNode->tryFind("//background");
        EXPECT_NE(frame, nullptr);
        return frame ? frame->getScreenBox() : Rect();
    };
    const Rect first = frameOf(0);
    const Rect second = frameOf(1);
    EXPECT_GT(first.size.width, 0);
    EXPECT_FLOAT_EQ(second.minX() - first.maxX(), 8);
}

TEST_F(UnitIconStrip, APageMoveEndsOnThePitchAndStopsAtTheEnd)
{
    own(12);  // 13 pitches wide: 1456, so the end lies at -(1456 - 560) = -896
    UnitIconHorizontalScrollParts& parts = build();
    Node* inner = parts.getScrollView()->getInnerContainer();
    inner->setPositionX(-50);
    parts.setButtonScrollInitAndStart(true);
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(inner->getPositionX(), -50 - 560 + (50 - 112));  // to -672, a multiple of 112
    parts.setButtonScrollInitAndStart(true);
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(inner->getPositionX(), -896);
    parts.setButtonScrollInitAndStart(false);
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(inner->getPositionX(), -336);
}

struct Row {
    int32_t id, zukan, rarity, level, skillId, skillLevel;
};

/// The entries' ids after the owned strip's order.
std::vector<int32_t> ownedOrder(const std::vector<Row>& rows, int32_t condition, bool descending)
{
    std::vector<UnitDataBase> masters(rows.size());
    std::vector<UnitData> units(rows.size());
    std::vector<size_t> entries;
    for (size_t i = 0; i < rows.size(); ++i) {
        masters[i].unit_id = rows[i].id;
        masters[i].zukan_id = rows[i].zukan;
        masters[i].rarity = rows[i].rarity;
        masters[i].skill_id = rows[i].skillId;
        units[i].m_unit_id = rows[i].id;
        units[i].unit_level = rows[i].level;
        units[i].skill_level = rows[i].skillLevel;
        units[i].get_unixtime = 100 + rows[i].id;
        entries.push_back(i);
    }
    const UnitOrdering ordering{condition, descending};
    std::vector<int32_t> ids;
    for (const size_t i : ordering.sorted(
             entries, [&](size_t e) { return ordering.ownedKey(units[e], masters[e]); },
             [&](size_t e) { return masters[e].zukan_id; }))
        ids.push_back(rows[i].id);
    return ids;
}

TEST(UnitIconOrder, OrdersByTheConditionWithTheCollectionNumberBetweenEquals)
{
    // id, collection number, rarity, level, skill id, skill level
    const std::vector<Row> rows = {
        {1, 30, 30, 10, 5, 2}, {2, 10, 50, 10, 0, 9}, {3, 20, 30, 40, 6, 7}, {4, 40, 40, 10, 7, 2}};
    struct Case {
        int32_t condition;
        bool descending;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {SORT_RARITY, true, {2, 4, 1, 3}},   // 5, 4, then the two threes by number 30 before 20
        {SORT_RARITY, false, {3, 1, 4, 2}},  // 3s by number 20 before 30, then 4, 5
        {SORT_LEVEL, true, {3, 4, 1, 2}},    // 40, then the tens by number: 40, 30, 10
        {SORT_LEVEL, false, {2, 1, 4, 3}},
        // No skill comes last either way: 0 when descending, 2000000 when ascending.
        {SORT_SKILL, true, {3, 4, 1, 2}},
        {SORT_SKILL, false, {1, 4, 3, 2}},  // the twos by number 30 before 40 when ascending
        {SORT_ACQUISITION, true, {4, 3, 2, 1}},
        {99, false, {1, 2, 3, 4}},  // unknown conditions order by acquisition too
    };
    for (const Case& c : cases)
        EXPECT_EQ(ownedOrder(rows, c.condition, c.descending), c.ids) << c.condition << " " << c.descending;
}

TEST(UnitIconOrder, TheHelperStripKeepsTheServersOrderForTheFirstCondition)
{
    UnitDataBase master;
    UnitData unit;
    unit.unit_level = 33;
    unit.get_unixtime = 5;
    EXPECT_EQ(UnitOrdering({SORT_ACQUISITION, true}).sharedKey(unit, master), std::nullopt);
    EXPECT_EQ(UnitOrdering({SORT_ACQUISITION, true}).ownedKey(unit, master), 5);
    EXPECT_EQ(UnitOrdering({42, true}).helperKey(unit, master), 33);
    // Ascending with no key at all gives the list reversed.
    const std::vector<int32_t> entries = {1, 2, 3};
    const UnitOrdering ascending{SORT_ACQUISITION, false};
    EXPECT_EQ(ascending.sorted(
                  entries, [](int32_t) { return int64_t{0}; }, [](int32_t) { return 0; }),
              (std::vector<int32_t>{3, 2, 1}));
}

}  // namespace
