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

    Panel* clip = Panel::create();
    clip->setName(NAME);
    clip->setClippingEnabled(true);
    clip->setPosition({0, 0});
    clip->setContentSize({WIDTH, shadow->getPositionY() - insert->getPositionY()});
    clip->setVisible(true);
    Node* inner = Node::create();
    inner->setName(innerName);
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
