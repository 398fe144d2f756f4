/*
 * Plays the tutorial battle in the scene rig and checks how its script, its progress and the rules
 * of the fight work together. Some tests let frames run through walkUntil, which taps and records
 * the changes of progress; others write controller->progress directly and ask the layer, with no
 * frame in between that could move it on. In it, current is where the battle stands and pending is
 * what has been asked for next. Some tests also pose as the script and send its commands
 * themselves, so that one command can be checked alone.
 */
#include "StageSceneRig.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/records/StageTeamData.h"
#include "battle/engine/script/CScriptManager.h"
#include "engine/Engine.h"
#include "net/call/ServerApiCallQueue.h"
#include "screens/battle/host/StageLayer_GameTutorialZero.h"
#include "screens/battle/tutorial/TutorialDrawNode.h"
#include "screens/battle/tutorial/TutorialSpeechNode.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/CustomSceneManager.h"

using enum StageProgress;

namespace {

/// The sample's rival of the opening battle, and what its card says.
constexpr int32_t RIVAL_MESSAGES = 101;

class StageTutorialZeroTest : public StageSceneRig {
protected:
    StageTutorialZeroTest()
    {
        // The tutorial step is then known as done and answered without the server.
        TutorialOutGame::setOpeningTutorialFlag(TutorialOutGame::OPENING_BATTLE_END, true);
    }

    // Gives null when the scene is not the tutorial's layer. The failure is only recorded here,
    // since ASSERT cannot be used in a function that returns a value, so a test has to stop on
    // null itself before it uses the layer.
    StageLayer_GameTutorialZero* startTutorial()
    {
        auto* tutorial = dynamic_cast<StageLayer_GameTutorialZero*>(start(eGameMode::Tutorial));
        EXPECT_NE(tutorial, nullptr);
        return tutorial;
    }

    /// Plays frames, tapping now and then as a player reading the lines would, until the progress changes.
    std::vector<StageProgress> walkUntil(StageProgress last, bool acts)
    {
        // The list starts with the progress at the call, so a walk begun at its goal returns at
        // once with that one entry.
        std::vector<StageProgress> seen{progress()};
        // When the frames run out, the list ends with some other progress, so a caller has to
        // check its last entry.
        for (int32_t n = 0; n < PATIENCE && seen.back() != last; ++n) {
            frame();
            // Taps follow frames 0, 30, 60 and so on, at most 200 in 6000 frames.
            if (n % TAP_EVERY == 0)
                tap(engine::Vec2{320, 300});
            // One point of damage is left pending after each frame of play, which makes the turn
            // count as one where something was traced. Without it the battle goes back to the
            // rival's entrance.
            if (acts && progress() == Playing)
                controller->getUnitData(TeamIndex::Player, 0)->pendingAttack.damage = 1;
            if (seen.back() != progress())
                seen.push_back(progress());
        }
        return seen;
    }

    void sendToLayer(eScriptCommandType type) { CScriptManager::sendScriptCommand(type); }

