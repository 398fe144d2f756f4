/*
 * Drives a TeamSelectParts pager built from a real layout, with account data that each test fills
 * first. The order is giveTeams, then makePager, then gestures or calls on the pager, and last a
 * look at its three pages, its indexes or what its callbacks reported. Page 1 is the middle one
 * and shows the current team; pages 0 and 2 show its neighbours. Glides, holds and the change of
 * info mode take time, so the tests step the game forward before they check.
 */
#include "parts/team/TeamSelectParts.h"

#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "parts/team/TeamLuckNode.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

#include <fmt/format.h>

using namespace engine;

namespace {

/// Master ids of the sample's dancers.
constexpr int32_t DANCERS[] = {1, 2, 3, 4, 5, 6, 7, 8};

// Holds the pager of one test and what it needs around it. A test may call giveTeams and makePager
// again to start over with other teams, but teamChanges keeps counting across pagers.
class TeamSelectPartsTest : public support::GameTest {
protected:
    /// Teams numbered from 1; a 0 in a team is an empty slot.
    void giveTeams(const std::vector<std::array<int32_t, 4>>& members)
    {
        std::vector<UnitData> units;
        // The player owns one unit of each dancer, whatever the teams hold. The tests use the same
        // numbers for the team slots and for these ids, so a page's unitIds can be compared
        // directly with the team that was given.
        for (const int32_t id : DANCERS) {
            UnitData unit;
            unit.m_unit_id = id;
            unit.unit_level = 10;
            units.push_back(unit);
        }
        AccountData::getInstance()->setUnitData(std::move(units));
        std::vector<TeamData> teams;
        for (size_t i = 0; i < members.size(); ++i)
            teams.push_back({.team_no = static_cast<int32_t>(i) + 1,
                             .team_name = "Team " + std::to_string(i + 1),
                             .unit_no = members[i]});
        AccountData::getInstance()->setTeamData(std::move(teams));
    }

    // Opens the pager on a team given by its index, which counts from 0, while team_no counts from
    // 1: makePager(0) opens on team 1. A second call replaces both root and pager.
    TeamSelectParts* makePager(int32_t teamIndex)
    {
        root = show(Node::create());
        pager = make<TeamSelectParts>();
        // The touch manager, the helper switch and the callback are all set before initSetup, so a
        // team change reported during the setup would be counted too.
        pager->setTouchManager(&lock);
        pager->showHelper = true;
        pager->teamChangedCallback = [this] { ++teamChanges; };
        const Ref<Node> page = LayoutCache::createNode("menu/04_map/ui_04_StageDetails_1.csb");
        // Only this branch of the layout is used. It leaves its old parent before root takes it,
        // and page drops its hold on the rest when the function returns.
        Node* holder = page->find("pq_TeamInOrganization");
        holder->removeFromParent();
        root->addChild(holder);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(pager->initSetup(holder, teamIndex));
        return pager.get();
    }

    /// The unit ids that the three pages show, slot by slot.
    std::vector<std::array<int32_t, 4>> shownUnits() const
    {
        std::vector<std::array<int32_t, 4>> shown;
        for (const stTeamOrgParts& page : pager->getPages())
            shown.push_back(page.unitIds);
        return shown;
    }

