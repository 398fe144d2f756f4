#include "journeys/runner/Screen.h"

#include "journeys/runner/Failure.h"

#include "base/app/GameApp.h"
#include "engine/scene/ShownPath.h"

#include <optional>
#include <ranges>

using engine::Node;

namespace journey {
namespace {

bool isOnScreen(const Node& node, const engine::Mat4& worldTransform)
{
    const engine::Rect box = node.getScreenBox(worldTransform);
    const bool isShrunkAway = box.isEmpty() && !node.getContentSize().isEmpty();
    return node.getDisplayedColor().a > 0 && !isShrunkAway && box.intersects(engine::view().getVisibleRect());
}

/// A node's world transform, multiplied out only when it or a node below it is asked for it.
class WorldTransform {
public:
    WorldTransform(const WorldTransform* parent, const Node& node) : _parent(parent), _node(node) {}

    const engine::Mat4& get() const
    {
        if (!_transform)
            _transform = _parent             ? _parent->get() * _node.getTransform()
                         : _node.getParent() ? _node.getParent()->getWorldTransform() * _node.getTransform()
                                             : _node.getTransform();
        return *_transform;
    }

private:
    const WorldTransform* _parent;
    const Node& _node;
    mutable std::optional<engine::Mat4> _transform;
};

void collect(Node* node, const WorldTransform* parentTransform, const NodeTest& fits, std::vector<Node*>& found)
{
    if (!node || !node->isVisible())
        return;

    const WorldTransform worldTransform(parentTransform, *node);
    // The parts, then the children, behind the node and then in front of it, each in their own order.
    const auto collectInner = [&](bool behind) {
        for (Node* part : node->getParts())
            if ((part->getLocalZOrder() < 0) == behind)
                collect(part, &worldTransform, fits, found);
        for (Node* child : node->getChildren())
            if (child->getParent() == node && (child->getLocalZOrder() < 0) == behind)
                collect(child, &worldTransform, fits, found);
    };
    collectInner(true);
    if ((!fits || fits(*node)) && isOnScreen(*node, worldTransform.get()))
        found.push_back(node);
    collectInner(false);
}

std::string onOneLine(std::string text)
{
    std::ranges::replace(text, '\n', ' ');
    return text;
}

Node* frontMost(const NodeTest& fits)
{
    // Sorted stably, the nodes that pass keep among themselves the order that they have among all the shown ones.
    const std::vector<Node*> nodes = visibleNodes(fits);
    return nodes.empty() ? nullptr : nodes.back();
}

}  // namespace

engine::Vec2 designOrigin()
{
    return GameApp::getDesignRect().origin;
}

std::vector<Node*> visibleNodes(const NodeTest& fits)
{
    std::vector<Node*> nodes;
    // Each lookup walks the whole tree, most frames: a lookup's own test comes before the costlier one of whether the
    // node is on the screen, and world transforms are carried down the walk, where asking each node for its own
    // would multiply its way up from the root again at every node.
    collect(engine::director().getRunningScene(), nullptr, fits, nodes);
    collect(engine::director().getOverlay(), nullptr, fits, nodes);
    std::ranges::stable_sort(nodes, {}, &Node::getGlobalZOrder);
    return nodes;
}

Node* findNode(const std::string& pattern)
{
    // By the paths that `tree` writes, so that what it lists can be found: a recycled list's icons sit in nameless
    // cells, which a lookup from child to child cannot pass. Such a lookup still counts, for a pattern that names a
    // nameless node on purpose ("//.{0}/count").
    // The game's own lookup walks the whole tree too: it is asked only once a node with the pattern's last name is
    // shown that the shown path does not fit.
    const Node* scene = engine::director().getRunningScene();
    std::optional<std::vector<Node*>> looked;
    const engine::ShownPathPattern shownPath(pattern);
    return frontMost([&](const Node& node) {
        if (shownPath.fits(node))
            return true;
        if (!scene || !shownPath.endsLike(node))
            return false;
        if (!looked)
            looked = scene->findAll(pattern);
        return std::ranges::find(*looked, &node) != looked->end();
    });
}

Node* findExactText(const std::string& text)
{
    return frontMost([&](const Node& node) { return onOneLine(node.getShownText()) == text; });
}

Node* findText(const std::string& text)
{
    return frontMost([&](const Node& node) { return onOneLine(node.getShownText()).find(text) != std::string::npos; });
}

double shownNumber(const std::string& path)
{
    const Node* node = findNode(path);
    if (!node)
        throw Failure("{} is not on the screen", path);
    std::string digits;
    for (const char c : node->getShownText())
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-')
            digits += c;
    if (digits.empty())
        throw Failure("{} shows \"{}\", which is no number", path, node->getShownText());
    return std::stod(digits);
}

std::string describeScreen()
{
    std::string lines;
    for (const Node* node : visibleNodes()) {
        const std::string text = onOneLine(node->getShownText());
        if (node->getName().empty() && text.empty())
            continue;
        const engine::Rect box = node->getScreenBox();
        const engine::Vec2 corner = box.origin - designOrigin();
        lines += fmt::format("{}  [{:.0f} {:.0f} {:.0f}x{:.0f}]", node->getPath(), corner.x, corner.y, box.size.width,
                             box.size.height);
        lines += text.empty() ? "\n" : fmt::format("  \"{}\"\n", text);
    }
    return lines;
}

}  // namespace journey
