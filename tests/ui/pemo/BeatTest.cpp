/*
 * Checks that timelines follow the music and that a sequence reports its events. The tests share
 * one small layout with a looping "rhythm" and a one-shot "cut", and each addDrum() puts a fresh
 * copy into the scene. The beat tests read a timeline's frame and speed, while the sequence test
 * steps frames past the events and asks for them.
 */
#include "ui/pemo/beat/Beat.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"
#include "ui/Ui.h"
#include "ui/pemo/beat/ChainedSequence.h"

using namespace engine;

namespace {

class Beat : public support::EngineTest {
protected:
    Beat()
    {
        // The single skew key moves nothing, but a layout without tracks would get no timeline at
        // all.
        assets.write("drum.csb",
                     R"({"root": {"id": 1}, "timeline": {"animations": {"rhythm": [10, 40], "cut": [50, 80]},
                                     "events": [[55, "start"], [57, "start"], [70, "EndSequence"]],
                                     "tracks": [{"node": 1, "property": "skew", "keys": [[0, [0, 0]]]}]}})");
    }

    ui::Element addDrum() { return ui::load("drum.csb", scene()); }

    support::ScratchAssets assets;
};

TEST_F(Beat, ATimelineTakesItsFrameAndSpeedFromTheMusic)
{
    Timeline* timeline = addDrum().loop("rhythm").getTimeline();
    const struct {
        float bpm, beats, ms, offset;
        int32_t frame;
        float speed;
    } cases[] = {{120, 1, 1250, 0, 25, 1},      {120, 1, 1500, 0, 10, 1},      {120, 1, -1, 0, 39, 1},
                 {120, 1, -0.00001f, 0, 10, 1}, {60, 2, 500, 0.25f, 25, 0.5f}, {0, 1, 100, 0, 25, 0.5f},
                 {120, 0, 100, 0, 25, 0.5f}};
    // The cases share one timeline, so their order matters: a zero tempo or beat count leaves the
    // previous frame 25 and speed 0.5. At 120 a beat lasts 500 ms, so 1250 ms is halfway through a
    // loop, 10 + 0.5 * 30 = 25. A time just below zero must wrap to frame 10, not land on 40.
    for (const auto& c : cases) {
        Pemo::rideTheBeat(timeline, c.bpm, c.beats, c.ms, c.offset);
        EXPECT_EQ(timeline->getCurrentFrame(), c.frame) << c.ms;
        EXPECT_FLOAT_EQ(timeline->getSpeed(), c.speed) << c.ms;
    }

    Pemo::Conductor conductor;
    conductor.setLeader(timeline);
    Timeline* follower = addDrum().getTimeline();
    conductor.adjust(follower);
    EXPECT_EQ(follower->getCurrentFrame(), 25);
    EXPECT_EQ(follower->getEndFrame(), 40);
}

TEST_F(Beat, TheRegistryLetsGoOfLayoutsThatLeftTheScreen)
{
    const ui::Element drums[] = {addDrum(), addDrum(), addDrum()};
    Pemo::AnimationIntoBeat beat;
    beat.addNodesByRoot(scene());
    // Adding the same root again must not register its layouts twice.
    beat.addNodesByRoot(scene());
    EXPECT_EQ(beat.getNodesCount(), 3);

    stepFrames();
    drums[0].remove();
    drums[1].remove();
    beat.update();
    EXPECT_EQ(beat.getNodesCount(), 1);
    EXPECT_NEAR(drums[2].getTimeline()->getSpeed(), 140.f / 120, 0.001f);
}

TEST_F(Beat, ASequenceReportsEachEventOnce)
{
    Pemo::ChainedSequence sequence;
    EXPECT_TRUE(sequence.isEndSequence());
    sequence.play(addDrum(), "cut");
    int32_t ahead = -1;
    EXPECT_FALSE(sequence.getEventFrameOffset("absent", ahead));
    EXPECT_TRUE(sequence.getEventFrameOffset("start", ahead));
    // Of the two "start" events, at 55 and 57, the later one counts: 57 - 50 = 7.
    EXPECT_EQ(ahead, 7);

    stepFrames(10);
    EXPECT_TRUE(sequence.digestEvent("start"));
    // Both "start" events have passed by now, yet they are digested as one.
    EXPECT_FALSE(sequence.digestEvent("start"));
    EXPECT_FALSE(sequence.isEndSequence());
    stepFrames(12);
    // The EndSequence event at frame 70 ends it, before the animation's last frame, 80.
    EXPECT_TRUE(sequence.isEndSequence());

    sequence.play(addDrum(), "cut");
    EXPECT_FALSE(sequence.isEndSequence());
    sequence.endSequence();
    EXPECT_TRUE(sequence.isEndSequence());
}

}  // namespace
