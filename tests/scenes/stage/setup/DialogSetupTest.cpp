/*
 * Drives the stage set-up dialog and the dialogs around it through frames, taps and back-key
 * presses, then reads the outcome from layout nodes, getters, stored preferences and the fields of
 * begin requests. The first fixture fills the AccountData singleton with units and two teams,
 * since team names and the current team are checked against it. Its openStage hands the dialog a
 * touch manager and a server call, picks a stage and opens it, and the tests then work on the
 * shared dialog pointer. The confirm and detail dialogs have fixtures that set up no account.
 * Bosses, costs and missions come from the sample master data, so the expected numbers follow that
 * data.
 */
#include "parts/setup/DialogSetup.h"

#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/PostDataKVS.h"
#include "parts/setup/DialogPlayStageConfirm.h"
#include "parts/setup/DialogStageDetail.h"
#include "parts/setup/StageDetailBoothParts.h"
#include "parts/team/TeamSelectParts.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/widgets/HolizontalLoopPageController.h"

using namespace engine;

namespace {

class DialogSetupTest : public support::GameTest {
protected:
    // Both teams point at units the account really holds: 1 to 4 for the first, 5 to 8 for the
    // second. Team 1 is made current, the state from which the paging test starts.
    DialogSetupTest()
    {
        std::vector<UnitData> units;
        for (const int32_t id : {1, 2, 3, 4, 5, 6, 7, 8}) {
            UnitData unit;
            unit.m_unit_id = id;
            units.push_back(unit);
        }
        AccountData& account = *AccountData::getInstance();
        account.setUnitData(std::move(units));
        account.setTeamData({TeamData{.team_no = 1, .team_name = "Lanterns", .unit_no = {1, 2, 3, 4}},
                             TeamData{.team_no = 2, .team_name = "Drums", .unit_no = {5, 6, 7, 8}}});
        account.setCurrentTeam(1);
    }

    // The dialog is kept in the fixture as well as returned, so a test may drop the result. The
    // touch manager and the call are passed by address and stay owned by the fixture. Two frames
    // pass after openDialog before a test looks at anything.
    DialogSetup* openStage(int32_t stageNumber, int32_t stageId)
    {
        dialog = show(DialogSetup::create());
        dialog->setTouchManager(&lock);
        dialog->setup(0, true);
        dialog->setServerAPICall(&call);
        dialog->setupStage(1, stageNumber, stageId);
        dialog->openDialog();
        stepFrames(2);
        return dialog;
    }

    /// The places of the booths that show a boss, left to right.
    std::vector<float> boothPlaces() const
    {
        // The places come in child order and are not sorted. Children of other types fail the cast
        // and hidden booths are skipped, so the size of the result is the number of bosses on
        // show.
        std::vector<float> places;
        for (Node* child : dialog->getLayout()["EnemyWindow"]->getChildren()) {
            if (auto* booth = dynamic_cast<StageDetailBoothParts*>(child); booth && booth->isVisible())
                places.push_back(booth->getPosition().x);
        }
        return places;
    }

