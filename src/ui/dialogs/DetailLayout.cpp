/*
 * Gives the detail dialogs their shared steps: making the roots, loading the layout, wiring the
 * close touches and closing. addRoots must run before load, which puts the layout under the root
 * made there.
 */
#include "ui/dialogs/DetailLayout.h"

#include "engine/widgets/Widget.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/beat/Beat.h"

using namespace engine;

namespace ui {

Node* loadDetailLayout(Node* root, const std::string& file, Pemo::NodeMap& nodes)
{
    Node* layout = Pemo::loaderCache_createNodeAndTimeline(file, 0);
    if (!layout)
        return nullptr;
    Element(Pemo::findNodeByName(layout, "pq_MaterialIcon", &nodes)).removeAllChildren();
    root->addChild(layout);
    return layout;
}

void onDetailClose(Node* layout, Pemo::NodeMap& nodes, std::function<void()> close)
{
    const auto touched = [close = std::move(close)](TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            close();
    };
    for (const char* name : {"CloseButton", "fade"}) {
        // A name that is missing, or whose node is no Widget, is passed over, so one of the two is
        // enough to close by.
        if (auto* widget = dynamic_cast<Widget*>(Pemo::findNodeByName(layout, name, &nodes)))
            widget->setOnTouch(touched);
    }
}

void DetailParts::addRoots(DialogBase& dialog, Element& content, const std::string& name)
{
    root = addDialogRoots(dialog, content).root;
    dialog.setName(name);
    root->setVisible(false);
}

bool DetailParts::load(const std::string& file)
{
    layout = loadDetailLayout(root, file, nodes);
    return layout != nullptr;
}

engine::Timeline* DetailParts::frame(const std::string& name)
{
    return layout ? LayoutCache::getTimelineFromNode(find(name)) : nullptr;
}

bool DetailParts::closeIfShown(DialogBase& dialog)
{
    if (!root || !root->isVisible())
        return false;
    // Names DialogBase so that the call does not go to the dialog's override, which in
    // DialogAccessoryDetail2 is empty and would leave the dialog open.
    dialog.DialogBase::closeDialog(false);
    return true;
}

void DetailParts::close(DialogBase& dialog, engine::Timeline* frame)
{
    // Only the rolling up needs the layout; a dialog whose layout failed to load is still closed.
    if (layout)
        rollUpScroll(layout, frame);
    dialog.DialogBase::closeDialog(false);
}

}  // namespace ui
