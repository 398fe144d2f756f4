#include "StageSceneRig.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/nodes/InspirationNode.h"
#include "engine/text/Label.h"
#include "shell/app/GameApp.h"

using engine::Vec2;
using Touch = StageLayer_Game::TouchParam;

namespace {

using C = eColorIndex;
using T = eInspirationType;

/// A target that a chart could have raised, and the kind and colour it shows.
struct Target {
    eInspirationType type = T::Normal;
    eColorIndex color = C::Blue;
};

}  // namespace

/// A battle in play whose board holds only the targets that a test puts there, in a row across the middle, so that a
/// drag from the first to the last passes over every one.
class StageTouchTest : public StageSceneRig {
protected:
    static constexpr float kSpacing = 110;  // six fit across the narrowest board

    void SetUp() override
    {
        ASSERT_TRUE(start());
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        // The chart keeps playing, but its targets stay off the board.
        controller->getTurnDataManager().setEventCallback([](InspirationDataEvent, void*) { return true; });
        ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
        // The curtain of black that the battle opens with fades for a second, and takes the touches till then.
        stepSeconds(1.1f);
        origin = GameApp::getDesignRect().origin;
    }

    std::vector<InspirationNode*> place(const std::vector<Target>& targets)
    {
        std::vector<InspirationNode*> placed;
        const float y = GameApp::getDesignRect().size.height / 2;
        for (const Target& target : targets) {
            engine::Ref<InspirationNode> node = InspirationNode::create();
            node->setup(controller.get(), nullptr);
            node->setColorIndex(target.color, false);
            node->setInspirationType(target.type, false);
            node->setStatus(InspirationNode::Status::Alive);
            node->setPosition({60 + kSpacing * static_cast<float>(placed.size()), y});
            layer->getRootNode()->addChild(node.get());
            controller->inspirations.push_back(node);
            placed.push_back(node.get());
        }
        return placed;
    }

    /// Down on the first target, through each of the others, one frame apiece; the finger stays down.
    void trace(const std::vector<InspirationNode*>& targets)
    {
        touchDown(targets.front()->getPosition() + origin);
        for (size_t i = 1; i < targets.size(); ++i)
            touchMove(targets[i]->getPosition() + origin);
        frame();
    }

    static std::vector<bool> selected(const std::vector<InspirationNode*>& targets)
    {
        std::vector<bool> bits;
        for (const InspirationNode* node : targets)
            bits.push_back(node->isSelected());
        return bits;
    }

    Touch& touch() { return layer->getTouchParam(); }

    Vec2 origin;
};

