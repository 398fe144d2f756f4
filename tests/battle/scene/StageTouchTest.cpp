/*
 * Moves fingers over a battle whose board holds only targets placed by hand, and checks what the
 * touch gathers: the colour, ids and count of the chain, what noises and cancelled touches do to
 * it, and when a touch goes to a booth instead. The chart's events are swallowed, so no other
 * target gets in the way. Further tests hand the layer a made-up chart target, or replace the
 * firing of skills with a record of who was asked to fire.
 */
#include "StageSceneRig.h"

#include "base/app/GameApp.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/chart/player/TurnDataAccessor.h"
#include "battle/engine/records/DropListManager.h"
#include "battle/engine/records/StageUnitData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/text/Label.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/StageBoard.h"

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
    // The first target stands at x = 60, so the sixth is at 60 + 5 * 110 = 610.
    static constexpr float TARGET_SPACING = 110;  // six fit across the narrowest board

    void SetUp() override
    {
        ASSERT_TRUE(start());
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        // The chart keeps playing, but its targets stay off the board.
        controller->getTurnDataManager().setEventCallback([](InspirationDataEvent, void*) { return true; });
        ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
        // The curtain of black that the battle opens with fades for a second, and takes the touches till then.
        stepSeconds(1.1f);
        // Node positions do not include the origin of the design rect, and touches do, so it is
        // added wherever a target's position becomes a touch.
        origin = GameApp::getDesignRect().origin;
    }

    // Returns the targets from left to right as bare pointers, which the board and the root keep
    // alive; they are good until the target leaves the board. Each call starts again at the left
    // edge, so a second row would cover one that is still there.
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
            // The size is read before the push below, which gives x = 60, 170, 280 and so on.
            node->setPosition({60 + TARGET_SPACING * static_cast<float>(placed.size()), y});
            layer->getRootNode()->addChild(node.get());
            layer->getBoard().inspirations.push_back(node);
            placed.push_back(node.get());
        }
        return placed;
    }

    /// Down on the first target, through each of the others, one frame apiece; the finger stays down.
    void trace(const std::vector<InspirationNode*>& targets)
    {
        // The list must hold at least one target, since the first is taken without asking.
        touchDown(targets.front()->getPosition() + origin);
        for (size_t i = 1; i < targets.size(); ++i)
            touchMove(targets[i]->getPosition() + origin);
        // Lets the battle deal with the last move before a test reads the touch.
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

// The red target breaks the colour and the blue soul the kind, yet neither ends the chain: it
// skips them and goes on to the big blue one, for a count of 3.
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
    // The label is taken off its parent but not destroyed, so the pointer fetched before the
    // release can still be read.
    EXPECT_EQ(count->getParent(), nullptr);
}

