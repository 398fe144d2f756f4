/*
 * Tests the team screen from the helpers for names and back navigation up to dragging dancers
 * between the strip and the slots. The TeamScreen fixture fills the account with known dancers and
 * teams, opens the screen and then calls the drag handlers directly, in the order pick up, move,
 * end. Results are read from the account's team data, which the screen changes while the player
 * edits, and from the shown texts. A drop on an occupied slot goes through the swap dialog, so
 * those tests must answer it before the team changes.
 */
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "parts/swap/DialogSwapChara.h"
#include "parts/team/TeamSelectParts.h"
#include "screens/organization/CharaOrganizationLayer.h"
#include "screens/organization/DialogOrganizationRequest.h"
#include "screens/organization/TeamOrganizationNode.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/guide/TutorialRecords.h"
#include "support/GameTest.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

using Screen = CharaOrganizationLayer;
using Area = TeamOrganizationNode;

TEST(TeamNames, KeepTheFirstEightAllowedLettersWithoutBlanksAround)
{
    // The order of the two steps shows in "Ab      cd": its first eight letters are "Ab" and six
    // blanks, which trimming reduces to "Ab". Trimming first would remove nothing and leave the
    // six blanks at the end. The wide blank U+3000 is trimmed like a plain one, and the emoji is
    // dropped from the middle.
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"Night Owls", "Night Ow"}, {"  Duo  ", "Duo"},   {"\u3000Duo\u3000", "Duo"},
        {"        ", ""},           {"\u3000\u3000", ""}, {"Ab      cd", "Ab"},  // cut to eight first, then trimmed
        {"A\U0001F600B", "AB"},
    };
    support::HeadlessGame game;
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(Area::eraseStringEmoziAndFrontBehindSpace(typed), kept) << typed;
}

TEST(TeamScreenBack, LeadsWhereTheScreenWasOpenedFromWithWhatThatScreenNeeds)
{
    const auto intent = [](std::initializer_list<std::pair<const char*, Value>> pairs) {
        Intent made;
        for (const auto& [key, value] : pairs)
            made[key] = value;
        return made;
    };
    EXPECT_EQ(Screen::backTarget({}), SCENE_NONE);
    EXPECT_EQ(Screen::backTarget(intent({{"back_to_stage_id", 101}})), SCENE_LOCAL_MAP);
    EXPECT_EQ(Screen::backTarget(intent({{"back_to_stage_id", 101}, {"back_to_live_setup", true}})),
              SCENE_LIVE_LOCAL_MAP);
    // Index 0 is a real opponent, so the presence of the key decides and not its value. The
    // opponent also wins over the live setup flag, which above only turned the local map into its
    // live form.
    EXPECT_EQ(Screen::backTarget(intent({{"back_to_opponent_idx", 0}, {"back_to_live_setup", true}})),
              SCENE_END_CONTENTS_BATTLE);
    EXPECT_EQ(Screen::backTarget(intent({{"back_to_advent_event_top", true}, {"back_to_opponent_idx", 0}})),
              SCENE_ADVENT_EVENT);
    EXPECT_EQ(Screen::backTarget(intent({{"back_to_event_list_setup", true}})), SCENE_EVENT);
    // An explicit scene id goes before the other keys, here before the advent event that won over
    // the opponent.
    EXPECT_EQ(Screen::backTarget(intent({{"back_to_scene_id", 10019}, {"back_to_advent_event_top", true}})),
              SCENE_MULTI_ROOM_LIST);

    const Intent ranked = Screen::backIntent(intent({{"back_to_opponent_idx", 0}}), 3);
    // The fallback of -1 tells a missing key from the valid index 0.
    EXPECT_EQ(valueOr(ranked, "back_to_opponent_idx", -1), 0);
    EXPECT_EQ(valueOr(ranked, "default_team_idx", -1), 3);
    EXPECT_FALSE(ranked.contains("back_to_stage_id"));

    // The two list selections change their names on the way back, while the stage id and searchIn
    // keep theirs.
    const Intent events = Screen::backIntent(intent({{"back_to_scene_id", 10024},
                                                     {"back_to_stage_id", 7},
                                                     {"ev_list_param_banners_selected_value", 2},
                                                     {"ev_list_param_items_selected_value", 5},
                                                     {"searchIn", 1}}),
                                             1);
    EXPECT_EQ(valueOr(events, "back_to_stage_id", 0), 7);
    EXPECT_EQ(valueOr(events, "bannersSelectedValue", 0), 2);
    EXPECT_EQ(valueOr(events, "itemsSelectedValue", 0), 5);
    EXPECT_EQ(valueOr(events, "searchIn", 0), 1);
    EXPECT_EQ(valueOr(events, "default_team_idx", -1), 1);

    // Here the stage id is handed on under two names, its own and multi_stage_id.
    const Intent rooms = Screen::backIntent(intent({{"back_to_scene_id", 10019}, {"back_to_stage_id", 9}}), 0);
    EXPECT_EQ(valueOr(rooms, "multi_stage_id", 0), 9);
    EXPECT_EQ(valueOr(rooms, "back_to_stage_id", 0), 9);
}

