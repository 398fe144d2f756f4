#include "shell/guide/TutorialOutGame.h"
#include "base/platform/UserPreferences.h"
#include "net/call/ServerAPICall.h"
#include "parts/drama/CharaGekiLayer.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"
#include "support/MasterData.h"

#include <fmt/format.h>

using namespace engine;
using Tutorial = TutorialOutGame;

namespace {

/// One step of a tutorial table; its id is its step.
struct Step {
    int32_t step, next, scene, dialogStage, clearStage, bits;
};

/// Loads a tutorial table of these steps.
void loadSteps(support::MasterData& master, std::initializer_list<Step> steps)
{
    std::string rows;
    for (const Step& s : steps)
        rows +=
            fmt::format(R"({}{{"id": {}, "tutorial_id": 0, "step": {}, "next_step": {}, "scenario_group_id": 0,
            "scene_id": {}, "dialog_stage_id": {}, "clear_stage_id": {}, "bit_map": {}}})",
                        rows.empty() ? "" : ",", s.step, s.step, s.next, s.scene, s.dialogStage, s.clearStage, s.bits);
    master.write("tutorial_data", "[" + rows + "]").load();
}

class OutOfBattleTutorial : public support::GameTest {
protected:
    OutOfBattleTutorial() { Tutorial::clear(); }
    ~OutOfBattleTutorial() override { Tutorial::clear(); }

    UserPreferences& saved() { return *UserPreferences::getInstance(); }

    /// A fresh process on these preferences.
    void restart() { Tutorial::clear(); }

    void finishOpening() { Tutorial::setOpeningTutorialFlag(Tutorial::OPENING_LAST_DOWNLOAD, true); }

    /// Taps through whatever drama shows, and tells whether one did.
    bool tapThroughDramas()
    {
        bool any = false;
        for (int32_t i = 0; i < 20 && CharaGekiLayer::isCharagekiPlay; ++i) {
            any = true;
            tap(Vec2(320, 900));
            stepSeconds(0.5f);
        }
        return any;
    }

    ServerAPICall api;
};

TEST_F(OutOfBattleTutorial, TheFirstStepIsEightAndOnlyNinetyNineEndsIt)
{
    EXPECT_EQ(Tutorial::getLocalSaveTutorialStepReadOnly(), 8);
    EXPECT_FALSE(Tutorial::isFirstTimeTutorialAllEnded());
    for (const auto& [step, ended] : {std::pair{98, false}, {99, true}, {100, false}}) {
        saved().setIntegerForKey("tutori_step", step);
        restart();
        EXPECT_EQ(Tutorial::isFirstTimeTutorialAllEnded(), ended) << step;
    }
}

TEST_F(OutOfBattleTutorial, FlagsAddUpOverARestart)
{
    Tutorial::setTutorialOtherBitFlagClearStage(6);
    EXPECT_EQ(saved().getIntegerForKey("tutori_bit_flag"), 0);
    Tutorial::setTutorialOtherBitFlagClearStage(1);
    EXPECT_FALSE(Tutorial::getTutorialOtherBitFlag(3));
    restart();
    Tutorial::setTutorialOtherBitFlagClearStage(2);
    EXPECT_TRUE(Tutorial::getTutorialOtherBitFlag(3));
    Tutorial::setTutorialOtherBitFlagClearStage(5);
    restart();
    Tutorial::setTutorialOtherBitFlag(Tutorial::FLAG_GACHA_DRAWN);
    EXPECT_EQ(saved().getIntegerForKey("tutori_bit_flag"), 1 | 2 | 16 | 32);
}

