/*
 * Drives the battle layer's direction queue, where steps wait in channels and the head of each
 * channel limits the update flags. The fixture first plays a battle up to an empty queue; run()
 * then advances the queue alone, without the rest of the frame loop, and steps made by logged()
 * write their names to a shared log that shows the order of calls. Further tests push player and
 * enemy skills, or run the callbacks that wait for the music to change block. The last two cover
 * the skip button and the table of nodes.
 */
#include "StageSceneRig.h"

#include "battle/engine/chart/records/CInspEnemyActionInfo.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"

using Step = StageLayer_Game::ProductQueueData;

namespace {

/// A battle in play with its queue empty, and a log of the handlers that ran.
class StageProductQueueTest : public StageSceneRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start());
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        // The banner of the first turn is on show: the tests begin when it is gone.
        ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
    }

    /// A step whose handler notes its name and answers true at its `finishAt`th call.
    Step* logged(const std::string& name, int32_t permission = -1, int32_t finishAt = 1)
    {
        Step* step = layer->createDirectionQueueWithPermission(StageLayer_Game::ProductStageOnExit, permission);
        // The step's own counter serves as the count of calls: with finishAt 3 the handler answers
        // false, false, true, and the log gets the name three times.
        step->handler = [this, name, finishAt](Step* self) {
            log.push_back(name);
            return ++self->step >= finishAt;
        };
        return step;
    }

    /// One frame of the queue, with the flags that the frame loop would have given it.
    void run()
    {
        // The flags are read before the queue moves, so a step that finishes in this call still
        // limited the frame it ran in.
        controller->progress.updateFlags = layer->getUpdateFlags();
        layer->updateDirectionQueue(1.0f / 60);
    }

    std::vector<std::string> log;
};

TEST_F(StageProductQueueTest, StepsOfNoKnownTypeAreDoneAtOnceButHoldTheFlagsWhileThere)
{
    // Such a step is born done, so no handler has to end it. It still heads its channel until the
    // next run removes it, and for that long its permission counts.
    for (int32_t type : {0, 27}) {
        Step* step = layer->createDirectionQueueWithPermission(type, StageLayer_Game::PermitVisualizers);
        EXPECT_TRUE(step->done);
        layer->pushDirectionQueue(step, StageLayer_Game::ChannelStage);
        EXPECT_EQ(layer->getUpdateFlags(), UpdateFlags::Visualizers | UpdateFlags::Presenting);
        run();
        EXPECT_TRUE(layer->isDirectionQueueEmpty());
    }
}

TEST_F(StageProductQueueTest, TheFlagsAreTheBaseLimitedByTheHeadOfEachChannel)
{
    EXPECT_EQ(layer->getUpdateFlags(), UpdateFlags::Playing);
    layer->pushDirectionQueue(logged("chart", StageLayer_Game::PermitChart), StageLayer_Game::ChannelStage);
    EXPECT_EQ(layer->getUpdateFlags(), (UpdateFlags::Playing & 0xF00404) | UpdateFlags::Presenting);
    layer->pushDirectionQueue(logged("booth", StageLayer_Game::PermitBoothSkills), StageLayer_Game::ChannelSkillEntry);
    // The limits of both channels are combined with a bitwise and: 0xF00404 & 0xC00000 leaves
    // 0xC00000, so a flag must be permitted by both heads. Presenting is added after the limits,
    // which is why neither permission masks it out.
    EXPECT_EQ(layer->getUpdateFlags(), (UpdateFlags::Playing & 0xF00404 & 0xC00000) | UpdateFlags::Presenting);
}

TEST_F(StageProductQueueTest, OneStepRunsAFrameAndAFinishedOneGoesTheFrameAfter)
{
    layer->pushDirectionQueue(logged("first", -1, 2), StageLayer_Game::ChannelStage);
    layer->pushDirectionQueue(logged("second"), StageLayer_Game::ChannelStage);
    // Five runs are exactly enough. If a finished step left in the same frame as its last call,
    // three would do, and the log alone would not show the difference.
    for (int32_t n = 0; n < 5; ++n)
        run();
    // first, first (done), its removal, second (done), its removal
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "second"}));
    EXPECT_TRUE(layer->isDirectionQueueEmpty());
}

TEST_F(StageProductQueueTest, APlayerSkillTakesOverAndTheStageStepGoesOnWhereItWas)
{
    Step* stage = logged("stage", -1, 3);
    layer->pushDirectionQueue(stage, StageLayer_Game::ChannelStage);
    run();
    // Taken after the first of the stage step's three calls, to compare with once the skills have
    // had their turn.
    const float elapsed = stage->elapsed;
    layer->pushDirectionQueue(logged("entry 1"), StageLayer_Game::ChannelSkillEntry);
    layer->pushDirectionQueue(logged("run 1"), StageLayer_Game::ChannelSkillRun);
    layer->pushDirectionQueue(logged("entry 2"), StageLayer_Game::ChannelSkillEntry);
    layer->pushDirectionQueue(logged("run 2"), StageLayer_Game::ChannelSkillRun);
    // Four skill steps at two runs each, one for the call and one for the removal, take eight
    // runs. The stage step gets none of them, so its elapsed time must stand still.
    for (int32_t n = 0; n < 8; ++n)
        run();
    EXPECT_FLOAT_EQ(stage->elapsed, elapsed);
    // The stage step still needs two calls to reach its third, then one run for its removal; the
    // fourth run finds nothing left to do.
    for (int32_t n = 0; n < 4; ++n)
        run();
    // Entries and runs were pushed in turn, yet both entries come first: the entry channel is
    // emptied before the run channel gets a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "entry 1", "entry 2", "run 1", "run 2", "stage", "stage"}));
}

