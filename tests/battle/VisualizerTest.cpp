/*
 * Checks the battle visualizers by feeding them exact stretches of time and reading back their
 * phases, counters, colours and sizes. The fixture points file lookup at the test content and
 * hands out pictures that are ready to run. Some tests call static formulas directly with a phase,
 * while others drive a picture through updateTime, where elapsed time and tempo turn into beats.
 * The last test puts pictures inside their group and follows what is on show as the music level,
 * the fever and the colour change.
 */
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "screens/battle/visualizer/VisualizerNode.h"
#include "screens/battle/visualizer/Visualizer_Bubble.h"
#include "screens/battle/visualizer/Visualizer_CircularSaw.h"
#include "screens/battle/visualizer/Visualizer_Fever.h"
#include "screens/battle/visualizer/Visualizer_Flower.h"
#include "screens/battle/visualizer/Visualizer_Halo.h"
#include "screens/battle/visualizer/Visualizer_Skill.h"
#include "screens/battle/visualizer/Visualizer_Square.h"
#include "screens/battle/visualizer/Visualizer_Strobe.h"
#include "screens/battle/visualizer/Visualizer_Thunder.h"
#include "screens/battle/visualizer/Visualizer_Wave.h"
#include "support/EngineTest.h"
#include "support/Paths.h"

using engine::Rgba;

namespace {

// Global state is swapped for the length of one test: the file search paths are replaced in SetUp
// and put back in TearDown, so tests that run later in the same process see the paths they expect.
class Visualizers : public support::EngineTest {
protected:
    void SetUp() override
    {
        engine::Files::setSearchPaths({(support::contentFolder() / "files").string()});
        // Empties the record of misses, so that a check for no misses at the end of a test speaks
        // for that test alone.
        engine::Misses::take();
    }
    void TearDown() override { engine::Files::setSearchPaths(_searchPaths); }

    // This initialiser runs when the fixture is constructed, before SetUp replaces the paths, so
    // it holds the ones to restore.
    std::vector<std::string> _searchPaths = engine::Files::getSearchPaths();