TEST_F(OutOfBattleTutorial, IdListsSkipWhatIsNoIdAndAppendOnce)
{
    saved().setStringForKey("tutori_indeiviual_played_id_list", "100,abc,-3,103");
    EXPECT_TRUE(Tutorial::getTutorialIndividualPlayed(Tutorial::TUTORIAL_BINGO));
    EXPECT_TRUE(Tutorial::getTutorialIndividualPlayed(Tutorial::TUTORIAL_ORGANIZATION));
    EXPECT_FALSE(Tutorial::getTutorialIndividualPlayed(static_cast<Tutorial::eOUTGAME_TUTORIAL>(3)));
    Tutorial::setTutorialIndividualPlayed(Tutorial::TUTORIAL_MULTI_ROOM_LIST);
    Tutorial::setTutorialIndividualPlayed(Tutorial::TUTORIAL_BINGO);
    Tutorial::setTutorialIndividualPlayed(static_cast<Tutorial::eOUTGAME_TUTORIAL>(0));
    EXPECT_EQ(saved().getStringForKey("tutori_indeiviual_played_id_list"), "100,103,105");

    EXPECT_FALSE(Tutorial::isOpeningTutorialAllEnded());
    for (const auto id :
         {Tutorial::OPENING_NAME_ENTRY, Tutorial::OPENING_FIRST_DOWNLOAD, Tutorial::OPENING_LAST_DOWNLOAD})
        Tutorial::setOpeningTutorialFlag(id, true);
    Tutorial::setOpeningTutorialFlag(Tutorial::OPENING_FIRST_DOWNLOAD, false);
    EXPECT_EQ(saved().getStringForKey("opening_tutorial_id_list"), "1,7");
    EXPECT_TRUE(Tutorial::isOpeningTutorialAllEnded());
}

TEST_F(OutOfBattleTutorial, AFeatureExplainsItselfOnceAndOnlyAfterTheFirstTimeTutorial)
{
    Node* screen = show(Node::create());
    EXPECT_FALSE(Tutorial::playTutorialOutGameIndividual(screen, Tutorial::TUTORIAL_EVENT));
    EXPECT_FALSE(Tutorial::getTutorialIndividualPlayed(Tutorial::TUTORIAL_EVENT));
    EXPECT_EQ(screen->getChildCount(), 0);

    saved().setIntegerForKey("tutori_step", 99);
    restart();
    int32_t ended = 0;
    EXPECT_TRUE(Tutorial::playTutorialOutGameIndividual(screen, Tutorial::TUTORIAL_EVENT, {}, [&] { ++ended; }));
    stepFrames();
    EXPECT_TRUE(Tutorial::getIsTutorialPlaying());
    EXPECT_TRUE(tapThroughDramas());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Tutorial::getIsTutorialPlaying());
    EXPECT_EQ(screen->getChildCount(), 0);
    EXPECT_FALSE(Tutorial::playTutorialOutGameIndividual(screen, Tutorial::TUTORIAL_EVENT, {}, [&] { ++ended; }));
    EXPECT_EQ(ended, 1);
}

TEST_F(OutOfBattleTutorial, ASequenceStopsAtTheFirstThatWasSeen)
{
    saved().setIntegerForKey("tutori_step", 99);
    saved().setStringForKey("tutori_indeiviual_played_id_list", "103");
    Tutorial::playTutorialSequence(
        show(Node::create()), {Tutorial::TUTORIAL_EVENT, Tutorial::TUTORIAL_ORGANIZATION, Tutorial::TUTORIAL_MISSION});
    tapThroughDramas();
    EXPECT_EQ(saved().getStringForKey("tutori_indeiviual_played_id_list"), "103,101");
}

TEST_F(OutOfBattleTutorial, TheFirstStepsLeadFromHomeOverTheMapsIntoTheFirstStage)
{
    CustomSceneManager* scenes = CustomSceneManager::getInstance();
    scenes->toReplaceSceneDirect(SCENE_HOME, Scene::create());
    stepFrames();
    Node* home = show(Node::create());
    EXPECT_FALSE(Tutorial::playTutorialOutGameFirstTime(home, &api));  // the opening is not over
    finishOpening();
    Tutorial::setServerSavedTutorialStep(1000);  // nothing to report: the server is past it

    // Each screen's drama ends on the button that leads on: Stages, the first flag, then Play and Yes.
    const struct {
        eSceneID scene;
        int32_t buttons;
        int32_t savedAfter;
    } road[] = {{SCENE_HOME, 1, 9}, {SCENE_WORLD_MAP, 1, 10}, {SCENE_LOCAL_MAP, 2, 11}};
    for (const auto& [scene, buttons, savedAfter] : road) {
        SCOPED_TRACE(scene);
        scenes->toReplaceSceneDirect(scene, Scene::create());
        stepFrames();
        Node* screen = show(Node::create());
        int32_t ended = 0;
        ASSERT_TRUE(Tutorial::playTutorialOutGameFirstTime(screen, &api, {}, [&] { ++ended; }));
        stepFrames();
        EXPECT_TRUE(Tutorial::getIsTutorialPlaying());
        EXPECT_TRUE(tapThroughDramas());  // taps alone do not get past a button's wait
        for (int32_t button = 0; button < buttons; ++button) {
            EXPECT_EQ(ended, 0);
            engine::events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
            tapThroughDramas();
        }
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(saved().getIntegerForKey("tutori_step"), savedAfter);
        EXPECT_FALSE(Tutorial::isFirstTimeTutorialAllEnded());
        if (scene == SCENE_WORLD_MAP) {
            EXPECT_EQ(Tutorial::getCurrentStepStageId(), 101);  // the area map opens the first stage's set-up
        }
    }

    // Until the first stage has been cleared the area map goes back to its set-up.
    EXPECT_EQ(Tutorial::getResumeTutorialStepByStageClear(11), 10);
    EXPECT_EQ(Tutorial::getCurrentStepStageId(), 101);
}

