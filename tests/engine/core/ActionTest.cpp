/*
 * Runs actions and scheduled work on a headless engine, stepping time by hand and comparing what
 * happened with an exact list. Most tests hand out callbacks that append a word to a shared log,
 * so the order of the words is the order of execution. The scheduler tests use the same fixture
 * under a second name.
 */
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

class ActionTest : public support::EngineTest {
protected:
    // The word is captured by value, because the returned callback runs long after this call has
    // ended.
    auto note(std::string word)
    {
        return [this, word] { log.push_back(word); };
    }

    Ref<Node> node = show(Node::create());
    std::vector<std::string> log;
};

TEST_F(ActionTest, EachPassesItsMiddleAndLandsOnItsEnd)
{
    using Reading = float (*)(const Node&);
    // Lambdas without captures convert to plain function pointers, which lets one table hold a
    // reader for each property.
    const Reading x = [](const Node& n) { return n.getPositionX(); };
    const Reading y = [](const Node& n) { return n.getPositionY(); };
    const Reading scale = [](const Node& n) { return n.getScaleY(); };
    const Reading angle = [](const Node& n) { return n.getRotation(); };
    const auto slide = [] { return act::moveBy(1, {100, 0}); };
    const struct {
        const char* name;
        Ref<Action> action;
        Reading read;
        // Expected values after 0.5 and 1 second. The jump is at half its rise plus its full
        // height, 5 + 40 = 45. The bezier has two controls at 80, each weighing 3/8, so 60.
        // Turning to 270 takes the short way to -90, while turning by 270 goes the whole way.
        float middle, end;
    } cases[] = {
        {"moveTo", act::moveTo(1, {100, 0}), x, 50, 100},
        {"jump", act::jumpBy(1, {0, 10}, 40, 1), y, 45, 10},
        {"bezier", act::bezierTo(1, {0, 80}, {0, 80}, {0, 0}), y, 60, 0},
        {"scaleBy", act::scaleBy(1, 1, 3), scale, 2, 3},
        {"rotateTo", act::rotateTo(1, 270), angle, -45, -90},
        {"rotateBy", act::rotateBy(1, 270), angle, 135, 270},
        {"fade", act::fadeTo(1, 54), [](const Node& n) -> float { return n.getOpacity(); }, 154, 54},
        {"tint", act::tintTo(1, {54, 0, 0}), [](const Node& n) -> float { return n.getColor().r; }, 154, 54},
        {"easeIn", act::easeIn(slide(), 3), x, 12.5, 100},
        {"easeOut", act::easeOut(slide(), 2), x, 70.71, 100},
        {"quadOut", act::quadOut(slide()), x, 75, 100},
        {"sineIn", act::sineIn(slide()), x, 29.29, 100},
        {"moves add up", act::spawn(slide(), act::moveBy(0.25f, {10, 0})), x, 60, 110},
        {"repeat", act::repeat(act::moveBy(0.2f, {10, 0}), 5), x, 25, 50},
        {"reverse", act::sequence(act::delay(0.5f), act::moveBy(0.5f, {10, 0}))->reverse(), x, -10, -10},
    };
    for (const auto& [name, action, read, middle, end] : cases) {
        // A fresh node for each case, so that no earlier action has moved its starting values.
        Node* subject = show(Node::create());
        subject->runAction(action);
        stepSeconds(0.5f);
        EXPECT_NEAR(read(*subject), middle, 0.01) << name;
        EXPECT_FALSE(action->isDone()) << name;
        stepSeconds(0.5f);
        EXPECT_NEAR(read(*subject), end, 0.001) << name;
        EXPECT_TRUE(action->isDone() && subject->getActions().empty()) << name;
    }
}

