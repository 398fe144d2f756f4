#include "ui/dialogs/GeneratedLayout.h"

#include "engine/widgets/Panel.h"

#include <algorithm>

using namespace engine;

namespace ui {
namespace {

constexpr float WIDTH = 640;
constexpr const char* NAME = "GeneratedLayout";

}  // namespace

Node* moveIntoGeneratedLayout(Node* layout, Pemo::NodeMap& nodes, std::initializer_list<std::string> kept,
                              const std::string& framePath, const std::string& innerName)
{
    Node* shadow = Pemo::findNodeByName(layout, "ScrollShadowWindowImage", &nodes);
    Node* insert = Pemo::findNodeByName(layout, "InsertNode", &nodes);
    if (!layout || !shadow || !insert || shadow->getParent() != insert->getParent())
        return nullptr;
    Node* target = Pemo::findNodeByName(layout, framePath, &nodes);
    if (!target)
        return nullptr;

    // The panel clips from the insert node up to the shadow, wherever the frame's node has its origin; the inner node
    // takes the layout's origin, so that what moves into it keeps its place on the screen.
    Node* marks = shadow->getParent();
    const Vec2 bottom = target->toLocal(marks->toWorld({0, insert->getPositionY()}));
    Panel* clip = Panel::create();
    clip->setName(NAME);
    clip->setClippingEnabled(true);
    clip->setPosition(bottom);
    clip->setContentSize({WIDTH, shadow->getPositionY() - insert->getPositionY()});
    clip->setVisible(true);
    Node* inner = Node::create();
    inner->setName(innerName);
    inner->setPosition(target->toLocal(layout->toWorld({0, 0})) - bottom);
    clip->addChild(inner);
    for (Node* child : std::vector(layout->getChildren())) {
        if (std::ranges::find(kept, child->getName()) != kept.end())
            continue;
        const Ref<Node> held = child;
        child->removeFromParent(false);
        inner->addChild(child);
    }
    target->addChild(clip);
    return inner;
}

}  // namespace ui