TEST_F(OutOfBattleTutorial, ItsNodesAreForgottenWithTheirScene)
{
    Node* screen = show(Node::create());
    Tutorial::createTouchSwallowLayout(screen);
    screen->removeFromParent();
    stepFrames();
    Tutorial::destroyTouchSwallowLayout();  // must not touch what has gone
    Node* next = show(Node::create());
    Tutorial::createTouchSwallowLayout(next);
    Tutorial::destroyTouchSwallowLayout();
    stepSeconds(0.6f);
    EXPECT_EQ(next->getChildCount(), 0);
}

TEST_F(OutOfBattleTutorial, AReportForAStepTheServerIsPastIsNotSent)
{
    Tutorial::setServerSavedTutorialStep(20);
    int32_t done = 0;
    Tutorial::sendTutorialStep(12, true, &api, 0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(api.isConnecting());
    Tutorial::sendTutorialStep(30, true, nullptr, 0, [&] { ++done; });
    EXPECT_EQ(done, 2);
}

class TutorialSteps : public OutOfBattleTutorial {
protected:
    TutorialSteps()
    {
        // 8 -> 9 -> 10 (needs stage 101) -> 11, which the server records -> 99
        loadSteps(master, {{8, 9, 10001, 0, 0, 0},
                           {9, 10, 10006, 101, 0, 0},
                           {10, 11, 10001, 0, 101, 4},
                           {11, 99, 10005, 0, 0, 0},
                           {99, 99, 10001, 0, 0, 0}});
    }

    support::MasterData master;
};

TEST_F(TutorialSteps, AStepWhoseStageIsNotClearedGoesBackOne)
{
    EXPECT_EQ(Tutorial::getResumeTutorialStepByStageClear(10), 9);
    EXPECT_EQ(Tutorial::getResumeTutorialStepByStageClear(11), 11);
    EXPECT_EQ(Tutorial::getResumeTutorialStepByStageClear(50), 50);

    saved().setIntegerForKey("tutori_step", 10);
    EXPECT_EQ(Tutorial::getCurrentStepStageId(), 101);  // that of the step it goes back to
    EXPECT_EQ(Tutorial::getNextStepSceneId(), 10005);
    EXPECT_TRUE(Tutorial::isServerLinkedFirstTimeTutorialStep(11));
    EXPECT_FALSE(Tutorial::isServerLinkedFirstTimeTutorialStep(10));
}

TEST_F(TutorialSteps, TheTitleLeadsToWhereTheServerSaysTheTutorialGoesOn)
{
    saved().setIntegerForKey("tutori_step", 8);
    Tutorial::setServerSavedTutorialStep(10);
    EXPECT_EQ(Tutorial::getTutorialContinueSceneID(), 10005);  // the server has step 10 done: on to 11

    restart();
    Tutorial::setServerSavedTutorialStep(0);
    EXPECT_EQ(Tutorial::getTutorialContinueSceneID(), 10001);

    saved().setIntegerForKey("tutori_step", 99);
    restart();
    EXPECT_EQ(Tutorial::getTutorialContinueSceneID(), SCENE_HOME);
}

TEST_F(TutorialSteps, AnUnfinishedTutorialTakesTheServersStepWhenTheirsDiffer)
{
    saved().setIntegerForKey("tutori_step", 11);
    Tutorial::setIllegalConnectionFixFirstTimeTutorialStep(9);
    EXPECT_EQ(saved().getIntegerForKey("tutori_step"), 9);
    saved().setIntegerForKey("tutori_step", 99);
    restart();
    Tutorial::setIllegalConnectionFixFirstTimeTutorialStep(9);
    EXPECT_EQ(saved().getIntegerForKey("tutori_step"), 99);
}

class GachaLesson : public OutOfBattleTutorial {
protected:
    GachaLesson()
    {
        // home 8 -> gacha 13, the lesson's draw, which the server ends -> gacha 14, its closing words -> home 15 -> 99;
        // each names a stage of its own number, which tells the step that stands
        loadSteps(
            master,
            {{8, 13, 10001, 8, 0, 2}, {13, 14, 10013, 13, 0, 6}, {14, 15, 10013, 14, 0, 2}, {15, 99, 10001, 15, 0, 2}});
        finishOpening();
        Tutorial::setServerSavedTutorialStep(1000);  // nothing to report
    }

    void startAt(int32_t step, bool drawn)
    {
        saved().setIntegerForKey("tutori_step", step);
        saved().setIntegerForKey("tutori_bit_flag", drawn ? Tutorial::FLAG_GACHA_DRAWN : 0);
        restart();
    }

    support::MasterData master;
};

// The lesson's draw is free once. A draw made in the tutorial (the lesson's, or the day's free single after it) ends
// the lesson on this device, wherever the saved step stands; without one, the steps run as the table has them.
TEST_F(GachaLesson, ADrawMadeInTheTutorialEndsTheLessonForGood)
{
    const struct {
        int32_t saved;
        bool drawn;
        bool plays;
        int32_t playing;  // the step shown on the gacha
    } cases[] = {
        {13, false, true, 13},  // the lesson
        {14, true, true, 14},   // back from its show: the closing words
        {13, true, true, 14},   // the draw has been made: on to the closing words, not to the single
        {15, true, false, 15},  // back from a later draw: the machine is the player's
        {15, false, true, 13},  // no draw in the tutorial: the walk back finds the lesson
    };
    CustomSceneManager* scenes = CustomSceneManager::getInstance();
    for (const auto& [saved, drawn, plays, playing] : cases) {
        SCOPED_TRACE(testing::Message() << "step " << saved << (drawn ? ", drawn" : ""));
        startAt(saved, drawn);
        scenes->toReplaceSceneDirect(SCENE_GACHA, Scene::create());
        stepFrames();
        EXPECT_EQ(Tutorial::playTutorialOutGameFirstTime(show(Node::create()), &api), plays);
        EXPECT_EQ(Tutorial::getLocalSaveTutorialStepReadOnly(), saved);  // nothing moves the saved step back
        EXPECT_EQ(Tutorial::getCurrentStepStageId(), playing);
    }
}

TEST_F(OutOfBattleTutorial, TheSavedStateIsAFixedTextWithItsHash)
{
    EXPECT_FALSE(Tutorial::checkHashMatch());
    saved().setIntegerForKey("tutori_step", 12);
    saved().setStringForKey("tutori_indeiviual_played_id_list", "100,103");
    saved().setStringForKey("opening_tutorial_id_list", "1,2,7");
    const std::string text = Tutorial::toString();
    EXPECT_EQ(text, "{\n"
                    "    \"tutori_step\": 12,\n"
                    "    \"tutori_bit_flag\": 0,\n"
                    "    \"tutori_indeiviual_played_id_list\": \"100,103\",\n"
                    "    \"opening_tutorial_id_list\": \"1,2,7\"\n"
                    "}");
    Tutorial::saveHash();
    EXPECT_TRUE(Tutorial::checkHashMatch());
    EXPECT_EQ(saved().getStringForKey("tutorial_hash").size(), 64);
    Tutorial::setTutorialIndividualPlayed(Tutorial::TUTORIAL_ACCESSORY);
    EXPECT_FALSE(Tutorial::checkHashMatch());

    EXPECT_TRUE(Tutorial::fromString(text));
    EXPECT_EQ(Tutorial::toString(), text);
    EXPECT_FALSE(Tutorial::fromString(R"({"tutori_step": 20, "opening_tutorial_id_list": "1"})"));
    EXPECT_EQ(saved().getIntegerForKey("tutori_step"), 20);
    EXPECT_EQ(saved().getStringForKey("opening_tutorial_id_list"), "");
    EXPECT_FALSE(Tutorial::fromString("not json"));
}

}  // namespace
