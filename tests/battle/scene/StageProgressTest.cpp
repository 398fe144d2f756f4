/*
 * Follows a battle through its progress, from the curtain to play and on to a win, a defeat or the
 * end. A change is first requested as pending and takes effect at the next update, so some tests
 * call a single process and read the request, while others run whole frames and read the progress
 * reached. Subclasses of the rules bring in a turn limit or a room. The outcome is often forced by
 * setting health, fever or the result directly.
 */
#include "StageSceneRig.h"

#include "net/call/ServerAPICall.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "shell/scene/CustomSceneManager.h"

using enum StageProgress;

namespace {

using StageProgressTest = StageSceneRig;

TEST_F(StageProgressTest, AFreshBattleWalksFromItsCurtainIntoPlay)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(progress(), Start);
    frame();
    // The first frame asks for the set-up and enters it at once.
    EXPECT_EQ(progress(), Setting);
    std::vector<StageProgress> seen{progress()};
    // A progress is noted only when it differs from the last one, so the list shows the order and
    // not how long each lasts. The limit of 600 frames keeps a battle that hangs from looping
    // forever.
    for (int32_t n = 0; n < 600 && progress() != Playing; ++n) {
        frame();
        if (seen.back() != progress())
            seen.push_back(progress());
    }
    EXPECT_EQ(seen, (std::vector{Setting, Opening, StageEnter, EnemyEnter, Playing}));
}

TEST_F(StageProgressTest, APendingProgressWaitsForTheNextUpdateAndNoneIsNoRequest)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(frameUntil(Playing));
    // Start doubles as the mark for no request: asking for it changes nothing, and a pending value
    // of Start in these tests means that nothing is waiting.
    layer->setNextStageProgress(Start);
    layer->updateStageProgress();
    EXPECT_EQ(progress(), Playing);

    layer->setNextStageProgress(GameOver);
    layer->setNextStageProgress(EnemyDefeated);  // the later request wins
    EXPECT_EQ(progress(), Playing);
    // While a request waits, no step is taken, even where one would be.
    controller->progress.current = StageClear;
    layer->stepStageProgress(StageClear);
    EXPECT_EQ(controller->progress.pending, EnemyDefeated);
    layer->updateStageProgress();
    EXPECT_EQ(progress(), EnemyDefeated);
    // The update has used up the request and set the mark back, so the same change is not made
    // twice.
    EXPECT_EQ(controller->progress.pending, Start);
}

TEST_F(StageProgressTest, PlayingNeverMovesOnByItself)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(frameUntil(Playing));
    controller->progress.updateFlags = 0;
    // Leaving play is asked for by updateWinProcess and updateLoseProcess, as the tests below
    // show, and not by this step.
    layer->stepStageProgress(Playing);
    EXPECT_EQ(controller->progress.pending, Start);
}

TEST_F(StageProgressTest, AFeverHoldsOffTheWinUntilItEnds)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(frameUntil(Playing));
    // The boss is down from here on, so the fever alone holds back the win, and the same call
    // succeeds once the level is normal.
    controller->getEnemyTeam()->hp = 0;
    controller->setFeverLevel(FeverLevel::Fever);
    layer->updateWinProcess(0);
    EXPECT_EQ(controller->progress.pending, Start);

    controller->setFeverLevel(FeverLevel::Normal);
    layer->updateWinProcess(0);
    EXPECT_EQ(controller->progress.pending, EnemyDefeated);
}

TEST_F(StageProgressTest, BeatingTheLastEnemyClearsTheStageAndEndsIt)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(frameUntil(Playing));
    // With a further part to come, the fall of this boss would not be the last one, so the rules
    // are moved to the final part first.
    while (controller->checkTransitionNextPart())
        controller->stepStagePart();
    controller->getEnemyTeam()->hp = 0;
    ASSERT_TRUE(frameUntil(StageClear));
    EXPECT_EQ(controller->progress.result, eStageResult::Cleared);
    // The next scene is already settled when the stage is cleared, before the progress reaches
    // Finished.
    EXPECT_EQ(layer->getNextSceneID(), SCENE_RESULT);
    EXPECT_TRUE(frameUntil(Finished));
}

TEST_F(StageProgressTest, ADefeatShowsTheLossAndThenOffersAContinue)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(frameUntil(Playing));
    controller->getPlayerTeam()->hp = 0;
    // Two frames are enough for the empty health to be noticed and for the change to be entered.
    frame(2);
    EXPECT_EQ(progress(), Lost);
    EXPECT_FALSE(layer->isDirectionQueueEmpty());  // the loss is on show
    EXPECT_FALSE(layer->isMenuRunning());
    // The wait ends with the menu or with the progress moving on from Lost, whichever comes first,
    // as the rules decide which of them happens.
    for (int32_t n = 0; n < 600 && !layer->isMenuRunning() && progress() == Lost; ++n)
        frame();
    if (controller->canContinue()) {
        EXPECT_EQ(layer->getTopMenuType(), eStageMenuType::Continue);
        EXPECT_EQ(progress(), Lost);
    } else {
        EXPECT_EQ(progress(), GameOver);
    }
}