TEST_F(ActionTest, ZeroLengthsAndOneLongFrameRunEveryStepOnceInOrder)
{
    // A move of no length must still set its position, and the group must wait for its longest
    // member, which puts "e" after "d".
    node->runAction(
        act::sequence(note("a"), act::moveTo(0, {5, 5}), act::delay(0), act::repeat(act::call(note("b")), 2)));
    node->runAction(act::sequence(act::delay(0.1f), act::spawn(note("c"), act::after(0.1f, note("d"))), note("e")));
    director().step(5);
    stepFrames();
    EXPECT_THAT(log, ElementsAre("a", "b", "b", "c", "d", "e"));
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

TEST_F(ActionTest, ASubclassCanForceASequenceToItsEnd)
{
    // Ignores the progress it is given and finishes at once, so 18 seconds of steps end in one
    // frame. The skipped move must still land on x 7 and the callback must run once.
    struct Skipping : Sequence {
        using Sequence::Sequence;
        void update(float) override
        {
            skipToEnd();
            Sequence::update(1);
        }
    };
    node->runAction(make<Skipping>(ActionList{act::delay(9), act::moveTo(9, {7, 0}), act::call(note("end"))}));
    stepFrames();
    EXPECT_THAT(log, ElementsAre("end"));
    EXPECT_EQ(node->getPositionX(), 7);
    EXPECT_TRUE(node->getActions().empty());
}

TEST_F(ActionTest, AfterRemovingItsNodeASequenceRunsOnlyTheInstantStepsThatFollow)
{
    // Held weakly, so the test does not keep the node alive and can see that it has gone.
    const Weak<Node> doomed = show(Node::create());
    doomed->runAction(
        act::sequence(act::delay(0.1f), act::removeSelf(), note("gone"), act::delay(0.1f), note("never")));
    stepSeconds(1);
    EXPECT_THAT(log, ElementsAre("gone"));
    EXPECT_FALSE(doomed);
}

TEST_F(ActionTest, ACallbackMayStopOthersAndRestartItsOwnSequence)
{
    // Declared before it is assigned, since the last step captures it by reference. That step runs
    // only once the variable holds the finished sequence, and a reference makes no ownership
    // cycle.
    Ref<Action> loop;
    loop = act::sequence(act::delay(0.5f), note("round"), [&] {
        // The tagged action is due in the same frame as the first round but was started later, so
        // it is stopped before it can log.
        node->stopActionByTag(7);
        node->runAction(loop);
    });
    node->runAction(loop);
    node->runAction(act::tagged(7, act::after(0.5f, note("stopped"))));
    stepSeconds(1.5f);
    EXPECT_THAT(log, ElementsAre("round", "round", "round"));
}

TEST_F(ActionTest, AnEndlessLoopDoesNotDrift)
{
    // 10.05 / 0.125 is 80.4, so 80 beats. Dropping the time left over in each round would stretch
    // it to whole frames, 8 instead of 7.5 at 60 a second, and give only 75.
    node->runAction(act::forever(act::after(0.125f, note("beat"))));
    stepSeconds(10.05f);
    EXPECT_EQ(log.size(), 80u);
}

TEST_F(ActionTest, AimsAtAnotherNode)
{
    Node* other = show(Node::create());
    node->runAction(act::on(other, act::sequence(act::moveBy(0.1f, {3, 0}), act::hide())));
    stepSeconds(0.1f);
    EXPECT_EQ(other->getPositionX(), 3);
    EXPECT_TRUE(node->isVisible() && !other->isVisible());
}

TEST_F(ActionTest, PausingAllSparesActionsThatStartLater)
{
    node->runAction(act::call(note("old")));
    // The returned value names what was paused, so resuming it touches nothing else.
    const auto paused = actionRunner().pauseAll();
    show(Node::create())->runAction(act::call(note("new")));
    stepFrames(2);
    actionRunner().resume(paused);
    stepFrames();
    EXPECT_THAT(log, ElementsAre("new", "old"));
}

using SchedulerTest = ActionTest;

TEST_F(SchedulerTest, AFrameRunsInputHooksActionsUpdatesTimersAndPostedWorkInThatOrder)
{
    int early = 0;
    int late = 0;
    // Posts from another thread; joining it makes sure the work is queued before the frame begins.
    std::jthread([&] { scheduler().post(note("posted")); }).join();
    node->schedule("timer", note("timer"));
    scheduler().scheduleUpdate(&late, 1, note("late"));
    // The address serves only as an identity. A second update for the same one is not added, so
    // "twice" never appears in the log.
    scheduler().scheduleUpdate(&late, 1, note("twice"));
    scheduler().scheduleUpdate(&early, -1, note("early"));
    node->runAction(act::call(note("action")));
    // The frame below is stepped with 0, yet the hook must still receive a time greater than zero.
    const Subscription hook = director().beforeUpdate([&](float dt) { note(dt > 0 ? "hook" : "no time")(); });
    node->listenToKeys()->onReleased = [&](KeyEvent&) { note("key")(); };
    input().pressKey(Key::Back);

    director().step(0);
    EXPECT_THAT(log, ElementsAre("key", "hook", "action", "early", "late", "timer", "posted"));
}

TEST_F(SchedulerTest, TimersKeepTheirCountAndMayReplaceThemselves)
{
    // Ticks fall at about 0.5, 0.6 and 0.7 seconds, the chained call at 0.55 and the swapped one
    // at 0.95, which gives the order expected below. The timers that replace themselves reuse
    // their own name, so finishing the old one must not remove the new.
    node->schedule("three", {.interval = 0.1f, .times = 3, .delay = 0.5f}, note("tick"));
    node->scheduleOnce("chain", 0.25f, [&] { node->scheduleOnce("chain", 0.3f, note("chained")); });
    node->schedule("swap", 0.8f, [&] {
        node->unschedule("swap");
        node->schedule("swap", 0.15f, note("swapped"));
    });
    stepSeconds(1);
    EXPECT_THAT(log, ElementsAre("tick", "chained", "tick", "tick", "swapped"));
    EXPECT_FALSE(node->isScheduled("three"));
    EXPECT_TRUE(node->isScheduled("swap"));
}

TEST_F(SchedulerTest, AnObjectsTimersEndWithIt)
{
    Ref<Object> owner = make<Object>();
    // An interval of 0 fires each frame. The timer must not keep its owner alive, or a second tick
    // would follow.
    scheduler().schedule(owner.get(), "count", 0, note("tick"));
    stepFrames();
    owner = nullptr;
    stepFrames();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, PausingFromAPriorityLeavesLowerUpdatesRunningAndNests)
{
    int other = 0;
    scheduler().scheduleUpdate(node.get(), -1, note("low"));
    scheduler().scheduleUpdate(&other, 0, note("zero"));
    node->schedule("timer", note("timer"));

    const auto outer = scheduler().pauseFrom(0);
    // A nested pause that is undone gives back only what it paused itself, so the outer pause
    // still holds for the next frame.
    scheduler().resume(scheduler().pauseFrom(0));
    stepFrames();
    scheduler().resume(outer);
    stepFrames();
    EXPECT_THAT(log, ElementsAre("low", "low", "zero", "timer"));
}

}  // namespace
