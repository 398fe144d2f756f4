// Finding nodes by tag, name and pattern.

#include "engine/scene/Node.h"
#include "engine/scene/ShownPath.h"
#include "engine/services/Misses.h"

#include <regex>

namespace engine {

namespace {

using Visitor = std::function<bool(Node*)>;

/// Null when the text is no valid expression. Each is compiled once.
const std::regex* expressionFor(std::string_view text)
{
    // The map keeps its entries in place, so the pointers handed out stay valid as long as the
    // thread runs. Nothing is ever erased: each new text adds an entry.
    thread_local std::map<std::string, std::optional<std::regex>, std::less<>> compiled;
    auto found = compiled.find(text);
    if (found == compiled.end()) {
        // Entered empty before compiling, so a text that fails is remembered as well and not tried
        // again.
        found = compiled.emplace(text, std::nullopt).first;
        try {
            found->second.emplace(found->first);
        } catch (const std::regex_error&) {
            // Then it is a name that happens to hold a bracket.
        }
    }
    return found->second ? &*found->second : nullptr;
}

/// One name of a pattern.
class Component {
public:
    // Keeps a view, so the pattern's text must outlive the component.
    explicit Component(std::string_view text) : _text(text)
    {
        const size_t special = text.find_first_of(".*+?[](){}|^$\\");
        if (special == text.npos)
            return;
        // Spares the common case an expression: "icon.*" becomes the prefix "icon", while
        // "icon.*x" and "icon[12]" are compiled. A lone ".*" leaves an empty prefix, which fits
        // every name.
        _isPrefix = text.substr(special) == ".*";
        if (_isPrefix)
            _text = text.substr(0, special);
        else
            _expression = expressionFor(text);
    }

    bool matches(const std::string& name) const
    {
        if (_isPrefix)
            return name.starts_with(_text);
        // The plain comparison lets a node named "a(1)" be found by that very text, though as an
        // expression it matches only "a1".
        return name == _text || (_expression && std::regex_match(name, *_expression));
    }

private:
    std::string_view _text;
    bool _isPrefix = false;
    const std::regex* _expression = nullptr;
};

std::vector<Component> componentsOf(std::string_view pattern)
{
    std::vector<Component> path;
    for (size_t begin = 0; begin < pattern.size();) {
        // Without a further slash, find gives npos, which min turns into the end of the text.
        // "a/b" gives "a" and "b", "a/" only "a", but "a//b" has an empty component in the middle.
        // A slash inside an expression splits it too.
        const size_t end = std::min(pattern.find('/', begin), pattern.size());
        path.emplace_back(pattern.substr(begin, end - begin));
        begin = end + 1;
    }
    return path;
}

// These two return true once the visitor has had enough. They go by index because it may change the tree.

bool visitPath(const Node& node, std::span<const Component> path, const Visitor& visit)
{
    // The path must not be empty, which enumerate checks before it calls.
    const std::vector<Node*>& children = node.getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        if (!path.front().matches(children[i]->getName()))
            continue;
        // Holds the child while the visitor runs, which may remove it from the tree.
        const Ref<Node> child = children[i];
        if (path.size() == 1 ? visit(child) : visitPath(*child, path.subspan(1), visit))
            return true;
    }
    return false;
}

bool visitPathAtAnyDepth(const Node& node, std::span<const Component> path, const Visitor& visit)
{
    // Tries the whole path from this node before going deeper. The path has a fixed length, so in
    // an unchanged tree a node can match from one starting point only and is not visited twice.
    if (visitPath(node, path, visit))
        return true;
    const std::vector<Node*>& children = node.getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        if (visitPathAtAnyDepth(*children[i], path, visit))
            return true;
    }
    return false;
}

}  // namespace

Node* Node::getChildByTag(int32_t tag) const
{
    const std::vector<Node*>& children = getChildren();
    const auto found = std::ranges::find(children, tag, &Node::_tag);
    return found == children.end() ? nullptr : *found;
}

Node* Node::getChildByName(std::string_view name) const
{
    // Compares the exact name among the direct children, without patterns, and gives the first in
    // drawing order.
    const std::vector<Node*>& children = getChildren();
    const auto found = std::ranges::find(children, name, &Node::_name);
    return found == children.end() ? nullptr : *found;
}

void Node::enumerate(std::string_view pattern, const Visitor& visit) const
{
    const bool atAnyDepth = pattern.starts_with("//");
    if (atAnyDepth)
        pattern.remove_prefix(2);
    const std::vector<Component> path = componentsOf(pattern);
    // An empty pattern, or "//" alone, has no components and visits nothing.
    if (!path.empty())
        (atAnyDepth ? visitPathAtAnyDepth : visitPath)(*this, path, visit);
}

struct ShownPathPattern::Components {
    std::vector<Component> path;
};

ShownPathPattern::ShownPathPattern(std::string_view pattern) : _components(std::make_unique<Components>())
{
    _atAnyDepth = pattern.starts_with("//");
    if (_atAnyDepth)
        pattern.remove_prefix(2);
    // The components are views into the caller's text, which must therefore live as long as this
    // object.
    _components->path = componentsOf(pattern);
}

ShownPathPattern::~ShownPathPattern() = default;

bool ShownPathPattern::fits(const Node& node) const
{
    const std::vector<Component>& path = _components->path;
    if (path.empty() || node.getName().empty())
        return false;

    // From the node upwards, one named node for each component, the last one first.
    const Node* named = &node;
    // For "menu/ok", a node "ok" in an unnamed node in "menu" fits: "ok" matches, the unnamed one
    // is skipped, then "menu" matches. Running out of ancestors before components means no fit.
    for (auto component = path.rbegin(); component != path.rend(); ++component) {
        if (!named || !component->matches(named->getName()))
            return false;
        named = named->getParent();
        while (named && named->getName().empty())
            named = named->getParent();
    }
    // Without "//" the path must use up all names to the top, so a named node above "menu" would
    // rule it out.
    return _atAnyDepth || !named;
}

// Tests the last component alone, without walking up. False means that fits would fail too; true
// leaves the ancestors to be checked.
bool ShownPathPattern::endsLike(const Node& node) const
{
    return !_components->path.empty() && _components->path.back().matches(node.getName());
}

bool fitsShownPath(const Node& node, std::string_view pattern)
{
    return ShownPathPattern(pattern).fits(node);
}

void Node::_recordMissingNode(std::string_view pattern) const
{
    // Looking for "ok" from a node named "menu" records "ok in menu"; from an unnamed node just
    // "ok".
    Misses::record("node", std::string(pattern) + (_name.empty() ? "" : " in " + _name));
}

}  // namespace engine