TEST_F(StageTouchTest, RainbowChainsOnlyWithRainbow)
{
    struct Case {
        std::vector<Target> row;
        std::vector<bool> taken;
        eColorIndex chain;
    };
    // Rainbow is a colour like any other here, not a joker: it skips blue, blue skips it, and
    // green skips two rainbows in a row.
    const Case cases[] = {
        {{{T::Normal, C::Rainbow}, {T::Normal, C::Blue}, {T::Normal, C::Rainbow}}, {true, false, true}, C::Rainbow},
        {{{T::Normal, C::Blue}, {T::Normal, C::Rainbow}, {T::Normal, C::Blue}}, {true, false, true}, C::Blue},
        {{{T::Normal, C::Green}, {T::Normal, C::Rainbow}, {T::Normal, C::Rainbow}}, {true, false, false}, C::Green},
    };
    for (const Case& c : cases) {
        // The next row lands on the same places, so the old targets get 60 frames, one second, to
        // finish leaving.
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
    // The finger stops on the second noise, so the yellow pair is still untouched when the chain
    // breaks.
    trace({targets[0], targets[1], targets[2], targets[3]});

    // The red pair went, and cannot be traced again for a while.
    EXPECT_EQ(selected(targets), std::vector<bool>(targets.size(), false));
    EXPECT_FALSE(targets[0]->canTouchTest(false));
    EXPECT_FALSE(targets[1]->canTouchTest(false));
    // Leaving the chain also clears the id that tied the target to the touch.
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
    // The chain traced at the start of a touch has a control id other than zero; this one, begun
    // after a noise, keeps 0, and so do its targets.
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

    // Unlike a lift, a cancel changes neither the state nor the selection. The chain stands until
    // touchParamCancelAll lets it go.
    touchCancel(targets[1]->getPosition() + origin);
    EXPECT_EQ(touch().state, Touch::Selecting);
    EXPECT_EQ(touch().selectedCount, 2);

    layer->touchParamCancelAll();
    EXPECT_EQ(touch().state, Touch::Idle);
    // A touch without a chain has -1 for its colour, which is no colour index.
    EXPECT_EQ(touch().chainColor, -1);
    EXPECT_EQ(selected(targets), std::vector<bool>(targets.size(), false));
    // The label is looked at after a frame, in which the battle has had the chance to take it
    // down.
    frame();
    EXPECT_EQ(layer->getSelectCountLabel()->getParent(), nullptr);
}

TEST_F(StageTouchTest, AQuickSwipeTakesWhatItCrossedBetweenFrames)
{
    // The targets stand at x = 60, 170 and 280, and the finger jumps from 60 to 390 in one move.
    // Neither end of the jump lies on the second or third, so only a test along the path between
    // the two positions finds them.
    const auto targets = place({{T::Normal, C::Yellow}, {T::Normal, C::Yellow}, {T::Normal, C::Yellow}});
    touchDown(targets[0]->getPosition() + origin);
    frame();
    ASSERT_EQ(selected(targets), (std::vector<bool>{true, false, false}));
    // From where the last frame left the finger, past the third target within one frame.
    touchMove(targets[2]->getPosition() + origin + Vec2{TARGET_SPACING, 0});
    frame();
    EXPECT_EQ(selected(targets), std::vector<bool>(targets.size(), true));
    EXPECT_EQ(touch().selectedIds,
              (std::vector<uint32_t>{targets[0]->getID(), targets[1]->getID(), targets[2]->getID()}));
    touchUp(targets[2]->getPosition() + origin + Vec2{TARGET_SPACING, 0});
}

TEST_F(StageTouchTest, TheCountStandsOverTheFingerStopsAt999AndLeavesInFever)
{
    const auto targets = place({{T::Normal, C::Green}, {T::Normal, C::Green}});
    trace(targets);
    // Set by hand, as a real chain would need far more targets than the board has room for. The
    // label shows this count and not the number of ids, which is still 2.
    touch().selectedCount = 1200;
    frame();
    engine::Label* count = layer->getSelectCountLabel();
    ASSERT_NE(count->getParent(), nullptr);
    EXPECT_EQ(count->getString(), "999");
    // The label hangs on the touch's own position, 80 above it, and not on a target.
    EXPECT_FLOAT_EQ(count->getPosition().y, touch().position.y + 80);
    controller->setFeverLevel(FeverLevel::Fever);
    frame();
    EXPECT_EQ(count->getParent(), nullptr);
    controller->setFeverLevel(FeverLevel::Normal);
}

TEST_F(StageTouchTest, ATargetThatLeavesTheSelectionStaysCounted)
{
    const auto targets = place({{T::Normal, C::Blue}, {T::Normal, C::Blue}});
    trace(targets);
    // A ban takes the target out of the selection on the next frame. The list of ids shrinks to
    // one, while selectedCount, and the label with it, goes on counting what was taken.
    targets[0]->setBanTime(2);
    frame();
    EXPECT_EQ(touch().selectedIds, (std::vector<uint32_t>{targets[1]->getID()}));
    EXPECT_EQ(touch().selectedCount, 2);
    EXPECT_EQ(layer->getSelectCountLabel()->getString(), "2");
}

TEST_F(StageTouchTest, TargetsThatAreLetGoLeaveTheBoardOnceTheirAnimationEnds)
{
    place({{T::Normal, C::Blue}, {T::NoiseNormal, C::Blue}});
    // This only starts the leaving: the nodes remain in the board's list while they animate, so
    // the test has to wait for the list to empty.
    layer->removeAllInspiration();
    EXPECT_TRUE(stepUntil([&] { return layer->getBoard().inspirations.empty(); }, 5));
}

TEST_F(StageTouchTest, AChainRecolouredBySkillsTakesTheFirstHeartOrElseTheLastColour)
{
    const auto targets = place({{T::Normal, C::Blue}, {T::Normal, C::Blue}, {T::Normal, C::Blue}});
    // The colour is worked out again from the targets in the chain. Blue, blue, green gives green,
    // the last; blue, pink, poison gives pink, because a heart goes before the last colour
    // wherever it stands.
    trace(targets);
    targets[2]->setColorIndex(C::Green, false);
    layer->touchParamCalcSelectColor(&touch());
    EXPECT_EQ(touch().chainColor, static_cast<int32_t>(C::Green));

    targets[1]->setColorIndex(C::Pink, false);
    targets[2]->setColorIndex(C::Poison, false);
    layer->touchParamCalcSelectColor(&touch());
    EXPECT_EQ(touch().chainColor, static_cast<int32_t>(C::Pink));
}

namespace {

/// A target as the chart hands it over: a kind and a colour, of three hits.
class HandedTarget : public TurnDataAccessor {
public:
    // The colours are a set of flags. A single one leaves the node no choice, so the test can
    // count on red.
    explicit HandedTarget(eInspirationType type) : _type(type) { setColorFlgs(flagOf(C::Red)); }
    eInspirationType getInspirationType() const override { return _type; }
    int32_t getDurability() const override { return 3; }

private:
    eInspirationType _type;
};

}  // namespace

TEST_F(StageTouchTest, ATreasureTargetWithoutADropLeftIsAPlainOne)
{
    // The boss has one treasure to give, for the first treasure target.
    const std::string drop = R"({"drop_type": 4, "param00": 0, "param01": 100, "is_rare": 0})";
    // The list nests three deep: one entry with three lists, of which only the middle one holds a
    // drop.
    ASSERT_TRUE(
        controller->getDropListManager().setupFromResponseJson(R"({"drop_list": [[[], [)" + drop + R"(], []]]})"));
    struct Case {
        eInspirationType handed, shown;
        bool carriesTreasure;
        int32_t hp;  // a noise takes its hits; a soul goes at one
    };
    // The cases share one list of drops, so their order counts. The first uses up the only
    // treasure; the other two find none and turn into the plain target of their own family, noise
    // or soul.
    for (const Case& c : {Case{T::NoiseTreasure, T::NoiseTreasure, true, 3},
                          {T::NoiseTreasure, T::NoiseNormal, false, 3},
                          {T::SoulTreasure, T::SoulNormal, false, 1}}) {
        const auto handed = std::make_shared<HandedTarget>(c.handed);
        const InspirationNode* node = layer->createInspirationNodeFromAccessor(*handed);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getInspirationType(), c.shown);
        // A treasure id of 0 means that the target carries none.
        EXPECT_EQ(node->getTreasureID() != 0, c.carriesTreasure);
        EXPECT_EQ(node->getColorIndex(), C::Red);
        EXPECT_EQ(node->getHP(), c.hp);
        layer->removeAllInspiration();
    }
}

