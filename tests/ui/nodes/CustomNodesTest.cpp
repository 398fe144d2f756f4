/*
 * Exercises nodes and actions that extend the engine's own. The node tests feed JSON layouts to
 * LayoutLoader and check what the registered readers build; the action tests run actions on a
 * shown node and step the engine frame by frame. Gates are lambdas reading a local flag, so a test
 * opens one between two steps and sees in which frame the action reacts.
 */
#include "engine/services/ValueJson.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"
#include "ui/actions/GatedActions.h"
#include "ui/actions/ShakeAction.h"
#include "ui/actions/SimpleSequence.h"
#include "ui/nodes/CustomClippingNode.h"
#include "ui/nodes/LayoutReaders.h"
#include "ui/nodes/SpriteLabel.h"

using namespace engine;

namespace {

class CustomNodesTest : public support::EngineTest {
protected:
    // The layouts below name the classes ClippingRoot and SpriteLabel, so their readers must be
    // registered before anything is loaded.
    CustomNodesTest() { registerLayoutReaders(); }

    // The action holds this fixture's address, so it must not run after the test ends.
    Action* count()
    {
        return act::call([this] { ++calls; });
    }

    support::ScratchAssets assets;
    int calls = 0;
};

TEST_F(CustomNodesTest, TheCustomPropertyDescribesTheStencil)
{
    assets.writePicture("mask.png", 8, 8, colors::white);
    // A bare file name anchors the stencil at (0, 0), while a JSON object without an anchor
    // centres it. Letters set one axis each and a missing axis stays at 0.5; in "LR" the left
    // wins, giving (0, 0.5).
    const std::tuple<std::string, std::string, Vec2, bool> cases[] = {
        {"mask.png", "mask.png", {0, 0}, false},
        {"{}", "", {0.5, 0.5}, false},
        {R"({"file": "mask.png", "anchor": "TL", "inverse": "1"})", "mask.png", {0, 1}, true},
        {R"({"anchor": "RB", "inverse": "0"})", "", {1, 0}, false},
        {R"({"anchor": "LR", "inverse": true})", "", {0, 0.5}, true},
        {R"({"anchor": "C", "inverse": 2})", "", {0.5, 0.5}, true}};
    for (const auto& [property, picture, anchorPoint, inverted] : cases) {
        SCOPED_TRACE(property);
        // The property is itself a string inside the layout, so toJsonText has to quote and escape
        // it.
        const std::string layout = R"({"root": {"class": "ClippingRoot", "custom": )" + toJsonText(property) + "}}";
        auto* node = dynamic_cast<CustomClippingNode*>(LayoutLoader::load({"clip.csb", layout}));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(static_cast<Sprite*>(node->getStencil())->getPictureName(), picture);
        EXPECT_EQ(node->getStencil()->getAnchorPoint(), anchorPoint);
        EXPECT_EQ(node->isInverted(), inverted);
    }
}

TEST_F(CustomNodesTest, ASpriteLabelDrawsKnownCharactersAtItsTemplatesSize)
{
    for (const char* name : {"1", "2", "3", "4"})
        spriteFrames().add(fmt::format("stage/parts/font_{}.png", name),
                           make<SpriteFrame>(Texture::createBlank(10, 20)));
    auto* label = dynamic_cast<SpriteLabel*>(LayoutLoader::load(
        {"digits.csb", R"({"root": {"class": "SpriteLabel", "children": [{"kind": "text", "fontSize": 40}]}})"}));
    label->initGryphInGameTreasureBox();

    label->setString("12:34");
    EXPECT_EQ(label->getLetter(4), nullptr);
    // The colon has no picture and takes neither an index nor any width. Letters of 10 by 20 are
    // doubled to match font size 40, so four of them span -40 to 40 and the last starts at 20.
    EXPECT_EQ(label->getLetter(3)->getScreenBox(), Rect(20, -20, 20, 40));
    EXPECT_FALSE(label->getChildren().front()->isVisible());

    label->setString(":");
    EXPECT_EQ(label->getLetter(0), nullptr);
    EXPECT_EQ(label->getChildren().back()->getScale(), 2);
}

TEST_F(CustomNodesTest, AGateFinishesItsActionInThatFrame)
{
    bool open = false;
    Node* node = show(Node::create());
    node->runAction(CustomSequence::create({act::moveBy(5, {100, 0}), act::delay(5), count()}, [&] { return open; }));
    // The clone has to carry the gate along, or its five seconds would keep it running after the
    // gate opens.
    node->runAction(CustomDelayTime::create(5, [&] { return open; })->clone());
    stepFrames(5);
    EXPECT_EQ(node->getActions().size(), 2u);
    open = true;
    stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_TRUE(node->getActions().empty());
}

TEST_F(CustomNodesTest, ASimpleSequenceRunsInstantsTogetherAndWaitsForEachTimedAction)
{
    bool open = false;
    // The Ref keeps the sequence alive, so isDone() can still be asked once the node has finished
    // with it.
    const Ref<Action> sequence =
        SimpleSequence::create({count(), count(), CustomDelayTime::create(9, [&] { return open; }), count(), count()});
    show(Node::create())->runAction(sequence);
    stepFrames(1);
    EXPECT_EQ(calls, 2);
    open = true;
    // The delay ends in this frame, but the calls behind it wait for the next one.
    stepFrames(1);
    EXPECT_EQ(calls, 2);
    stepFrames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(CustomNodesTest, AShakeLeavesOnlyOtherMovementsBehind)
{
    for (const auto& [seconds, shakesLate] : {std::pair(2.f, true), {0.5f, false}}) {
        Node* node = show(Node::create());
        node->runAction(ShakeAction::create(seconds, {0, 10}));
        stepSeconds(seconds / 4);
        EXPECT_NE(node->getPositionY(), 0);
        // This stands for another movement during the shake. The shake may take back only its own
        // offset; restoring the starting height would lose these 100.
        node->setPositionY(node->getPositionY() + 100);
        stepSeconds(seconds / 2);
        // Three quarters of the time has passed: the two second shake still moves the node at 1.5
        // s, the half second one is already still at 0.375 s.
        EXPECT_EQ(std::abs(node->getPositionY() - 100) > 0.001f, shakesLate);
        stepSeconds(seconds);
        EXPECT_NEAR(node->getPositionY(), 100, 0.001);
    }
}

}  // namespace
