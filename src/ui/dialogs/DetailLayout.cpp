#include "ui/dialogs/DetailLayout.h"

#include "engine/widgets/Widget.h"
#include "ui/nodes/Element.h"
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
        if (auto* widget = dynamic_cast<Widget*>(Pemo::findNodeByName(layout, name, &nodes)))
            widget->setOnTouch(touched);
    }
}

}  // namespace ui
