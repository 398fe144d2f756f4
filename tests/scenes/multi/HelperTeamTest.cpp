/*
 * Tests how helper units lent by other players are listed, put into teams, compared and dropped by
 * drag. The fixture writes units, teams and helpers into the shared account data, then builds
 * either the icon strip, the team pager or a whole dialog on top of it. Data therefore goes in
 * before the part under test is set up. Helpers are known by their index in the lent list, teams
 * and slots by indexes from 0. The pager is often driven by calling its update directly, so that
 * the tests choose the time step.
 */
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UserData.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/ScrollView.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/friend/DialogFriendOrganization.h"
#include "parts/icons/FriendUnitIconHorizontalScrollParts.h"
#include "parts/swap/DialogFriendSwapChara.h"
#include "parts/swap/DialogSwapChara.h"
#include "parts/team/FriendSelectTeamParts.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/touch/TouchManager.h"

#include <cmath>

using namespace engine;

namespace {

// One row of the lent list in short form. A unitId of 0 makes a helper that has no unit.
struct Lent {
    int32_t unitId;
    int32_t level;
    int32_t attack;
};

class HelperTeam : public support::GameTest {
protected:
    /// Own units 1 to 8; teams of those ids, 0 for an empty slot.
    static void giveTeams(const std::vector<std::array<int32_t, 4>>& members)
    {
        std::vector<UnitData> units;
        for (int32_t id = 1; id <= 8; ++id) {
            UnitData unit;
            unit.m_unit_id = id;
            unit.unit_level = 10;
            units.push_back(unit);
        }
        AccountData::getInstance()->setUnitData(std::move(units));
        std::vector<TeamData> teams;
        // Team numbers start at 1 while the pager's team indexes start at 0, so the first entry is
        // team_no 1 and index 0.
        for (size_t i = 0; i < members.size(); ++i)
            teams.push_back({.team_no = static_cast<int32_t>(i) + 1, .team_name = "Team", .unit_no = members[i]});
        AccountData::getInstance()->setTeamData(std::move(teams));
    }

    static void lend(const std::vector<Lent>& rows)
    {
        std::vector<HelperUserData> helpers;
        for (const Lent& row : rows) {
            HelperUserData helper;
            helper.m_unit_id = row.unitId;
            helper.unit.m_unit_id = row.unitId;
            helper.unit.unit_level = row.level;
            helper.unit.attack = row.attack;
            // Odd levels are friends and even ones are not, so a list with rising levels mixes
            // both kinds.
            helper.is_friend = row.level % 2;
            helpers.push_back(helper);
        }
        AccountData::getInstance()->setHelperUserData(std::move(helpers));
    }

    // Call lend() first, because the tests read the order straight after this returns. The
    // reference stays valid as long as the fixture's member holds the parts.
    FriendUnitIconHorizontalScrollParts& strip()
    {
        Node* root = show(Node::create());
        auto* view = ScrollView::create();
        view->setName("pq_ScrollView");
        view->setContentSize({616, 128});
        root->addChild(view);
        helpers = make<FriendUnitIconHorizontalScrollParts>();
        EXPECT_TRUE(helpers->initSetup(root));
        return *helpers;
    }

    // The helpers' indexes in the lent list, in the order in which the strip draws them.
    static std::vector<int32_t> order(const FriendUnitIconHorizontalScrollParts& parts)
    {
        std::vector<int32_t> indexes;
        for (const auto& entry : parts.getDrawHelpers())
            indexes.push_back(entry.helperIndex);
        return indexes;
    }

