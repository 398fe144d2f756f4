/*
 * Runs the result scene on a finished sample battle and checks which page it opens first, which
 * pages wait behind it, and how input, skipping and events move it on. The fixture's open() puts a
 * controller, the end-of-stage JSON and the way back into one setting, which the scene is given in
 * initWithIntent before it is shown. The account's stage info decides whether missions are still
 * open, so a test sets it before the scene is built. A second fixture leaves the scene out and
 * checks the bottom buttons and name panels for a multiplayer room.
 */
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageSettingData.h"
#include "data/account/AccountData.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/ResultLayer.h"
#include "screens/result/ResultLayer_Base.h"
#include "screens/result/ResultLayer_Treasure.h"
#include "screens/result/UIResultBottomSet.h"
#include "support/BattleDriver.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ResultIconNode.h"

using namespace engine;

namespace {

using Page = ResultLayer::eResultPage;

constexpr int32_t MISSION_STAGE = 104;
constexpr int32_t RANKED_STAGE = 9401;  // no missions
constexpr const char* DROPS = R"({"drop_list": [{"drop_type": 5, "param00": 5, "param01": 1, "is_rare": 0}]})";
// Four boxes leave room to watch two more open after the first count: the skip test starts from at
// most 2, and 2 + 2 = 4.
constexpr const char* FOUR_DROPS = R"({"drop_list": [{"drop_type": 5, "param00": 1, "param01": 1, "is_rare": 0},
    {"drop_type": 5, "param00": 2, "param01": 2, "is_rare": 0}, {"drop_type": 5, "param00": 3, "param01": 3, "is_rare": 1},
    {"drop_type": 5, "param00": 4, "param01": 4, "is_rare": 0}]})";

class ResultScene : public support::GameTest {
protected:
    ResultScene()
    {
        support::giveSampleTeam(*AccountData::getInstance());
        UserData& user = AccountData::getInstance()->getUserData();
        user.level = 10;
        user.total_exp = 1300;
    }

    // Without cleared the battle keeps the result it started with, which the scene takes as a
    // failure. The stage info must be in the account before this call, because the first page is
    // already chosen when it returns.
    ResultLayer* open(bool cleared, const std::string& endAnswer, int32_t stageId = MISSION_STAGE)
    {
        Ref<ResultSettingData> setting = ResultSettingData::create();
        setting->mController = support::startSampleBattle(stageId);
        if (cleared)
            setting->mController->progress.result = eStageResult::Cleared;
        setting->endStageResponse = endAnswer;
        setting->backSceneId = SCENE_HOME;
        auto* scene = make<ResultLayer>();
        scene->initWithIntent(nullptr, setting.get());
        return show(scene);
    }
};

TEST_F(ResultScene, AClearShowsTheOpenMissionsBeforeTheTreasure)
{
    // Only star1 is recorded, so the other two missions count as open and their page goes ahead of
    // the treasure, which waits in the queue.
    AccountData::getInstance()->setResponseStageInfo({{.m_stage_id = MISSION_STAGE, .star1 = 1}});
    ResultLayer* scene = open(true, DROPS);
    EXPECT_EQ(scene->getCurrentPage(), Page::StageMission);
    EXPECT_EQ(scene->getQueuedPages(), std::vector<Page>{Page::Treasure});
    EXPECT_EQ(scene->getNextSceneId(), SCENE_HOME);
}

// All three stars are in, so no mission is open, and a failed battle gets no treasure page even
// though the answer holds a drop.
TEST_F(ResultScene, AFailureWithNothingToShowGoesStraightToTheEnd)
{
    AccountData::getInstance()->setResponseStageInfo(
        {{.m_stage_id = MISSION_STAGE, .star1 = 1, .star2 = 1, .star3 = 1}});
    ResultLayer* scene = open(false, DROPS);
    EXPECT_EQ(scene->getCurrentPage(), Page::None);
    EXPECT_TRUE(scene->getPageStack().empty());
    EXPECT_TRUE(scene->getQueuedPages().empty());
}

TEST_F(ResultScene, AFailureStillShowsTheMissionsThatAreOpen)
{
    // An empty list holds no record of the stage, and missing stars count as open missions.
    AccountData::getInstance()->setResponseStageInfo({});
    ResultLayer* scene = open(false, DROPS);
    EXPECT_EQ(scene->getCurrentPage(), Page::StageMission);
    EXPECT_TRUE(scene->getQueuedPages().empty());
}