TEST_F(StageProductQueueTest, APlayerSkillQueuesAnEntryAndARunAndNothingWithoutASkill)
{
    StageUnitData* unit = controller->getEnemyUnit();
    const SkillDataBase* skill = ConstData::getInstance()->getSkillBase(1);
    ASSERT_TRUE(unit);
    ASSERT_TRUE(skill);
    // A missing skill and a missing unit are each tried alone, since either one must be enough to
    // queue nothing.
    layer->pushDirectionPlayerSkill(unit, nullptr);
    layer->pushDirectionPlayerSkill(nullptr, skill);
    EXPECT_TRUE(layer->isDirectionQueueEmpty());
    layer->pushDirectionPlayerSkill(unit, skill);
    // The limit is the one that PermitBoothSkills gave above, so the flags show a skill step at
    // the head without running it.
    EXPECT_EQ(layer->getUpdateFlags(), (UpdateFlags::Playing & 0xC00000) | UpdateFlags::Presenting);
}

/// Notes the cut-in flag of each enemy skill that it shows.
class CutInLayer : public StageLayer_Game {
public:
    bool onProductEnemySkill(ProductQueueData* step) override
    {
        // Only the low byte of the value is the cut-in flag; the mask drops whatever the higher
        // bits carry. Answering true ends the step at its first call, so each skill is noted once.
        cutIns.push_back(step->value & 0xFF);
        return true;
    }

    std::vector<int32_t> cutIns;
};

using StageEnemySkillTest = StageSceneRig;

// A quiet skill cuts in unless the one just before it was quiet too. For 101, 102, 102, 103, 101
// this gives 1, 0, 0, 1, 1: 103 is not quiet and breaks the run, so the last 101 opens a new one.
TEST_F(StageEnemySkillTest, OfARunOfQuietSkillsOnlyTheFirstCutsIn)
{
    auto* recording = engine::make<CutInLayer>();
    // start() calls setup() on a layer that it is handed, but not init(), so that has to be done
    // here.
    recording->init();
    ASSERT_TRUE(start(eGameMode::Normal, recording));
    ASSERT_TRUE(frameUntil(StageProgress::Playing));
    // The sample's 101 and 102 are quiet attacks; 103 is not.
    const ConstData* data = ConstData::getInstance();
    // The expected flags rest on these types. If the sample's data changes, the test stops here
    // instead of failing on the flags below.
    ASSERT_EQ(data->getSkillBase(101)->ef_type, 10020);
    ASSERT_EQ(data->getSkillBase(102)->ef_type, 10020);
    ASSERT_EQ(data->getSkillBase(103)->ef_type, 10018);
    // The vector gets its full size before any address is taken: growing it later could move the
    // actions and leave the pointers dangling.
    std::vector<st_enemy_action> actions(5);
    for (size_t n = 0; n < actions.size(); ++n)
        actions[n].id = std::array{101, 102, 102, 103, 101}[n];
    std::vector<const st_enemy_action*> pointers;
    for (const st_enemy_action& action : actions)
        pointers.push_back(&action);

    // Anything noted on the way into play is dropped, so the count below reaches five only through
    // the skills pushed here.
    recording->cutIns.clear();
    ASSERT_TRUE(recording->pushDirectionEnemySkill(pointers));
    for (int32_t n = 0; n < 600 && recording->cutIns.size() < actions.size(); ++n)
        frame();
    EXPECT_EQ(recording->cutIns, (std::vector{1, 0, 0, 1, 1}));
}

TEST_F(StageProductQueueTest, AnEnemyTurnWithoutSkillsQueuesNothing)
{
    st_enemy_action nothing;
    // An id of -1 stands for no skill. The list below holds one such action and a null pointer,
    // and must be treated like an empty list.
    nothing.id = -1;
    EXPECT_FALSE(layer->pushDirectionEnemySkill({}));
    EXPECT_FALSE(layer->pushDirectionEnemySkill({&nothing, nullptr}));
    EXPECT_TRUE(layer->isDirectionQueueEmpty());
}

