/*
 * Checks how ui::buildScrollWindow puts a scroll frame on a dialog, either as a new frame of a
 * given size or round a frame already nested in a loaded layout. The result gives access to the
 * shade, the root and the frame, whose joint node is the paper that carries the content. The tests
 * compare whole lists of children, so the order of the nodes counts as well as their presence. For
 * nested frames they also check which siblings move onto the paper and which stay.
 */
#include "ui/dialogs/ScrollWindow.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

using ScrollWindowTest = support::GameTest;

// The tests rely on this layout holding the children "fade", "pq_ScrollFrame_XS", "pq_Text" and
// "pq_Button1".
constexpr const char* NESTING_LAYOUT = "menu/00_common/dialog/DialogCommon_1.csb";

TEST_F(ScrollWindowTest, ABuiltWindowStacksTheShadeTheNodeOutsideAndTheFrameWithTheContentOnThePaper)
{
    TouchManager lock;
    Node* dialog = show(Node::create());
    Node* outside = Node::create();
    Node* content = Node::create();
    // Both nodes are handed over without a parent: outside goes beside the window on the dialog,
    // content onto the paper.
    const ui::ScrollWindow window = ui::buildScrollWindow(*dialog, {.size = ScrollFrameParts::FRAME_L,
                                                                    .name = "Ranking",
                                                                    .title = "Best teams",
                                                                    .lock = &lock,
                                                                    .shade = 100,
                                                                    .outside = outside,
                                                                    .content = content});
    ASSERT_TRUE(window.root && window.shade);
    // The content is missing from this list because it hangs under the joint node of the frame.
    const std::vector<Node*> expected{window.shade, outside, window.root};
    EXPECT_EQ(dialog->getChildren(), expected);
    EXPECT_EQ(window.shade->getFill().a, 100);
    EXPECT_EQ(window.root->getName(), "Ranking");
    EXPECT_EQ(window.frame->getFrameSize(), ScrollFrameParts::FRAME_L);
    EXPECT_EQ(content->getParent(), window.frame->getJointNode());
    EXPECT_EQ(window.root->find<Text>("//TitleText")->getString(), "Best teams");
    // No close action was given, so the button exists but is hidden.
    EXPECT_FALSE(window.frame->getCloseButton()->isVisible());
    EXPECT_TRUE(window.frame->getTimeline());
}

TEST_F(ScrollWindowTest, TheCloseButtonShowsOnlyWithAnActionAndRunsItOnceTheScrollIsOpen)
{
    TouchManager lock;
    for (const bool closes : {false, true}) {
        Node* dialog = show(Node::create());
        int32_t closed = 0;
        // The lambda is wrapped explicitly so that both arms of the condition have one type;
        // nullptr becomes an empty function, which means no close action.
        const ui::ScrollWindow window = ui::buildScrollWindow(
            *dialog, {.lock = &lock, .onClose = closes ? std::function<void()>([&] { ++closed; }) : nullptr});
        EXPECT_EQ(dialog->getChildren().size(), 1u) << "no shade unless asked";
        Widget* close = window.frame->getCloseButton();
        ASSERT_TRUE(close);
        EXPECT_EQ(close->isVisible(), closes);
        // While the scroll opens, a cover lies on the dialog as a second child. It goes at the end
        // of the animation, so a count of one child again means that the button can be tapped.
        window.frame->playAnimCovered(dialog, ScrollFrameParts::Cover::UntilEnd);
        ASSERT_TRUE(stepUntil([&] { return dialog->getChildren().size() == 1; }));
        if (closes) {
            tap(close);
            EXPECT_EQ(closed, 1);
        }
        dialog->removeFromParent();
    }
}

TEST_F(ScrollWindowTest, ANestedFrameTakesTheLayoutsOtherChildrenOntoThePaperButTheShade)
{
    TouchManager lock;
    Node* dialog = show(Node::create());
    const ui::Element layout = ui::load(NESTING_LAYOUT, dialog);
    ASSERT_TRUE(layout && layout["fade"]);
    // The shade and the frame itself do not move, so two are taken off the count of the nodes
    // expected on the paper.
    const size_t others = layout->getChildren().size() - 2;
    ASSERT_GT(others, 0u);

    const ui::ScrollWindow window = ui::buildScrollWindow(
        *dialog, {.layout = layout, .frame = "pq_ScrollFrame_XS", .title = "Notice", .lock = &lock});
    ASSERT_TRUE(window.root);
    // A nested window stays inside the layout instead of being put on the dialog.
    EXPECT_EQ(window.root->getParent(), layout.get());
    EXPECT_EQ(window.frame->getFrameSize(), ScrollFrameParts::FRAME_XS);
    const std::vector<Node*> left{layout["fade"].get(), window.root};
    EXPECT_EQ(layout->getChildren(), left);
    EXPECT_EQ(window.frame->getJointNode()->getChildren().size(), others);
    EXPECT_EQ(dialog->getChildren().size(), 1u) << "nothing but the layout on the dialog";
}