class TeamScreen : public support::GameTest {
protected:
    /// Six dancers, four of them in the first team.
    void own(bool tutorialEnded)
    {
        std::vector<UnitData> units;
        for (const int32_t id : {1, 2, 3, 4, 5, 6}) {
            UnitData unit;
            unit.m_unit_id = id;
            unit.unit_level = 10;
            // Values that grow with the id make each sum tell who is in the team: dancers 1 to 4
            // give 100 + 200 + 300 + 400 = 1000 HP.
            unit.hp = 100 * id;
            unit.attack = 10 * id;
            unit.luck = id;
            units.push_back(unit);
        }
        AccountData& account = *AccountData::getInstance();
        account.setUnitData(std::move(units));
        // A 0 in unit_no is an empty slot. Team numbers start at 1, whereas team() and the page
        // index count from 0.
        account.setTeamData({TeamData{.team_no = 1, .team_name = "One", .unit_no = {1, 2, 3, 4}},
                             TeamData{.team_no = 2, .team_name = "Two", .unit_no = {5, 6, 0, 0}}});
        account.setCurrentTeam(1);
        // The step is stored before TutorialOutGame is cleared and before the screen exists, so
        // the screen starts in the chosen state.
        UserPreferences::getInstance()->setIntegerForKey(tutorial::KEY_STEP,
                                                         tutorialEnded ? TutorialOutGame::FINISHED_STEP : 1);
        TutorialOutGame::clear();
    }

    Screen* open(bool tutorialEnded = true)
    {
        // The account has to be filled before the screen is created and initialised from it.
        own(tutorialEnded);
        screen = create<Screen>();
        show(screen);
        // The function returns a value, so ASSERT, which returns nothing on failure, cannot be
        // used here.
        EXPECT_TRUE(screen->initWithIntent(nullptr, nullptr));
        area = screen->getTeamOrganizationNode();
        stepFrames(30);
        return screen;
    }

    // This returns a reference into the account, so it follows later edits; a test that needs the
    // earlier team must copy it.
    static const std::array<int32_t, 4>& team(int32_t index)
    {
        return AccountData::getInstance()->getTeams().at(static_cast<size_t>(index)).unit_no;
    }

