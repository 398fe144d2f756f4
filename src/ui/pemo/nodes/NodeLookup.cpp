/*
 * Finds nodes by the tail of their path of names. NameSearch walks a whole subtree and collects
 * the matches, findOnly accepts a single one, and findNodeByName also records a failure. A NodeMap
 * spares the repeated walk by storing a NodePath for a name once it has been found, and following
 * that path the next time.
 */
#include "ui/pemo/nodes/NodeLookup.h"

#include "engine/services/Misses.h"
#include "engine/widgets/ScrollView.h"
#include "ui/pemo/saves/IdLists.h"

using namespace engine;

namespace Pemo {
namespace {

/// Passes over a scroll view's nameless inner container.
const Node* namedParentOf(const Node* node)
{
    // Without this step the container's empty name would make setNodePathByNode fail for
    // everything inside a scroll view.
    const Node* parent = node->getParent();
    const auto* view = parent ? dynamic_cast<const ScrollView*>(parent->getParent()) : nullptr;
    return view && view->getInnerContainer() == parent ? view : parent;
}

class NameSearch {
public:
    // "/a/b@c" is tied to the root and gives the names "a" and "b/c". The "@" is replaced after
    // the split, or its slash would be taken for a separator.
    explicit NameSearch(const std::string& name)
        : _startsAtRoot(name.starts_with('/')), _components(split(name.substr(_startsAtRoot ? 1 : 0), '/'))
    {
        for (std::string& component : _components)
            std::ranges::replace(component, '@', '/');
    }

    void collect(Node* node, std::vector<Node*>& found)
    {
        // The trail holds views instead of copies, so names must not change during the walk.
        _trail.push_back(node->getName());
        if (_trailMatches())
            found.push_back(node);
        for (Node* child : node->getChildren())
            collect(child, found);
        _trail.pop_back();
    }

private:
    bool _trailMatches() const
    {
        // Compared from the end: under root/a/b/c, "b/c" matches at c, while "/b/c" does not, as
        // it needs a trail of exactly two names. The size test also keeps std::equal from running
        // past the trail.
        const bool fits = _startsAtRoot ? _trail.size() == _components.size() : _trail.size() >= _components.size();
        return fits && !_components.empty() && std::equal(_components.rbegin(), _components.rend(), _trail.rbegin());
    }

    bool _startsAtRoot;
    std::vector<std::string> _components;
    std::vector<std::string_view> _trail;  // the names from the root down to the node in hand
};

Node* findOnly(Node* root, const std::string& name)
{
    // The search goes on past the first match, since only the full list shows whether the name is
    // ambiguous.
    const std::vector<Node*> found = findChildrenByName(root, name);
    return found.size() == 1 ? found.front() : nullptr;
}

}  // namespace

bool NodePath::setNodePathByNode(const Node* root, const Node* node)
{
    _names.clear();
    // Climbs from the node, hence the insertion at the front. The root itself gives an empty path,
    // which getNode resolves to the root.
    for (; node != root; node = namedParentOf(node)) {
        if (!node || node->getName().empty()) {
            _names.clear();
            return false;
        }
        _names.insert(_names.begin(), node->getName());
    }
    return true;
}

Node* NodePath::getNode(Node* root) const
{
    for (const std::string& name : _names)
        root = root ? root->getChildByName(name) : nullptr;
    return root;
}

Node* NodeMap::find(Node* root, const std::string& name)
{
    // The weak pointer empties when the root is destroyed; the map then adopts the next root and
    // forgets paths that belonged to the old one.
    if (!_root) {
        _root = root;
        _paths.clear();
    }
    if (const auto known = _paths.find(name); root == _root && known != _paths.end()) {
        if (Node* node = known->second.getNode(root))
            return node;
        // A path that no longer leads anywhere has to go, because emplace below would not
        // overwrite it.
        _paths.erase(known);
    }

    Node* node = findOnly(root, name);
    // Namesakes on the way would send the path astray.
    if (NodePath path; node && path.setNodePathByNode(_root, node) && path.getNode(_root) == node)
        _paths.emplace(name, std::move(path));
    return node;
}

std::vector<Node*> findChildrenByName(Node* root, const std::string& name)
{
    std::vector<Node*> found;
    if (root)
        NameSearch(name).collect(root, found);
    return found;
}

Node* tryFindNodeByName(Node* root, const std::string& name, NodeMap* map)
{
    return map ? map->find(root, name) : findOnly(root, name);
}

Node* findNodeByName(Node* root, const std::string& name, NodeMap* map)
{
    Node* node = tryFindNodeByName(root, name, map);
    if (root && !node) {
        // Searched a second time only after a failure, to tell several matches from none.
        const bool isAmbiguous = !findChildrenByName(root, name).empty();
        Misses::record("node", root->getPath() + ": " + name + (isAmbiguous ? " (ambiguous)" : ""));
    }
    return node;
}

}  // namespace Pemo