TEST_F(StageProductQueueTest, AMusicCallbackThatIsNotDoneIsAskedAgain)
{
    std::vector<std::pair<int32_t, int32_t>> heard;
    layer->pushBgmTransitionCallback([&](int32_t previous, int32_t entered) {
        heard.emplace_back(previous, entered);
        // False for block 8 keeps this callback at the front, true for block 9 lets it go.
        return entered == 9;
    });
    layer->pushBgmTransitionCallback([&](int32_t, int32_t) {
        heard.emplace_back(-1, -1);
        return true;
    });
    layer->runBgmTransitionCallback(5, 8);
    layer->runBgmTransitionCallback(8, 9);
    layer->runBgmTransitionCallback(9, 5);
    // Both callbacks have answered true by now, so this change of block is heard by nobody.
    layer->runBgmTransitionCallback(5, 6);
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int32_t>>{{5, 8}, {8, 9}, {-1, -1}}));
}

TEST_F(StageProductQueueTest, SeveralEnemyActionsTakeABarMoreAndHoldTheMusicOnItsFill)
{
    ASSERT_GT(controller->getCurrentTurnCount(), 0);
    // A callback left over from the start of the battle would stand before the probe and could
    // keep it from being reached.
    layer->clearBgmTransitionCallback();
    const double bar = controller->getSecPerBar();
    int32_t probed = 0;
    const auto probe = [&](int32_t, int32_t) {
        ++probed;
        return true;
    };

    // One action takes no more time, and leaves the music alone.
    st_enemy_action one;
    one.id = 103;
    // The added time is compared with this value rather than with 0, as the battle may have added
    // some already.
    const double before = controller->turnClock.pendingAdded;
    ASSERT_TRUE(layer->pushDirectionEnemySkill({&one}));
    EXPECT_DOUBLE_EQ(controller->turnClock.pendingAdded, before);
    layer->pushBgmTransitionCallback(probe);
    layer->runBgmTransitionCallback(SoundBlock::Game0, SoundBlock::Game1);
    EXPECT_EQ(probed, 1);

    st_enemy_action two = one;
    ASSERT_TRUE(layer->pushDirectionEnemySkill({&one, &two}));
    EXPECT_DOUBLE_EQ(controller->turnClock.pendingAdded, before + bar);
    // The probe is pushed after the two actions, so it waits behind the hold that they placed on
    // the music.
    layer->pushBgmTransitionCallback(probe);
    struct Notice {
        double remainingBars;
        int32_t previous, entered;
        int32_t probedAfter;  // the probe is only reached once the hold is over
    };
    // The probe has run once already, so 1 means that it is still held back. Neither 10 nor 2 bars
    // left, nor the fill or the break being entered, lets it through; only the change from PRBreak
    // to Game0 brings the count to 2.
    for (const Notice& notice : {Notice{10, SoundBlock::Game2, SoundBlock::GameFill, 1},
                                 {2, SoundBlock::Game2, SoundBlock::GameFill, 1},
                                 {2, SoundBlock::GameFill, SoundBlock::PRBreak, 1},
                                 {2, SoundBlock::PRBreak, SoundBlock::Game0, 2}}) {
        // The clock counts in seconds, so the bars are multiplied by the length of one.
        controller->turnClock.remaining = notice.remainingBars * bar;
        layer->runBgmTransitionCallback(notice.previous, notice.entered);
        EXPECT_EQ(probed, notice.probedAfter) << notice.previous << " to " << notice.entered;
    }
}

TEST_F(StageProductQueueTest, ShowingOrHidingTheSkipButtonTurnsSkippingOff)
{
    // Hiding the button first gives a known state, so that the second hiding below really changes
    // nothing and must leave skipping on.
    layer->setDirectionSkipButtonVisible(false);
    ASSERT_TRUE(layer->setDirectionSkipMode(true));
    layer->setDirectionSkipButtonVisible(false);  // no change
    EXPECT_TRUE(layer->isDirectionSkipEnabled());
    layer->setDirectionSkipButtonVisible(true);
    EXPECT_FALSE(layer->isDirectionSkipEnabled());
    // Skipping is turned on again so that hiding the visible button has something to turn off.
    layer->setDirectionSkipMode(true);
    layer->setDirectionSkipButtonVisible(false);
    EXPECT_FALSE(layer->isDirectionSkipEnabled());
}

TEST_F(StageProductQueueTest, TheNodeTableKnowsAChildOnlyUnderItsOwnParent)
{
    engine::Node* a = engine::make<engine::Node>();
    engine::Node* b = engine::make<engine::Node>();
    engine::Node* child = engine::make<engine::Node>();
    child->setName("pq_num");
    a->addChild(child);
    layer->_addNodePtr(a, "pq_num");
    // This parent is entered under the same name but has no such child. Getting null for it, and
    // not the child of the other parent, shows that the parent is part of the key.
    layer->_addNodePtr(b, "pq_num");
    // A null parent must be put up with and must not disturb the entry made before.
    layer->_addNodePtr(nullptr, "pq_num");
    EXPECT_EQ(layer->_getNodePtr(a, "pq_num"), child);
    EXPECT_EQ(layer->_getNodePtr(b, "pq_num"), nullptr);
    EXPECT_EQ(layer->_getNodePtr(a, "other"), nullptr);
}

}  // namespace