    // Declared before pager, which is given its address: members are destroyed in reverse order,
    // so the fixture lets go of the pager first.
    TouchManager lock;
    Node* root = nullptr;
    Ref<TeamSelectParts> pager;
    int32_t teamChanges = 0;
};

TEST_F(TeamSelectPartsTest, ThePagesShowThePreviousTheCurrentAndTheNextTeamRoundTheList)
{
    giveTeams({{1, 2, 3, 4}, {5, 6, 7, 8}, {2, 0, 4, 0}});
    makePager(0);
    EXPECT_EQ(pager->getCurrentTeamIndex(), 0);
    EXPECT_EQ(pager->getFocusPageIndex(), 1);
    using Units = std::array<int32_t, 4>;
    // With the first of three teams current, the previous one wraps round to the third.
    EXPECT_EQ(shownUnits(), (std::vector<Units>{{2, 0, 4, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}}));
    // page + current + count - 1, modulo the count
    for (const auto& [current, page, team] : {std::tuple{0, 0, 2}, {0, 2, 1}, {2, 2, 0}, {1, 0, 0}}) {
        // Page 0 with team 0 current gives 0 + 0 + 3 - 1 = 2, the last team. Page 2 with team 2
        // current gives 2 + 2 + 3 - 1 = 6, and 6 modulo 3 is 0, the first. Adding the count keeps
        // the sum from falling below zero.
        pager->setTeamPartsNodeReposition(current);
        EXPECT_EQ(pager->getTeamIdxFromPartsIdx(page), team) << current << " " << page;
    }
    // Moving to another team must also refill the pages, not only change the index.
    pager->setTeamPartsNodeReposition(2);
    EXPECT_EQ(shownUnits(), (std::vector<Units>{{5, 6, 7, 8}, {2, 0, 4, 0}, {1, 2, 3, 4}}));
}

TEST_F(TeamSelectPartsTest, OneTeamFillsNoPageAndTwoTeamsShowTheOtherOnBothSides)
{
    giveTeams({{1, 2, 3, 4}});
    makePager(0);
    // With a single team there is nothing to turn to: the setup still succeeds, but reports no
    // change and leaves the slots of all pages at 0.
    EXPECT_EQ(teamChanges, 0);
    for (const auto& units : shownUnits())
        EXPECT_EQ(units, (std::array<int32_t, 4>{}));

    giveTeams({{1, 2, 3, 4}, {5, 6, 7, 8}});
    makePager(1);
    // Both neighbours of index 1 are index 0: page 0 gives 0 + 1 + 2 - 1 = 2 and page 2 gives 2 +
    // 1 + 2 - 1 = 4, each 0 modulo 2.
    EXPECT_EQ(shownUnits(), (std::vector<std::array<int32_t, 4>>{{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}}));
    pager->setTeamPartsNodeReposition(2);  // out of range
    // Only 0 and 1 are valid here. A bad index is ignored, not wrapped to 0.
    EXPECT_EQ(pager->getCurrentTeamIndex(), 1);
}

TEST_F(TeamSelectPartsTest, TheNextButtonGlidesToTheNextTeamAndWrapsFromTheLast)
{
    giveTeams({{1, 2, 3, 4}, {5, 6, 7, 8}, {2, 0, 4, 0}});
    makePager(2);
    int32_t starts = 0;
    pager->scrollStartCallback = [&] { ++starts; };
    pager->execTeamNextScroll();
    EXPECT_FALSE(pager->isIdle());
    pager->execTeamNextScroll();  // refused while it glides
    stepSeconds(1);
    EXPECT_TRUE(pager->isIdle());
    // One start for two calls: the second was neither run nor kept for later, or the index below
    // would be 1.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(pager->getCurrentTeamIndex(), 0);
    // After the glide the focus is back on the middle page, now filled with the new team, so there
    // is again a neighbour on either side.
    EXPECT_EQ(pager->getFocusPageIndex(), 1);
    EXPECT_EQ(pager->getPages()[1].unitIds, (std::array<int32_t, 4>{1, 2, 3, 4}));
}

TEST_F(TeamSelectPartsTest, ASwipeOfMoreThanAThirdOfAPageTurnsOneTeamAndAShorterOneGoesBack)
{
    giveTeams({{1, 2, 3, 4}, {5, 6, 7, 8}, {2, 0, 4, 0}});
    makePager(0);
    const ScrollView* view = pager->getScrollView();
    // The drags are given in world coordinates and as shares of the view's width, so the test
    // holds for any size of the layout.
    const Vec2 middle = view->toWorld({view->getContentSize().width / 2, view->getContentSize().height / 2});
    const float width = view->getContentSize().width;

    // A fifth of the width is under the third that a turn needs, so the page slides back.
    drag(middle, middle - Vec2(width * 0.2f, 0));
    stepSeconds(1);
    EXPECT_EQ(pager->getCurrentTeamIndex(), 0);

    // 0.45 of the width is past a third. A drag to the left brings the next team.
    drag(middle, middle - Vec2(width * 0.45f, 0));
    stepSeconds(1);
    EXPECT_EQ(pager->getCurrentTeamIndex(), 1);

    // Two drags to the right go from index 1 to 0 and then round to 2. The second between them
    // lets the first turn finish.
    drag(middle, middle + Vec2(width * 0.45f, 0));
    stepSeconds(1);
    drag(middle, middle + Vec2(width * 0.45f, 0));
    stepSeconds(1);
    EXPECT_EQ(pager->getCurrentTeamIndex(), 2);
    EXPECT_TRUE(pager->isIdle());
}

TEST_F(TeamSelectPartsTest, ASlotIsTappedHeldOrDraggedAndAnEmptyOneTakesNoGesture)
{
    giveTeams({{1, 0, 3, 4}, {5, 6, 7, 8}});
    makePager(0);
    std::vector<std::string> heard;
    pager->unitTapCallback = [&](int32_t id, int32_t slot) { heard.push_back(fmt::format("tap {} {}", id, slot)); };
    pager->unitLongPressCallback = [&](int32_t id, int32_t slot) {
        heard.push_back(fmt::format("hold {} {}", id, slot));
    };
    pager->unitDragCallback = [&](int32_t id, int32_t slot) { heard.push_back(fmt::format("drag {} {}", id, slot)); };
    // Reads the button from the middle page, the one that shows the current team.
    const auto centre = [this](int32_t slot) {
        const Node* button = pager->getPages()[1].panels[slot]->find("CharaInfo_Button");
        return button->toWorld({button->getContentSize().width / 2, button->getContentSize().height / 2});
    };

    touchDown(centre(0));
    // A press of 0.2 seconds counts as a tap, one of 0.8 seconds as a hold, and letting go after
    // the hold adds no tap.
    stepSeconds(0.2f);
    touchUp(centre(0));
    stepFrames(2);
    touchDown(centre(2));
    stepSeconds(0.8f);
    touchUp(centre(2));
    stepFrames(2);
    // A drag that ends off the slot; one that ends on it would also count as a tap.
    touchDown(centre(3));
    // Eight moves of 40, one each frame, carry the finger 320 away from the slot, where it is then
    // lifted.
    for (int32_t step = 1; step <= 8; ++step) {
        touchMove(centre(3) + Vec2(0, 40.f * step));
        stepFrames(1);
    }
    touchUp(centre(3) + Vec2(0, 320));
    stepFrames(2);
    tap(centre(1));  // the empty slot
    stepFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"tap 1 0", "hold 3 2", "drag 4 3"}));
    // The empty slot called no callback, yet it is still recorded as the last one touched.
    EXPECT_EQ(pager->getTouchedSlot(), 1);
}

