/*
 * Drives the board's nodes without a battle: targets, bursts, shooters and bombers run against a
 * small host whose beat, clock and radius bonus a test sets by hand. Targets are built by
 * showTarget, or by showChartTarget when they must be tied to a chart entry, and bursts by
 * makeBurst. Time passes either through a direct update call, which gives exact steps, or through
 * playUntil, which runs real frames so that actions and animations move too.
 */
#include "chart/ChartRig.h"

#include "engine/services/Misses.h"
#include "engine/widgets/LoadingBar.h"
#include "screens/battle/board/BomberNode.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/ShooterBurstNode.h"
#include "support/EngineTest.h"

using enum eInspirationType;
using engine::Vec2;
using Notification = InspirationDataNotification;

namespace {

// The beat and the seconds stand still until a test changes them, so what a node reads from its
// host does not depend on the frames that were run. Ids count up from 1.
struct Host : IBoardHost {
    uint32_t genInspirationID() override { return ++lastId; }
    double getTempoRatio() const override { return 1; }
    double getCurrentBeat() const override { return beat; }
    double getElapsedTime() const override { return seconds; }
    RadiusBonus getBurstRadiusBonus() const override { return bonus; }
    double getShooterSpeed() const override { return 1000; }

    uint32_t lastId = 0;
    double beat = 0;
    double seconds = 0;
    RadiusBonus bonus;
};

class BoardNodes : public support::EngineTest {
protected:
    // Drops misses left from earlier, so that the tests that expect none see just their own.
    void SetUp() override { engine::Misses::take(); }

    // The hit points and their maximum start equal, so a later offset can be read as a share of
    // hp. Without an accessor the target has no chart entry behind it.
    InspirationNode* showTarget(eInspirationType type, int32_t hp = 1, TurnDataAccessor* accessor = nullptr)
    {
        auto* node = show(InspirationNode::create());
        node->setup(host, accessor);
        node->setHP(hp);
        node->setMaxHP(hp);
        node->setInspirationType(type, true);
        node->setStatus(InspirationNode::Status::Alive);
        return node;
    }

    InspirationNode* showChartTarget()
    {
        // The chart holds one group with one target. It has to be started and run before the
        // accessor is taken from the board.
        rig.start(chart_text::playing(chart_text::group(chart_text::target())));
        rig.run(2);
        return showTarget(Normal, 1, rig.board.at(0));
    }

    template <class Burst>
    engine::Ref<Burst> makeBurst()
    {
        // The Ref lets a test go on asking a burst after it has ended and left the scene.
        auto* burst = Burst::create();
        burst->setCommonParameter(host, 1, 1);
        return burst;
    }

    /// Runs frames as the battle does, until the condition holds.
    bool playUntil(engine::Node* node, const std::function<bool()>& condition)
    {
        // The node's update is called by hand on each step and the condition is asked after it, so
        // a condition that counts its own calls counts frames.
        return stepUntil([&] {
            node->update(frameTime);
            return condition();
        });
    }

    static engine::Sprite* spriteOf(const InspirationNode* node)
    {
        return node->getDrawNode()->find<engine::Sprite>("//pq_sprite");
    }