// The stage info is as empty as in the test above, so the different first page comes from the
// stage and its mode. The setting is built by hand because open() has no parameter for the game
// mode.
TEST_F(ResultScene, AStageWithoutMissionsHasNoMissionPageEvenBeforeItsFirstPlay)
{
    AccountData::getInstance()->setResponseStageInfo({});
    Ref<ResultSettingData> setting = ResultSettingData::create();
    setting->mController = support::startSampleBattle(RANKED_STAGE, eGameMode::EndContents);
    ASSERT_TRUE(setting->mController);
    setting->mController->progress.result = eStageResult::Cleared;
    setting->backSceneId = SCENE_HOME;
    auto* scene = make<ResultLayer>();
    scene->initWithIntent(nullptr, setting.get());
    show(scene);
    EXPECT_EQ(scene->getCurrentPage(), Page::Battle);
}

TEST_F(ResultScene, SkipModeDropsThePagesThatAreLeft)
{
    AccountData::getInstance()->setResponseStageInfo({});
    ResultLayer* scene = open(true, DROPS);
    // The queue has to hold a page first, or the empty queue at the end would prove nothing.
    ASSERT_EQ(scene->getQueuedPages(), std::vector<Page>{Page::Treasure});
    // The call is static and names no scene, yet the open one picks the mode up.
    ResultLayer::setSkipMode();
    EXPECT_TRUE(scene->isSkipMode());
    stepFrames(2);
    pressBack();  // the mission page has no steps, so the key ends it
    stepFrames(2);
    EXPECT_TRUE(scene->getPageStack().empty());
    EXPECT_TRUE(scene->getQueuedPages().empty());
}

TEST_F(ResultScene, TheOkButtonEndsAPageOnlyOnceItIsWhite)
{
    AccountData::getInstance()->setResponseStageInfo({});
    ResultLayer* scene = open(true, DROPS);
    UIResultBottomSet* buttons = scene->getBottomSet();
    Widget* ok = buttons->getButton(UIResultBottomSet::BUTTON_OK);
    // getButton finds the widget while isExist is still false: for OK, isExist tells whether the
    // button has turned white, not whether it was built.
    ASSERT_TRUE(ok);
    EXPECT_FALSE(buttons->isExist(UIResultBottomSet::BUTTON_OK));
    EXPECT_FALSE(buttons->isExist(UIResultBottomSet::BUTTON_STAMP));  // no stamps alone

    // Enabling and disabling again before the tint: it stays grey.
    scene->setEnabledButtonOK(true);
    scene->setEnabledButtonOK(false);
    stepSeconds(1);
    EXPECT_FALSE(buttons->isExist(UIResultBottomSet::BUTTON_OK));

    // The bonus of the newly stamped missions holds the page until the player closes it.
    ASSERT_TRUE(stepUntil([&] { return scene->tryFind("//StageMissionDialog") != nullptr; }));
    stepSeconds(3);
    EXPECT_FALSE(buttons->isExist(UIResultBottomSet::BUTTON_OK));
    pressBack();
    stepFrames(2);
    EXPECT_EQ(scene->tryFind("//StageMissionDialog"), nullptr);

    // With the dialog closed the page enables the button on its own. The tint takes time, so the
    // test polls for it before tapping.
    ASSERT_TRUE(stepUntil([&] { return buttons->isExist(UIResultBottomSet::BUTTON_OK); }));
    tap(ok);
    stepFrames(2);
    EXPECT_EQ(scene->getCurrentPage(), Page::Treasure);
}