namespace {

/// A battle layer whose one launcher's booth stands where the test puts it, and that records the skills it is asked
/// to fire in place of firing them.
class BoothLayer : public StageLayer_Game {
public:
    static BoothLayer* create() { return engine::create<BoothLayer>(); }

    void addBooth(StageUnitData* unit, engine::Node* booth)
    {
        // The index is the entry's own place in the list, read before the list grows. The unit and
        // the booth are not owned by the test's list of fired units, so both must outlast the
        // test's touches.
        _launchers.push_back({.index = static_cast<int32_t>(_launchers.size()), .unit = unit, .booth = booth});
    }
    // Reports success as an accepted use does, but neither reserves nor cools the unit. A second
    // touch that reached the booth would therefore be recorded again, which is what lets the tests
    // count firings.
    bool pushSkillQueue_UsePlayer(StageUnitData* unit) override
    {
        fired.push_back(unit);
        return true;
    }

    std::vector<StageUnitData*> fired;
};

}  // namespace

class StageBoothTouchTest : public StageTouchTest {
protected:
    // Repeats the steps of the base fixture instead of calling it, because that one would start
    // the battle on the mode's own layer, which has no booth to place.
    void SetUp() override
    {
        booths = BoothLayer::create();
        ASSERT_TRUE(start(eGameMode::Normal, booths));
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        controller->getTurnDataManager().setEventCallback([](InspirationDataEvent, void*) { return true; });
        ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
        stepSeconds(1.1f);
        origin = GameApp::getDesignRect().origin;

        unit.skill = &skill;
        engine::Node* booth = engine::make<engine::Node>();
        booth->setPosition(BOOTH_AT);
        engine::Node* area = engine::make<engine::Node>();
        // The area that takes the touch is the child of this name; the booth node itself is given
        // no size.
        area->setName("pq_collision");
        area->setContentSize({100, 100});
        booth->addChild(area);
        layer->getRootNode()->addChild(booth);
        booths->addBooth(&unit, booth);
    }

