#include "journeys/runner/Screen.h"

#include "journeys/runner/Failure.h"

#include "engine/scene/ShownPath.h"
#include "shell/app/GameApp.h"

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

/// Each lookup walks the whole tree, most frames, so the world transforms are carried down the walk: asking each
/// node for its own would multiply its way up from the root again at every node.
void collect(Node* node, const engine::Mat4& parentTransform, std::vector<Node*>& found)
{
    if (!node || !node->isVisible())
        return;

    const engine::Mat4 worldTransform = parentTransform * node->getTransform();
    std::vector<Node*> inner = node->getParts();
    std::ranges::copy_if(node->getChildren(), std::back_inserter(inner),
                         [&](const Node* child) { return child->getParent() == node; });
    const auto inFront = std::ranges::stable_partition(inner, [](const Node* n) { return n->getLocalZOrder() < 0; });

    for (Node* behind : std::ranges::subrange(inner.begin(), inFront.begin()))
        collect(behind, worldTransform, found);
    if (isOnScreen(*node, worldTransform))
        found.push_back(node);
    for (Node* front : inFront)
        collect(front, worldTransform, found);
}

void collect(Node* node, std::vector<Node*>& found)
{
    if (node)
        collect(node, node->getParent() ? node->getParent()->getWorldTransform() : engine::Mat4(), found);
}

std::string onOneLine(std::string text)
{
    std::ranges::replace(text, '\n', ' ');
    return text;
}

Node* frontMost(const std::function<bool(Node*)>& fits)
{
    const std::vector<Node*> nodes = visibleNodes();
    const auto found = std::find_if(nodes.rbegin(), nodes.rend(), fits);
    return found == nodes.rend() ? nullptr : *found;
}

}  // namespace

engine::Vec2 designOrigin()
{
    return GameApp::getDesignRect().origin;
}

std::vector<Node*> visibleNodes()
{
    std::vector<Node*> nodes;
    collect(engine::director().getRunningScene(), nodes);
    collect(engine::director().getOverlay(), nodes);
    std::ranges::stable_sort(nodes, {}, &Node::getGlobalZOrder);
    return nodes;
}

Node* findNode(const std::string& pattern)
{
    // By the paths that `tree` writes, so that what it lists can be found: a recycled list's icons sit in nameless
    // cells, which a lookup from child to child cannot pass. Such a lookup still counts, for a pattern that names a
    // nameless node on purpose ("//.{0}/count").
    const Node* scene = engine::director().getRunningScene();
    const std::vector<Node*> looked = scene ? scene->findAll(pattern) : std::vector<Node*>();
    return frontMost([&](const Node* node) {
        return engine::fitsShownPath(*node, pattern) || std::ranges::find(looked, node) != looked.end();
    });
}

Node* findExactText(const std::string& text)
{
    return frontMost([&](Node* node) { return onOneLine(node->getShownText()) == text; });
}

Node* findText(const std::string& text)
{
    return frontMost([&](Node* node) { return onOneLine(node->getShownText()).find(text) != std::string::npos; });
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
