#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Text.h"
#include "screens/battle/crowd/AudienceDrawLayer.h"
#include "screens/battle/crowd/AudienceNode.h"
#include "screens/battle/crowd/BgmEqualizerManager.h"
#include "screens/battle/crowd/PhraseLightNode.h"
#include "screens/battle/tutorial/TutorialDrawNode.h"
#include "screens/battle/tutorial/TutorialSpeechNode.h"
#include "support/FakeStageReadout.h"
#include "support/GameTest.h"
#include "support/ScratchAssets.h"
#include "ui/nodes/LayoutCache.h"

namespace {

using Points = std::vector<BgmEqualizerData>;

TEST(Equalizer, VolumesFollowTheirCurveRoundTheLoop)
{
    BgmEqualizerManager equalizer;
    equalizer.setCurve(1, {{24, 40}, {8, 100}});  // sorted as it is stored
    equalizer.setCurve(12, {{0, 70}});
    const struct {
        int32_t channel;
        float time;
        bool fever;
        float volume;
    } cases[] = {
        {1, 16, false, 0.7f},   // half-way from 100 at 8 to 40 at 24
        {1, 4, false, 0.85f},   // before the first point: from 40 at 24, round the loop, to 100 at 40
        {1, 28, false, 0.55f},  // after the last point, the same way
        {2, 16, true, 0.7f},    // a fever's channel lies ten above
        {3, 16, false, 0},      // no curve
        {1, -1, false, 0},      // a block that the curves do not cover
    };
    for (const auto& c : cases)
        EXPECT_NEAR(equalizer.getVolume(c.channel, c.time, c.fever), c.volume, 1e-5) << c.channel << " " << c.time;
    // 32.5 beats is half a beat into the next loop: from 40 at 24, by 8.5 of the 16 beats round to 8
    EXPECT_NEAR(equalizer.getVolume(1, 32.5f, false), 0.4f + 8.5f / 16 * 0.6f, 1e-5);
    equalizer.setCurve(2, {{0, 70}});
    EXPECT_FLOAT_EQ(equalizer.getVolume(2, 31, false), 0.7f);  // one point holds everywhere
    equalizer.setCurve(4, {});
    EXPECT_FLOAT_EQ(equalizer.getVolume(4, 3, false), 0);
}

TEST(Equalizer, TheLoopTimeCountsFromTheBlocksStart)
{
    const struct {
        double beat, start;
        int32_t block;
        float time;
    } cases[] = {{10, 4, 1, 6}, {10, 4, 5, 6}, {10, 4, 2, 13}, {10, 4, 6, 7},  {10, 4, 7, 8},
                 {10, 4, 8, 9}, {40, 4, 1, 4}, {36, 4, 1, 32}, {10, 4, 3, -1}, {10, 4, 9, -1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(BgmEqualizerManager::managedTime(c.beat, c.start, c.block), c.time) << c.block;
}

class CrowdAndTutorial : public support::GameTest {
protected:
    engine::Ref<support::FakeStageReadout> readout = engine::make<support::FakeStageReadout>();
};

TEST_F(CrowdAndTutorial, AStagesCurvesAreReadOnceEachAndTheFirstOfAChannelWins)
{
    support::ScratchAssets files;
    files.write("sound/json/eq_test.json", R"({"eq_test": {"entry": [{"id": 1, "fname": "eq_a"},
        {"id": 1, "fname": "eq_b"}, {"id": 2, "fname": "eq_missing"}, {"id": 3, "fname": "eq_b"}], "num_results": 4}})");
    files.write("sound/json/eq_a.json", R"([{"time": 4, "volume": 50}])");
    files.write("sound/json/eq_b.json", R"([{"volume": 90}, {"time": 16.5, "volume": 10}])");
    BgmEqualizerManager equalizer;
    EXPECT_FALSE(equalizer.loadFromFilename(""));
    ASSERT_TRUE(equalizer.loadFromFilename("eq_test"));
    EXPECT_FLOAT_EQ(equalizer.getVolume(1, 20, false), 0.5f);
    EXPECT_FALSE(equalizer.hasCurve(2));
    EXPECT_FLOAT_EQ(equalizer.getVolume(3, 0, false), 0.9f);  // a point without a time is at 0
    EXPECT_FALSE(equalizer.loadFromFilename("eq_nothing"));
    EXPECT_TRUE(equalizer.hasCurve(1));  // a failed read keeps what was there
    engine::Misses::take();
}