    static constexpr int32_t PATIENCE = 6000;
    static constexpr int32_t TAP_EVERY = 30;
};

TEST_F(StageTutorialZeroTest, TheScriptSpeaksBeforeTheSetUpTheCurtainAndTheRivalAndEndsTheBattle)
{
    ASSERT_TRUE(startTutorial());
    frame(60);
    // Nothing moves on while the first lines wait to be read.
    EXPECT_EQ(progress(), ScriptSetting);
    EXPECT_TRUE(controller->isScriptActive());

    const std::vector<StageProgress> seen = walkUntil(ScriptFinished, true);
    // The whole list is compared, so an entrance played twice would fail here as well. The first
    // entry is where the walk began, not a change.
    EXPECT_EQ(seen, (std::vector{ScriptSetting, Opening, ScriptOpening, StageEnter, EnemyEnter, ScriptEnemyEnter,
                                 Playing, ScriptFinished}));
    frame(2);
    CustomSceneManager* scenes = CustomSceneManager::getInstance();
    EXPECT_TRUE(scenes->getCurrentSceneID() == SCENE_TITLE || scenes->getLoadingNextSceneID() == SCENE_TITLE);
}

TEST_F(StageTutorialZeroTest, ATurnWithoutAnythingTracedIsPlayedAgainFromTheRivalsEntrance)
{
    ASSERT_TRUE(startTutorial());
    walkUntil(Playing, false);
    ASSERT_EQ(progress(), Playing);
    // This walk starts in Playing, so reaching ScriptEnemyEnter means that the progress went back.
    const std::vector<StageProgress> seen = walkUntil(ScriptEnemyEnter, false);
    EXPECT_EQ(seen.back(), ScriptEnemyEnter);
    EXPECT_EQ(controller->getCurrentTurnCount(), 0);
}

TEST_F(StageTutorialZeroTest, TheWaitsForTheScriptLastAsLongAsAScriptRuns)
{
    StageLayer_GameTutorialZero* tutorial = startTutorial();
    ASSERT_TRUE(tutorial);
    ASSERT_FALSE(controller->isScriptActive());
    for (StageProgress waiting : {ScriptSetting, ScriptOpening, ScriptEnemyEnter}) {
        controller->progress.current = waiting;
        EXPECT_TRUE(tutorial->isStageProgressEnded()) << static_cast<int32_t>(waiting);
    }
    // No frame follows that could end the script, so the checks below all see it running.
    ASSERT_TRUE(controller->getScriptManager().entryScript(1, false));
    for (StageProgress waiting : {ScriptSetting, ScriptOpening, ScriptEnemyEnter}) {
        controller->progress.current = waiting;
        EXPECT_FALSE(tutorial->isStageProgressEnded()) << static_cast<int32_t>(waiting);
    }
    // Elsewhere the battle's own rule holds.
    controller->progress.current = Playing;
    EXPECT_FALSE(tutorial->isStageProgressEnded());
    // The script is still active, yet it does not hold up this progress.
    controller->progress.current = StageEnter;
    EXPECT_TRUE(tutorial->isStageProgressEnded());
}

TEST_F(StageTutorialZeroTest, NeitherSideCanFall)
{
    StageLayer_GameTutorialZero* tutorial = startTutorial();
    ASSERT_TRUE(tutorial);
    StageTeamData* player = controller->getPlayerTeam();
    StageTeamData* enemy = controller->getEnemyTeam();

    // enemyAfter is the rival's hp after both checks. From 0 it is lifted to 1 in Playing and left
    // at 0 in the other two, while the player's goes back to 1 in all three.
    struct Case {
        StageProgress progress;
        int32_t enemyAfter;
    };
    for (const Case& check : {Case{Playing, 1}, Case{StageEnter, 0}, Case{ScriptEnemyEnter, 0}}) {
        controller->progress.current = check.progress;
        // A value that is neither of the two outcomes, so nothing left over from the case before
        // can be mistaken for a result.
        controller->progress.pending = Start;
        player->hp = 0;
        enemy->hp = 0;
        tutorial->updateLoseProcess(0);
        tutorial->updateWinProcess(0);
        EXPECT_EQ(player->hp, 1) << static_cast<int32_t>(check.progress);
        EXPECT_EQ(enemy->hp, check.enemyAfter) << static_cast<int32_t>(check.progress);
        // No defeat and no victory is on its way.
        EXPECT_NE(controller->progress.pending, Lost);
        EXPECT_NE(controller->progress.pending, EnemyDefeated);
    }
}

TEST_F(StageTutorialZeroTest, WhileTheScriptTalksTheBeatAndTheSkillsWait)
{
    StageLayer_GameTutorialZero* tutorial = startTutorial();
    ASSERT_TRUE(tutorial);
    controller->progress.current = Playing;
    ASSERT_FALSE(controller->isScriptActive());
    const uint32_t flags = tutorial->getUpdateFlags();
    EXPECT_NE(flags & UpdateFlags::BeatClock, 0u);
    EXPECT_NE(flags & UpdateFlags::SkillClock, 0u);

    ASSERT_TRUE(controller->getScriptManager().entryScript(1, false));
    const uint32_t held = tutorial->getUpdateFlags();
    EXPECT_EQ(held & (UpdateFlags::BeatClock | UpdateFlags::SkillClock), 0u);
    // Putting the two bits back gives the earlier flags again, so the script holds these two and
    // changes no other bit.
    EXPECT_EQ(held | UpdateFlags::BeatClock | UpdateFlags::SkillClock, flags);
}

TEST_F(StageTutorialZeroTest, OnlyTheScriptsEndCommandMovesTheProgress)
{
    StageLayer_GameTutorialZero* tutorial = startTutorial();
    ASSERT_TRUE(tutorial);
    frame();
    controller->progress.pending = Start;
    for (eScriptCommandType other : {SCRIPT_CMD_QUAKE, SCRIPT_CMD_PLAYER_EXIT, SCRIPT_CMD_REMOVE_INSPIRATION})
        sendToLayer(other);
    // An event without data must be survived too: the handler gets a null pointer here.
    engine::events().dispatch(ScriptEvent::COMMAND_TO_LAYER, static_cast<const ScriptCommandData*>(nullptr));
    EXPECT_EQ(controller->progress.pending, Start);

    // This command asks for ScriptFinished, the progress at which the full battle ends. It is
    // looked for in pending, as no frame has run to carry it out.
    sendToLayer(SCRIPT_CMD_MOVE_HOME);
    EXPECT_EQ(controller->progress.pending, ScriptFinished);
}

TEST_F(StageTutorialZeroTest, ThePlayersExitCommandTakesEveryDancerOffTheStage)
{
    ASSERT_TRUE(startTutorial());
    ASSERT_EQ(walkUntil(Playing, false).back(), Playing);
    const StageTeamData* team = controller->getPlayerTeam();
    // With an empty team both loops below would check nothing and the test would pass.
    ASSERT_TRUE(team && !team->units.empty());
    for (StageUnitData* unit : team->units)
        unit->isOnStage = true;
    sendToLayer(SCRIPT_CMD_PLAYER_EXIT);
    for (const StageUnitData* unit : team->units)
        EXPECT_FALSE(unit->isOnStage);
}

TEST_F(StageTutorialZeroTest, NothingPausesNothingCountsDownAndNothingIsSaved)
{
    StageLayer_GameTutorialZero* tutorial = startTutorial();
    ASSERT_TRUE(tutorial);
    walkUntil(Playing, true);
    ASSERT_EQ(progress(), Playing);
    controller->progress.updateFlags = UpdateFlags::Playing;
    tutorial->_onPauseButtonAction();
    pressBack();
    frame();
    EXPECT_FALSE(tutorial->isMenuRunning());

    // The background does hold the battle, but on return it goes straight to Off, with no
    // countdown between.
    tutorial->applicationDidEnterBackground();
    EXPECT_EQ(tutorial->getResumeMode(), StageLayer_Game::ResumeMode::HeldByBackground);
    tutorial->applicationWillEnterForeground();
    EXPECT_EQ(tutorial->getResumeMode(), StageLayer_Game::ResumeMode::Off);

    int32_t completions = 0;
    // The completion runs inside the call: the count is 1 below without a frame played. A caller
    // can therefore go on as after a real save, though the server queue is not running.
    tutorial->callServerAPI_saveTurnInfo(
        [&] {
            ++completions;
            return true;
        },
        true, true);
    tutorial->callServerAPI_saveTurnInfo({}, true, true);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(controller->getServerApiCallQueue()->isQueueRunning());
}

TEST_F(StageTutorialZeroTest, ANormalTurnChangeShowsNoTurnBannerUnlessTheScriptAsksForOne)
{
    StageLayer_GameTutorialZero* tutorial = startTutorial();
    ASSERT_TRUE(tutorial);
    walkUntil(Playing, true);
    frame(10);
    ASSERT_TRUE(tutorial->isDirectionQueueEmpty());

    tutorial->_onChangeTurn(eStageTurn::Player, eStageTurn::End);
    EXPECT_TRUE(tutorial->isDirectionQueueEmpty());

    CScriptManager& script = controller->getScriptManager();
    script.setTurnStartDirectionRequest(true);
    tutorial->_onChangeTurn(eStageTurn::Player, eStageTurn::End);
    EXPECT_FALSE(tutorial->isDirectionQueueEmpty());
    // The request is used up by one turn change, so the script has to ask again for the next.
    EXPECT_FALSE(script.isTurnStartDirectionRequest());
}

TEST_F(StageTutorialZeroTest, TheRivalsSpeechShowsItsCardBeforeTheCardsShoutAndReportsItsEnd)
{
    StageLayer_GameTutorialZero* tutorial = startTutorial();
    ASSERT_TRUE(tutorial);
    frame();
    ASSERT_TRUE(controller->getTurnDataManager().changeBossMessage(RIVAL_MESSAGES));
    int32_t ended = 0;
    // The lambda counts into a local by reference, so the subscription must not outlive it.
    // Declared after ended, it is destroyed first.
    engine::Subscription heard = engine::events().subscribe(ScriptEvent::TRIGGER, [&](engine::CustomEvent& event) {
        if (const auto* trigger = event.get<const ScriptTriggerData>();
            trigger && trigger->type == SCRIPT_TRIGGER_BOSS_MSG_END)
            ++ended;
    });
    ScriptCommandData speech{SCRIPT_CMD_BOSS_MSG, 1, {RIVAL_MESSAGES, 0}};
    tutorial->getDrawNode()->receive(speech);

    // The newest of the texts on show there.
    const auto shown = [&](const char* path) {
        std::string newest;
        // Later visible texts overwrite earlier ones, so the last in the order of findAll wins;
        // with none visible the result is empty.
        for (const engine::Text* text : tutorial->findAll<engine::Text>(path))
            if (text->isVisible())
                newest = text->getString();
        return newest;
    };
    // The sample rival's prologue, card and shout.
    stepSeconds(1.5f);
    EXPECT_EQ(shown("//boss_text"), "Ribbit! This lane is my stage now!");
    tap(engine::Vec2{320, 300});
    stepSeconds(1.5f);
    EXPECT_EQ(shown("//label_name"), "Croaker");
    EXPECT_EQ(shown("//label_comment"), "Available for weddings.");
    tap(engine::Vec2{320, 300});
    stepSeconds(1.5f);
    EXPECT_EQ(shown("//boss_text"), "CROAK!");
    // The shout is on show, but the end is reported only after the tap that closes it.
    EXPECT_EQ(ended, 0);
    tap(engine::Vec2{320, 300});
    stepSeconds(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(tutorial->getDrawNode()->getManagedNode("speech"), nullptr);
}

TEST_F(StageTutorialZeroTest, TheScriptsFeverAndTurnLengthReachTheRulesWhenTheirCommandsPlay)
{
    ASSERT_TRUE(startTutorial());
    // A draw node of its own, off the screen, so that only these commands are in its queue.
    const engine::Ref<TutorialDrawNode> draw = TutorialDrawNode::create();
    ASSERT_NE(draw, nullptr);
    draw->setStageController(controller.get());
    // With a maximum of 0 the half gauge expected below would be 0 too and prove nothing.
    ASSERT_GT(controller->getFeverPointMax(), 0);
    const double feverBefore = controller->getFeverPoint();
    const int32_t barsBefore = controller->turnClock.barsOverride;
    // The gauge's number is a percentage of its maximum: 50 with a maximum of 1000 gives 500.
    ScriptCommandData fever{SCRIPT_CMD_SET_FEVER_GAUGE, 1, {50}};
    ScriptCommandData bars{SCRIPT_CMD_SET_TURN_TIME, 2, {3}};
    draw->receive(fever);
    draw->receive(bars);
    constexpr float FRAME = 1.0f / 60;

    draw->update(FRAME);  // the gauge's command starts: nothing yet
    EXPECT_EQ(controller->getFeverPoint(), feverBefore);
    draw->update(FRAME);  // and ends, the frame after, at half the gauge
    EXPECT_DOUBLE_EQ(controller->getFeverPoint(), controller->getFeverPointMax() / 2);
    EXPECT_EQ(controller->turnClock.barsOverride, barsBefore);  // the turn's command still waits behind it
    draw->update(FRAME);
    EXPECT_EQ(controller->turnClock.barsOverride, 3);
    draw->update(FRAME);
    EXPECT_EQ(draw->getQueueLength(), 0u);
}

}  // namespace
