/*
 * Steps a Timeline over one embedded layout and checks where its box stands and which callbacks
 * ran. SetUp shows the layout and lets both the event callback and the end callback of "open"
 * append to one list, so the list also proves their order. Tests that need other behaviour replace
 * these callbacks before they play.
 */
#include "engine/services/Misses.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// The box moves from x 0 to 100 over frames 0 to 10, then holds there until frame 20. The event
// "beyond" lies one frame past "open", so hearing it would mean that the animation overshot.
constexpr const char* LAYOUT = R"({
    "root": {"children": [{"name": "Box", "id": 1}]},
    "timeline": {
        "animations": {"open": [0, 10], "idle": [20, 24], "still": [30, 30]},
        "events": [[0, "first"], [4, "a"], [5, "b"], [10, "last"], [11, "beyond"], [20, "beat"]],
        "tracks": [{"node": 1, "property": "position", "keys": [[0, [0, 0]], [10, [100, 0], "hold"], [20, [0, 50]]]}]
    }})";

class TimelineTest : public support::EngineTest {
protected:
    void SetUp() override
    {
        root = show(LayoutLoader::loadAnimated({"test.csb", LAYOUT}));
        box = root->find("Box");
        timeline = Timeline::of(root);
        timeline->setOnEvent([this](const FrameEvent& event) { heard.push_back(event.name); });
        timeline->setOnEnd("open", [this] { heard.push_back("end"); });
    }

    support::ScratchAssets assets;
    Node* root = nullptr;
    Node* box = nullptr;
    Ref<Timeline> timeline;
    std::vector<std::string> heard;
};

TEST_F(TimelineTest, LandsOnTheEndAndFiresEveryEventAtAnySpeed)
{
    // Ten frames at speed 3 take four steps, the last one cut short. At speed 100 a single step
    // crosses the whole animation and must still fire each event once, in order.
    for (const auto& [speed, frames] : {std::pair(1.f, 10), {3.f, 4}, {0.5f, 20}, {100.f, 1}}) {
        SCOPED_TRACE(speed);
        heard.clear();
        timeline->setSpeed(speed);
        timeline->play("open");
        stepFrames(frames - 1);
        EXPECT_TRUE(timeline->isPlaying());
        stepFrames(1);
        EXPECT_FALSE(timeline->isPlaying());
        stepFrames(3);
        EXPECT_EQ(timeline->getCurrentFrame(), 10);
        EXPECT_EQ(box->getPosition(), Vec2(100, 0));
        EXPECT_THAT(heard, ElementsAre("first", "a", "b", "last", "end"));
    }
}

TEST_F(TimelineTest, ALoopKeepsItsPhaseAndEndsOncePerPass)
{
    int passes = 0;
    timeline->setOnEnd("idle", [&] { ++passes; });
    timeline->setSpeed(3);
    timeline->play("idle", true);
    stepFrames(7);
    // Seven steps at speed 3 make 21 frames. A pass is 4 frames long, so five passes end with one
    // frame left over, which is 20 + 1 = 21. The beat is heard at the start and after each of the
    // five wraps, six times in all.
    EXPECT_EQ(passes, 5);
    EXPECT_EQ(timeline->getCurrentFrame(), 21);
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(TimelineTest, AnAnimationOfOneFrameEnds)
{
    // This animation starts and ends on frame 30, so it has no length to play through, yet its
    // callback must run, and only once.
    timeline->playThen("still", [this] { heard.push_back("done"); });
    stepFrames(3);
    EXPECT_THAT(heard, ElementsAre("done"));
}

TEST_F(TimelineTest, SeekingShowsTheFrameAndFiresNothing)
{
    timeline->pauseAt(5);
    EXPECT_EQ(box->getPositionX(), 50);
    timeline->pauseAt(19);
    EXPECT_EQ(box->getPosition(), Vec2(100, 0));
    timeline->pauseAtEnd("open");
    stepFrames(2);
    EXPECT_TRUE(heard.empty());

    timeline->play("open");
    // Jumping ahead skips the events in between; the next step fires only the one on frame 10
    // itself, then the end.
    timeline->setCurrentFrame(10);
    stepFrames(1);
    EXPECT_THAT(heard, ElementsAre("last", "end"));
}

TEST_F(TimelineTest, AnEndCallbackMayUnregisterItselfAndStartAnother)
{
    // Unregistering destroys the stored callback while it runs, yet the captured word is read
    // afterwards. At 40 letters it is too long for a string's inner buffer, so it depends on
    // memory that the callback owns.
    timeline->playThen("open", [this, word = std::string(40, 'x')] {
        timeline->setOnEnd("open", nullptr);
        timeline->play("idle", true);
        heard = {word.substr(0, 1)};
    });
    stepFrames(11);
    EXPECT_THAT(heard, ElementsAre("x", "beat"));
    EXPECT_TRUE(timeline->isPlaying("idle"));
}

TEST_F(TimelineTest, AnEventMayRemoveTheLayout)
{
    const Weak<Node> watched = root;
    timeline->setOnEvent([this](const FrameEvent& event) {
        heard.push_back(event.name);
        if (event.name == "a")
            root->removeFromParent();
    });
    timeline->setSpeed(100);
    // The test gives up its own reference here, so that removing the layout can free it in the
    // middle of a step.
    std::exchange(timeline, nullptr)->play("open");
    stepFrames(2);
    // One step at this speed reaches all the events, but those after "a" must stay silent once the
    // layout is gone.
    EXPECT_THAT(heard, ElementsAre("first", "a"));
    EXPECT_FALSE(watched);
}

TEST_F(TimelineTest, FollowsAMovedNodeAndOutlivesARemovedOne)
{
    // Adding the box to the scene takes it out of the layout, but the track still moves it: 2
    // frames of 10 give 20.
    scene()->addChild(box);
    timeline->play("open");
    stepFrames(2);
    EXPECT_FLOAT_EQ(box->getPositionX(), 20);
    box->removeFromParent();
    stepFrames(10);
    EXPECT_EQ(heard.back(), "end");
}

TEST_F(TimelineTest, EditedKeysBelongToOneTimeline)
{
    timeline->editKeys(
        [](const Track&, Node* node, KeyFrame& key) { key.value[0] = node->getName() == "Box" ? 70 : 0; });
    EXPECT_EQ(box->getPositionX(), 70);
    // A second load of the same text still starts at 0, so the edit did not reach the shared keys.
    EXPECT_EQ(LayoutLoader::loadAnimated({"test.csb", LAYOUT})->find("Box")->getPositionX(), 0);
}

TEST_F(TimelineTest, AnUnknownAnimationIsAMiss)
{
    EXPECT_FALSE(timeline->play("close"));
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"animation", "test.csb: close"}));
}

TEST(KeyEasing, EveryCurveRunsFromZeroToOne)
{
    for (const std::string curve : {"sine", "quad", "cubic", "quart", "expo", "back", "elastic", "bounce"}) {
        for (const char* side : {"-in", "-out", "-in-out"}) {
            // An unknown curve name would make value() throw, so this also checks that all 24
            // names are read.
            const KeyEasing easing = KeyEasing::parse(curve + side).value();
            EXPECT_NEAR(easing.apply(0.0001f), 0, 0.01) << curve << side;
            EXPECT_NEAR(easing.apply(0.9999f), 1, 0.01) << curve << side;
        }
    }
    // This curve overshoots its target before settling, so results must not be assumed to stay
    // below 1.
    EXPECT_GT(KeyEasing::parse("back-out")->apply(0.7f), 1);
}

}  // namespace
