/*
 * Feeds made-up block changes of the music and chosen frame times to a stage, then checks beat,
 * bar, block limits and music level. A change travels through the one notice that SoundUtils
 * holds: a helper fills it in, and updateDeltaTime reads it and may alter the length of the frame.
 * The second half covers the music level, which follows the health of both teams, the fever gauge
 * and touches on noise.
 */
#include "StageRig.h"

#include "base/sound/SoundUtils.h"

#include <gtest/gtest.h>

namespace {

class StageMusic : public testing::Test, public StageRig {
protected:
    StageMusic() : stage(start())
    {
        // 120 BPM makes a beat 0.5 s and a bar of four beats 2 s; the times in the tests below
        // rest on this.
        stage->setBgmParam(120);
        // The song's time moves in this state but not in Idle, as a later test shows.
        stage->progress.updateFlags = UpdateFlags::Playing;
        // The notice outlives a single test, so what the last one left in it is cleared here.
        SoundUtils::getBgmBlockTransitionData()->init();
    }

    /// One frame in which the music has reported entering a block, and having played that much of it.
    float frameEntering(int32_t previous, int32_t entered, float dt, int64_t playedMs = 0)
    {
        BgmBlockTransitionData& notice = *SoundUtils::getBgmBlockTransitionData();
        notice.prevBlockIndex = previous;
        notice.blockIndex = entered;
        notice.playedOfBlock = playedMs;
        // Both flags are raised together with the block numbers, before the update that reads
        // them.
        notice.flags = BgmBlockTransitionData::FLAG_TRANSITION | BgmBlockTransitionData::FLAG_BLOCK_CHANGED;
        stage->updateDeltaTime(dt);
        // updateDeltaTime takes dt by reference, so this is the length the stage gave the frame,
        // which can be longer or shorter than the one asked for.
        return dt;
    }

    float frame(float dt)
    {
        stage->updateDeltaTime(dt);
        return dt;
    }