// High enough that the limit does not end the battle before it is in play.
constexpr int32_t MANY_TURNS = 100;

/// Rules whose stage allows only so many turns.
class LimitedTurns : public StageController {
public:
    bool checkLimitTotalTurnIsEnabledMode() const override { return true; }
};

TEST_F(StageProgressTest, RunningOutOfTurnsIsADefeatEvenWithHPLeft)
{
    ASSERT_TRUE(start(eGameMode::Normal, nullptr, engine::make<LimitedTurns>()));
    controller->turnClock.totalTurnLimit = MANY_TURNS;
    ASSERT_TRUE(frameUntil(Playing));
    layer->updateLoseProcess(0);
    EXPECT_EQ(controller->progress.pending, Start);
    // The limit is lowered to the turns already counted, so reaching it is enough for a defeat; it
    // need not be passed.
    controller->turnClock.totalTurnLimit = controller->getTotalTurnCount();
    layer->updateLoseProcess(0);
    EXPECT_EQ(controller->progress.pending, Lost);
    EXPECT_GT(controller->getPlayerTeam()->hp, 0);
}

/// Rules of a battle in a room, which the player can always continue; the room is joined once the battle is on.
class RoomRules : public StageController {
public:
    bool isMultiPlayMode() const override { return connected; }
    bool isMultiPlayConnecting() const override { return connected; }
    bool canContinue() const override { return true; }

    // Both questions about the room follow this one switch, so a test can join or leave the room
    // in the middle of a battle.
    bool connected = false;
};

TEST_F(StageProgressTest, InARoomADefeatPlaysOnUntilTheContinueIsOfferedAndThenTheRoomIsMissed)
{
    auto* room = engine::make<RoomRules>();
    ASSERT_TRUE(start(eGameMode::Normal, nullptr, room));
    ASSERT_TRUE(frameUntil(Playing));
    ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
    // Joined only now, with the opening over and the queue empty, so the flags checked below are
    // touched by the loss alone.
    room->connected = true;
    controller->getPlayerTeam()->hp = 0;
    layer->updateLoseProcess(0);
    // The others play on: the loss is shown without holding anything back.
    EXPECT_EQ(controller->progress.pending, Start);
    // Nothing is masked out of Playing here; in a solo battle the same defeat would have asked for
    // Lost instead.
    EXPECT_EQ(layer->getUpdateFlags(), UpdateFlags::Playing | UpdateFlags::Presenting);
    for (int32_t n = 0; n < 600 && !layer->isMenuRunning(); ++n)
        frame();
    ASSERT_EQ(layer->getTopMenuType(), eStageMenuType::Continue);
    EXPECT_EQ(progress(), Playing);
    // This player is in no room at all, so nobody is left to wait for.
    frame(2);
    EXPECT_EQ(progress(), Lost);
}

TEST_F(StageProgressTest, InARoomThePauseButtonWaitsUntilTheRoomIsGone)
{
    auto* room = engine::make<RoomRules>();
    // Set before the start this time, so the pause button is laid out with the room already there.
    room->connected = true;
    ASSERT_TRUE(start(eGameMode::Normal, nullptr, room));
    frame(10);
    engine::Node* button = layer->getRootNode()->tryFind("//pq_pause");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    engine::Node* layout = button;
    // Climbs from the button to the ancestor directly below the layer's root, which is the node
    // that carries the scheduled check.
    while (layout->getParent() != layer->getRootNode())
        layout = layout->getParent();
    EXPECT_TRUE(layout->isScheduled("pause_button_update"));

    room->connected = false;
    frame(2);
    EXPECT_TRUE(button->isVisible());
    // The check ends once it has brought the button back, so it does not go on running for the
    // rest of the battle.
    EXPECT_FALSE(layout->isScheduled("pause_button_update"));
}

TEST_F(StageProgressTest, TheEndGivesUpOrReportsByTheResult)
{
    // Offline, the first request fails and waits on its error dialog, so it is the last one sent.
    for (const auto& [result, command] : {std::pair{eStageResult::Retired, "stageGiveUp"},
                                          {eStageResult::Undecided, "stageGiveUp"},
                                          {eStageResult::Failed, "saveTurnInfo"},
                                          {eStageResult::Cleared, "saveTurnInfo"}}) {
        // Each case starts a new battle, which replaces the controller and layer of the one
        // before. The checks after the loop therefore look at the last case, Cleared.
        ASSERT_TRUE(start());
        ASSERT_TRUE(frameUntil(Playing));
        // The result is set before Finished is requested, since the command sent at the end
        // depends on it: Undecided gives up just as Retired does.
        controller->progress.result = result;
        layer->setNextStageProgress(Finished);
        frame(30);
        EXPECT_EQ(controller->getServerAPICall()->getCommand(), command);
        EXPECT_FALSE(layer->_isGamePause());
    }
    // The report of the end carries the turn it ended in, still unconfirmed after the failure.
    const TurnLog& log = controller->turnLog;
    ASSERT_TRUE(log.records.contains(controller->getTotalTurnCount()));
    EXPECT_EQ(log.records.at(controller->getTotalTurnCount()).first, TurnLog::Sent);
}

}  // namespace