TEST_F(ResultScene, TheTopPageRunsTwiceAFrameSoASkipOpensOneMoreBoxEveryFrame)
{
    AccountData::getInstance()->setResponseStageInfo(
        {{.m_stage_id = MISSION_STAGE, .star1 = 1, .star2 = 1, .star3 = 1}});
    ResultLayer* scene = open(true, FOUR_DROPS);
    ASSERT_EQ(scene->getCurrentPage(), Page::Treasure);
    // The cast is unchecked and holds only because the current page was just asserted to be
    // Treasure.
    auto* page = static_cast<ResultLayer_Treasure*>(scene->getTopPage());
    ASSERT_EQ(page->getPreData()->getDrops().size(), 4U);
    // Counts the boxes whose icon is on the "get" animation at the moment of the call, so the
    // result can be compared from frame to frame.
    const auto opening = [page] {
        int32_t boxes = 0;
        for (const auto& work : page->getPreData()->getDrops())
            boxes += work->icon->getTimeline()->getAnimationName() == "get" ? 1 : 0;
        return boxes;
    };

    tap(scene->getBottomSet()->getSkipLayout());
    ASSERT_TRUE(stepUntil([&] { return opening() > 0; }));
    // Polling stops at the first count above zero, which may be 1 or 2. From 2 the next frames
    // give 3 and 4; from 3 no box would be left for the second frame.
    const int32_t first = opening();
    ASSERT_LT(first, 3);
    stepFrames(1);
    EXPECT_EQ(opening(), first + 1);
    stepFrames(1);
    EXPECT_EQ(opening(), first + 2);
}

TEST_F(ResultScene, EventsChangeTheWayOutOnlyWithTheirValue)
{
    AccountData::getInstance()->setResponseStageInfo({});
    ResultLayer* scene = open(true, "");
    // Without a value this event leaves the way out alone; with one it replaces the scene id.
    ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_NEXT_SCENE);
    EXPECT_EQ(scene->getNextSceneId(), SCENE_HOME);
    ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_NEXT_SCENE, SCENE_MULTI_STANDBY);
    EXPECT_EQ(scene->getNextSceneId(), SCENE_MULTI_STANDBY);
    // Here a missing value means yes, and an explicit 0 takes it back.
    ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_DISCONNECT_ON_EXIT);
    EXPECT_TRUE(scene->isDisconnectOnExit());
    ResultLayer::setResultEvent(ResultLayer::RESULT_EVENT_DISCONNECT_ON_EXIT, 0);
    EXPECT_FALSE(scene->isDisconnectOnExit());
    ResultLayer::setResultEvent(std::vector<int32_t>{});
    EXPECT_FALSE(scene->isSkipMode());
}

}  // namespace

namespace {

class ResultNameBand : public support::GameTest {
protected:
    ResultNameBand() { support::giveSampleTeam(*AccountData::getInstance()); }
};

TEST_F(ResultNameBand, EveryPlayerOfTheRoomHasAPanelAndOnlyTheHostKeepsALongName)
{
    Ref<StageSettingData> setting = StageSettingData::create();
    setting->mStageID = 101;
    setting->mConnectType = eGameConnectType::Multi;
    setting->mBeginNonce = 77;
    // This fills mController, which the next line dereferences. The reference is valid only as
    // long as the setting holds the controller.
    ASSERT_TRUE(setting->genStageController());
    StageController& controller = *setting->mController;
    ASSERT_TRUE(controller.isMultiPlayMode());
    controller.getUserDataSet(TeamIndex::Player)->allocTeamData()->userName = "Kanaderu";
    StageUserDataSet* guest = controller.allocGuestDataSet(0);
    // It is the first guest allocated, yet its name is expected on panel 2: the panel follows the
    // place in the room, not the order of allocation.
    guest->roomIndex = 2;
    guest->playerNr = 3;
    guest->allocTeamData()->userName = "Hanabira";

    auto* buttons = show(make<UIResultBottomSet>());
    buttons->init(&controller);
    UIResultUserNames* names = buttons->getUserNames();
    ASSERT_TRUE(names);
    const std::vector<Node*>& panels = names->getPanels();
    ASSERT_EQ(panels.size(), 4U);
    EXPECT_EQ(ui::Element(panels[0])["root/name"].as<Text>()->getString(), "Kanaderu");
    // Both names have eight letters. The player's own stays whole, while the guest's is cut to
    // five and an ellipsis.
    EXPECT_EQ(ui::Element(panels[2])["root/name"].as<Text>()->getString(), "Hanab…");
    // Four panels are built whatever the number of players; places 1 and 3 have nobody and stay
    // hidden.
    EXPECT_FALSE(panels[1]->isVisible());
    EXPECT_FALSE(panels[3]->isVisible());
    // Nobody is in a room here, so every player counts as gone.
    EXPECT_NE(panels[2]->getColor(), colors::white);
    EXPECT_TRUE(buttons->getButton(UIResultBottomSet::BUTTON_STAMP));
    EXPECT_TRUE(buttons->isExist(UIResultBottomSet::BUTTON_STAMP));
}

}  // namespace