TEST_F(StageTouchTest, ATracedChainTakesOnlyTheColourItBeganWith)
{
    const auto targets = place(
        {{T::Normal, C::Blue}, {T::Normal, C::Red}, {T::Normal, C::Blue}, {T::SoulNormal, C::Blue}, {T::Big, C::Blue}});
    trace(targets);

    EXPECT_EQ(selected(targets), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(touch().state, Touch::Selecting);
    EXPECT_EQ(touch().chainColor, static_cast<int32_t>(C::Blue));
    EXPECT_EQ(touch().selectedCount, 3);
    EXPECT_EQ(touch().selectedIds,
              (std::vector<uint32_t>{targets[0]->getID(), targets[2]->getID(), targets[4]->getID()}));
    // The chain is the touch's: each target carries its id.
    EXPECT_NE(touch().controlId, 0u);
    EXPECT_EQ(targets[2]->getActionID(), static_cast<int32_t>(touch().controlId));
    engine::Label* count = layer->getSelectCountLabel();
    ASSERT_NE(count, nullptr);
    EXPECT_NE(count->getParent(), nullptr);
    EXPECT_EQ(count->getString(), "3");

    touchUp(targets.back()->getPosition() + origin);
    EXPECT_EQ(touch().state, Touch::Idle);
    EXPECT_TRUE(touch().selectedIds.empty());
    EXPECT_EQ(selected(targets), std::vector<bool>(targets.size(), false));
    EXPECT_EQ(count->getParent(), nullptr);
}

TEST_F(StageTouchTest, RainbowChainsOnlyWithRainbow)
{
    struct Case {
        std::vector<Target> row;
        std::vector<bool> taken;
        eColorIndex chain;
    };
    const Case cases[] = {
        {{{T::Normal, C::Rainbow}, {T::Normal, C::Blue}, {T::Normal, C::Rainbow}}, {true, false, true}, C::Rainbow},
        {{{T::Normal, C::Blue}, {T::Normal, C::Rainbow}, {T::Normal, C::Blue}}, {true, false, true}, C::Blue},
        {{{T::Normal, C::Green}, {T::Normal, C::Rainbow}, {T::Normal, C::Rainbow}}, {true, false, false}, C::Green},
    };
    for (const Case& c : cases) {
        layer->removeAllInspiration();
        frame(60);
        const auto targets = place(c.row);
        trace(targets);
        EXPECT_EQ(selected(targets), c.taken) << "starting on colour " << static_cast<int32_t>(c.row[0].color);
        EXPECT_EQ(touch().chainColor, static_cast<int32_t>(c.chain));
        touchUp(targets.back()->getPosition() + origin);
    }
}

TEST_F(StageTouchTest, ATouchedNoiseBreaksTheChainBansItAndCostsOnce)
{
    const auto targets = place({{T::Normal, C::Red},
                                {T::Normal, C::Red},
                                {T::NoiseNormal, C::Red},
                                {T::NoiseBig, C::Red},
                                {T::Normal, C::Yellow},
                                {T::Normal, C::Yellow}});
    const int32_t noisesBefore = controller->getRecord().noiseTouches;
    trace({targets[0], targets[1], targets[2], targets[3]});

    // The red pair went, and cannot be traced again for a while.
    EXPECT_EQ(selected(targets), std::vector<bool>(targets.size(), false));
    EXPECT_FALSE(targets[0]->canTouchTest(false));
    EXPECT_FALSE(targets[1]->canTouchTest(false));
    EXPECT_EQ(targets[0]->getActionID(), 0);
    EXPECT_EQ(touch().state, Touch::PendingNoise);
    EXPECT_EQ(touch().selectedCount, 0);
    // Two noises in one frame are one touch of noise.
    EXPECT_EQ(controller->getRecord().noiseTouches, noisesBefore + 1);

    // Until a new chain begins, noises cost nothing more.
    touchMove(targets[2]->getPosition() + origin);
    frame();
    EXPECT_EQ(controller->getRecord().noiseTouches, noisesBefore + 1);

    // The yellow pair is a new chain, which belongs to no touch.
    touchMove(targets[4]->getPosition() + origin);
    touchMove(targets[5]->getPosition() + origin);
    frame();
    EXPECT_EQ(selected(targets), (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(touch().state, Touch::Selecting);
    EXPECT_EQ(touch().chainColor, static_cast<int32_t>(C::Yellow));
    EXPECT_EQ(touch().selectedCount, 2);
    EXPECT_EQ(touch().controlId, 0u);
    EXPECT_EQ(targets[4]->getActionID(), 0);

    // Two seconds later the released targets may be traced again.
    touchUp(targets[2]->getPosition() + origin);
    stepSeconds(2.1f);
    EXPECT_TRUE(targets[0]->canTouchTest(false));
}

TEST_F(StageTouchTest, ACancelledTouchKeepsItsTraceUntilTheBattleCancelsIt)
{
    const auto targets = place({{T::Normal, C::Green}, {T::Normal, C::Green}, {T::Normal, C::Green}});
    trace({targets[0], targets[1]});
    ASSERT_EQ(touch().selectedCount, 2);

    // A second finger neither starts a trace nor disturbs the first.
    touchDown(targets[2]->getPosition() + origin, 1);
    EXPECT_EQ(touch().selectedCount, 2);
    EXPECT_FALSE(targets[2]->isSelected());

    touchCancel(targets[1]->getPosition() + origin);
    EXPECT_EQ(touch().state, Touch::Selecting);
    EXPECT_EQ(touch().selectedCount, 2);

    layer->touchParamCancelAll();
    EXPECT_EQ(touch().state, Touch::Idle);
    EXPECT_EQ(touch().chainColor, -1);
    EXPECT_EQ(selected(targets), std::vector<bool>(targets.size(), false));
    frame();
    EXPECT_EQ(layer->getSelectCountLabel()->getParent(), nullptr);
}

TEST_F(StageTouchTest, ATargetThatLeavesTheSelectionStaysCounted)
{
    const auto targets = place({{T::Normal, C::Blue}, {T::Normal, C::Blue}});
    trace(targets);
    targets[0]->setBanTime(2);
    frame();
    EXPECT_EQ(touch().selectedIds, (std::vector<uint32_t>{targets[1]->getID()}));
    EXPECT_EQ(touch().selectedCount, 2);
    EXPECT_EQ(layer->getSelectCountLabel()->getString(), "2");
}

TEST_F(StageTouchTest, TargetsThatAreLetGoLeaveTheBoardOnceTheirAnimationEnds)
{
    place({{T::Normal, C::Blue}, {T::NoiseNormal, C::Blue}});
    layer->removeAllInspiration();
    EXPECT_TRUE(stepUntil([&] { return controller->inspirations.empty(); }, 5));
}

TEST_F(StageTouchTest, AChainRecolouredBySkillsTakesTheFirstHeartOrElseTheLastColour)
{
    const auto targets = place({{T::Normal, C::Blue}, {T::Normal, C::Blue}, {T::Normal, C::Blue}});
    trace(targets);
    targets[2]->setColorIndex(C::Green, false);
    layer->touchParamCalcSelectColor(&touch());
    EXPECT_EQ(touch().chainColor, static_cast<int32_t>(C::Green));

    targets[1]->setColorIndex(C::Pink, false);
    targets[2]->setColorIndex(C::Poison, false);
    layer->touchParamCalcSelectColor(&touch());
    EXPECT_EQ(touch().chainColor, static_cast<int32_t>(C::Pink));
}
