/*
 * Assembles a scroll dialog's window from a plan, either around a frame nested in a layout or
 * around a newly loaded one. Both ways set the frame up before anything is put on its paper, since
 * holding a node needs the joint under the frame's root. A nested frame can also take over its
 * siblings, while a built one is added to the dialog.
 */
#include "ui/dialogs/ScrollWindow.h"

#include "engine/widgets/Panel.h"
#include "ui/nodes/NodeUtils.h"

#include <algorithm>

using namespace engine;

namespace ui {

namespace {

ScrollFrameParts* setUpFrame(Node* root, ScrollFrameParts::eFRAME_SIZE size, ScrollWindowPlan& plan)
{
    ScrollFrameParts* frame = ScrollFrameParts::create();
    frame->initSetup(root, size);
    frame->setTouchManager(plan.lock);
    frame->setTitleText(plan.title);
    // Has to read `plan.onClose` before the next line moves it out.
    frame->setEnableCloseButton(static_cast<bool>(plan.onClose));
    frame->setCloseCallback(std::move(plan.onClose));
    frame->setOpeningSound(plan.openingSound);
    return frame;
}

void holdSiblings(ScrollFrameParts& frame, const ScrollWindowPlan& plan)
{
    Node* root = frame.getRoot();
    Node* parent = root ? root->getParent() : nullptr;
    if (!parent || plan.siblings == FrameSiblings::Stay)
        return;
    // Loops over a copy of the children, because holding a sibling changes the parent's own list.
    for (Node* sibling : std::vector(parent->getChildren())) {
        if (sibling == root || std::ranges::find(plan.keep, sibling->getName()) != plan.keep.end())
            continue;
        // Keeps the sibling alive between leaving its parent and joining the paper.
        const Ref<Node> held = sibling;
        if (plan.siblings == FrameSiblings::MoveCleanedUp)
            sibling->removeFromParent();
        frame.hold(sibling);
    }
}

}  // namespace

ScrollWindow buildScrollWindow(Node& dialog, ScrollWindowPlan plan)
{
    ScrollWindow window;
    if (plan.shade > 0) {
        window.shade = NodeUtils::createFadeLayout(colors::black, plan.shade);
        dialog.addChild(window.shade);
    }
    if (plan.outside)
        dialog.addChild(plan.outside);

    const bool nested = !plan.frame.empty();
    Node* root =
        nested ? plan.layout[plan.frame].get() : ScrollFrameParts::createNodeAndTimelineFromFrameSize(plan.size);
    // A nested frame takes its size from the end of its path, and `plan.size` is then ignored.
    const ScrollFrameParts::eFRAME_SIZE size = nested ? ScrollFrameParts::sizeNamed(plan.frame) : plan.size;
    window.frame = setUpFrame(root, size, plan);
    window.root = root;

    if (nested) {
        holdSiblings(*window.frame, plan);
        if (plan.content)
            window.frame->hold(plan.content);
        return window;
    }
    if (root) {
        if (!plan.name.empty())
            root->setName(plan.name);
        dialog.addChild(root);
        if (plan.content)
            window.frame->hold(plan.content);
    } else if (plan.content) {
        dialog.addChild(plan.content);
    }
    return window;
}

}  // namespace ui