    TouchManager lock;
    ServerAPICall call;
    DialogSetup* dialog = nullptr;
};

TEST_F(DialogSetupTest, TheBoothsStandSideBySideRoundTheMiddle)
{
    // The sample's tenth stage has three bosses, its first one.
    openStage(10, 110);
    const std::vector<float> three = boothPlaces();
    ASSERT_EQ(three.size(), 3u);
    // Neighbouring booths stand 133.33 apart and the group is centred on 0, so three of them take
    // -1, 0 and 1 steps. A single booth lands on 0 itself.
    EXPECT_NEAR(three[0], -133.33f, 0.01f);
    EXPECT_NEAR(three[1], 0, 0.01f);
    EXPECT_NEAR(three[2], 133.33f, 0.01f);
    // The ids fill the array from the front, and a place without a boss holds 0.
    EXPECT_EQ(dialog->getBossUnitIds(), (std::array<int32_t, 4>{101, 103, 104, 0}));

    // Choosing another stage on the open dialog has to hide the two booths that are no longer
    // needed, or boothPlaces would still report three.
    dialog->setupStage(1, 1, 101);
    EXPECT_EQ(boothPlaces(), std::vector<float>{0});
    EXPECT_EQ(dialog->getEnemyAttribute(), 1);  // the first boss is of water
}

TEST_F(DialogSetupTest, ABoothRaisesOnlyTheFlagOfItsOrderEvenForAnUnknownUnit)
{
    auto* booth = show(engine::create<StageDetailBoothParts>());
    booth->initSetup();
    const ui::Element flags = ui::Element(booth->getBoothNode())["flag"];
    // Spells the four flags as digits with the first flag leftmost, so order 2 reads 0100 and a
    // failure shows which flags are up.
    const auto raised = [&] {
        std::string shown;
        for (const char* name : {"pq_1st", "pq_2nd", "pq_3rd", "pq_4th"})
            shown += flags[name].isVisible() ? "1" : "0";
        return shown;
    };
    // One booth serves all rows, so each row also checks that the flag of the row before went
    // down: order 4 after order 2 must give 0001, not 0101. Orders 0 and 5 lie outside 1 to 4 and
    // raise nothing, while the unknown unit still gets its flag.
    for (const auto& [unitId, order, expected] :
         {std::tuple{101, 2, "0100"}, std::tuple{101, 4, "0001"}, std::tuple{101, 0, "0000"},
          std::tuple{101, 5, "0000"}, std::tuple{987654, 1, "1000"}}) {
        booth->setChara(unitId, order);
        EXPECT_EQ(raised(), expected) << unitId << " " << order;
    }
}

TEST_F(DialogSetupTest, TheStarsLightByTheCountOfClearedMissions)
{
    // Missions 2 and 3 are marked as cleared, yet stars 1 and 2 are expected to light. Two clears
    // light the first two stars, whichever missions they were.
    AccountData::getInstance()->setResponseStageInfo(
        {ResponseStageInfoList{.m_stage_id = 101, .star2 = 1, .star3 = 1}});
    openStage(1, 101);
    const auto lit = [this](const char* star) { return dialog->getLayout()[star]["pq_star_on"].isVisible(); };
    EXPECT_TRUE(lit("star01"));
    EXPECT_TRUE(lit("star02"));
    EXPECT_FALSE(lit("star03"));
    EXPECT_TRUE(dialog->getLayout()["star03"]["pq_star_off"].isVisible());

    dialog->changeMissionStarClearState(true, 4);  // no such star
    // Stars are numbered from 1 here, so this call puts out star01, and the 4 above lies just past
    // the last star.
    dialog->changeMissionStarClearState(false, 1);
    EXPECT_FALSE(lit("star01"));
}

TEST_F(DialogSetupTest, TheCostTurnsRedWhileThePlayerHoldsLessThanItAsks)
{
    UserData& user = AccountData::getInstance()->getUserData();
    // Two against a cost of three leaves the player one short.
    user.stamina = user.stamina_max = 2;  // the first stage asks 3
    openStage(1, 101);
    Text* cost = dialog->getLayout()["pq_PlayButton/pq_value"].as<Text>();
    EXPECT_EQ(cost->getString(), "3");
    stepSeconds(0.6f);
    EXPECT_EQ(cost->getTextColor(), Rgba(colors::red));

    // The dialog stays open while the account changes, so it must read the stamina again by
    // itself. Holding exactly the cost, 3 against 3, is enough for white: red needs strictly less.
    user.stamina = user.stamina_max = 3;
    stepSeconds(0.6f);
    EXPECT_EQ(cost->getTextColor(), Rgba(colors::white));
}

TEST_F(DialogSetupTest, PagingToAnotherTeamMakesItTheOneThatPlays)
{
    openStage(1, 101);
    EXPECT_EQ(dialog->getLayout()["TeamNeme/pq_TeamName"].as<Text>()->getString(), "Lanterns");
    dialog->getTeamPager()->execTeamNextScroll();
    // The page scrolls over several frames, so the new team is read after a second and not
    // straight after the request.
    stepSeconds(1);
    EXPECT_EQ(dialog->getLayout()["TeamNeme/pq_TeamName"].as<Text>()->getString(), "Drums");
    EXPECT_EQ(dialog->getLayout()["TeamNeme/pq_TeamNumber"].as<Text>()->getString(), "2");
    // Paging also writes the choice back to the account, where code other than the dialog can find
    // it.
    EXPECT_EQ(AccountData::getInstance()->getCurrentTeamNo(), 2);

    Intent intent;
    dialog->_getVmapForReplaceScene(intent);
    // The fallback 0 differs from both expected values, so a missing key fails here instead of
    // passing unnoticed. The team index counts from 0, so team number 2 is stored as 1.
    EXPECT_EQ(valueOr(intent, "back_to_stage_id", 0), 101);
    EXPECT_EQ(valueOr(intent, "focus_Team_idx", 0), 1);
    EXPECT_FALSE(intent.contains("isMulti"));  // only for event stages
    EXPECT_EQ(dialog->_getBackScene(), SCENE_LOCAL_MAP);
}

TEST_F(DialogSetupTest, TheBackKeyClosesTheDetailsBeforeTheDialog)
{
    openStage(1, 101);
    int32_t closes = 0;
    // Counts the closings of the set-up dialog itself. Back is pressed twice below, but the first
    // press must leave this at 0 for the final count to be 1.
    dialog->setCloseBeginCallback([&] { ++closes; });
    tap(dialog->getLayout()["pq_TipsButton/Button"].get());
    stepSeconds(1);
    ASSERT_NE(dialog->find("//pq_CharaName"), nullptr);
    pressBack();  // the details go
    stepFrames(2);
    // The lookup goes through optional because the node is expected to be gone by now.
    EXPECT_EQ(dialog->getLayout().optional("//pq_CharaName").get(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    pressBack();
    stepFrames(2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(closes, 1);
}

TEST_F(DialogSetupTest, ADescentStageOutOfItsTermSaysSoAndInItTheBackKeyClosesOnlyTheQuestion)
{
    // The sample's descent event runs from January to March; the game's clock stands in the December before it.
    constexpr int64_t DECEMBER_TENTH = 1765335600;  // 2025-12-10 12:00 in the game's time zone
    // The clock is set before the dialog is built, so the whole first half runs outside the
    // event's term.
    HttpContext::getInstance()->setServerTime(DECEMBER_TENTH);
    dialog = show(DialogSetup::create());
    dialog->setTouchManager(&lock);
    dialog->setup(0, true);
    dialog->setServerAPICall(&call);
    dialog->setupStageAdvent(903, 9001);
    dialog->openDialog();
    stepFrames(2);
    EXPECT_FALSE(dialog->isEventInSession(903));
    EXPECT_FALSE(dialog->isEventInSession(12345));  // no such event

    // Taps play, lets a second pass and returns whatever dialog the set-up then has open, which is
    // null if there is none.
    const auto pressPlay = [this] {
        tap(dialog->getLayout()["pq_PlayButton/Button"].get());
        stepSeconds(1);
        return dialog->getOpenChildDialog();
    };
    DialogBase* message = pressPlay();
    ASSERT_NE(message, nullptr);
    EXPECT_NE(dynamic_cast<DialogResult*>(message), nullptr);
    // Outside the term the message is all that happens: no begin request may be under way.
    EXPECT_FALSE(call.isConnecting());
    // The message has to go before play is pressed again, so that the next open child can be the
    // question.
    message->closeDialog(true);

    constexpr int64_t FEBRUARY_TENTH = 1770692400;  // 2026-02-10 12:00 in the game's time zone
    // Only the clock moves; the dialog is not set up again. The term is therefore checked at the
    // time of asking and not remembered from the set-up.
    HttpContext::getInstance()->setServerTime(FEBRUARY_TENTH);
    // Stamina is filled up so that a shortage does not come in the way of the question.
    AccountData::getInstance()->getUserData().stamina = 20;
    AccountData::getInstance()->getUserData().stamina_max = 20;
    EXPECT_TRUE(dialog->isEventInSession(903));
    DialogBase* question = pressPlay();
    ASSERT_NE(dynamic_cast<DialogPlayStageConfirm*>(question), nullptr);
    EXPECT_TRUE(question->isVisible());
    pressBack();
    stepFrames(2);
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    // Besides hiding the question, the back key must clear the set-up's record of an open child,
    // and it must not start the call.
    EXPECT_EQ(dialog->getOpenChildDialog(), nullptr);
    EXPECT_FALSE(call.isConnecting());
}

TEST_F(DialogSetupTest, AFailedBeginForgetsThePlayedStageThatItWrote)
{
    UserPreferences& preferences = *UserPreferences::getInstance();
    openStage(3, 103);
    dialog->calcStart();
    // The played stage is written as soon as the start is worked out, before any answer. Stage
    // number 3 is stored as 2, counted from 0, while the stage id and the map id are stored as
    // they are. The fallback -1 stands for a missing key.
    EXPECT_EQ(preferences.getIntegerForKey(DialogSetup::KEY_PLAYED_STAGE_NUM, -1), 2);
    EXPECT_EQ(preferences.getIntegerForKey(DialogSetup::KEY_PLAYED_STAGE_ID, -1), 103);
    EXPECT_EQ(preferences.getIntegerForKey(DialogSetup::KEY_MAP_ID, -1), 1);

    // There is no server here: the player gives up once the call has failed.
    for (int32_t frame = 0; frame < 60 * 60 && call.isConnecting(); ++frame)
        stepFrames(1);
    // The wait above is capped at 3600 frames, so a call that stays connecting cannot hang the
    // test.
    call.giveUp();
    stepFrames(2);
    // Reading -1 for all three keys shows that the failure took back everything calcStart wrote.
    for (const char* key :
         {DialogSetup::KEY_PLAYED_STAGE_NUM, DialogSetup::KEY_PLAYED_STAGE_ID, DialogSetup::KEY_MAP_ID})
        EXPECT_EQ(preferences.getIntegerForKey(key, -1), -1) << key;
    EXPECT_TRUE(dialog->isVisible());
    // The touch lock must be released after the failure, or the dialog would stay on screen
    // without reacting.
    EXPECT_FALSE(lock.getIsTouch());
}

TEST_F(DialogSetupTest, EachLiveStageGetsOneTicketButtonInPlaceOfTheStagesBefore)
{
    dialog = show(DialogSetup::create());
    dialog->setTouchManager(&lock);
    dialog->setup(0, true);
    dialog->setupStageLive(501, 1, 101, nullptr);
    // The second call on the same dialog has to replace the button of the first. If it merely
    // added one, the count below would be 2.
    dialog->setupStageLive(501, 2, 102, nullptr);
    const ui::Element holder = dialog->getLayout()["pq_LivePlayButtonNode"];
    EXPECT_TRUE(holder.isVisible());
    EXPECT_FALSE(dialog->getLayout()["pq_PlayButton"].isVisible());
    int32_t tickets = 0;
    // A child counts only if it contains the ticket button's path, so other nodes in the holder do
    // not disturb the result.
    for (Node* child : holder->getChildren())
        tickets += child->tryFind("LivePlayButton/Button") ? 1 : 0;
    EXPECT_EQ(tickets, 1);
}

/// The pairs of a begin request after the common fields, as "key=value" joined by "&".
std::string beginBody(eGameMode mode, int32_t teamNo, const std::vector<int32_t>& items = {})
{
    // The stage 101 and the event 903 are fixed; mode, team and items are what the tests vary. The
    // event id shows up in the text just for the modes that send it.
    const std::unique_ptr<PostDataKVS_Interface> record = DialogSetup::_makeBeginRecord(mode, 101, 903, teamNo, items);
    std::string body;
    bool afterCommon = false;
    for (const auto& [key, value] : *record->toPostDataKVS()) {
        // Once m_stage_id has been seen the flag stays true, so everything from that key on is
        // kept in the order of sending. A field placed before it would be dropped as a common one.
        afterCommon |= key == "m_stage_id";
        if (afterCommon)
            body += (body.empty() ? "" : "&") + key + "=" + value;
    }
    return record->getApiName() + " " + body;
}

TEST_F(DialogSetupTest, TheBeginRequestTakesTheHelperOnlyWithItsOwnTeam)
{
    AccountData& account = *AccountData::getInstance();
    HelperUserData helper;
    helper.u_user_id = 4321;
    helper.auid = 9;
    helper.m_unit_id = 6;
    helper.unit_level = 35;
    // The helper comes second in the list, which is where help_list_no=2 below comes from.
    account.setHelperUserData({HelperUserData{.auid = 8}, helper});
    // Team index and slot count from 0 here and from 1 in the request: 1 and 2 become team_no=2
    // and help_pos=3.
    ASSERT_TRUE(account.setSelectHelperUser(1, &helper, 2));  // the second team's third slot

    // The helper belongs to team 2, so beginning with team 1 sends position 0 and leaves out the
    // user id and the list number.
    EXPECT_EQ(beginBody(eGameMode::Normal, 1), "beginStage m_stage_id=101&team_no=1&help_pos=0");
    EXPECT_EQ(beginBody(eGameMode::Normal, 2, {21}),
              "beginStage m_stage_id=101&m_item_id=21&help_user_id=4321&team_no=2&help_pos=3&help_list_no=2");
    EXPECT_EQ(beginBody(eGameMode::Advent, 1),
              "beginEventAdventStage m_stage_id=101&team_no=1&help_pos=0&event_id=903");
    // A live request names the helper's unit and level as well, and calls the position
    // help_unit_pos.
    EXPECT_EQ(beginBody(eGameMode::Live, 2),
              "liveBeginStage m_stage_id=101&team_no=2&help_unit_id=6&help_unit_level=35&help_user_id=4321&event_id=903"
              "&help_unit_pos=3&help_list_no=2");

    account.resetSelectHelperUser();
    // Without a helper the live request still sends unit, level and user id, as zeros; just the
    // list number is left out.
    EXPECT_EQ(beginBody(eGameMode::Live, 1),
              "liveBeginStage m_stage_id=101&team_no=1&help_unit_id=0&help_unit_level=0&help_user_id=0&event_id=903"
              "&help_unit_pos=0");
}

TEST(PlayStageConfirmNumbers, GroupDigitsOnlyWithCommas)
{
    // Commas split off groups of three from the right, so 999 has none and 1234567 becomes
    // 1,234,567. With the flag off the digits stay as they are.
    for (const auto& [number, comma, text] : {std::tuple{30, true, "30"},
                                              {999, true, "999"},
                                              {1000, true, "1,000"},
                                              {1234567, true, "1,234,567"},
                                              {1234567, false, "1234567"}}) {
        EXPECT_EQ(DialogPlayStageConfirm::formatNumber(number, comma), text) << number;
    }
}

class PlayStageConfirmTest : public support::GameTest {
protected:
    // Sets the dialog up without opening it; a test that needs taps calls openDialog itself.
    DialogPlayStageConfirm* make()
    {
        auto* confirm = show(DialogPlayStageConfirm::create());
        confirm->setTouchManager(&lock);
        confirm->setup();
        return confirm;
    }

    // The result of find is used unchecked, so the path has to name an existing text node.
    static std::string textOf(DialogPlayStageConfirm* confirm, const std::string& path)
    {
        return confirm->find<Text>("//" + path)->getString();
    }

    TouchManager lock;
};

TEST_F(PlayStageConfirmTest, WhatIsHeldShowsNoMoreThan999AndTheKindOfCostOnce)
{
    DialogPlayStageConfirm* confirm = make();
    // The first number is what is needed and the second what is held. The held 1500 is cut to 999
    // for display.
    confirm->setDrawValue(30, 1500, DialogPlayStageConfirm::CONSUME_STAMINA, true);
    EXPECT_EQ(textOf(confirm, "NeedNode/pq_Num"), "30");
    EXPECT_EQ(textOf(confirm, "OwnNode/pq_Num"), "999");
    EXPECT_TRUE(confirm->find("//NeedNode/pq_TitleText")->isVisible());

    confirm->setDrawValue(6, 2, DialogPlayStageConfirm::CONSUME_LIVE_TICKET, true);
    EXPECT_EQ(confirm->getLastConsumeType(), DialogPlayStageConfirm::CONSUME_LIVE_TICKET);
    EXPECT_FALSE(confirm->find("//NeedNode/pq_TitleText")->isVisible());
    // The icon is taken to be the last child of its node.
    auto* icon = dynamic_cast<Sprite*>(confirm->find("//NeedNode/pq_IconNode")->getChildren().back());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    // Hiding the icon by hand leaves a mark: if setting the same kind again redrew it, it would be
    // visible again. The number must change all the same, from 6 to 7.
    icon->setVisible(false);
    confirm->setDrawValue(7, 3, DialogPlayStageConfirm::CONSUME_LIVE_TICKET, true);  // the same kind again
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(textOf(confirm, "NeedNode/pq_Num"), "7");

    // Drawing by object type does not cut the held amount at 999, so 1500 appears in full with its
    // comma. It also sets the last kind back to -1.
    confirm->setDrawValueByServerObjectType(5, 1500, ServerObjectType_Item, 21, true);
    EXPECT_EQ(textOf(confirm, "OwnNode/pq_Num"), "1,500");
    EXPECT_EQ(confirm->getLastConsumeType(), -1);
}

TEST_F(PlayStageConfirmTest, DecidingClosesTheDialogBeforeItsCallbackRuns)
{
    DialogPlayStageConfirm* confirm = make();
    bool closedFirst = false;
    // Visibility is sampled at the moment the callback runs. The flag starts as false, so it also
    // stays false if the callback does not run at all.
    confirm->setDecidedFunc([&] { closedFirst = !confirm->isVisible(); });
    confirm->openDialog();
    stepSeconds(1);
    tap(confirm->find("//pq_Button2/Button"));
    stepFrames(2);
    EXPECT_TRUE(closedFirst);
    EXPECT_FALSE(confirm->execCanceledFunc());  // none was set
}

class StageDetailTest : public support::GameTest {};

TEST_F(StageDetailTest, WithoutMissionsThereAreTwoPagesAndTheLoopStartsOnTheBosses)
{
    auto* detail = show(DialogStageDetail::create());
    detail->setup(110, false);
    EXPECT_EQ(detail->getPageController()->getPageCount(), 2);
    // The page is checked by its tag and not by its index, and -1 comes back if there is no tag to
    // give.
    EXPECT_EQ(detail->getPageController()->getPageTag(detail->getCurrentPageIndex(), -1),
              DialogStageDetail::MODE_ENEMY);
    EXPECT_FALSE(detail->getContent(DialogStageDetail::MODE_MISSION));

    auto* withMissions = show(DialogStageDetail::create());
    withMissions->setup(110, true);
    EXPECT_EQ(withMissions->getPageController()->getPageCount(), 3);
}

TEST_F(StageDetailTest, EachArrowTurnsOnePageInThePageControllersOwnTime)
{
    auto* detail = show(DialogStageDetail::create());
    detail->setup(110, true);
    stepSeconds(1);
    const HolizontalLoopPageController* pages = detail->getPageController();
    for (const auto& [button, step] :
         {std::pair{DialogStageDetail::BUTTON_NEXT, 1}, {DialogStageDetail::BUTTON_BACK, -1}}) {
        const int32_t before = detail->getCurrentPageIndex();
        detail->onButtonAction(button);
        ASSERT_TRUE(pages->isAutoScrolling());
        // The refused press must not be queued either, or the index below would be two pages on.
        detail->onButtonAction(button);  // refused while the page turns
        int32_t frames = 0;
        // The limit of 60 frames ends the loop if the scroll does not stop.
        while (pages->isAutoScrolling() && frames < 60) {
            stepFrames();
            ++frames;
        }
        EXPECT_EQ(frames, 18) << "300 ms";
        // Adding 3 keeps the remainder from going negative: back from page 0 gives (0 - 1 + 3) % 3
        // = 2, and next from page 2 gives 0.
        EXPECT_EQ(detail->getCurrentPageIndex(), (before + step + 3) % 3);
    }
}

TEST_F(StageDetailTest, ATabShowsItsBossAndAnEmptyBattleIsIgnored)
{
    auto* detail = show(DialogStageDetail::create());
    detail->setup(105, true);  // bosses in battles 1 and 2 only
    const ui::Element enemy = detail->getContent(DialogStageDetail::MODE_ENEMY);
    EXPECT_TRUE(enemy["2ndNode"].isVisible());
    EXPECT_FALSE(enemy["3rdNode"].isVisible());
    // Tabs count from 0, so tab 1 is the second battle and its nodes are the ones named 2nd.
    detail->setEnemyDetailTab(1, 105);
    EXPECT_EQ(detail->getCurrentEnemyTab(), 1);
    EXPECT_EQ(enemy["window/BgClipping/pq_CharaName"].as<Text>()->getString(), "Ponpoko");
    EXPECT_TRUE(enemy["2ndNode/2nd_On"].isVisible());
    EXPECT_FALSE(enemy["1stNode/1st_On"].isVisible());
    // The third battle of this stage has no boss, so the request is dropped and tab 1 stays
    // chosen.
    detail->setEnemyDetailTab(2, 105);
    EXPECT_EQ(detail->getCurrentEnemyTab(), 1);
}

TEST(StageDetailWeakPoints, EachAttributeIsBeatenByTheOneBeforeItInTheCircle)
{
    // Followed round, 1 is beaten by 4, 4 by 2, 2 by 3 and 3 by 1. Values outside 1 to 4, such as
    // 0 and 9, fall back to 1.
    for (const auto& [attribute, weakness] : {std::pair{1, 4}, {2, 3}, {3, 1}, {4, 2}, {0, 1}, {9, 1}})
        EXPECT_EQ(DialogStageDetail::weakPointAttribute(attribute), weakness) << attribute;
}

TEST_F(StageDetailTest, EachDropIsListedOnceAndTheRareOnesApart)
{
    std::vector<DialogStageDetail::st_drop_item_info> normal;
    std::vector<DialogStageDetail::st_drop_item_info> rare;
    DialogStageDetail::_prepareDropVector(110, normal, rare);
    // An empty normal list would let the checks below pass without comparing anything. The rare
    // list carries no such guard.
    ASSERT_FALSE(normal.empty());
    for (const auto* list : {&normal, &rare}) {
        for (size_t i = 0; i < list->size(); ++i) {
            // Starting at i + 1 compares each pair once and keeps an entry from being compared
            // with itself.
            for (size_t j = i + 1; j < list->size(); ++j)
                EXPECT_FALSE((*list)[i] == (*list)[j]) << i << " " << j;
        }
    }
    for (const auto& drop : normal)
        EXPECT_EQ(drop.is_rare, 0);
    for (const auto& drop : rare)
        EXPECT_NE(drop.is_rare, 0);
}

}  // namespace