    engine::Ref<StageController> stage;
};

TEST_F(StageMusic, TheTempoSetsTheBeatAndTheTurn)
{
    EXPECT_DOUBLE_EQ(stage->getSecPerBar(), 2.0);
    EXPECT_DOUBLE_EQ(stage->getSecPerBeat(), 0.5);
    EXPECT_DOUBLE_EQ(stage->getSecPerQuarterBeat(), 0.125);
    EXPECT_DOUBLE_EQ(stage->getTempoRatio(), 1.0);
    EXPECT_DOUBLE_EQ(stage->turnClock.remaining, 2.0 * stage->getBarPerOneTurn());
    // 32 beats of 0.5 s each.
    EXPECT_DOUBLE_EQ(stage->_calcSecPerFeverTurn(), 16.0);  // 28 + 4 beats
    // With the override the turn lasts 2 bars of 2 s, whatever the stage's own number of bars.
    stage->turnClock.barsOverride = 2;
    EXPECT_DOUBLE_EQ(stage->_calcSecPerOneTurn(), 4.0);

    StageController fresh;
    EXPECT_DOUBLE_EQ(fresh.getSecPerBeat(), 0.46875);  // 128 BPM
}

TEST_F(StageMusic, BlocksLastTheirOwnNumberOfBeats)
{
    // Pairs of block index and beats. The last two, -1 and 99, name no block and fall back to 4.
    const std::pair<int32_t, int32_t> beats[] = {{0, 8},  {1, 28}, {2, 4},  {3, 16}, {4, 8}, {5, 4},
                                                 {10, 8}, {12, 4}, {13, 4}, {-1, 4}, {99, 4}};
    for (auto [block, count] : beats)
        EXPECT_EQ(StageController::soundBlockIndexToBeatCount(block), count) << block;
}

TEST_F(StageMusic, AFrameEndsOnTheBoundaryOfABlockThatChangesJustBeforeIt)
{
    frameEntering(SoundBlock::Game0, SoundBlock::Break, 1.f / 60);  // the first change only starts the count
    EXPECT_EQ(stage->getSoundBlockIndex(), SoundBlock::Break);
    // Game0 filled beats 0 to 4, so the 16 beats of Break run from 4 to 20.
    EXPECT_DOUBLE_EQ(stage->getBlockStartBeat(), 4);
    EXPECT_DOUBLE_EQ(stage->getBlockEndBeat(), 20);
    // Break lasts 16 beats, 8 s at 120 BPM from the end of that frame; the change is heard 0.3 s early.
    frame(7.7f);
    // 7.7 of the 8 s have passed, so a frame of 1/60 s is stretched to the 0.3 s still missing and
    // ends exactly on the boundary.
    EXPECT_NEAR(frameEntering(SoundBlock::Break, SoundBlock::Game1, 1.f / 60), 0.3, 1e-5);
    EXPECT_NEAR(stage->getBlockChangeTime(), 8.0 + 1.0 / 60, 1e-5);
    EXPECT_DOUBLE_EQ(stage->getBlockStartBeat(), 20);
    EXPECT_DOUBLE_EQ(stage->getBlockEndBeat(), 24);
}

TEST_F(StageMusic, TheSongGoesOnFromWhereTheMusicHasPlayedIntoTheNewBlock)
{
    frameEntering(SoundBlock::Game0, SoundBlock::Break, 1.f / 60);
    frame(7.99f);  // 10 ms before the end of Break
    // A long frame, in which the music reached the boundary and then played 23 ms of the next block.
    EXPECT_NEAR(frameEntering(SoundBlock::Break, SoundBlock::Game1, 1.f / 30, 23), 0.01, 1e-4);
    // The returned 10 ms reach only to the boundary at beat 20. The 23 ms already played come on
    // top as 0.046 beats, so the song stands at 20.046.
    EXPECT_NEAR(stage->getCurrentBeat(), 20 + 0.023 / 0.5, 1e-4);
    // In step from there: the next boundary comes 2 s after the music began Game1.
    frame(1.9f);
    // Game1 lasts 4 beats, or 2 s. With 0.023 s played at its start and 1.9 s since, 0.077 s
    // remain, so this time the frame of 0.1 s is shortened.
    EXPECT_NEAR(frameEntering(SoundBlock::Game1, SoundBlock::Game2, 0.1f, 23), 0.1 - 0.023, 1e-4);
    EXPECT_NEAR(stage->getCurrentBeat(), 24 + 0.023 / 0.5, 1e-4);
}

TEST_F(StageMusic, AChangeHeardTooEarlyOrTooLateKeepsTheFrame)
{
    frameEntering(SoundBlock::Game0, SoundBlock::Break, 1.f / 60);
    // Leaves 0.6 s of Break. The 0.3 s of the earlier test was close enough to move the end of the
    // frame, while this is too far off.
    frame(7.4f);
    EXPECT_FLOAT_EQ(frameEntering(SoundBlock::Break, SoundBlock::Break, 1.f / 60), 1.f / 60);  // 0.6 s early
    // 9 s are more than the 8 s that Break lasts, so the next change comes after the block has run
    // out and there is no boundary left to aim at.
    frame(9.0f);
    EXPECT_FLOAT_EQ(frameEntering(SoundBlock::Break, SoundBlock::Game0, 1.f / 60), 1.f / 60);  // after the end
}

TEST_F(StageMusic, TheSongStopsAtTheEndOfItsBlockUntilTheNextBegins)
{
    frameEntering(SoundBlock::Game0, SoundBlock::Game1, 0.5f);
    frame(0.5f);
    EXPECT_NEAR(stage->getCurrentBeat(), 5, 1e-4);  // 4 beats of Game0, then one of Game1
    EXPECT_NEAR(stage->getCurrentQuarterBeat(), 20, 1e-3);
    // These 10 s would be worth 20 beats, but the song waits at beat 8, where Game1 ends (4 + 4).
    // Elapsed time does not wait: 22 frames of 0.5 s make 11 s.
    for (int32_t n = 0; n < 20; ++n)
        frame(0.5f);
    EXPECT_NEAR(stage->getCurrentBeat(), 8, 1e-4);
    EXPECT_NEAR(stage->getCurrentBar(), 2, 1e-4);
    EXPECT_NEAR(stage->getElapsedTime(), 11, 1e-4);
}

TEST_F(StageMusic, WithoutTheBeatClockBlocksAreTakenButTimeStands)
{
    stage->progress.updateFlags = UpdateFlags::Idle;
    frameEntering(SoundBlock::Game0, SoundBlock::Game1, 0.25f);
    frame(0.25f);
    EXPECT_EQ(stage->getSoundBlockIndex(), SoundBlock::Game1);
    EXPECT_DOUBLE_EQ(stage->getElapsedTime(), 0);
    EXPECT_DOUBLE_EQ(stage->getCurrentBeat(), 0);
}

TEST_F(StageMusic, FeverCalmsTheMusicAndTheFillTellsItsLevel)
{
    stage->setBGMLevel(3);
    // Drops what setup and the new level may have sent, so the counts below begin with the change
    // to Fever.
    events.clear();
    frameEntering(SoundBlock::Game2, SoundBlock::Fever, 0.1f);
    EXPECT_EQ(stage->getBGMLevel(), 1);
    EXPECT_EQ(stage->getCurrentBGMLevel(), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, StageEventData::Kind::SetBgmLevel);
    EXPECT_EQ(events[0].level, 1);
    EXPECT_TRUE(events[0].applyNow);

    // Level 2 less one drop leaves 1 as the current level. GameFill sends that lowered level, not
    // the 2 that was set.
    stage->setBGMLevel(2);
    stage->addNoiseTouchLevelDrop();
    stage->updateCurrentBGMLevelNoiseTouch(false);
    frameEntering(SoundBlock::FeverEnd, SoundBlock::GameFill, 0.1f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].level, 1);
    // An ordinary block sends no level, so the count stays at two.
    frameEntering(SoundBlock::GameFill, SoundBlock::Game0, 0.1f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(StageMusic, LevelsStayFromOneToFour)
{
    // Pairs of the level asked for and the level kept, which is held between 1 and 4. A drop is
    // added before each call to show that setting a level cancels it; the rows that keep 3 and 4
    // prove this, since level 1 could not fall any lower.
    for (auto [asked, held] : {std::pair{0, 1}, {1, 1}, {3, 3}, {4, 4}, {7, 4}, {-2, 1}}) {
        stage->addNoiseTouchLevelDrop();
        stage->setBGMLevel(asked);
        EXPECT_EQ(stage->getBGMLevel(), held);
        EXPECT_EQ(stage->getCurrentBGMLevel(), held);
        EXPECT_EQ(stage->calcBGMLevelNoiseTouch(false), held);  // the drop went with the new level
    }
}

TEST_F(StageMusic, NoiseTouchesMuffleTheMusicDownToItsFirstLevel)
{
    stage->setBGMLevel(3);
    stage->addNoiseTouchLevelDrop();
    EXPECT_EQ(stage->calcBGMLevelNoiseTouch(false), 2);
    // With true the answer is 0, below the first level at which the drops themselves stop.
    EXPECT_EQ(stage->calcBGMLevelNoiseTouch(true), 0);
    // Five drops in all would take 3 to -2; the current level stops at 1, and the level that was
    // set stays 3.
    for (int32_t n = 0; n < 4; ++n)
        stage->addNoiseTouchLevelDrop();
    stage->updateCurrentBGMLevelNoiseTouch(false);
    EXPECT_EQ(stage->getCurrentBGMLevel(), 1);
    EXPECT_EQ(stage->getBGMLevel(), 3);
}

TEST_F(StageMusic, TheLevelFollowsTheEnemyThePlayerAndTheFever)
{
    StageTeamData& enemy = *stage->getEnemyTeam();
    StageTeamData& player = *stage->getPlayerTeam();
    enemy.maxHp = 1000;
    enemy.hp = 300;
    player.maxHp = 1000;
    player.hp = 200;
    // (300 - 100) / 1000 leaves the enemy 20 %. The player is at 20 % too, so the enemy's state
    // must be asked first: the other order would give 1.
    EXPECT_EQ(stage->calcBGMLevel(100), 4);  // 20 % of the enemy left once the pending damage is in
    EXPECT_EQ(stage->calcBGMLevel(0), 1);    // the player is low
    // At 26 % the player no longer counts as low and the enemy still has 30 %, so the fever gauge
    // decides from here on.
    player.hp = 260;
    struct Case {
        double fever;
        int32_t level;
    };
    // The limits belong to the lower level: 0.25 still gives 1, 0.5 gives 2 and 0.75 gives 3.
    for (const Case& c : {Case{0, 1}, Case{0.25, 1}, Case{0.26, 2}, Case{0.5, 2}, Case{0.75, 3}, Case{0.8, 4}}) {
        stage->setFeverPointAsPercent(c.fever);
        EXPECT_EQ(stage->calcBGMLevel(0), c.level) << c.fever;
    }
    // The gauge is still at 0.8 from the last case, hence level 4. With the automatic level off,
    // the same call leaves the 2 that was set by hand.
    stage->updateCurrentBGMLevel(0);
    EXPECT_EQ(stage->getBGMLevel(), 4);
    stage->setAutoBGMLevel(false);
    stage->setBGMLevel(2);
    stage->updateCurrentBGMLevel(0);
    EXPECT_EQ(stage->getBGMLevel(), 2);
}

}  // namespace