// The worker that gets a battle ready reads the curves of each song that the battle may draw; the battle takes those
// of its song once, and a song whose files are not there is missed only when it is drawn.
TEST_F(CrowdAndTutorial, CurvesReadAheadAreTakenOnceAndAMissingSongIsLeftForTheBattle)
{
    support::ScratchAssets files;
    files.write("sound/json/eq_ahead.json", R"([{"id": 1, "fname": "eq_ahead_1"}])");
    files.write("sound/json/eq_ahead_1.json", R"([{"time": 0, "volume": 60}])");
    files.write("sound/json/eq_half.json", R"([{"id": 1, "fname": "eq_ahead_1"}, {"id": 2, "fname": "eq_gone"}])");
    engine::Misses::take();
    BgmEqualizerManager::prepare({"eq_ahead", "eq_absent", "eq_half"});
    EXPECT_TRUE(engine::Misses::take().empty());
    files.write("sound/json/eq_ahead_1.json", R"([{"time": 0, "volume": 20}])");

    BgmEqualizerManager equalizer;
    ASSERT_TRUE(equalizer.loadFromFilename("eq_ahead"));
    EXPECT_FLOAT_EQ(equalizer.getVolume(1, 0, false), 0.6f);  // as it was read ahead
    ASSERT_TRUE(equalizer.loadFromFilename("eq_ahead"));
    EXPECT_FLOAT_EQ(equalizer.getVolume(1, 0, false), 0.2f);

    BgmEqualizerManager::prepare({"eq_ahead"});
    BgmEqualizerManager::dropPrepared();
    files.write("sound/json/eq_ahead_1.json", R"([{"time": 0, "volume": 40}])");
    ASSERT_TRUE(equalizer.loadFromFilename("eq_ahead"));
    EXPECT_FLOAT_EQ(equalizer.getVolume(1, 0, false), 0.4f);  // what was dropped is not taken

    ASSERT_TRUE(equalizer.loadFromFilename("eq_half"));  // read now, and its missing curve with it
    EXPECT_FALSE(equalizer.hasCurve(2));
    EXPECT_FALSE(engine::Misses::take().empty());
}