    static constexpr Vec2 BOOTH_AT{300, 150};
    // The area is 100 by 100 and begins at the booth's place, so its middle is (350, 200) before
    // the origin is added.
    Vec2 boothMiddle() const { return origin + BOOTH_AT + Vec2{50, 50}; }

public:
    // Public because the cases below reach these members through a reference to this class, which
    // C++ forbids for protected members even from a derived test.
    BoothLayer* booths = nullptr;
    SkillDataBase skill;
    StageUnitData unit;
};

TEST_F(StageBoothTouchTest, TouchingAReadyBoothFiresItsSkillOnce)
{
    tap(boothMiddle());
    EXPECT_EQ(booths->fired, std::vector<StageUnitData*>{&unit});
    EXPECT_EQ(touch().state, Touch::Idle);

    // Only the first frame of a touch reaches the booths.
    touchDown(origin + Vec2{20, 20});
    // The touch began at (20, 20), outside the area of 300 to 400 by 150 to 250, so the finger
    // gets to the booth only by sliding.
    touchMove(boothMiddle());
    frame();
    touchUp(boothMiddle());
    EXPECT_EQ(booths->fired.size(), 1u);
}

TEST_F(StageBoothTouchTest, ABoothFiresNothingWhileItsSkillCannotBeUsed)
{
    struct Case {
        const char* why;
        std::function<void(StageBoothTouchTest&)> make;
    };
    const Case cases[] = {
        {"cooling down", [](StageBoothTouchTest& t) { t.unit.coolTime = 1; }},
        {"reserved", [](StageBoothTouchTest& t) { t.unit.setSkillReservation(); }},
        {"no skill", [](StageBoothTouchTest& t) { t.unit.skill = nullptr; }},
        {"barred in fever",
         [](StageBoothTouchTest& t) {
             // The case needs both lines: an effect type that fever bars, and the fever itself.
             t.skill.ef_type = 10032;
             t.controller->setFeverLevel(FeverLevel::Fever);
         }},
    };
    for (const Case& c : cases) {
        c.make(*this);
        tap(boothMiddle());
        EXPECT_TRUE(booths->fired.empty()) << c.why;
        // Each case spoils something else, so the unit, the effect type and the fever are all put
        // back, or one case would hide the next. A fresh unit has lost its skill, which is set
        // again; its address stays the same, so the booth still refers to it.
        unit = StageUnitData{};
        unit.skill = &skill;
        skill.ef_type = 0;
        controller->setFeverLevel(FeverLevel::Normal);
    }
}

TEST_F(StageBoothTouchTest, ATargetOverTheBoothTakesTheTouchFromIt)
{
    const auto targets = place({{T::Normal, C::Red}});
    // place puts the target in the row, away from the booth, so it is moved here. The origin is
    // taken off again because node positions do not include it.
    targets[0]->setPosition(boothMiddle() - origin);
    touchDown(boothMiddle());
    frame();
    EXPECT_TRUE(targets[0]->isSelected());
    EXPECT_EQ(touch().state, Touch::Selecting);
    touchUp(boothMiddle());
    // Lifting the finger over the booth does not pass the touch on to it either.
    EXPECT_TRUE(booths->fired.empty());
}