    /// A touch that ends with the dragged dancer over a slot of the shown team.
    Touch overSlot(int32_t slot) const
    {
        TeamSelectParts* pager = area->getTeamSelectParts();
        const stTeamOrgParts& page = pager->getPages().at(static_cast<size_t>(pager->getFocusPageIndex()));
        Node* panel = page.panels.at(static_cast<size_t>(slot));
        const Vec2 middle = panel->toWorld(Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
        Touch touch;
        // The drop point lies this far below the finger, so the finger is placed higher by the
        // same amount and the drop meets the middle of the panel.
        touch.location = {middle.x, middle.y + Area::DROP_BELOW_FINGER};
        return touch;
    }

    void dropFromList(int32_t unitId, int32_t slot)
    {
        // Calls what a swipe up on a strip icon calls, which starts the drag that the next two
        // handlers move and end. An empty slot takes the dancer at once; an occupied one opens the
        // swap dialog and leaves the team alone until it is answered.
        area->getUnitIconScrollParts()->iconSwipedUpFunc(unitId);
        const Touch touch = overSlot(slot);
        area->onTouchNodeMoved(touch);
        area->onTouchNodeEnded(touch);
        stepFrames(2);
    }

    std::string shown(const char* path) const { return screen->find<Text>(path)->getString(); }

    Screen* screen = nullptr;
    Area* area = nullptr;
};

TEST_F(TeamScreen, ShowsTheTeamsSumsAndTellsAnEditFromTheSavedTeam)
{
    open();
    EXPECT_EQ(shown("//TeamNameNode/pq_TeamName"), "One");
    EXPECT_EQ(shown("//TeamNameNode/pq_TeamNumber"), "1");
    EXPECT_EQ(shown("//HPNode/value"), "1000");
    // The luck text is padded with blanks to four places.
    EXPECT_EQ(shown("//LuckNode/value"), "  10");
    EXPECT_FALSE(area->isCurrentTeamEditing());

    dropFromList(5, 3);
    ASSERT_NE(area->getDialogSwapChara(), nullptr);
    area->getDialogSwapChara()->execDecidedFunc();
    stepFrames(2);
    EXPECT_TRUE(area->isCurrentTeamEditing());
    EXPECT_THAT(team(0), ElementsAre(1, 2, 3, 5));
    // Dancer 5 took the place of dancer 4: 1000 - 400 + 500 = 1100.
    EXPECT_EQ(shown("//HPNode/value"), "1100");

    // Discarding puts the team back as it was.
    screen->SceneTransitionCallAPI_SetTeam({});
    // With an edit pending the call asks first instead of going on, and cancelling that question
    // is the answer that discards.
    ASSERT_NE(screen->getDialogConfirm(), nullptr);
    stepFrames(30);
    EXPECT_TRUE(screen->getDialogConfirm()->canceledFunc());
    stepFrames(30);
    EXPECT_THAT(team(0), ElementsAre(1, 2, 3, 4));
    EXPECT_FALSE(area->isCurrentTeamEditing());

    // A rename is an edit too, and without an edit the step goes on at once.
    area->setTemporaryCurrentUnitData(AccountData::getInstance()->getTeams()[0]);
    bool wentOn = false;
    screen->SceneTransitionCallAPI_SetTeam([&] { wentOn = true; });
    // No frame is stepped in between, so the callback must have run inside the call itself.
    EXPECT_TRUE(wentOn);
    // This is a copy, so the account keeps the name "One" and only the temporary team differs from
    // it.
    TeamData renamed = AccountData::getInstance()->getTeams()[0];
    renamed.team_name = "Uno";
    area->setTemporaryCurrentUnitData(renamed);
    EXPECT_TRUE(area->isCurrentTeamEditing());
}

TEST_F(TeamScreen, DuringTheFirstLessonOnlyTheLastSlotTakesADancerAndTheSlotsStayPut)
{
    open(false);
    ASSERT_FALSE(TutorialOutGame::isFirstTimeTutorialAllEnded());
    int32_t failed = 0, succeeded = 0;
    // The node only counts the two drag events, which tell a refused drop from an accepted one.
    const Ref<Node> ear = create<Node>();
    ear->listenTo(nsCharaGeki::EVENT_DRAG_FAILED, [&](CustomEvent&) { ++failed; });
    ear->listenTo(nsCharaGeki::EVENT_DRAG_SUCCEEDED, [&](CustomEvent&) { ++succeeded; });
    screen->addChild(ear);

    AccountData::getInstance()->setTeamData({TeamData{.team_no = 1, .team_name = "One", .unit_no = {1, 2, 0, 0}},
                                             TeamData{.team_no = 2, .team_name = "Two", .unit_no = {5, 6, 0, 0}}});
    // The teams were replaced behind the open screen, so the pages have to be refreshed before a
    // drop.
    area->getTeamSelectParts()->refreshTeamUI();
    dropFromList(5, 2);
    // The third slot is empty and still refuses the dancer. The fourth takes it without a dialog,
    // as there is nobody to compare.
    EXPECT_EQ(failed, 1);
    EXPECT_THAT(team(0), ElementsAre(1, 2, 0, 0));
    dropFromList(5, 3);
    EXPECT_EQ(succeeded, 1);
    EXPECT_THAT(team(0), ElementsAre(1, 2, 0, 5));

    // A slot's dancer cannot be picked up.
    area->getTeamSelectParts()->unitDragCallback(1, 0);
    // The same call does start a drag once the tutorial has ended, as the next test shows.
    EXPECT_FALSE(area->isDragging());
    EXPECT_THAT(team(0), ElementsAre(1, 2, 0, 5));

    // The team fills itself only once.
    auto* automatic = screen->find<Widget>("//pq_OmakaseButton/Button");
    ASSERT_NE(automatic, nullptr);
    tap(automatic);
    stepFrames(30);
    EXPECT_FALSE(automatic->isEnabled());
}

TEST_F(TeamScreen, TheLeaderComesBackAndAnOccupiedSlotAsksFirst)
{
    open();
    area->getTeamSelectParts()->unitDragCallback(1, 0);
    ASSERT_TRUE(area->isDragging());
    // Picking up empties the slot in the account at once, so a drag that ends nowhere has to put
    // the dancer back.
    EXPECT_THAT(team(0), ElementsAre(0, 2, 3, 4));
    Touch nowhere;
    nowhere.location = {320, 1100};
    area->onTouchNodeMoved(nowhere);
    area->onTouchNodeEnded(nowhere);
    stepFrames(30);
    EXPECT_THAT(team(0), ElementsAre(1, 2, 3, 4));
    ASSERT_NE(area->getDialogResult(), nullptr);
    EXPECT_TRUE(area->getDialogResult()->isVisible());

    // A dancer from the strip onto an occupied slot waits for the comparison: No leaves the team, OK replaces.
    dropFromList(6, 1);
    ASSERT_NE(area->getDialogSwapChara(), nullptr);
    EXPECT_THAT(team(0), ElementsAre(1, 2, 3, 4));
    // The drag is already over while the dialog waits; only the answer is still open.
    EXPECT_FALSE(area->isDragging());
    area->getDialogSwapChara()->execCanceledFunc();
    EXPECT_THAT(team(0), ElementsAre(1, 2, 3, 4));
    dropFromList(6, 1);
    area->getDialogSwapChara()->execDecidedFunc();
    EXPECT_THAT(team(0), ElementsAre(1, 6, 3, 4));

    // Two slots of the team trade places.
    area->getTeamSelectParts()->unitDragCallback(6, 1);
    // Dancer 6 goes from the second slot to the fourth, and dancer 4 takes the slot left empty: 1,
    // 6, 3, 4 becomes 1, 4, 3, 6.
    const Touch fourth = overSlot(3);
    area->onTouchNodeMoved(fourth);
    area->onTouchNodeEnded(fourth);
    area->getDialogSwapChara()->execDecidedFunc();
    EXPECT_THAT(team(0), ElementsAre(1, 4, 3, 6));
}

TEST_F(TeamScreen, AnAutomaticTeamWithNobodyToPickSaysSoAndChangesNothing)
{
    open();
    // Soil alone, with no soil dancer left in the account.
    constexpr int32_t SOIL = 4;
    // Works on a copy that is handed back below. Each id needs a master record, since the lookup
    // is dereferenced without a check.
    std::vector<UnitData> units = AccountData::getInstance()->getUnits();
    std::erase_if(units, [](const UnitData& unit) {
        return ConstData::getInstance()->getUnitBase(unit.m_unit_id)->attribute == SOIL;
    });
    AccountData::getInstance()->setUnitData(units);
    DialogOrganizationRequest* request = area->getDialogOrganizationRequest();
    // Attribute n has the bit 1 << (n - 1), so clearing 1, 2 and 4 leaves 8, the bit of attribute
    // 4.
    for (const uint32_t bit : {1u, 2u, 4u})
        request->updateNallowBitFlagAttribute(bit, false, false);
    ASSERT_EQ(request->getNallowBitFlagAttribute(), 8u);
    // Copied by value, because a reference would follow a change of the team and the comparison at
    // the end would always hold.
    const std::array<int32_t, 4> before = team(0);
    request->openDialog();
    stepFrames(60);
    EXPECT_TRUE(request->decidedFunc());
    stepFrames(90);
    ASSERT_NE(area->getDialogResult(), nullptr);
    EXPECT_TRUE(area->getDialogResult()->isVisible());
    EXPECT_EQ(team(0), before);
}

}  // namespace
