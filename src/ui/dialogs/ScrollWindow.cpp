#include "ui/dialogs/ScrollWindow.h"

#include "engine/widgets/Panel.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace ui {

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
    const ScrollFrameParts::eFRAME_SIZE size = nested ? ScrollFrameParts::sizeNamed(plan.frame) : plan.size;
    window.frame = ScrollFrameParts::create(root, plan.lock, plan.title, std::move(plan.onClose), size);
    window.frame->setOpeningSound(plan.openingSound);
    window.root = root;

    if (nested) {
        window.frame->holdSiblings();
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