    ChartRig rig;
    engine::Ref<Host> host = engine::create<Host>();
};

TEST_F(BoardNodes, EveryKindComesPlaysAndBreaksWithNothingMissing)
{
    // Type 0 is left out. Colours go round by remainder, and odd types break by a chain while even
    // ones just go, so both endings are played.
    for (int32_t type = 1; type < INSPIRATION_TYPE_COUNT; ++type) {
        InspirationNode* node = showTarget(static_cast<eInspirationType>(type), 3);
        node->setColorIndex(static_cast<eColorIndex>(type % COLOR_INDEX_COUNT), true);
        node->setSelected(true);
        int32_t frames = 0;
        playUntil(node, [&] { return ++frames == 80; });
        node->setStatusFinished(type % 2 ? Notification::BrokenByChain : Notification::Gone, 1);
        // Finishing takes time: it must not be over at once, yet it must come to an end.
        EXPECT_FALSE(node->isActionFinished()) << type;
        EXPECT_TRUE(playUntil(node, [&] { return node->isActionFinished(); })) << type;
        node->removeFromParent();
    }
    EXPECT_EQ(engine::Misses::all().size(), 0u);
}

TEST_F(BoardNodes, ATargetFollowsTheChartAndReportsItsFirstChain)
{
    InspirationNode* node = showChartTarget();
    const TurnDataAccessor& accessor = *rig.board[0];
    node->update(0);
    EXPECT_EQ(node->getPosition(), Vec2(320, 600));

    // An event that carries another target's accessor is refused.
    TurnDataAccessor other;
    EXPECT_FALSE(node->onInspirationEvent(InspirationDataEvent::DisappearStart, other));
    node->setSelected(true);
    // The first id stays: 8 does not replace 7, and 7 is what the accessor reports as its chain
    // value below.
    node->setActionID(7);
    node->setActionID(8);
    EXPECT_TRUE(accessor.isSelected());
    EXPECT_FALSE(node->canExplosionTest(3));

    EXPECT_TRUE(node->onInspirationEvent(InspirationDataEvent::DisappearStart, *rig.board[0]));
    EXPECT_TRUE(accessor.isErasable());
    EXPECT_EQ(accessor.getChainValue(), 7);
}

TEST_F(BoardNodes, ATargetOutlivesAPartChange)
{
    InspirationNode* node = showChartTarget();
    // The node still holds its accessor from before the change, and must be able to update and
    // finish with it.
    rig.chart.changePart(0, ePartType::Stage);
    node->update(frameTime);
    node->setStatusFinished(Notification::Gone, 0);
    EXPECT_TRUE(playUntil(node, [&] { return node->isActionFinished(); }));
}

TEST_F(BoardNodes, BansAndImmunitiesRunOut)
{
    InspirationNode* node = showTarget(Normal);
    node->setBanTime(2);
    node->addExplosionID(4, 1.5f);
    node->update(1);
    // Explosion 4 is already barred for 1.5 seconds, and adding it again does not stretch that to
    // 9. After 1 second ids 4 and 0 are refused while 5 passes; after 2 seconds 0 passes again,
    // and the ban on touches has run out as well.
    node->addExplosionID(4, 9);
    EXPECT_FALSE(node->canTouchTest(false));
    EXPECT_FALSE(node->canExplosionTest(4) || node->canExplosionTest(0));
    EXPECT_TRUE(node->canExplosionTest(5));
    node->update(1);
    EXPECT_TRUE(node->canTouchTest(false));
    EXPECT_TRUE(node->canExplosionTest(0));
    EXPECT_EQ(node->getEffect(), 0u);
}

TEST_F(BoardNodes, ANoiseShowsItsHitPointsAndTurnsIntoASoulInFever)
{
    InspirationNode* noise = showTarget(NoiseNormal, 5);
    EXPECT_EQ(spriteOf(noise)->getPictureName(), "stage/parts/noise02_01.png");
    // This leaves 2 of 5 hit points. The colour turns red on the next update, but the new picture
    // comes some frames later.
    noise->setHPOffset(-3);
    noise->update(0);
    EXPECT_EQ(noise->getDrawNode()->getColor(), engine::colors::red);
    EXPECT_TRUE(playUntil(noise, [&] { return spriteOf(noise)->getPictureName() == "stage/parts/noise01_02.png"; }));

    InspirationNode* mother = showTarget(NoiseMother, 4);
    // 4 - 1 leaves 3 of 4, so the bar stands at 75 percent.
    mother->setHPOffset(-1);
    mother->update(0);
    EXPECT_EQ(mother->find<engine::LoadingBar>("//pq_bar")->getPercent(), 75);

    // Held so that its parent can still be asked for after the change to a soul has replaced it.
    // The old drawing goes over some frames, and the soul has 1 hit point whatever the noise had
    // left.
    const engine::Ref<engine::Node> old = mother->getDrawNode();
    mother->onTransFeverAction(true);
    EXPECT_EQ(mother->getInspirationType(), SoulMother);
    EXPECT_EQ(mother->getHP(), 1);
    EXPECT_TRUE(playUntil(mother, [&] { return !old->getParent(); }));
    EXPECT_TRUE(mother->getDrawNode()->isRunning());
}

TEST_F(BoardNodes, SwellingNoisesReachFurther)
{
    EXPECT_EQ(showTarget(NoiseBig)->getCollisionRadius(), 67.5f);
    InspirationNode* node = showTarget(NoiseRhythm);
    node->setActionRate(0.5f);
    // The radius swings with the host's beat between 15 and 30: at 2.95 it is half-way, 15 + 7.5 =
    // 22.5, and at 3.975 a quarter of the way up, 15 + 3.75 = 18.75.
    for (const auto& [beat, radius] : {std::pair{2.5, 15.0f}, {2.95, 22.5f}, {3.5, 30.0f}, {3.975, 18.75f}}) {
        host->beat = beat;
        node->update(0);
        EXPECT_NEAR(node->getTouchRadius(0), radius, 0.01) << beat;
    }
}

TEST_F(BoardNodes, SkillIconsTakeTurns)
{
    InspirationNode* node = showTarget(Normal);
    const std::vector<int32_t> buffs{2, 3};
    node->setSkillIconChange(6);
    node->setSkillIconBuff(&buffs);
    // The icon follows the host's clock, as update gets 0 here. At 0, 1.1, 2.2 and 3.3 seconds it
    // goes from the change icon 6 through the buffs 2 and 3 and back to 6.
    for (const int32_t expected : {6, 2, 3, 6}) {
        node->update(0);
        EXPECT_EQ(node->getDrawNode()->getSkillIconID(), expected);
        host->seconds += 1.1;
    }
}

TEST_F(BoardNodes, ATracedChainOfOrbsIsDrawnInOneCallAndItsRingsLookAsWithThePlainProgram)
{
    engine::programs().load("color2", "shaders/sprite.vsh", "shaders/color2.fsh");
    std::vector<InspirationNode*> chain;
    for (const int32_t place : {0, 1, 2}) {
        InspirationNode* node = showTarget(Normal);
        node->setColorIndex(static_cast<eColorIndex>(place + 1), true);
        node->setPosition(220 + 100 * place, 600);
        node->setSelected(true);
        node->update(0);
        chain.push_back(node);
    }
    stepFrames(12);  // the rings' "show"
    EXPECT_EQ(countDrawCalls(), 1);
    const engine::Image inOneCall = engine::director().capture();

    // Without their shader the rings break the single draw call up, but the picture must stay the
    // same to the pixel.
    for (InspirationNode* node : chain)
        node->find<engine::Sprite>("//Ring")->setShader(nullptr);
    EXPECT_GT(countDrawCalls(), 1);
    EXPECT_TRUE(engine::director().capture().pixels == inOneCall.pixels);
    EXPECT_TRUE(engine::Misses::take().empty());
}

TEST_F(BoardNodes, ABurstHitsInOnePassAfterItsDelay)
{
    host->bonus = {120, 2};
    for (const bool chained : {false, true}) {
        const auto burst = makeBurst<BurstNode>();
        burst->setup(scene(), {100, 100}, eBurstLevel::Chain2, chained, 0, 0.1f);
        EXPECT_TRUE(burst->checkHitTestCircle({224.9, 100}, 45));  // 2 + 65 x 1.2 + 45
        EXPECT_FALSE(burst->checkHitTestCircle({225.1, 100}, 45));
        // The circle test answers by distance alone, even during the delay; canHitTest is what
        // holds the hit back.
        EXPECT_FALSE(burst->canHitTest());
        int32_t passes = 0;
        EXPECT_TRUE(playUntil(burst, [&] {
            // Adds 1 for each frame in which the burst may hit, so a total of 1 means that it hits
            // in a single frame, chained or not.
            passes += burst->canHitTest();
            return !burst->isRunning();
        }));
        EXPECT_EQ(passes, 1);
    }
}

TEST_F(BoardNodes, AShooterSweepsItsPathAndEndsAtAHitOrTheEdge)
{
    const auto shooter = makeBurst<ShooterBurstNode>();
    shooter->setup(scene(), {100, 500}, ShooterRight);
    // At 1000 a second, 0.3 seconds sweep x from 100 to 400. A circle at 250 lies on the path, one
    // at y 600 is 100 beside it, and one at 460 is still 60 ahead, more than its radius of 45.
    shooter->update(0.3f);
    EXPECT_TRUE(shooter->checkHitTestCircle({250, 500}, 45));
    EXPECT_FALSE(shooter->checkHitTestCircle({250, 600}, 45));
    EXPECT_FALSE(shooter->checkHitTestCircle({460, 500}, 45));
    EXPECT_TRUE(playUntil(shooter, [&] { return !shooter->isAlive(); }));

    const auto stopped = makeBurst<ShooterBurstNode>();
    stopped->setup(scene(), {100, 100}, ShooterUp);
    // With no time left the shooter stops hitting on the next frame, but it may stay in the scene
    // a little longer.
    stopped->eraseRemainTime();
    stopped->update(frameTime);
    EXPECT_FALSE(stopped->canHitTest());
    EXPECT_TRUE(stepUntil([&] { return !stopped->isRunning(); }));
}

TEST_F(BoardNodes, ABomberHitsItsVisibleAreasUntilItsTimeIsUp)
{
    const auto bomber = makeBurst<BomberNode>();
    bomber->setup("stage/bomber.csb", 2);
    show(bomber.get());
    EXPECT_TRUE(bomber->checkHitTestCircle({600, 260}, 45));
    EXPECT_FALSE(bomber->checkHitTestCircle({600, 250}, 45));
    // Hidden areas do not count, so a circle in the middle of the screen is no longer hit.
    bomber->find("//Area")->setVisible(false);
    EXPECT_FALSE(bomber->checkHitTestCircle({320, 600}, 45));
    int32_t frames = 0;
    EXPECT_TRUE(playUntil(bomber, [&] {
        ++frames;
        return !bomber->isAlive();
    }));
    EXPECT_GT(frames, 120);

    // A bomber whose layout is not there must still end by itself.
    const auto missing = makeBurst<BomberNode>();
    missing->setup("nothing.csb", 2);
    show(missing.get());
    EXPECT_TRUE(stepUntil([&] { return !missing->isAlive(); }));
}

TEST(BoardGeometry, DistanceToASegment)
{
    // The nearest point lies inside the segment for (4, 3), at its end for (13, 4) and at its
    // start for (-3, 4). The last segment, 0.5 long, is taken as its start point: that gives 5,
    // where its far end would give about 4.72.
    EXPECT_FLOAT_EQ(distance_ls_p({0, 0}, {10, 0}, {4, 3}), 3);
    EXPECT_FLOAT_EQ(distance_ls_p({0, 0}, {10, 0}, {13, 4}), 5);
    EXPECT_FLOAT_EQ(distance_ls_p({0, 0}, {10, 0}, {-3, 4}), 5);
    EXPECT_FLOAT_EQ(distance_ls_p({0, 0}, {0.5, 0}, {3, 4}), 5);
}

}  // namespace