TEST_F(TeamSelectPartsTest, AHelperBehindAnEmptySlotIsNotCountedAsThePlayersOwn)
{
    giveTeams({{1, 0, 3, 4}, {5, 6, 7, 8}});
    AccountData& account = *AccountData::getInstance();
    HelperUserData helper;
    helper.auid = 77;
    helper.m_unit_id = 6;
    helper.unit.m_unit_id = 6;
    account.setHelperUserData({helper});
    // The helper is chosen before the pager is built, and takes slot 2 in place of the team's own
    // unit 3.
    ASSERT_TRUE(account.setSelectHelperUser(0, &helper, 2));
    makePager(0);

    std::vector<int32_t> ids;
    for (const UnitData& unit : pager->getCurrentFocusTeamUnitDataVec(0))
        ids.push_back(unit.m_unit_id);
    // The empty slot 1 is left out, so a position in this list is not a slot number: the helper of
    // slot 2 stands at index 1.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 6, 4}));
    // One flag for each listed unit, in the same order. Starting from slot 2 below, the order is
    // helper, slot 3, slot 0.
    EXPECT_EQ(pager->getCurrentFocusTeamIsMineListVec(0), (std::vector<bool>{true, false, true}));
    // From the touched slot round
    EXPECT_EQ(pager->getCurrentFocusTeamIsMineListVec(2), (std::vector<bool>{false, true, true}));
    // The helper's slot records no unit of the player's
    EXPECT_EQ(pager->getPages()[1].unitIds, (std::array<int32_t, 4>{1, 0, 0, 4}));
    // The player owns a dancer 6 as well, but the one in this team is the helper's, so it does not
    // count.
    EXPECT_FALSE(pager->isCurrentTeamInsideUnitUid(6));
    EXPECT_TRUE(pager->isCurrentTeamInsideUnitUid(4));
}

TEST_F(TeamSelectPartsTest, TheInfoPanelsTakeTheNextModeEveryThreeSeconds)
{
    giveTeams({{1, 2, 3, 4}, {5, 6, 7, 8}});
    makePager(0);
    const Node* panel = pager->getPages()[1].panels[0];
    const auto shown = [panel](const char* group) {
        return panel->find("pq_ParameterNode/" + std::string(group))->isVisible();
    };
    EXPECT_TRUE(shown("Rarity_LevelNode"));
    // Just past one change at three seconds and well short of the next at six, so the mode moves
    // by a single step.
    stepSeconds(3.1f);
    EXPECT_EQ(pager->getParameterMode(), 1);
    EXPECT_TRUE(shown("Attribute_PowerNode"));
    EXPECT_FALSE(shown("Rarity_LevelNode"));

    // The compatibility marks show level and attribute together; the next change goes on to the skill.
    pager->setEmableCharaCompatibleDraw(true, 3);
    EXPECT_EQ(pager->getParameterMode(), TeamSelectParts::MODE_LEVEL_ATTRIBUTE);
    EXPECT_TRUE(shown("Rarity_LevelNode"));
    EXPECT_TRUE(shown("Attribute_PowerNode"));
    stepSeconds(3.1f);
    EXPECT_EQ(pager->getParameterMode(), TeamSelectParts::MODE_SKILL);
    EXPECT_TRUE(shown("Skill_NameNode"));
    // The skill's picture fits the strip's slot for it, whatever size it is drawn at.
    const Node* icon = panel->find("pq_ParameterNode/Skill_NameNode/pq_SkillIcon");
    ASSERT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getContentSize().width, 28);
    EXPECT_EQ(icon->getContentSize().height, 28);
}

TEST_F(TeamSelectPartsTest, TheLuckNodeKeepsItsTeamForAnUnknownNumberAndOnlyALuckItem)
{
    giveTeams({{1, 2, 3, 4}, {5, 6, 7, 8}});
    TeamLuckNode* luck = show(TeamLuckNode::create());
    ASSERT_TRUE(luck->init(eGameMode::Normal, 2, 0));
    // Only teams 1 and 2 exist. An unknown number is refused and team 2 from init stays.
    EXPECT_FALSE(luck->setTeamIndex(9, true));
    EXPECT_EQ(luck->getTeamNo(), 2);
    EXPECT_FALSE(luck->setItemID(1, true));  // a gacha ticket lends no luck
    EXPECT_EQ(luck->getItemID(), 0);
    EXPECT_TRUE(luck->setItemID(21, true));  // a luck charm
    EXPECT_EQ(luck->getItemID(), 21);
}

}  // namespace