    /// Made, initialised and held, as a group does.
    template <class V>
    engine::Ref<V> make(int32_t bpm = 120)
    {
        // The returned Ref keeps the picture alive for the test. The default of 120 BPM makes a
        // beat 0.5 s, which is why many times below are written as 0.5f times a number of beats.
        engine::Ref<V> visualizer = engine::create<V>();
        visualizer->initVisualizer();
        visualizer->setBpm(bpm);
        return visualizer;
    }
};

TEST_F(Visualizers, PhasesWrapOnTheBeatAndResetToTheirFractionalPart)
{
    // Strobe and Wave turn over at 1 itself, the others only beyond it.
    float phase = 0.5f;
    // The phase grows by elapsed time over beat length: 0.5 + 0.25 / 0.5 = 1. With the last
    // argument true, reaching 1 counts as a beat and the phase falls to 0; without it the phase
    // stays at 1 and no beat is counted yet.
    EXPECT_EQ(IVisualizer::advancePhase(phase, 0.25f, 0.5f, true), 1);
    EXPECT_FLOAT_EQ(phase, 0);
    phase = 0.5f;
    EXPECT_EQ(IVisualizer::advancePhase(phase, 0.25f, 0.5f), 0);
    EXPECT_FLOAT_EQ(phase, 1);
    phase = 0;
    // A long frame can hold several beats: 1.25 / 0.5 = 2.5, so two beats are returned and 0.5
    // stays in the phase.
    EXPECT_EQ(IVisualizer::advancePhase(phase, 1.25f, 0.5f), 2);
    EXPECT_FLOAT_EQ(phase, 0.5f);

    auto strobe = make<Visualizer_Strobe>();
    strobe->resetLoopRate(2.25f);
    EXPECT_FLOAT_EQ(strobe->getPhase(), 0.25f);
    // A negative rate wraps upwards, so -0.25 becomes 0.75 and the phase stays within one beat.
    strobe->resetLoopRate(-0.25f);
    EXPECT_FLOAT_EQ(strobe->getPhase(), 0.75f);

    // At 120 BPM a beat is half a second: each whole beat shows the next of the sixteen sets.
    strobe->resetLoopRate(0);
    // Four frames of 0.125 s make exactly one beat. The step is exact in binary, so the sum lands
    // on 1 without rounding, and the strobe turns over at 1 itself.
    for (int32_t frame = 0; frame < 4; ++frame)
        strobe->updateTime(0.125f);
    EXPECT_EQ(strobe->getCurrentSet(), 1);
    // Fifteen beats in one call bring the count from 1 to 16, which comes round to set 0.
    strobe->updateTime(0.5f * 15);
    EXPECT_EQ(strobe->getCurrentSet(), 0);

    // A stopped frame changes nothing.
    strobe->updateTime(0.25f);
    // The phase is half-way through a beat here, so a reset as well as an advance would show.
    const float before = strobe->getPhase();
    strobe->updateTime(0);
    EXPECT_FLOAT_EQ(strobe->getPhase(), before);
    EXPECT_TRUE(engine::Misses::all().empty());
}

TEST_F(Visualizers, StrobesKeepTheirDistanceAndFitTheGrid)
{
    // The rules are checked on eight separately made sets, not on a single one.
    for (int32_t set = 0; set < 8; ++set) {
        const auto strobes = Visualizer_Strobe::makeStrobeSet();
        ASSERT_FALSE(strobes.empty());
        EXPECT_LE(strobes.size(), 18u);
        for (size_t i = 0; i < strobes.size(); ++i) {
            const auto& a = strobes[i];
            // Both ends of the grid are allowed: x runs from 40 to 600 and y from 400 to 1080.
            EXPECT_GE(a.position.x, 40);
            EXPECT_LE(a.position.x, 40 + 20 * 28);
            EXPECT_GE(a.position.y, 400);
            EXPECT_LE(a.position.y, 400 + 20 * 34);
            // Comparing with the earlier strobes alone covers each pair once.
            for (size_t j = 0; j < i; ++j) {
                // Two strobes never share a cell.
                EXPECT_NE(a.position, strobes[j].position);
            }
        }
        // The biggest kind comes first, four of it when the grid is empty.
        EXPECT_EQ(strobes[0].kind, 0);
        EXPECT_EQ(strobes[3].kind, 0);
    }
}

TEST_F(Visualizers, WaveRowsSqueezeRoundTheTurnOfTwoBeats)
{
    // The expected heights fit 42 + 40 x the distance to the nearest turn, held at 47 from 0.125
    // away. So 0.95 and 0.05 both give 44, and 0.99 gives 42.4, which shows as 42.
    const struct {
        float phase;
        int32_t height;
    } cases[] = {{0.95f, 44}, {0.5f, 47}, {0.05f, 44}, {0.875f, 47}, {0.99f, 42}};
    for (const auto& c : cases)
        EXPECT_EQ(Visualizer_Wave::rowHeightAt(c.phase), c.height) << c.phase;
}

TEST_F(Visualizers, ThePicturesWithColourSetsRefuseTypesTheyHaveNone)
{
    std::vector<engine::Ref<IVisualizer>> pictures{make<Visualizer_Strobe>(), make<Visualizer_Wave>(),
                                                   make<Visualizer_CircularSaw>(), make<Visualizer_Halo>()};
    // A refused colour must leave the picture usable, so the accepted colours are tried after the
    // refused ones on the same object.
    for (const auto& picture : pictures) {
        EXPECT_FALSE(picture->setColorType(eColorIndex::Poison));
        EXPECT_FALSE(picture->setColorType(eColorIndex::None));
        EXPECT_TRUE(picture->setColorType(eColorIndex::Pink));
        EXPECT_TRUE(picture->setColorType(eColorIndex::Yellow));
    }
    // These four take the very colour the pictures above refuse, so a false from setColorType is
    // not a rule for visualizers in general.
    for (const auto& single :
         std::vector<engine::Ref<IVisualizer>>{make<Visualizer_Skill>(), make<Visualizer_Thunder>(),
                                               make<Visualizer_Bubble>(), make<Visualizer_Square>()})
        EXPECT_TRUE(single->setColorType(eColorIndex::Poison));
}

TEST_F(Visualizers, SawRingsGiveALittleAsEachBeatLands)
{
    // The last argument moves the ring through three stretches: it shrinks by a fifth of the
    // phase, rests at 0.9 of its size, then grows back. At 0.5 the first stretch gives 1 - 0.5 / 5
    // = 0.9, so it joins the rest without a jump.
    EXPECT_FLOAT_EQ(Visualizer_CircularSaw::ringRadius(0, 0.5f, 0.3f), 125);  // the first ring never gives
    EXPECT_FLOAT_EQ(Visualizer_CircularSaw::ringRadius(2, 0, 0.3f), 188);     // 200 x (1 - 0.3 / 5)
    EXPECT_FLOAT_EQ(Visualizer_CircularSaw::ringRadius(2, 0, 0.6f), 180);     // 200 x 0.9
    EXPECT_FLOAT_EQ(Visualizer_CircularSaw::ringRadius(2, 0, 0.9f), 190);     // 200 x (0.9 + 0.1 x 0.5)

    auto saw = make<Visualizer_CircularSaw>();
    // The extra 0.25 s is half a beat. It carries the saw well past the twelfth turn, because a
    // phase of exactly 1 would not have turned over yet.
    saw->updateTime(0.5f * 12 + 0.25f);
    EXPECT_EQ(saw->getColorStep(), 0);  // twelve beats: six colour steps twice over
    EXPECT_EQ(saw->getTwelveStep(), 0);
}

TEST_F(Visualizers, HaloBandsTravelOutwardAndComeBackAtTheCentre)
{
    const Rgba a{255, 0, 0, 255};
    const Rgba b{0, 0, 255, 255};
    // Each stop moves outward by 0.25: 0 goes to 0.25, 0.5 to 0.75, and 1 comes round to 0.25,
    // where it meets the first stop and merges with it. New stops at 0 and 1 close the seam, which
    // gives four in all.
    const auto moved = Visualizer_Halo::precalc({{0, a}, {0.5f, b}, {1, a}}, 0.25f);
    ASSERT_EQ(moved.size(), 4u);
    // Both ends carry the colour that stood at 0.75 before the move. Half of 255 is 127.5, which
    // rounds up to 128.
    const Rgba middle{128, 0, 128, 255};  // half-way from b back to a, where the spoke wraps
    EXPECT_FLOAT_EQ(moved[0].fraction, 0);
    EXPECT_EQ(moved[0].color, middle);
    EXPECT_FLOAT_EQ(moved[1].fraction, 0.25f);
    EXPECT_EQ(moved[1].color, a);
    EXPECT_FLOAT_EQ(moved[2].fraction, 0.75f);
    EXPECT_EQ(moved[2].color, b);
    EXPECT_FLOAT_EQ(moved[3].fraction, 1);
    EXPECT_EQ(moved[3].color, middle);
}

TEST_F(Visualizers, TheSkillPictureCallsBackOnceAndFadesBeforeIt)
{
    auto skill = make<Visualizer_Skill>();
    int32_t calls = 0;
    // The callback holds a reference to the local counter, so the counter has to outlive the
    // picture's updates.
    EXPECT_TRUE(skill->setCallbackDelay(0.5f, [&] { ++calls; }));
    skill->updateTime(0.125f);
    EXPECT_EQ(skill->getStripAlpha(), 191);  // 0.375 s left: 2 x 0.375 x 255, below the fade-in's
    skill->updateTime(0.125f);
    skill->updateTime(0.125f);
    EXPECT_EQ(calls, 0);
    // The fourth step of 0.125 s reaches the 0.5 s delay exactly. The callback runs in this
    // update, and the strip has faded to 0 by then.
    skill->updateTime(0.125f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(skill->getStripAlpha(), 0);
    // Time goes on past the delay here, which would show a callback that repeats.
    skill->updateTime(0.125f);
    EXPECT_EQ(calls, 1);

    auto fresh = make<Visualizer_Skill>();
    // With ten seconds to go the fade before the callback is far off, so the alpha read next is
    // the fade-in's own.
    fresh->setCallbackDelay(10, [] {});
    fresh->updateTime(0.125f);
    EXPECT_EQ(fresh->getStripAlpha(), 127);  // fading in: 0.125 x 4 x 255
    // The new alpha can be read at once, with no updateTime in between.
    fresh->resetLoopRate(0.5f);              // raises the running time
    EXPECT_EQ(fresh->getStripAlpha(), 255);
}

TEST_F(Visualizers, SkillLinesKeepClearOfTheLinesNearThemInTheLoop)
{
    std::array<int32_t, Visualizer_Skill::LANES> lanes;
    // The array starts without values, so each lane has to be marked free before one is given a
    // line.
    lanes.fill(Visualizer_Skill::NO_LINE);
    lanes[2] = 0;
    EXPECT_EQ(Visualizer_Skill::_getLineIdx(lanes, 1, 6), 5);   // lanes 0 to 4 are within two of line 0
    EXPECT_EQ(Visualizer_Skill::_getLineIdx(lanes, 13, 6), 5);  // 13 comes round to within one of 0
    // Lanes 0, 1, 3, 4 and 5 all qualify for a line this far away, so the answer may differ
    // between calls. The loop checks the limits rather than one value, and an occupied lane stays
    // barred even for a distant line.
    for (int32_t i = 0; i < 20; ++i) {
        const int32_t lane = Visualizer_Skill::_getLineIdx(lanes, 7, 6);  // far from 0 both ways
        EXPECT_NE(lane, 2);
        EXPECT_GE(lane, 0);
        EXPECT_LT(lane, 6);
    }
    // With three lanes open, 0 to 2, each lies within two of lane 2, so there is nowhere left to
    // go.
    EXPECT_EQ(Visualizer_Skill::_getLineIdx(lanes, 1, 3), Visualizer_Skill::NO_LINE);
}

TEST_F(Visualizers, ThunderThrobsOnTheBeat)
{
    // The scale sinks to 0.75, rests there, and is half-way back at 0.9: 1.2 x 0.875 = 1.05.
    EXPECT_FLOAT_EQ(1.2f * Visualizer_Thunder::bigScaleAt(0.9f), 1.05f);
    EXPECT_FLOAT_EQ(Visualizer_Thunder::bigScaleAt(0.25f), 0.875f);
    EXPECT_FLOAT_EQ(Visualizer_Thunder::bigScaleAt(0.6f), 0.75f);
    auto thunder = make<Visualizer_Thunder>();
    // 1.6 s is 3.2 beats, so three whole beats have passed and the parity is odd.
    thunder->updateTime(0.5f * 3 + 0.1f);
    EXPECT_EQ(thunder->getBeatParity(), 1);
}

TEST_F(Visualizers, BubblesStreamOutTwelveABeatAndGoOnlyWhenWhollyOffScreen)
{
    auto bubbles = make<Visualizer_Bubble>();
    bubbles->updateTime(0.5f);  // one beat at 120 BPM
    ASSERT_EQ(bubbles->getBubbles().size(), 12u);
    // The list runs from the farthest bubble to the nearest, although all twelve came out of a
    // single update.
    for (size_t i = 1; i < bubbles->getBubbles().size(); ++i)
        EXPECT_GE(bubbles->getBubbles()[i - 1].distance, bubbles->getBubbles()[i].distance);

    auto lone = make<Visualizer_Bubble>();
    Visualizer_Bubble::Bubble edge;
    edge.age = 1;
    edge.growth = 40;  // a radius of 42 once it moves
    // At x = -41 a radius of 42 still reaches 1 into the screen, while at -43 it ends at -1. The
    // two bubbles stand on either side of the limit.
    edge.position = {-41, 500};
    lone->addBubble(edge);
    edge.position = {-43, 500};
    edge.distance = 5;
    lone->addBubble(edge);
    // A step of zero time leaves the positions alone but still settles the radius and drops what
    // is off screen.
    lone->_procBubbleMove(0);
    ASSERT_EQ(lone->getBubbles().size(), 1u);
    EXPECT_FLOAT_EQ(lone->getBubbles()[0].position.x, -41);
}

TEST_F(Visualizers, SquaresStepThirtyTimesASecondWhateverTheTempo)
{
    auto slow = make<Visualizer_Square>(60);
    auto fast = make<Visualizer_Square>(240);
    ASSERT_EQ(slow->getSequence().size(), 20u);
    EXPECT_EQ(slow->getSequence()[0], 0);
    EXPECT_EQ(slow->getSequence()[1], 1);
    EXPECT_EQ(slow->getSequence()[5], 2);
    // 0.05 s at thirty steps a second is 1.5 steps, so both stand at index 1 although their tempos
    // differ fourfold.
    slow->updateTime(0.05f);
    fast->updateTime(0.05f);
    EXPECT_EQ(slow->getSequenceIndex(), 1);
    EXPECT_EQ(fast->getSequenceIndex(), 1);

    // Gold rows flash on the beat; the others keep their colour.
    auto square = make<Visualizer_Square>(120);
    // The parentheses round Rgba are needed: the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(square->_getFrameColor(0, 1), (Rgba{248, 181, 0, 255}));
    EXPECT_EQ(square->_getFrameColor(1, 1), (Rgba{164, 0, 0, 255}));
    square->updateTime(0.25f);  // half a beat
    EXPECT_EQ(square->_getFrameColor(0, 1), (Rgba{226, 82, 33, 255}));
    // The second argument scales the alpha: 0.5 x 255 = 127.5, which rounds to 128.
    EXPECT_EQ(square->_getFrameColor(1, 0.5f), (Rgba{164, 0, 0, 128}));
}

TEST_F(Visualizers, TheFlowerOpensEveryHalfBeatAndTurnsOnceInTwelve)
{
    // The centre draws in by a fifth of the phase, 1 - 0.25 / 5 = 0.95, rests at 0.9, and is
    // half-way back at 0.95.
    EXPECT_FLOAT_EQ(Visualizer_Flower::_getCenterMoveRate(0.25f), 0.95f);
    EXPECT_FLOAT_EQ(Visualizer_Flower::_getCenterMoveRate(0.7f), 0.9f);
    EXPECT_FLOAT_EQ(Visualizer_Flower::_getCenterMoveRate(0.95f), 0.95f);
    EXPECT_FLOAT_EQ(Visualizer_Flower::_getMoveRate(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Visualizer_Flower::_getMoveRate(0.9f), 0.7f);
    auto flower = make<Visualizer_Flower>();
    // A half beat is 0.25 s, so 0.3 s holds one. After 1.8 s in all, 7.2 half beats have passed
    // and the index is 7.
    flower->updateTime(0.3f);  // past one half beat
    EXPECT_EQ(flower->getColorIndex(), 1);
    flower->updateTime(1.5f);  // six more half beats
    EXPECT_EQ(flower->getColorIndex(), 7);
    // Twelve beats last 6 s and the angle runs down from 360, so 1.8 s leaves 252 degrees.
    EXPECT_FLOAT_EQ(flower->getAngle(), 360 * (1 - 1.8f / 6));
    EXPECT_TRUE(engine::Misses::all().empty());
}

TEST_F(Visualizers, TheGroupFollowsTheMusicLevelAndTheFever)
{
    engine::Ref<VisualizerNode> group = VisualizerNode::create();
    // A new group has nothing on show, and updating it reports false instead of failing.
    EXPECT_EQ(group->getCurrent(), nullptr);
    EXPECT_FALSE(group->updateTime(0.1f));

    // The result tells whether a new picture came up, not whether anything changed: level 0 below
    // takes the picture away and still returns false.
    EXPECT_TRUE(group->showFor(false, 2));
    auto* wave = dynamic_cast<Visualizer_Wave*>(group->getCurrent());
    // Stops the test here if the cast failed, since the pointer is used from now on.
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->getParent(), group.get());
    group->update(0.3f);
    const float phase = wave->getPhase();
    EXPECT_GT(phase, 0);

    // The level that shows already changes nothing, not even the phase.
    EXPECT_FALSE(group->showFor(false, 2));
    EXPECT_FLOAT_EQ(wave->getPhase(), phase);
    // Levels out of range change nothing at all.
    EXPECT_FALSE(group->showFor(false, 7));
    EXPECT_EQ(group->getCurrent(), wave);

    // Level 0 takes the picture away, and a second time removes nothing more.
    EXPECT_FALSE(group->showFor(false, 0));
    EXPECT_EQ(group->getCurrent(), nullptr);
    // The plain pointer can still be read because the group keeps a picture it has taken down.
    EXPECT_EQ(wave->getParent(), nullptr);
    EXPECT_FALSE(group->changeType(eVisualizerType::None));

    // A picture that comes back is the same one, started afresh by the level change.
    EXPECT_TRUE(group->showFor(false, 2));
    EXPECT_EQ(group->getCurrent(), wave);
    EXPECT_FLOAT_EQ(wave->getPhase(), 0);
    // Unlike a level out of range, an unknown type clears the picture that is on show.
    EXPECT_FALSE(group->changeType(static_cast<eVisualizerType>(7)));
    EXPECT_EQ(group->getCurrent(), nullptr);

    // The fever shows the picture of the enemy's colour, and none for pink or poison.
    group->setColorType(eColorIndex::Red);
    EXPECT_TRUE(group->showFor(true, 3));
    auto* fever = dynamic_cast<Visualizer_Fever*>(group->getCurrent());
    ASSERT_NE(fever, nullptr);
    EXPECT_NE(dynamic_cast<Visualizer_Square*>(fever->getCurrent()), nullptr);
    // Later colour changes pass through the group to the fever picture at once, without another
    // showFor.
    group->setColorType(eColorIndex::Yellow);
    EXPECT_NE(dynamic_cast<Visualizer_Flower*>(fever->getCurrent()), nullptr);
    group->setColorType(eColorIndex::Pink);
    EXPECT_EQ(fever->getCurrent(), nullptr);
    EXPECT_TRUE(engine::Misses::all().empty());
}

}  // namespace