    /// The helper window's pager on the layout of its pages, set on the first team.
    Ref<FriendSelectTeamParts> teamPager(Node** pageOut = nullptr)
    {
        Node* root = show(Node::create());
        pagerRoot = root;
        Node* frame = Node::create();
        frame->setName("pq_ScrollFrame_S");
        root->addChild(frame);
        // Held by a Ref because the page has no parent until it joins the tree below, which nests
        // as root, pq_ScrollFrame_S, Panel, Node and then the page, itself renamed to Node.
        const Ref<Node> page = LayoutCache::createNode("menu/04_map/ui_04_DialogFriendTeam_Bg_0.csb");
        Node* panel = Node::create();
        panel->setName("Panel");
        Node* joint = Node::create();
        joint->setName("Node");
        frame->addChild(panel);
        panel->addChild(joint);
        joint->addChild(page);
        page->setName("Node");
        if (pageOut)
            *pageOut = page;
        auto pager = Ref<FriendSelectTeamParts>(make<FriendSelectTeamParts>());
        // The lock belongs to the fixture and so outlives the pager, which is a local of the test.
        pager->setTouchManager(&lock);
        // A failed setup gives an empty Ref, which is why the tests assert the pager before they
        // use it. The teams have to be in the account by now.
        if (!pager->initSetup(root, 0))
            return {};
        return pager;
    }

    /// The middle of a node, where a finger presses it.
    static Vec2 middleOf(const Node* node) { return node->toScreen(node->getContentSize().center()); }