TEST_F(CrowdAndTutorial, AScoresVolumesBeyondTheWholeAreHeldAtItsEnds)
{
    support::ScratchAssets files;
    files.write("sound/json/eq_wide.json", R"([{"id": 1, "fname": "eq_wide_1"}])");
    files.write("sound/json/eq_wide_1.json", R"([{"time": 0, "volume": -2147483648}, {"time": 16, "volume": 2147483647},
        {"time": 24, "volume": 150}, {"time": 28, "volume": -3}])");
    BgmEqualizerManager equalizer;
    ASSERT_TRUE(equalizer.loadFromFilename("eq_wide"));
    const struct {
        float time, volume;
    } cases[] = {{0, 0}, {8, 0.5f}, {16, 1}, {20, 1}, {26, 0.5f}, {30, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(equalizer.getVolume(1, c.time, false), c.volume, 1e-5) << c.time;
}

TEST_F(CrowdAndTutorial, EveryStageSongHasACurveForEachLauncherAndItsFever)
{
    BgmEqualizerManager equalizer;
    ASSERT_TRUE(equalizer.loadFromFilename("BGM_STG_COMET"));
    for (int32_t channel = 1; channel <= 4; ++channel) {
        EXPECT_TRUE(equalizer.hasCurve(channel)) << channel;
        EXPECT_TRUE(equalizer.hasCurve(channel + BgmEqualizerManager::FEVER_CHANNEL_OFFSET)) << channel;
        for (float time = 0; time < 32; time += 0.25f) {
            const float volume = equalizer.getVolume(channel, time, false);
            EXPECT_GE(volume, 0);
            EXPECT_LE(volume, 1);
        }
    }
}

TEST_F(CrowdAndTutorial, TheCrowdSidesWithTheDamageAndCheersAtTheEnd)
{
    EXPECT_EQ(AudienceDrawLayer::playerShareOf(1), 0);
    EXPECT_EQ(AudienceDrawLayer::playerShareOf(0), 20);
    EXPECT_EQ(AudienceDrawLayer::playerShareOf(0.26), 14);

    auto* crowd = show(AudienceDrawLayer::create());
    crowd->setup(readout);
    crowd->update(0);
    EXPECT_EQ(crowd->getPlayerAudienceCount(), 0u);
    EXPECT_EQ(crowd->getEnemyAudienceCount(), 20u);

    // Once twenty stand, a change runs some over to the front.
    readout->enemyHpRate = 0.5;
    crowd->update(0);
    EXPECT_EQ(crowd->getPlayerAudienceCount(), 10u);
    EXPECT_EQ(crowd->getEnemyAudienceCount(), 10u);
    EXPECT_FALSE(crowd->getPlayerAudience().front()->getActions().empty());

    // While an enemy comes in nothing moves.
    readout->progress = StageProgress::EnemyEnter;
    readout->enemyHpRate = 0;
    crowd->update(0);
    EXPECT_EQ(crowd->getPlayerAudienceCount(), 10u);

    readout->progress = StageProgress::Playing;
    crowd->update(0);
    EXPECT_EQ(crowd->getPlayerAudienceCount(), 20u);
    ASSERT_TRUE(stepUntil([&] {
        return std::ranges::all_of(crowd->getPlayerAudience(), [](auto& a) { return a->getActions().empty(); });
    }));
    // Idle, they squash on the beat.
    readout->beat = 3.5;
    crowd->update(0);
    EXPECT_FLOAT_EQ(crowd->getPlayerAudience().front()->getScaleX(), 1.025f);
    EXPECT_FLOAT_EQ(crowd->getPlayerAudience().front()->getScaleY(), 0.95f);
    // Down, the front cheers.
    crowd->setAction(AudienceDrawLayer::EnemyDown);
    crowd->update(0);
    EXPECT_FLOAT_EQ(crowd->getPlayerAudience().front()->getScaleX(), 1);
    EXPECT_FALSE(crowd->getPlayerAudience().front()->getActions().empty());

    crowd->resetAudience();
    EXPECT_EQ(crowd->getPlayerAudienceCount() + crowd->getEnemyAudienceCount(), 0u);
    EXPECT_EQ(crowd->getAction(), AudienceDrawLayer::Normal);
    EXPECT_TRUE(engine::Misses::all().empty());
}

TEST_F(CrowdAndTutorial, EqualiserBarsStackUpToTheirHeight)
{
    auto* lights = show(PhraseLightNode::create());
    lights->setVisible(4, true);  // no such light
    lights->update(0);
    EXPECT_TRUE(lights->getTriangles().empty());

    lights->showLauncherLight(0, {100, 0}, {255, 0, 0}, 3, 1.f / 3);  // 0.3 + 0.6 / 3 = 0.5 of 256
    lights->update(0);
    EXPECT_EQ(lights->getTriangles().size(), 13u * 6);  // y = 0, 10, ... 120
    lights->showLauncherLight(0, {100, 0}, {255, 0, 0}, -1, 1);
    lights->update(0);
    EXPECT_TRUE(lights->getTriangles().empty());
    EXPECT_FALSE(lights->getLight(0).visible);
}

/// The script's triggers, as the tutorial sends them.
class TutorialTriggers {
public:
    TutorialTriggers()
        : _subscription(engine::events().subscribe(ScriptEvent::TRIGGER, [this](engine::CustomEvent& event) {
              const auto* trigger = event.get<const ScriptTriggerData>();
              received.push_back({trigger->type, trigger->values});
          }))
    {}

    std::vector<std::pair<eScriptTriggerType, std::vector<int32_t>>> received;

private:
    engine::Subscription _subscription;
};

TEST_F(CrowdAndTutorial, CommandsPlayOneAfterAnotherAndReportTheirEnd)
{
    auto* layer = show(engine::Node::create());
    auto* drawNode = TutorialDrawNode::create();
    layer->addChild(drawNode);
    stepFrames(2);
    TutorialTriggers triggers;

    ScriptCommandData quake{SCRIPT_CMD_QUAKE, 7, {500, 8}};
    ScriptCommandData off{SCRIPT_CMD_CENTER_MSG_OFF, 9};
    engine::events().dispatch(ScriptEvent::COMMAND, &quake);
    engine::events().dispatch(ScriptEvent::COMMAND, &off);
    EXPECT_EQ(drawNode->getQueueLength(), 2u);
    stepSeconds(0.25f);
    EXPECT_TRUE(triggers.received.empty());
    EXPECT_EQ(drawNode->getQueueLength(), 2u);  // the second waits for the quake
    stepSeconds(0.3f);
    ASSERT_FALSE(triggers.received.empty());
    EXPECT_EQ(triggers.received[0].first, SCRIPT_TRIGGER_COMMAND_END);
    EXPECT_EQ(triggers.received[0].second, (std::vector<int32_t>{SCRIPT_CMD_QUAKE, 7}));
    stepFrames(3);
    ASSERT_EQ(triggers.received.size(), 2u);
    EXPECT_EQ(triggers.received[1].second, (std::vector<int32_t>{SCRIPT_CMD_CENTER_MSG_OFF, 9}));

    // A quake for ever reports nothing, until one of 0 stops it.
    ScriptCommandData forever{SCRIPT_CMD_QUAKE, 3, {-1, 8}};
    drawNode->receive(forever);
    stepFrames(30);
    EXPECT_EQ(triggers.received.size(), 2u);
    EXPECT_FALSE(layer->getActions().empty());
    ScriptCommandData stop{SCRIPT_CMD_QUAKE, 4, {0, 0}};
    drawNode->receive(stop);
    stepFrames(3);
    EXPECT_TRUE(layer->getActions().empty());
    EXPECT_EQ(triggers.received.size(), 3u);

    // A graphic goes onto the layer that it names, and a layer out of range is layer 0.
    EXPECT_EQ(drawNode->getDrawRoot(9), drawNode->getDrawRoot(0));
    EXPECT_EQ(drawNode->getDrawRoot(0)->getParent(), layer);
    EXPECT_EQ(drawNode->getDrawRoot(0)->getLocalZOrder(), 600);
    const engine::Ref<engine::Node> picture = engine::Node::create();
    ScriptCommandData show{SCRIPT_CMD_DISP_GRAPHIC, 5, {9}, {}, picture};
    drawNode->receive(show);
    stepFrames(3);
    EXPECT_EQ(picture->getParent(), drawNode->getDrawRoot(0));
    drawNode->purgeAllObject();
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_EQ(drawNode->getDrawRoot(0)->getParent(), nullptr);
}

TEST_F(CrowdAndTutorial, AnEffectThatLoopsAndWaitsReportsAfterItsFirstRunAndStaysUntilTakenOff)
{
    auto* layer = show(engine::Node::create());
    auto* drawNode = TutorialDrawNode::create();
    layer->addChild(drawNode);
    stepFrames(2);
    TutorialTriggers triggers;

    const engine::Ref<engine::Node> effect = LayoutCache::createNodeAndTimeline("stage/ui_05_edamage.csb");
    ASSERT_NE(effect, nullptr);
    ScriptCommandData command{SCRIPT_CMD_EFFECT, 21, {6, 1, 1}, "damage", effect};  // layer 6, looping, waited for
    drawNode->receive(command);
    stepFrames(5);
    EXPECT_EQ(effect->getParent(), drawNode->getDrawRoot(6));
    EXPECT_TRUE(triggers.received.empty());  // its 20 frames are not over
    stepFrames(25);
    ASSERT_EQ(triggers.received.size(), 1u);
    EXPECT_EQ(triggers.received[0].second, (std::vector<int32_t>{SCRIPT_CMD_EFFECT, 21}));
    EXPECT_TRUE(engine::Timeline::of(effect)->isLooping());

    ScriptCommandData off{SCRIPT_CMD_EFFECT_OFF, 22, {}, {}, effect};
    drawNode->receive(off);
    stepFrames(3);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(triggers.received.size(), 1u);  // taking it off reports nothing
}

TEST_F(CrowdAndTutorial, ALineWaitsForATapOnceItIsWhole)
{
    auto* layer = show(engine::Node::create());
    auto* drawNode = TutorialDrawNode::create();
    layer->addChild(drawNode);
    stepFrames(2);
    TutorialTriggers triggers;

    ScriptCommandData line{SCRIPT_CMD_TUTORIAL_MSG, 11, {1}, "Tap twice!"};  // ten letters
    drawNode->receive(line);
    stepFrames(2);
    auto* bubble = dynamic_cast<TutorialSpeechNode*>(drawNode->getManagedNode("USpeech"));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getLetterCount(), 10);
    EXPECT_LT(bubble->getShownLetters(), 10);
    stepSeconds(0.55f);
    EXPECT_EQ(bubble->getShownLetters(), 10);
    EXPECT_FALSE(bubble->isFinishedDirection());  // whole, but not yet for a quarter of a second
    tap({320, 600});
    stepSeconds(0.4f);
    EXPECT_TRUE(bubble->isFinishedDirection());
    EXPECT_FALSE(bubble->isFinished());  // that tap came too early
    EXPECT_TRUE(triggers.received.empty());
    pressBack();
    stepFrames(3);
    EXPECT_TRUE(bubble->isFinished());
    ASSERT_EQ(triggers.received.size(), 1u);
    EXPECT_EQ(triggers.received[0].second, (std::vector<int32_t>{SCRIPT_CMD_TUTORIAL_MSG, 11}));
    EXPECT_FALSE(bubble->getTouchLayout()->isVisible());

    // No face for the character: the bubble goes and the command still ends.
    ScriptCommandData faceless{SCRIPT_CMD_TUTORIAL_MSG, 12, {999999}, "Who?"};
    drawNode->receive(faceless);
    EXPECT_EQ(drawNode->getManagedNode("USpeech"), nullptr);
    stepFrames(3);
    ASSERT_EQ(triggers.received.size(), 2u);
    EXPECT_EQ(triggers.received[1].second, (std::vector<int32_t>{SCRIPT_CMD_TUTORIAL_MSG, 12}));

    // A centre line without text shows its speaker alone and still waits for the tap.
    ScriptCommandData silent{SCRIPT_CMD_CENTER_MSG, 13, {0, 1}, ""};
    drawNode->receive(silent);
    stepFrames(2);
    auto* center = dynamic_cast<TutorialSpeechNodeCenter*>(drawNode->getManagedNode("CSpeech"));
    ASSERT_NE(center, nullptr);
    EXPECT_TRUE(center->getSpeakerHolder()->isVisible());
    EXPECT_FALSE(center->getText()->isVisible());
    stepSeconds(0.4f);
    tap({320, 600});
    stepFrames(3);
    EXPECT_EQ(triggers.received.size(), 3u);
    engine::Misses::take();
}

}  // namespace