TEST_F(ScrollWindowTest, ANestedFrameCanLeaveItsSiblingsInPlaceAndTakeOnlyTheContent)
{
    TouchManager lock;
    Node* dialog = show(Node::create());
    const ui::Element layout = ui::load(NESTING_LAYOUT, dialog);
    ASSERT_TRUE(layout);
    // Taken before the window is built, to prove that FrameSiblings::Stay neither adds, removes
    // nor reorders a child of the layout.
    const std::vector<Node*> before = layout->getChildren();
    Node* content = Node::create();
    int32_t closed = 0;
    const ui::ScrollWindow window = ui::buildScrollWindow(*dialog, {.layout = layout,
                                                                    .frame = "//pq_ScrollFrame_XS",
                                                                    .siblings = ui::FrameSiblings::Stay,
                                                                    .title = "Notice",
                                                                    .lock = &lock,
                                                                    .onClose = [&] { ++closed; },
                                                                    .content = content});
    ASSERT_TRUE(window.root);
    EXPECT_EQ(window.frame->getFrameSize(), ScrollFrameParts::FRAME_XS);
    EXPECT_EQ(layout->getChildren(), before);
    // The siblings stayed behind, so the content is alone on the paper.
    const std::vector<Node*> onPaper{content};
    EXPECT_EQ(window.frame->getJointNode()->getChildren(), onPaper);
    EXPECT_TRUE(window.frame->getCloseButton()->isVisible());
    EXPECT_EQ(window.root->find<Text>("//TitleText")->getString(), "Notice");
}

TEST_F(ScrollWindowTest, MovedSiblingsKeepTheirOrderAndAreCleanedUpOnlyWhenAsked)
{
    TouchManager lock;
    for (const ui::FrameSiblings siblings : {ui::FrameSiblings::Move, ui::FrameSiblings::MoveCleanedUp}) {
        const bool cleaned = siblings == ui::FrameSiblings::MoveCleanedUp;
        Node* dialog = show(Node::create());
        const ui::Element layout = ui::load(NESTING_LAYOUT, dialog);
        ASSERT_TRUE(layout && layout["pq_Text"] && layout["pq_Button1"]);
        // Two nodes added after those of the layout, so the order after the move can be checked on
        // more than one node.
        Node* first = layout.add<Node>();
        Node* second = layout.add<Node>();
        // Each child gets a running action as a marker: cleaning a node up stops its actions,
        // while a plain move leaves them running.
        for (Node* node : layout->getChildren())
            node->runAction(act::moveBy(1, {60, 0}));

        const ui::ScrollWindow window = ui::buildScrollWindow(*dialog, {.layout = layout,
                                                                        .frame = "pq_ScrollFrame_XS",
                                                                        .siblings = siblings,
                                                                        .keep = {"fade", "pq_Text"},
                                                                        .lock = &lock});
        ASSERT_TRUE(window.root);
        const std::vector<Node*> left{layout["fade"].get(), window.root, layout["pq_Text"].get()};
        EXPECT_EQ(layout->getChildren(), left) << cleaned;
        // The button is looked up under the joint node because it has left the layout by now.
        const std::vector<Node*> moved{window.frame->getJointNode()->tryFind("pq_Button1"), first, second};
        EXPECT_EQ(window.frame->getJointNode()->getChildren(), moved) << cleaned;
        // Actions are gone after MoveCleanedUp and still there after Move. For the nodes left in
        // the layout they must survive in both modes.
        for (Node* node : moved)
            EXPECT_EQ(node->getActions().empty(), cleaned) << node->getName();
        for (Node* node : left)
            EXPECT_FALSE(node->getActions().empty()) << node->getName() << " stays untouched";
        dialog->removeFromParent();
    }
}

TEST_F(ScrollWindowTest, WithoutTheFramesLayoutTheContentStaysOnTheDialog)
{
    Node* dialog = show(Node::create());
    Node* content = Node::create();
    const ui::ScrollWindow window = ui::buildScrollWindow(
        *dialog, {.size = static_cast<ScrollFrameParts::eFRAME_SIZE>(9), .shade = ui::HALF_SHADE, .content = content});
    EXPECT_FALSE(window.root);
    ASSERT_TRUE(window.frame);
    EXPECT_FALSE(window.frame->getTimeline());
    // With no paper to go on, the content is put on the dialog itself, after the shade.
    const std::vector<Node*> expected{window.shade, content};
    EXPECT_EQ(dialog->getChildren(), expected);
}

}  // namespace