    TouchManager lock;
    Ref<FriendUnitIconHorizontalScrollParts> helpers;
    Node* pagerRoot = nullptr;
};

TEST_F(HelperTeam, TheStripPutsThisTeamsHelperFirstThenOtherTeamsAndSortsTheRest)
{
    // Without a dialog the strip sorts by total power, highest first: here the attack.
    lend({{1, 11, 300}, {2, 12, 500}, {3, 13, 100}, {4, 14, 400}});
    FriendUnitIconHorizontalScrollParts& parts = strip();
    // The attacks 300, 500, 100 and 400 put index 1 first, then 3, 0 and 2.
    EXPECT_EQ(order(parts), (std::vector<int32_t>{1, 3, 0, 2}));

    parts.setSelectedHelperIndexes({2});
    parts.setInteamHelperIndexes({2, 0});
    // The two setters above name the helpers, and this call lays the strip out again with them.
    // Helper 2 is in both lists and appears once, as this team's. Helper 0 follows as another
    // team's, then 1 and 3 by power.
    parts.initUnitIcon(FriendUnitIconHorizontalScrollParts::UPDATE_TEAM_CHANGED, 0);
    EXPECT_EQ(order(parts), (std::vector<int32_t>{2, 0, 1, 3}));
    const auto& icons = parts.getIconParts();
    EXPECT_TRUE(icons[0].charaIconNode->isChoiceMarkEnabled());   // chosen here: the choice mark only
    EXPECT_FALSE(icons[1].charaIconNode->isChoiceMarkEnabled());  // chosen for another team

    // This mode sorts all helpers by power alone, although the chosen ones are still set.
    parts.initUnitIcon(FriendUnitIconHorizontalScrollParts::UPDATE_ALL_ALIKE, 0);
    EXPECT_EQ(order(parts), (std::vector<int32_t>{1, 3, 0, 2}));

    // The detail pages start at the helper asked for and go round; an unknown one starts at the first.
    const auto levels = [](const std::vector<UnitData>& units) {
        std::vector<int32_t> result;
        for (const UnitData& unit : units)
            result.push_back(unit.unit_level);
        return result;
    };
    // Levels are unique here and so tell the helpers apart. The drawn order 1, 3, 0, 2 entered at
    // helper 0 becomes 0, 2, 1, 3, which is levels 11, 13, 12, 14.
    EXPECT_EQ(levels(parts.getSelectCharaUnitDataArray(0)), (std::vector<int32_t>{11, 13, 12, 14}));
    EXPECT_EQ(levels(parts.getSelectCharaUnitDataArray(42)), (std::vector<int32_t>{12, 14, 11, 13}));
}

TEST_F(HelperTeam, AShorterHelperListStartsTheStripsWindowAgain)
{
    std::vector<Lent> many;
    for (int32_t i = 0; i < 24; ++i)
        many.push_back({1 + i % 8, 10 + i, 100 + i});
    lend(many);
    FriendUnitIconHorizontalScrollParts& parts = strip();
    ScrollView* view = parts.getScrollView();
    // Moves the strip 25 * 112 - 616 = 2184 points to the left, where 616 is the width of the view
    // made in strip().
    view->getInnerContainer()->setPositionX(-(25 * 112 - 616));
    parts.updateIconScrollLoadReduction(0);
    // Without this the test would prove nothing: the step must have left 0 before the shorter list
    // can bring it back.
    ASSERT_GT(parts.getScrollStep(), 0);

    many.resize(10);
    lend(many);
    parts.initUnitIcon(FriendUnitIconHorizontalScrollParts::UPDATE_ALL_ALIKE, 0);
    EXPECT_EQ(parts.getScrollStep(), 0);
    stepFrames(3);  // the window runs every frame with the strip back at its start
    std::vector<int32_t> shown;
    for (const auto& icon : parts.getIconParts()) {
        if (icon.charaIconNode->isVisible())
            shown.push_back(icon.helperIndex);
    }
    // Sorted because only the set matters here. Each of the ten helpers must show exactly once, so
    // a missing or doubled icon fails the comparison.
    std::ranges::sort(shown);
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(HelperTeam, EachTeamKeepsItsOwnHelperAndAHelperWithoutAUnitLeavesTheSlotEmpty)
{
    giveTeams({{1, 2, 3, 4}, {5, 6, 0, 0}});
    lend({{7, 20, 100}, {0, 20, 100}});
    // The pager is handed pointers to these elements and hands them back, so the lent list must
    // not be replaced during the test.
    const std::vector<HelperUserData>& lent = AccountData::getInstance()->getHelpers();
    Node* page = nullptr;
    const Ref<FriendSelectTeamParts> pager = teamPager(&page);
    ASSERT_TRUE(pager);
    const Timeline* beat = LayoutCache::getTimelineFromNode(page->find("pq_TeamInOrganization/pq_NextButton"));
    EXPECT_TRUE(beat && beat->isPlaying());  // the arrows keep time

    // The arguments are slot, helper index and helper, while the queries below take the team first
    // and then the slot: getTargetUnitData(0, 1) asks for team 0, slot 1.
    pager->setHelperToCurrentTeam(1, 0, &lent[0]);
    EXPECT_EQ(pager->getTargetUnitData(0, 1), &lent[0].unit);  // over the team's own unit 2
    EXPECT_TRUE(pager->isHelper(0, 1));
    EXPECT_EQ(pager->getInteamHelperIndexes(), (std::vector<int32_t>{0}));
    // The slots carry no role badges, so that nothing covers the helper's tag.
    EXPECT_TRUE(pager->getPages()[1].panels[1]->find("//pq_SupportIcon")->isVisible());
    for (const stFriendOrgParts& shown : pager->getPages()) {
        for (int32_t slot = 0; slot < stFriendOrgParts::SLOTS; ++slot) {
            EXPECT_EQ(shown.typeIcons[slot], nullptr);
            const Node* badge = shown.panels[slot]->tryFind("pq_TypeIcon");
            EXPECT_TRUE(badge && !badge->isVisible()) << slot;
        }
    }

    // Makes the second team current. The setter works on the current team, so otherwise the next
    // helper would go to the first team and take the place of its helper.
    pager->setTeamPartsNodeReposition(1);
    pager->setHelperToCurrentTeam(3, 1, &lent[1]);
    EXPECT_EQ(pager->getTargetUnitData(1, 3), nullptr);  // the helper has no unit
    // Its slot stays empty and still wears the support mark.
    EXPECT_TRUE(pager->getPages()[1].panels[3]->find("//pq_SupportIcon")->isVisible());
    EXPECT_FALSE(pager->getPages()[1].charas[3]->isVisible());
    EXPECT_EQ(pager->getHelperSlotInTeam(0), 1);
    EXPECT_EQ(pager->getHelperUserDataByTeamIndex(0), &lent[0]);
    EXPECT_EQ(pager->getHelperSlotInTeam(1), 3);
    // With two teams, index 5 is past the end. Unknown teams are answered with -1 or null.
    EXPECT_EQ(pager->getHelperIndexByTeamIndex(5), -1);
    EXPECT_EQ(pager->getHelperUserDataByTeamIndex(-1), nullptr);

    pager->setHelperToCurrentTeam(7, 1, &lent[1]);  // not a slot: the team's helper goes
    EXPECT_EQ(pager->getHelperSlotInTeam(1), -1);
    pager->resetHelperInfo();
    EXPECT_TRUE(pager->getInteamHelperIndexes().empty());
}

TEST_F(HelperTeam, ThePagerGlidesFromWhereASwipeLeftItToTheFraction)
{
    giveTeams({{1, 2, 0, 0}, {3, 4, 0, 0}, {5, 6, 0, 0}});
    Node* page = nullptr;
    const Ref<FriendSelectTeamParts> pager = teamPager(&page);
    ASSERT_TRUE(pager);
    ScrollView* view = pager->getScrollView();
    ASSERT_TRUE(view);
    // The view's inner position runs to negative x as the pages advance, so the test compares
    // distances without their sign.
    const float start = std::abs(view->getInnerPosition().x);
    // A swipe let go half a point past the page, then the next arrow.
    view->setInnerPosition({-(start + 0.5f), view->getInnerPosition().y});
    tap(page->find("pq_TeamInOrganization/pq_NextButton/R_Button/pq_Button"));
    ASSERT_FALSE(pager->isIdle());
    constexpr float dt = 0.01f;
    pager->updateParts(dt);
    // The first step must add to the half point left by the swipe. A glide that first snapped to
    // the page would end 0.5 short of this value.
    EXPECT_FLOAT_EQ(std::abs(view->getInnerPosition().x), start + 0.5f + FriendSelectTeamParts::GLIDE_SPEED * dt);
    // Limited to 200 steps, two seconds of pager time, so that a glide that never ends fails the
    // test instead of hanging it.
    for (int32_t frame = 0; frame < 200 && !pager->isIdle(); ++frame)
        pager->updateParts(dt);
    EXPECT_TRUE(pager->isIdle());
    EXPECT_EQ(pager->getCurrentTeamIndex(), 1);
}

TEST_F(HelperTeam, TheOwnerHearsOfAnotherTeamTheMomentAnArrowOrASwipeStepsToIt)
{
    enum Action { NEXT_ARROW, LONG_SWIPE, SHORT_SWIPE, OWNER_LAYS_OUT };
    const struct {
        const char* name;
        size_t teams;
        Action action;
        int32_t heard;
    } cases[] = {
        {"the next arrow", 3, NEXT_ARROW, 1},
        {"the next arrow with one team", 1, NEXT_ARROW, 1},
        {"a swipe over a third of a page", 3, LONG_SWIPE, 1},
        {"a swipe that springs back", 3, SHORT_SWIPE, 0},
        {"the owner laying out another team", 3, OWNER_LAYS_OUT, 0},
    };
    // Each case builds teams and pager anew, so no count or position carries over from the case
    // before.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        giveTeams(std::vector<std::array<int32_t, 4>>(test.teams, {1, 2, 0, 0}));
        Node* page = nullptr;
        const Ref<FriendSelectTeamParts> pager = teamPager(&page);
        ASSERT_TRUE(pager);
        int32_t heard = 0;
        pager->teamIndexChangedCallback = [&heard] { ++heard; };
        const ScrollView* view = pager->getScrollView();
        const Vec2 middle = middleOf(view);
        const float width = view->getContentSize().width;
        switch (test.action) {
        case NEXT_ARROW: tap(page->find("pq_TeamInOrganization/pq_NextButton/R_Button/pq_Button")); break;
        // A drag of 45 percent of the width turns the page, while one of 20 percent springs back
        // without a call.
        case LONG_SWIPE: drag(middle, middle - Vec2(width * 0.45f, 0)); break;
        case SHORT_SWIPE: drag(middle, middle - Vec2(width * 0.2f, 0)); break;
        case OWNER_LAYS_OUT: pager->setTeamPartsNodeReposition(2); break;
        }
        EXPECT_EQ(heard, test.heard);  // before the owner's next frame, that is before the glide
        // One second of updates lets the glide finish. The count must stay as it was, so arriving
        // at the page does not report the team a second time.
        for (int32_t frame = 0; frame < 60; ++frame)
            pager->updateParts(1.f / 60);
        EXPECT_EQ(heard, test.heard);
        // Takes this case's pages out of the scene, so that the next case's touches meet only its
        // own.
        pagerRoot->removeFromParent();
    }
}

TEST_F(HelperTeam, WithoutItsFrameThePagerIsNotBuilt)
{
    giveTeams({{1, 2, 0, 0}});
    Node* root = show(Node::create());
    // The page layout is there, but not inside a pq_ScrollFrame_S node. Setup must then report
    // failure and leave no pages behind.
    root->addChild(LayoutCache::createNode("menu/04_map/ui_04_DialogFriendTeam_Bg_0.csb"));
    auto pager = Ref<FriendSelectTeamParts>(make<FriendSelectTeamParts>());
    pager->setTouchManager(&lock);
    EXPECT_FALSE(pager->initSetup(root, 0));
    EXPECT_TRUE(pager->getPages().empty());
}

TEST_F(HelperTeam, ARefreshLeavesTheSkillPanelsAsTheyAreAndRefillsTheOthers)
{
    giveTeams({{1, 2, 0, 0}, {3, 4, 0, 0}});
    const Ref<FriendSelectTeamParts> pager = teamPager();
    ASSERT_TRUE(pager);
    const struct {
        int32_t mode;
        const char* text;
        bool refilled;
    } cases[] = {
        {FriendSelectTeamParts::MODE_LEVEL_RARITY, "Rarity_LevelNode/level_value", true},
        {FriendSelectTeamParts::MODE_POWER_ATTRIBUTE, "Attribute_PowerNode/power_value", true},
        {FriendSelectTeamParts::MODE_SKILL, "Skill_NameNode/pq_SkillName", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        pager->changeCharaInfoParameter(test.mode);
        const ui::Element text = ui::Element(pager->getPages()[1].panels[0])["pq_ParameterNode"][test.text];
        // A marker that no refill would write. It is set after the mode change, so only the
        // refresh that follows can replace it.
        text.setText("untouched");
        pager->updateCharaInfoParameter();
        EXPECT_EQ(text.as<Text>()->getString() != "untouched", test.refilled);
    }
}

TEST_F(HelperTeam, APressedSlotHeldWhileThePagesMoveToAndFroStillCountsAsHeld)
{
    giveTeams({{1, 2, 0, 0}, {3, 4, 0, 0}});
    const Ref<FriendSelectTeamParts> pager = teamPager();
    ASSERT_TRUE(pager);
    int32_t held = -1;
    pager->unitLongPressCallback = [&held](int32_t slot) { held = slot; };
    ScrollView* view = pager->getScrollView();
    const Vec2 rest = view->getInnerPosition();
    const Vec2 finger = middleOf(pager->getPages()[1].panels[0]->find("CharaInfo_Button"));
    touchDown(finger);
    // The pages move 8 points one way and 8 back: together they have not moved.
    view->setInnerPosition(rest + Vec2(8, 0));
    // The finger stays at the same screen point while the pages shift under it, and each move
    // event lets the pager compare the two. The shifts add up to 16 points of travel but to no
    // displacement, and only the latter may cancel the hold.
    touchMove(finger);
    view->setInnerPosition(rest);
    touchMove(finger);
    // One update of 0.7 seconds is long enough to count as a hold, so no real frames are needed.
    pager->updateParts(0.7f);
    EXPECT_EQ(held, 0);
    touchUp(finger);
}

TEST_F(HelperTeam, TheComparisonDecidesOnceAndShowsAnUnownedUnitAsAnEmptyColumn)
{
    giveTeams({{1, 2, 3, 4}});
    auto* dialog = show(DialogSwapChara::create());
    dialog->init();
    dialog->setTouchManager(&lock);
    dialog->setup();
    int32_t decided = 0, cancelled = 0;
    dialog->setDecidedFunc([&decided] { ++decided; });
    dialog->setCanceledFunc([&cancelled] { ++cancelled; });
    // giveTeams() creates only the units 1 to 8, so 99 is a unit the player does not own and its
    // column stays blank.
    dialog->setArg(1, 99, EffectiveIconEnable_None);
    dialog->openDialog();
    stepSeconds(0.5f);
    ASSERT_EQ(dialog->getStep(), DialogSwapCharaBase::Step::Open);
    const ui::Element layout(dialog->getLayout());
    EXPECT_NE(layout["//pq_DeatilNode01/PowerNode/pq_PowerCountText"].as<Text>()->getString(), "");
    EXPECT_EQ(layout["//pq_DeatilNode02/PowerNode/pq_PowerCountText"].as<Text>()->getString(), "");
    EXPECT_FALSE(layout["//pq_DeatilNode02/SkillNode"]->isVisible());
    EXPECT_FALSE(layout["//pq_DeatilNode02/NoSkillNode"]->isVisible());

    tap(layout["//OkButton/BgButton"].get());
    stepSeconds(0.5f);
    // The second tap lands after the dialog has closed and must not decide again.
    tap(layout["//OkButton/BgButton"].get());
    stepSeconds(0.5f);
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(dialog->closeSomething());  // already closed

    // Opened again with two others, both columns are filled afresh; the back key closes it without a decision.
    dialog->setArg(99, 2, EffectiveIconEnable_None);
    // The earlier layout handle is still used after this, so reopening has to refill the same
    // nodes. The empty column has changed sides, which shows that no old text is left over.
    dialog->openDialog();
    stepSeconds(0.5f);
    EXPECT_EQ(layout["//pq_DeatilNode01/PowerNode/pq_PowerCountText"].as<Text>()->getString(), "");
    EXPECT_NE(layout["//pq_DeatilNode02/PowerNode/pq_PowerCountText"].as<Text>()->getString(), "");
    pressBack();
    stepSeconds(0.5f);
    EXPECT_FALSE(dialog->closeSomething());
    EXPECT_EQ(decided, 1);
}

TEST_F(HelperTeam, ALastOwnDancerCannotGiveWayToAHelper)
{
    // The first team has a single own unit in slot 0, the slot onto which the helper is dragged
    // below.
    giveTeams({{3, 0, 0, 0}, {1, 2, 4, 5}});
    lend({{7, 20, 100}, {8, 21, 200}});
    auto* dialog = show(DialogFriendOrganization::create());
    dialog->setTouchManager(&lock);
    dialog->setup(0);
    // An attribute of 0 or 5 is refused and 3 is accepted, as the return value tells.
    EXPECT_FALSE(dialog->setEnemyAttribute(0, true));
    EXPECT_FALSE(dialog->setEnemyAttribute(5, true));
    EXPECT_TRUE(dialog->setEnemyAttribute(3, false));
    dialog->openDialog();
    stepSeconds(1.5f);

    const auto& icons = dialog->getHelperList()->getIconParts();
    // An icon's position is given in its parent's space, so the parent does the conversion to
    // world coordinates.
    const Vec2 from = icons[0].charaIconNode->getParent()->toWorld(icons[0].charaIconNode->getPosition());
    const FriendSelectTeamParts& pager = *dialog->getTeamParts();
    Node* slot = pager.getPages()[static_cast<size_t>(pager.getFocusPageIndex())].panels[0]->find("CharaInfo_Button");
    ASSERT_TRUE(slot);
    // Dropped a little above the finger: aim 60 below the slot's middle.
    const Vec2 target = slot->getParent()->toWorld(slot->getPosition()) - Vec2(0, 60);
    touchDown(from);
    stepFrames(2);
    // Ten equal moves, one per frame, carry the finger from the icon to the slot. Step 5 is
    // halfway, and the drag gets frames to follow instead of one jump.
    for (int32_t step = 1; step <= 10; ++step) {
        touchMove(from + (target - from) * (static_cast<float>(step) / 10));
        stepFrames(1);
    }
    touchUp(target);
    stepFrames(5);
    ASSERT_TRUE(dialog->getCautionDialog());
    EXPECT_TRUE(dialog->getCautionDialog()->isVisible());
    // The drop was refused: the caution is open and the team still has no helper.
    EXPECT_EQ(dialog->getTeamParts()->getHelperSlotInTeam(0), -1);
    stepSeconds(0.5f);

    dialog->onCloseButtonAction();  // closes the caution only
    stepSeconds(0.5f);
    EXPECT_TRUE(dialog->isVisible());
    dialog->onCloseButtonAction();
    stepSeconds(0.5f);
    EXPECT_FALSE(dialog->isVisible());
    // Closing without a decision leaves no helper selected in the account.
    EXPECT_EQ(AccountData::getInstance()->getSelectHelperUserDataPtr(), nullptr);
}

}  // namespace
